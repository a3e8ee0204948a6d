/*
 * Tests the models that carry rules of their own: choosing the default stream source, the text of
 * playback errors, reading and writing the player settings, recognising dubbed downloads, and
 * picking the tone of a download row. Most slots are tables, where a _data slot adds named rows
 * and its partner runs once for each. JSON inputs are parsed in the test and handed to a model's
 * reading function, while streams and tone arguments are built directly. Whether an odd value is
 * converted, replaced by a default or answered with json::TypeError differs from model to model,
 * and the rows record those differences.
 */
#include "core/config/app_texts.h"
#include "core/models/download_link.h"
#include "core/models/playback_exception.h"
#include "core/models/player_stream.h"
#include "core/models/user_playset.h"
#include "core/theme/download_tone.h"
#include "core/utils/json.h"

#include <QTest>

namespace
{
// Expects valid JSON, since the parse result is dereferenced without a check.
Json j(const char *text)
{
    return *json::parse(QByteArray(text));
}

// Builds a source that differs in its id, its link and the default mark. The other fields keep
// their start values, so they cannot influence the choice under test.
StreamSource source(const char *id, bool isDefault)
{
    StreamSource s;
    s.id = id;
    s.url = QStringLiteral("https://cdn/%1.m3u8").arg(id);
    s.isDefault = isDefault;
    return s;
}
} // namespace

// No slot depends on another, and none keeps state in the object. The .moc include at the end of
// the file belongs to Q_OBJECT and has to stay.
class TestTitleDataModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A list without a mark falls back to its first entry. With several marks the first marked one
    // wins, so 720 is chosen and not 1080.
    void defaultSource_data()
    {
        QTest::addColumn<QList<StreamSource>>("sources");
        QTest::addColumn<QString>("id");
        QTest::newRow("none marked: first") << QList { source("480", false), source("720", false) } << "480";
        QTest::newRow("two marked: first marked")
            << QList { source("480", false), source("720", true), source("1080", true) } << "720";
    }
    void defaultSource()
    {
        QFETCH(QList<StreamSource>, sources);
        QFETCH(QString, id);
        PlayerStream s;
        s.sources = sources;
        QCOMPARE(s.defaultSource().id, id);
    }

    // With no sources the stream makes one up from its own link and subtitles. The whole object is
    // compared, so a field not set on the expected source must come back with its start value.
    void defaultSourceWithoutSources()
    {
        PlayerStream s;
        s.streamUrl = "https://cdn/a.mp4";
        s.subtitles = { SubtitleTrack { "fa", "x", "https://cdn/a.srt" } };
        StreamSource expected;
        expected.id = "default";
        expected.url = s.streamUrl;
        expected.label = "720";
        expected.subtitles = s.subtitles;
        QCOMPARE(s.defaultSource(), expected);

        // A quality set on the stream replaces both the id "default" and the label. The numeric
        // quality value stays absent even though the text is a number.
        s.quality = "1080";
        QCOMPARE(s.defaultSource().id, QString("1080"));
        QCOMPARE(s.defaultSource().label, QString("1080"));
        QCOMPARE(s.defaultSource().qualityValue, std::nullopt);
    }

    // The third argument is an optional status code: 401 is printed as it is, and a missing one as
    // "null". what() must return the same text in UTF-8.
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
        // A whole number has to be an integer or the text of one. 1.0 is a real and "7.2" is no
        // integer, so both fall back to 0 instead of being cut to 1 and 7.
        QTest::newRow("quality 1.0 is no whole number")
            << QByteArray(R"({"quality":1.0,"spacing_subtitle":"7.2"})") << 0 << 0 << "28.96";
        // The size is kept as text, so the number 28 becomes "28", while the spacing stays a
        // number.
        QTest::newRow("size as number, spacing as number")
            << QByteArray(R"({"size_subtitle":28,"spacing_subtitle":3})") << 0 << 3 << "28";
        // Neither null nor an unreadable text throws; both leave the default in place.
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

    // Compares the dumped bytes, which fixes the order of the keys as well as the types: the
    // quality and spacing are numbers, the size is a text.
    void playsetToJsonKeepsOrderAndTypes()
    {
        // The x in the raw string marks is needed: the value "rgba(0, 0, 0, 0.5)" ends in a
        // bracket and a quote, which would close a plain raw string too early.
        QCOMPARE(json::dump(UserPlayset {}.toJson()),
            QByteArray(R"x({"quality":0,"size_subtitle":"28.96","color_subtitle":"#ffffff",)x"
                       R"x("bg_subtitle":"rgba(0, 0, 0, 0.5)","spacing_subtitle":0,)x"
                       R"x("type_subtitle":"default"})x"));
        // Five fields get values other than their defaults. If toJson lost one of them, reading it
        // back would give the default and the comparison would fail.
        const UserPlayset p
            = UserPlayset::fromJson(j(R"({"quality":2,"color_subtitle":"#ff0","bg_subtitle":"transparent",)"
                                      R"("spacing_subtitle":-4,"type_subtitle":"outline"})"));
        QCOMPARE(UserPlayset::fromJson(p.toJson()), p);
    }

    // A row counts as dubbed through its flag, its colour or its version text. Numbers count when
    // they are not zero, so 2 is true and 0.0 is false; the text "True" counts but "yes" does not.
    void downloadRowDubbed_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("dubbed");
        QTest::newRow("dubled 1") << QByteArray(R"({"dubled":1})") << true;
        QTest::newRow("dubled 2") << QByteArray(R"({"dubled":2})") << true;
        QTest::newRow("dubled 0.0") << QByteArray(R"({"dubled":0.0})") << false;
        QTest::newRow("dubled True") << QByteArray(R"({"dubled":"True"})") << true;
        QTest::newRow("dubled yes") << QByteArray(R"({"dubled":"yes"})") << false;
        QTest::newRow("colour Green with blank") << QByteArray(R"({"color":"Green "})") << true;
        // The flag says false, yet the Persian word for dubbing in the version text is enough.
        QTest::newRow("version mentions dub in Persian") << json::dump(
            Json { { "dubled", false }, { "version", json::toStd("x " + Texts::dubMarkerFull) } })
                                                         << true;
        QTest::newRow("plain") << QByteArray(R"({"quality":"1080p","color":"red"})") << false;
    }
    void downloadRowDubbed()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, dubbed);
        QCOMPARE(DownloadLink::fromJson(*json::parse(row)).isDubbed(), dubbed);
    }

    // The number 1080 turns into text, a null encoder becomes an empty text, and a missing colour
    // becomes "default". The designated initialisers must follow the order in which the struct
    // declares its fields.
    void downloadRowTexts()
    {
        const DownloadLink l = DownloadLink::fromJson(j(
            R"({"quality":1080,"size":"1.4 GB","encoder":null,"subtitle_type":"soft","url":"https:\/\/dl\/a.mkv"})"));
        QCOMPARE(l,
            (DownloadLink { .quality = "1080",
                .version = {},
                .size = "1.4 GB",
                .encoder = {},
                .subtitleType = "soft",
                .color = "default",
                .dubbed = false,
                .url = "https://dl/a.mkv" }));
    }

    void downloadSeasons_data()
    {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<bool>("dubbed");
        QTest::addColumn<int>("episodeCount");
        // Part of an object without its braces, so that a row can add further keys. Episode 1
        // occurs twice and both links count, which gives 3 without an explicit count.
        const QByteArray three = R"("episodes":[{"episode":1},{"episode":2,"url":"u"},{"episode":1}])";
        QTest::newRow("count from links") << "{" + three + "}" << false << 3;
        // A count from the server wins over the number of links: 10 is reported although three are
        // listed.
        QTest::newRow("count given") << "{" + three + R"(,"episode_count":10})" << false << 10;
        QTest::newRow("dubled 1") << QByteArray(R"({"dubled":1})") << true << 0;
        // Groups are stricter than single rows: 2 and 1.0 do not mark a group as dubbed, whereas 2
        // does mark a row in downloadRowDubbed_data.
        QTest::newRow("dubled 2 not for a group") << QByteArray(R"({"dubled":2})") << false << 0;
        QTest::newRow("dubled 1.0 not for a group") << QByteArray(R"({"dubled":1.0})") << false << 0;
        QTest::newRow("dubled TRUE") << QByteArray(R"({"dubled":"TRUE"})") << true << 0;
    }
    // Wraps the row's group in a list with one season, since listFromJson reads the complete list
    // and not a single group.
    void downloadSeasons()
    {
        QFETCH(QByteArray, group);
        QFETCH(bool, dubbed);
        QFETCH(int, episodeCount);
        const auto seasons
            = DownloadSeasonGroup::listFromJson(*json::parse(R"([{"season":2,"groups":[)" + group + "]}]"));
        QCOMPARE(seasons.size(), 1);
        QCOMPARE(seasons[0].season, 2);
        QCOMPARE(seasons[0].groups[0].isDubbed(), dubbed);
        QCOMPARE(seasons[0].groups[0].episodeCount, episodeCount);
    }

    // Sorts wrong shapes into those that throw and those that are accepted. Lists and counts are
    // strict, so even 1.0 as an episode number throws. A null list passes, and so do numbers in
    // the text fields for quality and title.
    void downloadSeasonsShapes_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("typeError");
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("object") << QByteArray("{}") << true;
        QTest::newRow("text element") << QByteArray(R"(["s"])") << true;
        QTest::newRow("season as text") << QByteArray(R"([{"season":"1"}])") << true;
        QTest::newRow("groups not a list") << QByteArray(R"([{"groups":{}}])") << true;
        QTest::newRow("episode as real")
            << QByteArray(R"([{"groups":[{"episodes":[{"episode":1.0}]}]}])") << true;
        QTest::newRow("episode_count as text")
            << QByteArray(R"([{"groups":[{"episode_count":"3"}]}])") << true;
        QTest::newRow("texts lenient")
            << QByteArray(R"([{"groups":[{"quality":720,"episodes":[{"title":5}]}]}])") << false;
    }
    // Looks at nothing but whether a type error was thrown; the content read from the accepted
    // shapes is not compared.
    void downloadSeasonsShapes()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, typeError);
        bool thrown = false;
        try {
            DownloadSeasonGroup::listFromJson(*json::parse(value));
        } catch (const json::TypeError &) {
            thrown = true;
        }
        QCOMPARE(thrown, typeError);
    }

    // The columns follow the parameter order of resolveDownloadTone. The rows with two matching
    // signs fix the priority between them: dubbed goes before hard subtitles, and so does "no
    // subtitle". When no sign matches, the tone is accent.
    void downloadTone_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("dubbed");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("subtitleType");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("tone");
        QTest::newRow("dubbed before hard") << "" << true << ""
                                            << "hard"
                                            << ""
                                            << "" << uint(DownloadTone::dubbed);
        // The colour is compared after trimming and without regard to case.
        QTest::newRow("green colour") << " GREEN" << false << ""
                                      << ""
                                      << ""
                                      << "" << uint(DownloadTone::dubbed);
        QTest::newRow("Dubbed in label") << "" << false << ""
                                         << ""
                                         << ""
                                         << "Dubbed" << uint(DownloadTone::dubbed);
        QTest::newRow("NoSubtitle version") << "" << false << ""
                                            << ""
                                            << " NoSubtitle "
                                            << "" << uint(DownloadTone::noSubtitle);
        // The subtitle type says there are none while the version says "hard"; the first sign
        // wins.
        QTest::newRow("no subtitle before hard") << "" << false << ""
                                                 << "no_subtitle"
                                                 << "hard"
                                                 << "" << uint(DownloadTone::noSubtitle);
        // The underscore spelling works in the subtitle type, as the row above shows, but not in
        // the version. There "NoSubtitle" is the form that counts, so this row ends at accent.
        QTest::newRow("no_subtitle version is not none") << "" << false << ""
                                                         << ""
                                                         << "no_subtitle"
                                                         << "" << uint(DownloadTone::accent);
        QTest::newRow("label without subtitle")
            << "" << false << ""
            << ""
            << "" << Texts::noSubtitleMarker << uint(DownloadTone::noSubtitle);
        // The same marker typed with the Arabic letter yeh instead of the Persian one. The two
        // look alike but are different characters, so a plain comparison with one spelling would
        // miss the other.
        QTest::newRow("label without subtitle, Arabic yeh")
            << "" << false << ""
            << ""
            << "" << Texts::noSubtitleMarkerArabicYeh << uint(DownloadTone::noSubtitle);
        QTest::newRow("hard type") << "" << false << ""
                                   << "Hard"
                                   << ""
                                   << "" << uint(DownloadTone::hardSubtitle);
        QTest::newRow("hard in label") << "" << false << ""
                                       << ""
                                       << "" << Texts::hardSubtitleMarker << uint(DownloadTone::hardSubtitle);
        QTest::newRow("own encode, capitals and blank") << "" << false << " Quor Vanta "
                                                        << ""
                                                        << ""
                                                        << "" << uint(DownloadTone::ownEncode);
        // A second name counts as an own encode too, in capitals and next to a soft subtitle type,
        // which does not change the tone.
        QTest::newRow("other brand word") << "" << false << "NORVELO"
                                          << "soft"
                                          << ""
                                          << "" << uint(DownloadTone::ownEncode);
        QTest::newRow("all empty") << "" << false << ""
                                   << ""
                                   << ""
                                   << "" << uint(DownloadTone::accent);
        QTest::newRow("blanks do not mention dub") << "" << false << ""
                                                   << "   "
                                                   << "   "
                                                   << "" << uint(DownloadTone::accent);
        // A label that negates dubbing names the original version.
        QTest::newRow("without dubbing") << "" << false << ""
                                         << ""
                                         << "بدون دوبله"
                                         << "" << uint(DownloadTone::accent);
        // The two words are joined by a zero-width non-joiner (U+200C) instead of a blank, so a
        // check for the negation must accept both.
        QTest::newRow("without dubbing, joined") << "" << false << ""
                                                 << ""
                                                 << ""
                                                 << "بدون\u200Cدوبله" << uint(DownloadTone::accent);
        QTest::newRow("no dub") << "" << false << ""
                                << "No Dub"
                                << ""
                                << "" << uint(DownloadTone::accent);
        // The negation cancels the word "dubbed" inside "Undubbed", and the search goes on to the
        // hard subtitles instead of stopping at accent.
        QTest::newRow("undubbed, hard") << "" << false << ""
                                        << "hard"
                                        << "Undubbed"
                                        << "" << uint(DownloadTone::hardSubtitle);
        QTest::newRow("non-dubbed") << "" << false << ""
                                    << ""
                                    << "non-dubbed"
                                    << "" << uint(DownloadTone::accent);
        // The negation cancels a mention in the texts but not the flag, so a row flagged as dubbed
        // keeps the dubbed tone.
        QTest::newRow("negation beside the site's flag") << "" << true << ""
                                                         << ""
                                                         << "undubbed"
                                                         << "" << uint(DownloadTone::dubbed);
    }
    // The last four texts are neighbouring QString parameters, so two swapped arguments would
    // still compile; rows that fill a single one of them would show the mix-up. Tones are compared
    // as unsigned numbers, the type of the column.
    void downloadTone()
    {
        QFETCH(QString, color);
        QFETCH(bool, dubbed);
        QFETCH(QString, encoder);
        QFETCH(QString, subtitleType);
        QFETCH(QString, version);
        QFETCH(QString, label);
        QFETCH(uint, tone);
        QCOMPARE(uint(resolveDownloadTone(color, dubbed, encoder, subtitleType, version, label)), tone);
    }
};

// Gives main a new test object to own, so that the class itself can stay inside this .cpp file.
QObject *newTitleDataModelsTest()
{
    return new TestTitleDataModels;
}

#include "tst_titledata_models.moc"
