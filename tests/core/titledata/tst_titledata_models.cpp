#include "core/api/json.h"
#include "core/models/playback_exception.h"
#include "core/models/player_stream.h"
#include "core/models/user_playset.h"

#include <QTest>

namespace {
Json j(const char *text)
{
    return *json::parse(QByteArray(text));
}

StreamSource source(const char *id, bool isDefault)
{
    StreamSource s;
    s.id = id;
    s.url = QStringLiteral("https://cdn/%1.m3u8").arg(id);
    s.isDefault = isDefault;
    return s;
}
} // namespace

class TestTitleDataModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultSource_data()
    {
        QTest::addColumn<QList<StreamSource>>("sources");
        QTest::addColumn<QString>("id");
        QTest::newRow("none marked: first") << QList{source("480", false), source("720", false)} << "480";
        QTest::newRow("two marked: first marked")
            << QList{source("480", false), source("720", true), source("1080", true)} << "720";
    }
    void defaultSource()
    {
        QFETCH(QList<StreamSource>, sources);
        QFETCH(QString, id);
        PlayerStream s;
        s.sources = sources;
        QCOMPARE(s.defaultSource().id, id);
    }

    void defaultSourceWithoutSources()
    {
        PlayerStream s;
        s.streamUrl = "https://cdn/a.mp4";
        s.subtitles = {SubtitleTrack{"fa", "x", "https://cdn/a.srt"}};
        StreamSource expected;
        expected.id = "default";
        expected.url = s.streamUrl;
        expected.label = "720";
        expected.subtitles = s.subtitles;
        QCOMPARE(s.defaultSource(), expected);

        s.quality = "1080";
        QCOMPARE(s.defaultSource().id, QString("1080"));
        QCOMPARE(s.defaultSource().label, QString("1080"));
        QCOMPARE(s.defaultSource().qualityValue, std::nullopt);
    }

    void playbackExceptionText()
    {
        QCOMPARE(PlaybackException("login_required", "m", 401).toString(),
                 QString("PlaybackException(login_required, 401): m"));
        const PlaybackException e("timeout", "t");
        QCOMPARE(e.toString(), QString("PlaybackException(timeout, null): t"));
        QCOMPARE(QString::fromUtf8(e.what()), e.toString());
    }

    void playsetFromJson_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QString>("size");
        QTest::newRow("empty: defaults") << QByteArray("{}") << 0 << 0 << "28.96";
        QTest::newRow("quality as text") << QByteArray(R"({"quality":"1"})") << 1 << 0 << "28.96";
        QTest::newRow("quality 1.0 is no whole number")
            << QByteArray(R"({"quality":1.0,"spacing_subtitle":"7.2"})") << 0 << 0 << "28.96";
        QTest::newRow("size as number, spacing as number")
            << QByteArray(R"({"size_subtitle":28,"spacing_subtitle":3})") << 0 << 3 << "28";
        QTest::newRow("null size keeps default")
            << QByteArray(R"({"size_subtitle":null,"quality":"x"})") << 0 << 0 << "28.96";
    }
    void playsetFromJson()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, quality);
        QFETCH(int, spacing);
        QFETCH(QString, size);
        const UserPlayset p = UserPlayset::fromJson(*json::parse(body));
        QCOMPARE(p.quality, quality);
        QCOMPARE(p.spacingSubtitle, spacing);
        QCOMPARE(p.sizeSubtitle, size);
    }

    void playsetToJsonKeepsOrderAndTypes()
    {
        QCOMPARE(json::dump(UserPlayset{}.toJson()),
                 QByteArray(R"x({"quality":0,"size_subtitle":"28.96","color_subtitle":"#ffffff",)x"
                            R"x("bg_subtitle":"rgba(0, 0, 0, 0.5)","spacing_subtitle":0,)x"
                            R"x("type_subtitle":"default"})x"));
        const UserPlayset p = UserPlayset::fromJson(
            j(R"({"quality":2,"color_subtitle":"#ff0","bg_subtitle":"transparent",)"
              R"("spacing_subtitle":-4,"type_subtitle":"outline"})"));
        QCOMPARE(UserPlayset::fromJson(p.toJson()), p);
    }
};

QTEST_GUILESS_MAIN(TestTitleDataModels)
#include "tst_titledata_models.moc"
