/*
 * Checks how ZelvanaMappers turns loosely typed JSON cards into MediaItem values, and how
 * MediaItem then builds its display titles and merges metadata. The table-driven cases come in
 * pairs: a slot ending in _data fills rows, and the slot without that ending runs once per row and
 * fetches the columns by name. Each case builds its own payload and items, so the order of the
 * slots does not matter. The factory at the end hands the test object to the shared main function.
 */
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_config.h"

#include <QTest>

#include <functional>

namespace
{
Json j(const char *text)
{
    return Json::parse(text);
}
} // namespace

// QTest finds the cases through the meta-object, so a new case has to be a private slot. Because
// the class is declared in a .cpp file, its moc output must be included at the end of that file.
class TestCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void queryItemFields()
    {
        // One payload covers several conversions at once: a numeric post_id becomes text, the
        // entity in the title is decoded, and the Persian title loses its outer spaces.
        const MediaItem m = ZelvanaMappers::fromQueryItem(
            j(R"({"post_id": 42, "title": "Heat &amp; Dust", "fa_title": " گرما ", "thumbnail": null})"));
        QCOMPARE(m.id, u"42"_qs);
        QCOMPARE(m.title, u"Heat & Dust"_qs);
        QCOMPARE(m.titleFa, std::optional<QString>(u"گرما"_qs));
        QCOMPARE(m.kind, u"movie"_qs);
        QVERIFY(m.genres.isEmpty());
        // A null thumbnail gives an empty poster rather than an error. The poster is a plain
        // string, while the optional fields checked next must hold no value at all.
        QCOMPARE(m.posterUrl, QString());
        QVERIFY(!m.backdropUrl && !m.logoUrl && !m.plot && !m.duration && !m.country);
    }

    // A title written in Persian fills both title and titleFa, even though the payload has no
    // separate Persian key.
    void persianOnlyTitle()
    {
        const MediaItem m = ZelvanaMappers::fromQueryItem(j(R"({"id": "7", "title": "آغاز"})"));
        QCOMPARE(m.title, u"آغاز"_qs);
        QCOMPARE(m.titleFa, std::optional<QString>(u"آغاز"_qs));
        QCOMPARE(m.cardTitle(), u"آغاز"_qs);
    }

    void versionFlags_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("dubbed");
        QTest::addColumn<bool>("subtitled");
        QTest::newRow("dubbed Yes") << QByteArray(R"({"dubbed": "Yes"})") << true << false;
        QTest::newRow("is_dubbed 1") << QByteArray(R"({"is_dubbed": 1})") << true << false;
        // The integer 1 in the row above counts as true, but the real 1.0 does not, so the
        // number's JSON type matters.
        QTest::newRow("dubled 1.0 does not count") << QByteArray(R"({"dubled": 1.0})") << false << false;
        QTest::newRow("badge without dub") << QByteArray(R"({"badge": "نسخه بدون دوبله"})") << false << false;
        QTest::newRow("without dub, joined")
            << QByteArray("{\"badge\": \"\u0628\u062f\u0648\u0646\u200c\u062f\u0648\u0628\u0644\u0647\"}")
            << false << false;
        QTest::newRow("non-dubbed") << QByteArray(R"({"version": "Non-Dubbed"})") << false << false;
        QTest::newRow("undubbed") << QByteArray(R"({"version": "undubbed"})") << false << false;
        QTest::newRow("badge persian dub") << QByteArray(R"({"badge": "دوبله فارسی"})") << true << false;
        // The label is spelled in numeric entities, so they have to be decoded before the words
        // are matched.
        QTest::newRow("entity-encoded label")
            << QByteArray("{\"quality_badge\": \"&#1583;&#1608;&#1576;&#1604;&#1607;\"}") << true << false;
        QTest::newRow("arabic yeh in subtitle word")
            << QByteArray("{\"version\": \"\u0632\u064a\u0631\u0646\u0648\u064a\u0633\"}") << false << true;
        QTest::newRow("english dubbed word") << QByteArray(R"({"version": "Dubbed"})") << true << false;
        QTest::newRow("dub inside a word") << QByteArray(R"({"version": "dubstep"})") << false << false;
        QTest::newRow("hard sub") << QByteArray(R"({"version": "Hard-Sub"})") << false << true;
        // "soft" counts as subtitled when it is the value of subtitle_type, while the next row
        // shows that a bare "sub" in version does not.
        QTest::newRow("soft alone") << QByteArray(R"({"subtitle_type": "soft"})") << false << true;
        QTest::newRow("sub alone") << QByteArray(R"({"version": "sub"})") << false << false;
        QTest::newRow("no subs") << QByteArray(R"({"version": "No Subs"})") << false << false;
        QTest::newRow("nosub") << QByteArray(R"({"version": "nosub"})") << false << false;
        QTest::newRow("persian no subtitle")
            << QByteArray(R"({"version": "بدون زیرنویس"})") << false << false;
        QTest::newRow("zwnj in subtitle word") << QByteArray(
            "{\"version\": \"\u0632\u06cc\u0631\u200c\u0646\u0648\u06cc\u0633 \u0641\u0627\u0631\u0633\u06cc\"}")
                                               << false << true;
        QTest::newRow("persian hard sub") << QByteArray(R"({"badge": "هارد ساب"})") << false << true;
        QTest::newRow("has_subtitles true") << QByteArray(R"({"has_subtitles": true})") << false << true;
        // A numeric version is skipped without an exception, unlike a numeric badge, which makes
        // two of the mappers throw in strictFieldsThrow.
        QTest::newRow("number version ignored") << QByteArray(R"({"version": 5})") << false << false;
        QTest::newRow("both") << QByteArray(R"({"badge": "دوبله", "version": "subtitled"})") << true << true;
    }
    void versionFlags()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, dubbed);
        QFETCH(bool, subtitled);
        const Json v = Json::parse(payload.constData());
        const auto flags = ZelvanaMappers::_cardVersions(v);
        QCOMPARE(flags.dubbed, dubbed);
        QCOMPARE(flags.subtitled, subtitled);
        // Rows with a badge key stop at the direct _cardVersions check. The test looks for that
        // exact key, so the quality_badge row still goes through both mappers. The series card is
        // compared on dubbed only and the slider card on subtitled only.
        if (!v.contains("badge")) {
            // The same flags on every card kind.
            QCOMPARE(ZelvanaMappers::fromUpdatedSeries(v).dubbed, dubbed);
            QCOMPARE(ZelvanaMappers::fromSlider(v).hasSubtitledVersion, subtitled);
        }
    }

    void years_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("year"); // 0: none
        QTest::newRow("text") << QByteArray(R"({"year": "2020"})") << 2020;
        // Null counts as missing and lets the next key supply the year. The following row differs:
        // an empty text ends the search, so the valid release_year is not used.
        QTest::newRow("null then release_year")
            << QByteArray(R"({"year": null, "release_year": 2019})") << 2019;
        QTest::newRow("empty text stops") << QByteArray(R"({"year": "", "release_year": 2019})") << 0;
        QTest::newRow("release last") << QByteArray(R"({"release": " 1999 "})") << 1999;
        // The whole text must be a year. "2020-01-02" is not cut down to 2020, and the next row
        // refuses the real number 2020.0 too.
        QTest::newRow("full date") << QByteArray(R"({"year": "2020-01-02"})") << 0;
        QTest::newRow("real number") << QByteArray(R"({"year": 2020.0})") << 0;
    }
    void years()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, year);
        const MediaItem m = ZelvanaMappers::fromQueryItem(Json::parse(payload.constData()));
        QCOMPARE(m.year, year ? std::optional<int>(year) : std::nullopt);
    }

    // Each row gives one payload and says, for each of the three mappers, whether it must throw. A
    // mapper throws only over fields it reads: the slider accepts a numeric season, and the series
    // mapper accepts a numeric badge.
    void strictFieldsThrow_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("queryThrows");
        QTest::addColumn<bool>("sliderThrows");
        QTest::addColumn<bool>("seriesThrows");
        QTest::newRow("season number") << QByteArray(R"({"season": 2})") << true << false << true;
        QTest::newRow("part number") << QByteArray(R"({"part": 2})") << true << false << true;
        QTest::newRow("badge number") << QByteArray(R"({"badge": 2})") << true << true << false;
        QTest::newRow("postType list") << QByteArray(R"({"postType": []})") << true << false << false;
        QTest::newRow("title number without persian keys")
            << QByteArray(R"({"title": 5})") << true << true << true;
        // With a Persian title present, the numeric title no longer makes any of the three mappers
        // throw.
        QTest::newRow("title number with persian key")
            << QByteArray(R"({"title": 5, "fa_title": "آ"})") << false << false << false;
    }
    void strictFieldsThrow()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, queryThrows);
        QFETCH(bool, sliderThrows);
        QFETCH(bool, seriesThrows);
        const Json v = Json::parse(payload.constData());
        // Takes a plain function pointer so that one check serves all three mappers. Only
        // json::TypeError counts as a throw; another exception type would leave the lambda and
        // fail the test.
        auto throws = [&v](MediaItem (*map)(const Json &)) {
            try {
                map(v);
                return false;
            } catch (const json::TypeError &) {
                return true;
            }
        };
        QCOMPARE(throws(&ZelvanaMappers::fromQueryItem), queryThrows);
        QCOMPARE(throws(&ZelvanaMappers::fromSlider), sliderThrows);
        QCOMPARE(throws(&ZelvanaMappers::fromUpdatedSeries), seriesThrows);
    }

    void sliderAndSeriesCards()
    {
        const QString o = AppConfig::baseUrl();
        // The blank logo must give way to logo_image, the poster path lacks its leading slash, and
        // genres mixes an empty entry, an entity and a number. The mappers below all read this
        // same payload.
        const Json v = j(R"({"postID": "9", "en_title": "Dark", "release_year": "2017",
            "imdb_rate": " 8.7 ", "thumbnail": "wp-content/p.jpg", "logo": " ", "logo_image": "/wp-content/l.png",
            "genres": ["Drama", "", "Sci&ndash;Fi", 3], "plot": "A &quot;town&quot;",
            "season": "", "part": "E3", "postType": "series"})");
        const MediaItem s = ZelvanaMappers::fromSlider(v);
        QCOMPARE(s.id, u"9"_qs);
        QCOMPARE(s.title, u"Dark"_qs);
        QCOMPARE(s.year, std::optional<int>(2017));
        QCOMPARE(s.imdbRating, std::optional<double>(8.7));
        QCOMPARE(s.posterUrl, o + u"/wp-content/p.jpg"_qs);
        // The payload has no wallpaper, yet the slider card holds an empty backdrop string rather
        // than no value.
        QCOMPARE(s.backdropUrl, std::optional<QString>(QString()));
        QCOMPARE(s.logoUrl, std::optional<QString>(o + u"/wp-content/l.png"_qs));
        QCOMPARE(s.genres, (QStringList { u"Drama"_qs, u"Sci\u2013Fi"_qs, u"3"_qs }));
        QCOMPARE(s.plot, std::optional<QString>(u"A \"town\""_qs));
        // The slider mapper ignores postType "series", whereas fromQueryItem follows it further
        // down.
        QCOMPARE(s.kind, u"movie"_qs);
        QVERIFY(!s.season && !s.part);

        const MediaItem u = ZelvanaMappers::fromUpdatedSeries(v);
        QCOMPARE(u.kind, u"series"_qs);
        // An empty season counts as absent, while the part next to it is kept.
        QVERIFY(!u.season);
        QCOMPARE(u.part, std::optional<QString>(u"E3"_qs));
        QVERIFY(!u.badge && u.genres.isEmpty() && !u.plot);

        QCOMPARE(ZelvanaMappers::fromQueryItem(v).kind, u"series"_qs);
        QVERIFY(!ZelvanaMappers::fromQueryItem(v).logoUrl);
    }

    void mergesCardMetadata()
    {
        MediaItem dubbed;
        dubbed.id = u"1"_qs;
        dubbed.dubbed = true;
        dubbed.titleFa = u"آ"_qs;
        // False means "nothing to add", so it must not clear a dubbed flag that is already set.
        QCOMPARE(dubbed.withCardMetadata(false), dubbed);
        QCOMPARE(dubbed.withCardMetadata(false, u"ب"_qs), dubbed); // own title kept

        MediaItem blank = dubbed;
        // A Persian title made only of spaces counts as missing, so the merge below may replace
        // it.
        blank.titleFa = u"  "_qs;
        const MediaItem filled = blank.withCardMetadata(false, u"ب"_qs, true);
        QCOMPARE(filled.titleFa, std::optional<QString>(u"ب"_qs));
        QVERIFY(filled.dubbed && filled.hasSubtitledVersion);
        QCOMPARE(blank.withCardMetadata(false, std::nullopt), blank); // nothing given, nothing lost
    }

    void cardTitleWithYear_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("titleFa");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        // The title already contains the year, so the result must not become "1917 1917".
        QTest::newRow("year inside title") << u"1917"_qs << QString() << 1917 << u"1917"_qs;
        QTest::newRow("year appended") << u" Heat "_qs << QString() << 2021 << u"Heat 2021"_qs;
        QTest::newRow("too early") << u"Heat"_qs << QString() << 1879 << u"Heat"_qs;
        QTest::newRow("from persian title") << u" "_qs << u"آغاز"_qs << 2010 << u"آغاز 2010"_qs;
        // A year alone does not make a title, so the result stays empty.
        QTest::newRow("no title") << QString() << QString() << 2010 << QString();
    }
    void cardTitleWithYear()
    {
        QFETCH(QString, title);
        QFETCH(QString, titleFa);
        QFETCH(int, year);
        QFETCH(QString, expected);
        MediaItem m;
        m.title = title;
        // An empty column leaves titleFa unset, so those rows test the case with no Persian title
        // rather than an empty one.
        if (!titleFa.isEmpty())
            m.titleFa = titleFa;
        m.year = year;
        QCOMPARE(m.cardTitleWithYear(), expected);
    }
};

// The caller owns the returned object. The main file declares this function by hand instead of
// through a header, so the name must stay the same in both places.
QObject *newCardsTest()
{
    return new TestCards;
}

#include "tst_cards.moc"
