/*
 * Feeds JSON answers about titles, episodes, play links, subtitles, comments and watch history
 * through the mapping functions and compares the resulting model objects field by field. A slot
 * with a _data partner runs once per row of that partner and fetches the row's columns by name.
 * Payloads are short inline texts or come from the TitleDataSite fixtures. Lists are often
 * flattened into one text, so that count, order and content are checked in a single comparison.
 * The cases keep two kinds of input apart: fields where a wrong type throws json::TypeError, and
 * fields where it is converted, skipped or replaced by a default.
 */
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_config.h"
#include "core/config/app_texts.h"

#include "titledata_site.h"

#include <QTest>

namespace
{
// Dereferences the parse result without looking at it, so the text passed in must be valid JSON.
// Use it for well-formed answers with odd content, not for broken syntax.
Json j(const char *text)
{
    return *json::parse(QByteArray(text));
}

// Joins the path to the configured base URL, so expectations follow the configuration. Nothing is
// put between the two parts, which is why the callers start their path with a slash.
QString site(const char *path)
{
    return AppConfig::baseUrl() + QLatin1String(path);
}

// Counts json::TypeError as the one expected failure. Any other exception leaves this function and
// reaches the test runner, so it cannot pass for a strict-type error.
template <typename F> bool throwsTypeError(F f)
{
    try {
        f();
    } catch (const json::TypeError &) {
        return true;
    }
    return false;
}

// "lang|label|url" per track, joined by ";".
QString tracksText(const QList<SubtitleTrack> &tracks)
{
    QStringList out;
    for (const SubtitleTrack &t : tracks)
        out << t.lang + '|' + t.label + '|' + t.url;
    return out.join(';');
}
} // namespace

class TestTitleDataMappers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every image the title page names, from a hostile site: only web links reach the views.
    void imageLinksOnlyOverTheWeb_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("loads");
        QTest::newRow("https") << "https://img.example.org/a.jpg" << true;
        QTest::newRow("http") << "http://img.example.org/a.jpg" << true;
        QTest::newRow("file") << "file:///home/u/.ssh/id_rsa" << false;
        QTest::newRow("file on a host") << "file://fileserver/share/x.png" << false;
        // After C++ unescaping the link is two backslashes, the host, and single backslashes
        // between the parts.
        QTest::newRow("unc") << "\\\\fileserver\\share\\x.png" << false;
        // Two leading slashes name another host and the link is dropped, whereas a path with one
        // leading slash is completed with the base URL, as historyItems shows.
        QTest::newRow("unc with slashes") << "//fileserver/share/x.png" << false;
        QTest::newRow("qrc") << "qrc:/assets/branding/header_logo.png" << false;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
        QTest::newRow("relative") << "../../etc/x.png" << false;
        // The scheme alone is not enough: with three slashes the host part is empty and the link
        // is refused.
        QTest::newRow("no host") << "https:///x.png" << false;
        // Scheme and host would pass here; the name and password before the host are what make the
        // link drop out.
        QTest::newRow("user info") << "https://user:pw@img.example.org/a.jpg" << false;
    }
    // Puts the same link into the title's thumbnail, wallpaper and logo, an actor's image and a
    // list poster, then into a history record. An accepted link must come out unchanged and a
    // refused one as an empty text, so a mapper that forgets the check for one field fails on the
    // refused rows.
    void imageLinksOnlyOverTheWeb()
    {
        QFETCH(QString, link);
        QFETCH(bool, loads);
        // Dumping the link gives a quoted and escaped JSON string, so it can be pasted into the
        // text below as a value. The backslashes of the "unc" row would break the JSON if the raw
        // link were inserted.
        const QByteArray l = json::dump(Json(json::toStd(link)));
        const Json answer = *json::parse(R"({"id":1,"title":"T","thumbnail":)" + l + R"(,"wallpaper":)" + l
            + R"(,"logo":)" + l + R"(,"actors":[{"name":"A","image":)" + l
            + R"(}],"related_lists":[{"id":1,"posters":[)" + l + R"(]}]})");
        const MediaDetail d = ZelvanaMappers::fromSingleDetail(answer);
        const QString expected = loads ? link : QString();
        QCOMPARE(d.item.posterUrl, expected);
        // The backdrop is optional, so an absent value and an empty text both count as refused
        // here.
        QCOMPARE(d.item.backdropUrl.value_or(QString()), expected);
        QCOMPARE(d.logoUrl, expected);
        // value(0) gives a default object when the list is empty, so a lost entry cannot read out
        // of range; for an accepted link it shows up as a mismatch.
        QCOMPARE(d.actors.value(0).imageUrl, expected);
        // A refused poster keeps its place as an empty text instead of being removed, so the
        // expected list has one entry in both cases.
        QCOMPARE(d.relatedLists.value(0).posters, QStringList { expected });
        const Json record = { { "post_id", "1" }, { "thumbnail", json::toStd(link) } };
        // History records have two readers, one on the model and one among the mappers. Both have
        // to apply the same link rule.
        QCOMPARE(WatchHistoryItem::fromJson(record).posterUrl, expected);
        QCOMPARE(ZelvanaMappers::watchHistoryFromJson(record).posterUrl, expected);
    }

    // Maps a whole film answer, where the fields appear together, in contrast to the small
    // payloads of the other slots that isolate one rule. The expected values mirror the film
    // fixture, so a change there has to be repeated here.
    void filmPage()
    {
        const MediaDetail d = ZelvanaMappers::fromSingleDetail(TitleDataSite::film());
        QCOMPARE(d.item.id, QString("201"));
        QCOMPARE(d.item.title, QString("The Long Harbor"));
        // The plot must contain a plain ampersand and no entity, which shows that it was decoded
        // and not merely copied.
        QVERIFY(d.item.plot->contains('&') && !d.item.plot->contains("&amp;"));
        QVERIFY(d.item.dubbed); // from the dubbed download row
        QVERIFY(d.item.hasSubtitledVersion); // from "soft" and "hard" rows
        QCOMPARE(d.item.satisfaction, std::optional<int>(86));
        QCOMPARE(d.item.posterUrl, site("/wp-content/uploads/demo/201.jpg"));
        QCOMPARE(d.actors.size(), 3);
        QCOMPARE(d.actors[1].character, QString("Col. Weber"));
        QCOMPARE(d.actors[1].imageUrl, site("/wp-content/uploads/cast/2.jpg"));
        QCOMPARE(d.actors[1].termId, QString("502"));
        // An actor can end up without an image: the result is an empty text, not the bare base
        // URL.
        QCOMPARE(d.actors[2].imageUrl, QString());
        QCOMPARE(d.related.size(), 2); // the card without an id is dropped
        // The order of the ids is part of the comparison; 202 comes last although it is the
        // smallest.
        QCOMPARE(d.relatedLists[0].postIds, (QStringList { "203", "204", "202" }));
        QCOMPARE(d.downloadRows.size(), 4);
        QCOMPARE(d.downloadRows[1].size, QString("980MB"));
        QCOMPARE(d.downloadRows[2].size, QString("450"));
        QVERIFY(d.canDownload);
        QCOMPARE(d.voteCount, 120);
        QCOMPARE(d.logoUrl, site("/wp-content/uploads/demo/201-logo.png"));
        // Unlike the image paths above, the trailer path is not completed with the base URL.
        QCOMPARE(d.trailerPlayUrl(), QString("/media/trailer.mp4"));
        QVERIFY(!d.trailerNeedsBrowser()); // a path without a host
        QCOMPARE(d.extraMeta.director, std::optional<QString>("Mira Castell"));
        QCOMPARE(
            d.extraMeta.language, std::optional<QString>("انگلیسی" + Texts::infoListSeparator + "فارسی"));
    }

    // Maps the series fixture twice: once for the title's details and once for its seasons, which
    // come from a mapper function of their own. Indexing such as groups[2] relies on the fixture
    // holding that many entries.
    void seriesPage()
    {
        const Json payload = TitleDataSite::series();
        const MediaDetail d = ZelvanaMappers::fromSingleDetail(payload);
        QCOMPARE(d.item.kind, QString("series"));
        QCOMPARE(d.item.season, std::optional<QString>("12")); // "latest_episode" as a number
        QVERIFY(!d.canDownload); // the text "true" is not true
        QVERIFY(d.inWatchlist);
        QVERIFY(d.item.dubbed); // a dubbed quality group
        QCOMPARE(d.downloadSeasons.size(), 2);
        QCOMPARE(d.downloadSeasons[1].groups[2].episodeCount, 4);
        QCOMPARE(d.extraMeta.season, std::optional<qint64>(2)); // 2.0 falls through to 2
        QCOMPARE(d.extraMeta.part, std::optional<qint64>(4)); // the text "0" falls through
        QVERIFY(d.trailerNeedsBrowser());

        // The same payload is read again, since the playable episodes come from this call, while
        // downloadSeasons above holds the download groups.
        const QList<Season> seasons = ZelvanaMappers::seasonsFromSingle(payload);
        QCOMPARE(seasons.size(), 2);
        QCOMPARE(seasons[0].episodes.size(), 8);
        QCOMPARE(seasons[0].episodes.first().number, 1);
        QCOMPARE(seasons[0].episodes[2].title, Texts::episodeTitlePrefix + "3");
    }

    // Follows one card through several fallbacks. The number 7 in the genres becomes the text "7",
    // the empty country list leaves the country absent, and the missing type makes the title a
    // movie. The Persian storyline holds blanks alone, so the plot comes from "storyline" and is
    // decoded to "x < y". The Latin title leaves titleFa absent.
    void singleCard()
    {
        const MediaItem m = ZelvanaMappers::fromSingle(j(
            R"({"id":"9","title":"Fire &amp; Ice",)"
            R"("genres":["A &amp; B",7],"imdb_votes":1200,"countries":[],"storyline_fa":"  ","storyline":"x &lt; y"})"));
        QCOMPARE(m.id, QString("9"));
        QCOMPARE(m.title, QString("Fire &amp; Ice")); // only the plot is decoded here
        QCOMPARE(m.genres, (QStringList { "A &amp; B", "7" }));
        QCOMPARE(m.imdbVotes, std::optional<QString>("1200"));
        QCOMPARE(m.plot, std::optional<QString>("x < y"));
        QCOMPARE(m.country, std::nullopt);
        QCOMPARE(m.kind, QString("movie"));
        QCOMPARE(m.titleFa, std::nullopt);

        // A title in Persian script also serves as the Persian title when no separate name is
        // given.
        const QString persian = Texts::infoRowSeason; // any Persian text
        Json p = { { "title", json::toStd(persian) } };
        QCOMPARE(ZelvanaMappers::fromSingle(p).titleFa, std::optional<QString>(persian));
        // An empty "fa_name" counts as missing and must not replace the Persian title with an
        // empty text.
        p["fa_name"] = "";
        QCOMPARE(ZelvanaMappers::fromSingle(p).titleFa, std::optional<QString>(persian));
    }

    // Each payload holds one field of the wrong type and nothing else. Absent keys do not throw,
    // as the sparse payload in lenientFields shows, so the error can be traced to the field named
    // in the row.
    void strictFields_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("actor as text") << QByteArray(R"({"actors":["Ada"]})");
        QTest::newRow("vote_count as text") << QByteArray(R"({"vote_count":"12"})");
        QTest::newRow("related not a list") << QByteArray(R"({"related":{}})");
        QTest::newRow("related_lists element") << QByteArray(R"({"related_lists":[1]})");
        QTest::newRow("post_ids not a list") << QByteArray(R"({"related_lists":[{"post_ids":"1,2"}]})");
        QTest::newRow("download_seasons object") << QByteArray(R"({"download_seasons":{}})");
        QTest::newRow("postType number") << QByteArray(R"({"postType":1})");
        // The percentage has to be a whole number: 86.5 throws and is not rounded to 86 or 87.
        QTest::newRow("satisfaction real") << QByteArray(R"({"satisfaction":86.5})");
        QTest::newRow("cast name number") << QByteArray(R"({"actors":[{"name":5}]})");
    }
    // Parsing happens outside the lambda, so throwsTypeError sees just what the mapper throws.
    void strictFields()
    {
        QFETCH(QByteArray, payload);
        const Json v = *json::parse(payload);
        QVERIFY(throwsTypeError([&] { ZelvanaMappers::fromSingleDetail(v); }));
    }

    // Counterpart of strictFields: the wrong types here must not throw. Of the two download rows
    // the bare 5 is skipped and the object stays, which gives a size of 1. The trailer number 7
    // becomes the text "7".
    void lenientFields()
    {
        // download rows are read leniently; trailer links and texts through their text form
        const MediaDetail d = ZelvanaMappers::fromSingleDetail(j(
            R"({"download_rows":[5,{"quality":720}],"trailer_url":7,"in_watchlist":1,"can_download":true})"));
        QCOMPARE(d.downloadRows.size(), 1);
        QCOMPARE(d.trailerUrl, QString("7"));
        // The number 1 is not taken for true; the flag needs a JSON boolean, like the real true
        // that sets canDownload in the same payload.
        QVERIFY(!d.inWatchlist);
        QVERIFY(d.canDownload);
    }

    // Each expected text lists the seasons in the order the mapper returns them, with the episodes
    // of each season after the colon.
    void seasons_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("expected"); // season:number=title,... per season, "|" between
        // The numbers arrive as 3, 1, 3, 0, -2, 2. Both 0 and -2 are skipped, the second 3 ("c")
        // loses to the first ("a"), and the rest is sorted to 1, 2, 3.
        QTest::newRow("sorted, first duplicate kept, non-positive skipped") << QByteArray(
            R"({"seasons":[{"season":1,"episodes":[{"number":3,"title":"a"},{"number":1,"title":"b"},)"
            R"({"number":3,"title":"c"},{"number":0,"title":"d"},{"number":-2},{"number":2,"title":"e"}]}]})")
                                                                            << "1:1=b,2=e,3=a";
        QTest::newRow("untitled episode")
            << QByteArray(R"({"seasons":[{"season":2,"episodes":[{"number":4}]}]})")
            << "2:4=" + Texts::episodeTitlePrefix + "4";
        // Episodes are sorted but seasons are not, and the two entries for season 2 are not
        // merged. A season without a number reads as 0, and one without episodes stays in the
        // list, which leaves nothing after its colon.
        QTest::newRow("seasons kept in server order, repeated and unnumbered")
            << QByteArray(R"({"seasons":[{"season":2},{"episodes":[]},{"season":2}]})") << "2:|0:|2:";
        QTest::newRow("missing") << QByteArray("{}") << "";
    }
    // Flattens the seasons in the same form as the expected column. A missing "seasons" key gives
    // an empty list, so the joined text is empty too.
    void seasons()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, expected);
        QStringList out;
        for (const Season &s : ZelvanaMappers::seasonsFromSingle(*json::parse(payload))) {
            QStringList eps;
            for (const Episode &e : s.episodes) {
                // Freshly mapped episodes carry no watch state; the mapper must leave both fields
                // at their start values.
                QVERIFY(!e.watched && e.progress == 0.0);
                eps << QString::number(e.number) + '=' + e.title;
            }
            out << QString::number(s.season) + ':' + eps.join(',');
        }
        QCOMPARE(out.join('|'), expected);
        // An episode number given as text throws, even though "1" could be converted. The check
        // does not use the row, so it simply repeats for each one.
        QVERIFY(throwsTypeError(
            [] { ZelvanaMappers::seasonsFromSingle(j(R"({"seasons":[{"episodes":[{"number":"1"}]}]})")); }));
    }

    void trailer_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("playUrl");
        QTest::addColumn<bool>("needsBrowser");
        // A file link made of blanks does not win over the page link. The page link is trimmed,
        // and its ending .MP4 is recognised as a media file whatever its case, so it plays without
        // a browser.
        QTest::newRow("blank file, page with capital ending") << " https://cdn.example/t/Trailer.MP4 "
                                                              << "   "
                                                              << "https://cdn.example/t/Trailer.MP4" << false;
        // The page link alone would need a browser, as the "short link" row shows. With a file
        // link present the page no longer matters.
        QTest::newRow("file wins") << "https://youtu.be/x"
                                   << "https://cdn.example/a.m3u8"
                                   << "https://cdn.example/a.m3u8" << false;
        // The capitals in the host must not hide the video site, and the returned link keeps them.
        QTest::newRow("video site page") << "https://www.YouTube.com/watch?v=1"
                                         << ""
                                         << "https://www.YouTube.com/watch?v=1" << true;
        QTest::newRow("short link") << "https://youtu.be/abc"
                                    << ""
                                    << "https://youtu.be/abc" << true;
        QTest::newRow("aparat") << "https://www.aparat.com/v/abc"
                                << ""
                                << "https://www.aparat.com/v/abc" << true;
        QTest::newRow("vimeo") << "https://vimeo.com/1"
                               << ""
                               << "https://vimeo.com/1" << true;
        // A web page on an unlisted host also needs a browser, because its link has no media
        // ending.
        QTest::newRow("page elsewhere") << "https://example.com/trailer"
                                        << ""
                                        << "https://example.com/trailer" << true;
        // Without a host there is no page to open in a browser, so the answer is false even for an
        // .html ending.
        QTest::newRow("path only") << "/wp-content/t.html"
                                   << ""
                                   << "/wp-content/t.html" << false;
        QTest::newRow("none") << ""
                              << ""
                              << "" << false;
    }
    // Sets the two links straight on the model, which leaves the mapper out and tests the choice
    // between them alone. hasTrailer has to agree with trailerPlayUrl: there is a trailer exactly
    // when the play link is not empty.
    void trailer()
    {
        QFETCH(QString, page);
        QFETCH(QString, file);
        QFETCH(QString, playUrl);
        QFETCH(bool, needsBrowser);
        MediaDetail d;
        d.trailerUrl = page;
        d.trailerFileUrl = file;
        QCOMPARE(d.trailerPlayUrl(), playUrl);
        QCOMPARE(d.hasTrailer(), !playUrl.isEmpty());
        QCOMPARE(d.trailerNeedsBrowser(), needsBrowser);
    }

    // Several fields are looked up under a series of keys. The rows fix which values end that
    // search and which ones pass it on to the next key.
    void extraMeta_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value"); // "-" for absent
        // Blank names are removed before joining, so no empty place appears between separators.
        // The expected text spells out the separator: a Persian comma followed by a blank.
        QTest::newRow("list of names, blank dropped")
            << QByteArray(R"({"director":["A"," ","B"]})") << "director"
            << "A، B";
        QTest::newRow("empty list") << QByteArray(R"({"director":[]})") << "director"
                                    << "-";
        // Once the blanks are dropped nothing is left, and the field is absent instead of holding
        // an empty text.
        QTest::newRow("list of blanks") << QByteArray(R"({"director":[" ",""]})") << "director"
                                        << "-";
        QTest::newRow("trimmed text") << QByteArray(R"({"writer":"  Jo  "})") << "writer"
                                      << "Jo";
        QTest::newRow("number joined") << QByteArray(R"({"language":[7,"x"]})") << "language"
                                       << "7، x";
        // An empty list counts as no value, so the search goes on to "languages".
        QTest::newRow("languages fallback") << QByteArray(R"({"language":[],"languages":"fa"})") << "language"
                                            << "fa";
        // A JSON integer ends the search even when it is unusable: 0 leaves the part absent, and
        // the 7 under "episode" is not reached.
        QTest::newRow("integer 0 ends the search") << QByteArray(R"({"part":0,"episode":7})") << "part"
                                                   << "-";
        // The same zero as text does not end the search, so the 7 under "episode" is used.
        QTest::newRow("text 0 falls through") << QByteArray(R"({"part":"0","episode":7})") << "part"
                                              << "7";
        // 2.0 is a real number in JSON terms and is passed over; the integer 2 under the next key
        // is used.
        QTest::newRow("real falls through") << QByteArray(R"({"season":2.0,"season_number":2})") << "season"
                                            << "2";
        QTest::newRow("negative integer ends") << QByteArray(R"({"season":-1,"last_season":3})") << "season"
                                               << "-";
        QTest::newRow("text number") << QByteArray(R"({"Season":" 4 "})") << "season"
                                     << "4";
        QTest::newRow("network fallback")
            << QByteArray(R"({"network":" ","broadcast_network":" BBC "})") << "network"
            << "BBC";
        QTest::newRow("status first non-blank") << QByteArray(R"({"status":"","state":"ended"})") << "status"
                                                << "ended";
        QTest::newRow("release year in a date") << QByteArray(R"({"release":"08-11-2021"})") << "releaseYear"
                                                << "2021";
        // The digits need not stand alone: in "120195" the group 1201 is passed over and 2019,
        // starting at the second digit, is taken as the year.
        QTest::newRow("year inside a longer number") << QByteArray(R"({"release":"120195"})") << "releaseYear"
                                                     << "2019";
        // When no year is found, the text itself is shown in place of a year.
        QTest::newRow("release without a year") << QByteArray(R"({"release":"soon"})") << "releaseYear"
                                                << "soon";
        QTest::newRow("season name wins")
            << QByteArray(R"({"season_name":" Final ","season":3})") << "seasonDisplay"
            << "Final";
        QTest::newRow("season number shown")
            << QByteArray(R"({"seasonName":" ","season":3})") << "seasonDisplay"
            << "3";
        QTest::newRow("no season") << QByteArray("{}") << "seasonDisplay"
                                   << "-";
    }
    // Picks the field named in the row and turns it into text. A field used in a new row needs a
    // branch here too, because an unknown name leaves got empty and reads as "-".
    void extraMeta()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, field);
        QFETCH(QString, value);
        const DetailExtraMeta m = ZelvanaMappers::extraMetaFromJson(*json::parse(payload));
        std::optional<QString> got;
        if (field == "director")
            got = m.director;
        else if (field == "writer")
            got = m.writer;
        else if (field == "language")
            got = m.language;
        else if (field == "network")
            got = m.network;
        else if (field == "status")
            got = m.status;
        else if (field == "releaseYear")
            got = m.releaseYear();
        else if (field == "seasonDisplay")
            got = m.seasonDisplay();
        else if (field == "part" && m.part)
            got = QString::number(*m.part);
        else if (field == "season" && m.season)
            got = QString::number(*m.season);
        // An absent value becomes "-", which sets it apart from a field that is present but empty.
        QCOMPARE(got.value_or("-"), value);
    }

    // Builds the information rows from a card and its extra data, and checks which source wins,
    // which rows are left out and the order of the rest.
    void moreInfoRows()
    {
        MediaItem card;
        // The extra data is empty in the first check, so the release year can come from the card
        // alone. The same card is used again with the film below, where the film's own 2019 must
        // win over this 1999.
        card.year = 1999;
        QCOMPARE(DetailInfoRow::buildMoreInfoRows(card, DetailExtraMeta::empty()),
            (QList<DetailInfoRow> { { Texts::infoRowReleaseYear, "1999", true, "release" } }));
        QVERIFY(DetailInfoRow::buildMoreInfoRows(MediaItem {}, DetailExtraMeta::empty()).isEmpty());

        const DetailExtraMeta m = ZelvanaMappers::extraMetaFromJson(TitleDataSite::film());
        QStringList labels;
        // Clickable rows get a "*" and their archive key at the end, so the comparison also covers
        // which rows open an archive and under which key.
        for (const DetailInfoRow &r : DetailInfoRow::buildMoreInfoRows(card, m))
            labels << r.label + '=' + r.value + (r.clickable ? "*" + r.archiveKey.value_or("") : "");
        QCOMPARE(labels,
            (QStringList {
                Texts::infoRowParentalGuide + "=PG-13",
                Texts::infoRowReleaseYear + "=2019*release",
                Texts::infoRowLanguage + "=انگلیسی، فارسی*language",
                Texts::infoRowCriticsRate + "=81",
                Texts::infoRowRottenTomatoes + "=94%",
                Texts::infoRowDubbing + "=گلوری، سورن",
                Texts::infoRowProducer + "=Lena Varga، Tom Ibsen",
                Texts::infoRowComposer + "=Ansel Roy",
                Texts::infoRowAwards + "=برنده ۱ اسکار و ۴۰ جایزه دیگر",
            }));
        const DetailExtraMeta s = ZelvanaMappers::extraMetaFromJson(TitleDataSite::series());
        // With an empty card the rows depend on the series data alone. The part has to come before
        // the season.
        const QList<DetailInfoRow> rows = DetailInfoRow::buildMoreInfoRows(MediaItem {}, s);
        QCOMPARE(rows[0].label + rows[0].value, Texts::infoRowPart + "4");
        QCOMPARE(rows[1].label + rows[1].value, Texts::infoRowSeason + "2");
    }

    void playSources_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("sources"); // id|label|quality|dubbed|default per source, ";"
        QTest::addColumn<QString>("streamUrl");
        QTest::addColumn<QString>("quality");
        // The list exists but its entry has no link, so it yields no source and the mapper turns
        // to keys that name a quality. "1080p" becomes 1080 and the blanks around the link are
        // trimmed.
        QTest::newRow("list without links falls to the quality object")
            << QByteArray(R"({"sources":[{"quality":"720"}],"1080p":" https:\/\/cdn\/a.mp4 "})")
            << "1080|1080|1080|0|0"
            << "https:/"
               "/cdn/a.mp4"
            << "1080";
        // The id joins the quality and the position in the server's list. The bare 3 is skipped
        // but still takes position 0, so the first usable source becomes 720-1.
        QTest::newRow("non-object skipped, index counted")
            << QByteArray(R"({"sources":[3,{"quality":"720","url":"u720"}]})") << "720-1|720|720|0|0"
            << "u720"
            << "720-1";
        // "0720" loses its leading zero. "Dub soft" marks the first source as dubbed and also adds
        // the soft subtitle label. The second has no quality, so its id starts with "q" and its
        // label with the text for an unknown quality. It is marked as default, so it supplies the
        // stream link and quality although it comes second.
        QTest::newRow("quality normalised, dub and soft") << QByteArray(
            R"({"playonline":[{"quality":"0720","type":"Dub soft","src":"a"},{"type":"hard","file":"b","default":true}]})")
                                                          << "720-0|720" + Texts::sourceLabelSoftSub
                + "|720|1|0;q-1|" + Texts::sourceLabelNoQuality + Texts::sourceLabelHardSub + "||0|1"
                                                          << "b"
                                                          << "q-1";
        QTest::newRow("dubbed in Persian, subtitle kind from its own key")
            << json::dump(Json { { "sources",
                   { { { "link", "x" }, { "quality", 480 }, { "subtitle_type", "Soft" },
                       { "type", json::toStd(Texts::dubMarkerFull) } } } } })
            << "480-0|480" + Texts::sourceLabelSoftSub + "|480|1|0"
            << "x"
            << "480-0";
        // A null "sources" counts as absent and the search moves on. "links" is then used, and
        // "result" is not added to it.
        QTest::newRow("only the first present list key is read")
            << QByteArray(R"({"sources":null,"links":[{"url":"l"}],"result":[{"url":"r"}]})")
            << "q-0|" + Texts::sourceLabelNoQuality + "||0|0"
            << "l"
            << "q-0";
        // The result has 720 before 480 although the payload names them the other way round. The
        // blank 1080 link is dropped, and "q480" is read as 480.
        QTest::newRow("quality object order and keys")
            << QByteArray(R"({"q480":"c","720":"b","1080":" "})") << "720|720|720|0|0;480|480|480|0|0"
            << "b"
            << "720";
        // A lone stream link becomes one source marked as default. Its blanks are kept, unlike
        // those of the links in the quality object. "HD" holds no number, so the quality value is
        // absent.
        QTest::newRow("single link") << QByteArray(R"({"stream_url":" s ","quality":"HD"})") << "HD|HD||0|1"
                                     << " s "
                                     << "HD";
        QTest::newRow("single link, default quality")
            << QByteArray(R"({"stream_url":"s"})") << "720|720|720|0|1"
            << "s"
            << "720";
        // An empty link gives no source at all, yet the quality is still read and the number 1080
        // turned into text.
        QTest::newRow("nothing") << QByteArray(R"({"stream_url":"","quality":1080})") << ""
                                 << ""
                                 << "1080";
    }
    // Writes each source in the column's form, with an absent quality value as an empty part and
    // the two flags as 0 or 1.
    void playSources()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, sources);
        QFETCH(QString, streamUrl);
        QFETCH(QString, quality);
        const PlayerStream p = ZelvanaMappers::fromPlayResponse(*json::parse(data));
        QStringList got;
        for (const StreamSource &s : p.sources)
            got << QStringList { s.id, s.label, s.qualityValue ? QString::number(*s.qualityValue) : QString(),
                QString::number(s.dubbed), QString::number(s.isDefault) }
                       .join('|');
        QCOMPARE(got.join(';'), sources);
        QCOMPARE(p.streamUrl, streamUrl);
        QCOMPARE(p.quality, quality);
    }

    // Reads a complete play answer for season 1, episode 3. The host is passed in, so the links of
    // the fixture can be predicted; the adjacent literals in the expectations join into one link.
    void playStreamFields()
    {
        const PlayerStream p
            = ZelvanaMappers::fromPlayResponse(TitleDataSite::playData(TitleDataSite::seriesId, 1, 3,
                "http:/"
                "/m"));
        QCOMPARE(p.sources.size(), 4);
        QCOMPARE(p.quality, QString("720-1")); // the default source
        QCOMPARE(p.streamUrl,
            QString("http:/"
                    "/m/demo-720.mp4"));
        // The stream's quality holds the id of the default source, here 720-1, and not a bare
        // resolution.
        QCOMPARE(p.defaultSource().id, p.quality);
        QVERIFY(p.sources[3].dubbed);
        QCOMPARE(tracksText(p.subtitles),
            "fa|" + Texts::subtitleLabelPersian
                + "|http:/"
                  "/m/demo-fa.srt;en|English|http:/"
                  "/m/demo-en.srt");
        QCOMPARE(p.season, 1);
        QCOMPARE(p.episode, 3);
        QCOMPARE(p.posterUrl, site("/wp-content/uploads/demo/202.jpg"));
        QCOMPARE(p.sources[0].currentTime, 0);
        // Shortens the strict checks below. Each payload carries one wrong type: season as text,
        // playback position as text, and a number where a subtitle link belongs.
        const auto fails = [](const char *data) {
            return throwsTypeError([&] { ZelvanaMappers::fromPlayResponse(j(data)); });
        };
        QVERIFY(fails(R"({"season":"1"})"));
        QVERIFY(fails(R"({"sources":[{"url":"a","currentTime":"5"}]})"));
        QVERIFY(fails(R"({"fa_sub":5})"));
        // A real playback position is accepted and cut, not rounded: 12345.9 gives 12345 and not
        // 12346.
        QCOMPARE(ZelvanaMappers::fromPlayResponse(j(R"({"sources":[{"url":"a","currentTime":12345.9}]})"))
                     .sources[0]
                     .currentTime,
            12345);
    }

    void subtitles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("tracks");
        const QString fa = Texts::subtitleLabelPersian;
        QTest::newRow("source without subtitles takes the top level")
            << QByteArray(R"({"sources":[{"url":"v"}],"fa_sub":"f.srt"})") << "fa|" + fa + "|f.srt";
        // Keys are taken as language codes. "fa" gets the Persian label, other codes serve as
        // their own label, and the value 5 is skipped because it is no link.
        QTest::newRow("object of language links")
            << QByteArray(R"({"subtitles":{"fa":"a.vtt","en":"b.vtt","x":5}})")
            << "fa|" + fa + "|a.vtt;en|en|b.vtt";
        // A link key inside the object makes it one track instead of a map of languages. The
        // language is taken from "lang", but the label keeps its Persian default.
        QTest::newRow("object with a link")
            << QByteArray(R"({"subtitles":{"src":" s.vtt ","lang":"en"}})") << "en|" + fa + "|s.vtt";
        // The second "a" is a duplicate, the blank link and the bare "x" give nothing, and three
        // tracks remain. In a list a missing label falls back to the language code, and for "b",
        // which has no language, to the Persian defaults.
        QTest::newRow("list, duplicates and empties dropped") << QByteArray(
            R"({"subtitles":[{"url":"a","lang":"en"},{"file":"a"},{"url":" "},"x",{"link":"b"},{"url":"c","lang":"de","label":"Deutsch"}]})")
                                                              << "en|en|a;fa|" + fa + "|b;de|Deutsch|c";
        QTest::newRow("text") << QByteArray(R"({"subtitle_url":"t.srt"})") << "fa|" + fa + "|t.srt";
        QTest::newRow("first present of the single keys")
            << QByteArray(R"({"subtitle_url":null,"subtitle":"a","soft_subtitle":"b"})") << "fa|" + fa + "|a";
        // The keys for a fixed language are read first and the general "subtitles" key after them.
        // Duplicates are not removed between these steps, so the link "a" appears twice.
        QTest::newRow("steps are not compared") << QByteArray(R"({"faSub":"a","subtitles":"a","en_vtt":"e"})")
                                                << "fa|" + fa + "|a;en|English|e;fa|" + fa + "|a";
        // A number under "subtitles" is ignored, whereas a number under "fa_sub" throws, as
        // playStreamFields checks.
        QTest::newRow("number is nothing") << QByteArray(R"({"subtitles":12})") << "";
    }
    void subtitles()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, tracks);
        QCOMPARE(tracksText(ZelvanaMappers::fromPlayResponse(*json::parse(data)).subtitles), tracks);
    }

    // Accepts the page at the top level or wrapped in "data". In the first answer the page number
    // 2 comes from the payload, while the total of 0 and the single page are defaults.
    void commentsPage()
    {
        const CommentsPage top = ZelvanaMappers::commentsPageFromJson(j(R"({"items":[],"page":2})"));
        QCOMPARE(top, (CommentsPage { {}, 0, 2, 1 }));
        const CommentsPage p = ZelvanaMappers::commentsPageFromJson(j(
            R"({"data":{"items":[{"id":4,"author":77,"likes":2,"user_vote":"like"}],"total":1,"total_pages":3}})"));
        QCOMPARE(p.items.size(), 1);
        QCOMPARE(p.items[0].author, QString("77"));
        QCOMPARE(p.items[0].userVote, QString("like"));
        QCOMPARE(p.totalPages, 3);
        // The author above may be a number and is turned into text, but the like count must be a
        // number: "3" throws.
        QVERIFY(
            throwsTypeError([] { ZelvanaMappers::commentsPageFromJson(j(R"({"items":[{"likes":"3"}]})")); }));
        QVERIFY(throwsTypeError([] { ZelvanaMappers::commentsPageFromJson(j(R"({"data":[]})")); }));
    }

    // Covers both history readers: first the one for the site's records, then the model's own
    // fromJson.
    void historyItems()
    {
        // This variable hides the helper function of the same name for the rest of the slot, so
        // the expected poster link below is built from the base URL directly.
        const WatchHistoryItem site = ZelvanaMappers::watchHistoryFromJson(j(
            R"({"postID":7,"subtitle":"A &amp; B","progress_percent":150,"thumbnail":"/wp-content/p.jpg","season":1})"));
        QCOMPARE(site.postId, QString("7"));
        QCOMPARE(site.title, QString("A & B"));
        // 150 percent becomes 1.5; the mapper does not cap the progress at 1.
        QCOMPARE(site.progress, 1.5);
        QCOMPARE(site.posterUrl, AppConfig::baseUrl() + "/wp-content/p.jpg");
        // The identity joins post id, season and episode. The payload has no episode, so that part
        // is 0.
        QCOMPARE(site.identity(), QString("7:1:0"));
        QCOMPARE(ZelvanaMappers::watchHistoryFromJson(j(R"({"progress_percent":45})")).progress, 0.45);
        QVERIFY(
            throwsTypeError([] { ZelvanaMappers::watchHistoryFromJson(j(R"({"progress_percent":"45"})")); }));

        QCOMPARE(WatchHistoryItem::fromJson(j(R"({"post_id":"3","progress":0.005})")).progress, 0.005);
        QCOMPARE(WatchHistoryItem::fromJson(j(R"({"post_id":"3","progress":0.5})")).progress, 0.5);
        // When both keys are present the percentage wins: 45 is divided by 100 and the 0.1 is
        // ignored.
        QCOMPARE(WatchHistoryItem::fromJson(j(R"({"progress_percent":45,"progress":0.1})")).progress, 0.45);
        // A value as small as 0.3 is taken as a fraction already and not divided, so it does not
        // shrink to 0.003.
        QCOMPARE(WatchHistoryItem::fromJson(j(R"({"progress_percent":0.3})")).progress, 0.3);
        const WatchHistoryItem local = WatchHistoryItem::fromJson(
            Json { { "id", 5 }, { "posterUrl", "http://localhost:8001/x.jpg" } });
        QCOMPARE(local.postId, QString("5"));
        QCOMPARE(local.posterUrl, QString("http://localhost:8001/x.jpg")); // kept as stored
        QVERIFY(throwsTypeError([] { WatchHistoryItem::fromJson(j(R"({"season":"1"})")); }));
    }
};

// The caller owns the returned object; main puts it into a unique_ptr. The class is defined in
// this .cpp file alone, so main reaches it through this function, whose signature must match the
// declaration there.
QObject *newTitleDataMappersTest()
{
    return new TestTitleDataMappers;
}

#include "tst_titledata_mappers.moc"
