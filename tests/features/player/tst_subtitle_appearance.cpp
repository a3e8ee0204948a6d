/*
 * Checks the subtitle look on its way from stored text to player settings: colours parsed with a
 * fallback, the JSON form restored and encoded, the account preset derived from the user's
 * playset, and the list of mpv properties made from the result. The last two tests cover the
 * caption fonts, which a loader callback supplies and which stay in a temporary folder until close
 * removes it. The tests share no state, so they do not depend on their order.
 */
#include "features/player/subtitle_appearance.h"
#include "test_util.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(SubtitleAppearance)

class TstSubtitleAppearance : public QObject
{
    Q_OBJECT

    static SubtitleAppearance custom(double size, ArgbColor fg, ArgbColor bg)
    {
        // Sets the fields that the rows below do not vary to what a custom preset gets when their
        // keys are missing or unusable, so a row states just its size and colours.
        return { CaptionPreset::custom, CaptionFont::iranSans, size, fg, bg, CaptionEdge::outline, false };
    }

private Q_SLOTS:
    void parsesColors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("expected");
        // 0xFF123456 is the fallback that parsesColors passes in, so a row expecting it says the
        // text was refused: three-digit hex is not expanded.
        QTest::newRow("three digits") << " #FFF " << 0xFF123456u;
        QTest::newRow("six digits opaque") << "#00ff00" << 0xFF00FF00u;
        QTest::newRow("eight digits alpha first") << "#8000ff00" << 0x8000FF00u;
        // Channels are held to 0..255 and alpha to 0..1: 300 becomes FF, -5 becomes 00, 10 is 0A,
        // and an alpha of 2 counts as 1, so FF.
        QTest::newRow("rgba clamped") << "rgba(300, -5, 10, 2)" << 0xFFFF000Au;
        // Half of 255 is 127.5, which rounds to 128, or 0x80.
        QTest::newRow("rgba half alpha") << "rgba(0, 0, 0, 0.5)" << 0x80000000u;
        QTest::newRow("rgb is not rgba") << "rgb(0, 0, 0)" << 0xFF123456u;
        QTest::newRow("rgba three parts") << "rgba(1, 2, 3)" << 0xFF123456u;
        // The colour channels must be whole numbers; a fraction is accepted in the alpha alone.
        QTest::newRow("rgba real channel") << "rgba(1.5, 2, 3, 1)" << 0xFF123456u;
        QTest::newRow("none") << "None" << 0x00000000u;
        QTest::newRow("transparent") << "transparent" << 0x00000000u;
        QTest::newRow("bad hex") << "#zzzzzz" << 0xFF123456u;
    }
    void parsesColors()
    {
        QFETCH(QString, text);
        QFETCH(uint, expected);
        QCOMPARE(parseSubtitleColor(text, 0xFF123456u), expected);
    }

    void restores_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<SubtitleAppearance>("expected");
        const UserPlayset defaults;
        const SubtitleAppearance readable;
        const SubtitleAppearance cinema = SubtitleAppearance::forPreset(CaptionPreset::cinema, defaults);
        QTest::newRow("not json") << "{oops" << readable;
        QTest::newRow("not an object") << "[1]" << readable;
        // A named preset brings its own values, so the stored size of 60 is ignored.
        QTest::newRow("preset values win") << R"({"preset":"cinema","size":60})" << cinema;
        QTest::newRow("unknown preset") << R"({"preset":"loud"})" << readable;
        // Sizes are held to 18..72: 100 gives 72 here, and 10 gives 18 in the next row.
        QTest::newRow("size above") << R"({"preset":"custom","size":100})"
                                    << custom(72, 0xFFFFFFFF, 0x88000000);
        QTest::newRow("size below") << R"({"preset":"custom","size":10})"
                                    << custom(18, 0xFFFFFFFF, 0x88000000);
        // A size of the wrong type discards the whole stored look, preset included, while a number
        // out of range is just clamped.
        QTest::newRow("size as text") << R"({"preset":"custom","size":"40"})" << readable;
        // -1 is no colour and gives way to the default white; 0 is a valid one, fully transparent
        // black, and must not be taken for a missing value.
        QTest::newRow("colour range") << R"({"preset":"custom","size":40,"foreground":-1,"background":0})"
                                      << custom(40, 0xFFFFFFFF, 0x00000000);
        // 4294967296 is 2^32, one above 0xFFFFFFFF. The size is absent here, which gives 38.
        QTest::newRow("colour too big")
            << R"({"preset":"custom","foreground":4294967296})" << custom(38, 0xFFFFFFFF, 0x88000000);
        // An unknown font and a number in place of a boolean fall back field by field; the custom
        // preset is kept.
        QTest::newRow("unknown font")
            << R"({"preset":"custom","font":"comic","keepAssStyle":1})" << custom(38, 0xFFFFFFFF, 0x88000000);
        // Every field but the preset differs from its default, so one that gets lost in encode or
        // restore shows.
        SubtitleAppearance full { CaptionPreset::custom, CaptionFont::tahoma, 50.5, 0x11223344, 0x55667788,
            CaptionEdge::both, true };
        QTest::newRow("round trip") << full.encode() << full;
    }
    void restores()
    {
        QFETCH(QString, stored);
        QFETCH(SubtitleAppearance, expected);
        QCOMPARE(SubtitleAppearance::restore(stored, UserPlayset()), expected);
    }

    void encodesInStoredKeyOrder()
    {
        // Compares the text itself, so key order and number form count too: the size has one
        // decimal, and colours are unsigned decimals, 2281701376 being 0x88000000.
        QCOMPARE(SubtitleAppearance().encode(),
            QString(R"({"preset":"readable","font":"iranSans","size":38.0,"foreground":4294967295,)"
                    R"("background":2281701376,"edge":"outline","keepAssStyle":false})"));
        QVERIFY(!SubtitleAppearance::restore(std::nullopt, UserPlayset()).keepAssStyle);
    }

    void accountPresetFollowsPlayset_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("expectedSize");
        QTest::addColumn<int>("edge");
        // The size comes as text and is held to the same 18..72: 28.96 stays, 80 gives 72 and 10
        // gives 18, while abc is no number and gives 38.
        QTest::newRow("defaults") << "28.96"
                                  << "default" << 28.96 << int(CaptionEdge::outline);
        QTest::newRow("none") << "80"
                              << "none" << 72.0 << int(CaptionEdge::none);
        QTest::newRow("raised") << "abc"
                                << "raised" << 38.0 << int(CaptionEdge::shadow);
        // Type names match by exact case, so Shadow counts as unknown and gets the outline edge.
        QTest::newRow("case sensitive") << "10"
                                        << "Shadow" << 18.0 << int(CaptionEdge::outline);
    }
    void accountPresetFollowsPlayset()
    {
        QFETCH(QString, size);
        QFETCH(QString, type);
        QFETCH(double, expectedSize);
        QFETCH(int, edge);
        UserPlayset playset;
        playset.sizeSubtitle = size;
        playset.typeSubtitle = type;
        // A stored account preset is rebuilt from the current settings.
        const auto a = SubtitleAppearance::restore(QString(R"({"preset":"account","size":50})"), playset);
        QCOMPARE(a.preset, CaptionPreset::account);
        QCOMPARE(a.size, expectedSize);
        QCOMPARE(int(a.edge), edge);
        QCOMPARE(a.foreground, 0xFFFFFFFFu);
        QCOMPARE(a.background, 0x80000000u);
    }

    void mpvProperties()
    {
        const auto props = SubtitleAppearance().mpvProperties(true);
        QStringList names;
        for (const auto &p : props)
            names << p.first;
        // The checks below pick properties by index, so this order has to hold first.
        QCOMPARE(names,
            QStringList({ "sub-ass-override", "sub-ass-force-style", "sub-font", "sub-font-size", "sub-color",
                "sub-back-color", "sub-border-color", "sub-border-size", "sub-shadow-color",
                "sub-shadow-offset" }));
        QCOMPARE(props[0].second, "strip");
        QCOMPARE(props[1].second, "Encoding=-1");
        QCOMPARE(props[2].second, "IRANSansX Medium");
        QCOMPARE(props[3].second, "38.0");
        QCOMPARE(props[4].second, "#ffffffff");
        // Alpha comes first in the text too: 0x88000000 is written #88000000.
        QCOMPARE(props[5].second, "#88000000");
        QCOMPARE(props[7].second, "2.4");
        QCOMPARE(props[9].second, "0");

        // The copy of the readable preset counts as custom once fields are changed.
        auto kept = SubtitleAppearance().copyWith(
            { .size = 28.96, .edge = CaptionEdge::shadow, .keepAssStyle = true });
        QCOMPARE(kept.preset, CaptionPreset::custom);
        const auto keptProps = kept.mpvProperties(true);
        QCOMPARE(keptProps[0].second, "no");
        QCOMPARE(keptProps[1].second, QString());
        // Sizes are written with one decimal, so 28.96 becomes 29.0.
        QCOMPARE(keptProps[3].second, "29.0");
        QCOMPARE(keptProps[7].second, "0");
        QCOMPARE(keptProps[9].second, "2.2");

        const auto cinema = SubtitleAppearance::forPreset(CaptionPreset::cinema, UserPlayset());
        // The argument decides between the system's font and the one from the app's own font
        // files.
        QCOMPARE(cinema.mpvProperties(false)[2].second, "Segoe UI");
        QCOMPARE(cinema.mpvProperties(true)[2].second, "IRANYekanX Medium");
        QCOMPARE(cinema.mpvProperties(true)[9].second, "1.6");
    }

    void stagesFontsOnceAndCloses()
    {
        QStringList asked;
        SubtitleFontFiles files([&](const QString &key) {
            asked << key;
            return QByteArray("font bytes of ") + key.toUtf8();
        });
        const auto first = waitTask(files.prepare());
        QVERIFY(first);
        QVERIFY(QFileInfo(*first).fileName().startsWith("quor-vanta-caption-fonts-"));
        const auto second = waitTask(files.prepare());
        QVERIFY2(second && *second == *first, qPrintable(second.value_or("<none>") + " vs " + *first));
        // Four keys after two prepare calls: the second gave the same folder without asking the
        // loader again.
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked.first(), "assets/fonts/IRANSansX-Regular.ttf");
        QFile font(SubtitleFontFiles::fontsSubfolder(*first) + "/IRANYekanX-Medium.ttf");
        QVERIFY(font.open(QIODevice::ReadOnly));
        QCOMPARE(font.readAll(), QByteArray("font bytes of assets/fonts/IRANYekanX-Medium.ttf"));
        waitTask(files.close());
        QVERIFY(!QFileInfo::exists(*first));
    }

    void missingFontLeavesNothing()
    {
        // A temporary folder of its own: the other player suites make caption folders in the
        // shared one while this runs.
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QByteArray oldTmp = qgetenv("TMPDIR");
        // QDir::temp() reads TMPDIR, so it has to be set before the listing and before prepare.
        qputenv("TMPDIR", own.path().toLocal8Bit());
        // Declared after the temporary folder, so it runs first: TMPDIR no longer points there
        // when the folder is deleted.
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTmp); });
        const QStringList before = QDir::temp().entryList({ "quor-vanta-caption-fonts-*" });
        SubtitleFontFiles files([](const QString &key) -> QByteArray {
            // The first key asked for is an IRANSansX one, as the test above shows, so a font has
            // already been loaded when this throws.
            if (key.contains("Yekan"))
                throw std::runtime_error("missing");
            return "x";
        });
        // The loader's exception does not come out of the task; the failure shows as an empty
        // optional.
        QVERIFY(!waitTask(files.prepare()).has_value());
        QCOMPARE(QDir::temp().entryList({ "quor-vanta-caption-fonts-*" }), before);
        waitTask(files.close());
    }
};

#include "tst_subtitle_appearance.moc"

QObject *makeTstSubtitleAppearance()
{
    return new TstSubtitleAppearance;
}
