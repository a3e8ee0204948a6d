/*
 * Feeds whole answers to ZelvanaMappers and checks the home page, charts, artists, filter options,
 * search results and FAQs that come out. The cases mainly pin down how bad input is handled: some
 * entries are dropped quietly, some answers are reported through ok and message, and others throw
 * json::TypeError or FormatError. The mappers differ in this, so a rule shown for one answer must
 * not be carried over to another. Each case builds its own JSON and shares nothing with the
 * others.
 */
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_config.h"
#include "core/config/app_texts.h"
#include "core/utils/format_error.h"

#include <QTest>

#include <limits>

namespace
{
Json j(const char *text)
{
    return Json::parse(text);
}

// Reduces cards to their ids in list order, so one comparison checks which cards survived and how
// they are ordered.
QStringList ids(const QList<MediaItem> &items)
{
    QStringList out;
    for (const MediaItem &m : items)
        out << m.id;
    return out;
}
} // namespace

class TestCataloguePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same two blocks are wrapped in four ways, and each must give the same page. An empty
    // data object, or one that is not an object, must not hide the blocks at the top level.
    void homeBlocksWhereverTheyAre_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // The capital in "Slider" checks that the type is matched without regard to case. In the
        // second block, the card without an id and the bare number 5 must both be dropped, which
        // leaves only id 2.
        const char *blocks = R"([{"type": "Slider", "data": [{"id": 1, "title": "A"}]},
                                 {"type": "movies", "title": "Row", "data": [{"id": 2}, {"title": "no id"}, 5]}])";
        QTest::newRow("inside data") << (QByteArray(R"({"data": {"home_widgets": )") + blocks + "}}");
        QTest::newRow("top level") << (QByteArray(R"({"home_widgets": )") + blocks + "}");
        QTest::newRow("empty data object") << (QByteArray(R"({"data": {}, "home_widgets": )") + blocks + "}");
        QTest::newRow("data not an object")
            << (QByteArray(R"({"data": [1], "home_widgets": )") + blocks + "}");
    }
    void homeBlocksWhereverTheyAre()
    {
        QFETCH(QByteArray, answer);
        const HomePageData page = ZelvanaMappers::homePageFromJson(Json::parse(answer.constData()));
        QCOMPARE(ids(page.hero), QStringList { u"1"_qs });
        // The slider block feeds the hero list, so only the movies block becomes a section.
        QCOMPARE(page.sections.size(), 1);
        QCOMPARE(page.sections[0].title, u"Row"_qs);
        QCOMPARE(page.sections[0].layout, SectionLayout::poster);
        QCOMPARE(ids(page.sections[0].items), QStringList { u"2"_qs });
        // With no promo in the answer, the default is enabled with empty texts, not
        // HomePromoData::disabled(). The strings are title, text and link, in that order.
        QCOMPARE(page.promo, (HomePromoData { true, {}, {}, {} }));
    }

    void homeSectionsAndLinks()
    {
        const HomePageData page = ZelvanaMappers::homePageFromJson(j(R"({"home_widgets": [
            {"type": "seriescarousel", "source": "updatedSeries", "data": [{"id": 3, "wallpaper": "/wp-content/w.jpg"}]},
            {"type": "text", "title": "ignored", "data": [{"id": 4}]},
            {"type": "movies", "title": "empty row", "data": []},
            {"type": "", "title": "Dubbed", "source": "advancedsearch",
             "s_params": " /?advancedsearch=on&dubled=1&advtype=movies ", "data": [{"id": 5}, {"id": 6}]},
            {"type": "x", "source": "advancedsearch", "s_params": "?dubled=10", "data": [{"id": 7}]},
            {"type": "x", "source": "latestMovies", "data": [{"id": 8}]},
            {"type": "x", "source": "Latestmovies", "s_params": "?a", "data": [{"id": 9}]}
        ]})"));
        // Seven blocks give five sections, because the text block and the row with no data are
        // left out. The indexes below therefore do not match positions in the JSON: sections[1] is
        // the fourth block.
        QCOMPARE(page.sections.size(), 5);
        const ContentSection &carousel = page.sections[0];
        // A block without a title gets a single space, not an empty string.
        QCOMPARE(carousel.title, u" "_qs);
        QCOMPARE(carousel.layout, SectionLayout::landscape);
        QCOMPARE(carousel.items[0].kind, u"series"_qs);
        QCOMPARE(carousel.items[0].backdropUrl,
            std::optional<QString>(AppConfig::baseUrl() + u"/wp-content/w.jpg"_qs));
        // This block has no s_params, so the archive link is built from its source name alone.
        QCOMPARE(carousel.archiveLink,
            std::optional<QString>(u"?advancedsearch=on&advtype=series&advorderby=modified"_qs));

        // The s_params text is trimmed and loses its leading slash, so " /?advancedsearch=on..."
        // becomes "?advancedsearch=on...".
        const ContentSection &dubbed = page.sections[1];
        QCOMPARE(
            dubbed.archiveLink, std::optional<QString>(u"?advancedsearch=on&dubled=1&advtype=movies"_qs));
        // Neither card says that it is dubbed. The flag comes from dubled=1 in the row's s_params
        // and applies to both cards.
        QVERIFY(dubbed.items[0].dubbed && dubbed.items[1].dubbed);
        QVERIFY(!page.sections[2].items[0].dubbed); // dubled=10 is not a dubbed row
        QCOMPARE(page.sections[3].archiveLink,
            std::optional<QString>(u"?advancedsearch=on&advtype=movies&advorderby=new"_qs));
        QCOMPARE(page.sections[4].archiveLink, std::nullopt); // sources compare exactly
    }

    // Cards with the same id are brought into line across the hero list and the sections. Id 1 is
    // marked dubbed only in the slider, and id 2 gets its Persian titles and its subtitle mark
    // only in later blocks.
    void homeCardsAgree()
    {
        const HomePageData page = ZelvanaMappers::homePageFromJson(j(R"({"home_widgets": [
            {"type": "slider", "data": [{"id": 1, "title": "Heat", "dubbed": true}, {"id": 2, "title": "Up"}]},
            {"type": "movies", "data": [{"id": 1, "title": "Heat"}, {"id": 2, "title": "Up", "fa_title": "بالا"}]},
            {"type": "series", "data": [{"id": 2, "title": "Up", "fa_title": "دیگر", "has_subtitle": "1"}]}
        ]})"));
        QVERIFY(page.hero[0].dubbed);
        QVERIFY(page.sections[0].items[0].dubbed);
        // The first Persian title among a title's cards fills the cards that have none.
        QCOMPARE(page.hero[1].titleFa, std::optional<QString>(u"بالا"_qs));
        // A card that has its own Persian title keeps it, even though an earlier card with the
        // same id has a different one.
        QCOMPARE(page.sections[1].items[0].titleFa, std::optional<QString>(u"دیگر"_qs));
        // The mark appears only in the last block, as the text "1", and must travel back to the
        // hero card and the movies card.
        QVERIFY(page.hero[1].hasSubtitledVersion && page.sections[0].items[1].hasSubtitledVersion);
    }

    // A promo can come from a block among the widgets and from a promo object in the payload. The
    // rows fix which one wins, field by field.
    void homePromo_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<HomePromoData>("expected");
        // The block has no text of its own, so its link serves as the text too. That is why the
        // address appears twice in the expected value.
        const QByteArray block = R"({"type": "promo", "title": "T", "link": "https://x.example/p"})";
        const HomePromoData fromBlock { true, u"T"_qs, u"https://x.example/p"_qs, u"https://x.example/p"_qs };
        QTest::newRow("block text falls back to link")
            << ("{\"home_widgets\": [" + block + "]}") << fromBlock;
        // The text "1" enables the payload promo, but it has nothing to show, so the block's
        // values stay in full.
        QTest::newRow("payload enabled text 1 but empty keeps block")
            << ("{\"home_widgets\": [" + block + R"(], "promo": {"enabled": "1"}})") << fromBlock;
        QTest::newRow("payload disabled wins")
            << ("{\"home_widgets\": [" + block + R"(], "promo": {"enabled": false, "text": "x"}})")
            << HomePromoData::disabled();
        // Once the payload brings a text, the block's title "T" is dropped and the title stays
        // empty. Only the link is still taken from the block.
        QTest::newRow("payload number 1 without link keeps block link")
            << ("{\"home_widgets\": [" + block + R"(], "promo": {"enabled": 1, "text": "New"}})")
            << HomePromoData { true, QString(), u"New"_qs, u"https://x.example/p"_qs };
        // The payload's title replaces "T", while its missing text and null link fall back to the
        // block's values.
        QTest::newRow("payload title only keeps block text")
            << ("{\"home_widgets\": [" + block
                   + R"(], "promo": {"enabled": true, "title": "P", "link": null}})")
            << HomePromoData { true, u"P"_qs, u"https://x.example/p"_qs, u"https://x.example/p"_qs };
        // Here data is the payload, so the promo beside it is not read. Its enabled false has no
        // effect and the default comes back.
        QTest::newRow("promo under data is read from the payload only")
            << QByteArray(R"({"data": {"home_widgets": []}, "promo": {"enabled": false}})")
            << HomePromoData { true, {}, {}, {} };
        // An array as the whole answer gives an empty page with the default promo instead of an
        // exception.
        QTest::newRow("answer not an object") << QByteArray("[1, 2]") << HomePromoData { true, {}, {}, {} };
    }
    void homePromo()
    {
        QFETCH(QByteArray, answer);
        QFETCH(HomePromoData, expected);
        QCOMPARE(ZelvanaMappers::homePageFromJson(Json::parse(answer.constData())).promo, expected);
    }

    void chartPaging_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        // Builds a JSON array of n identical rows; rows(2) gives [{"title": "t"},{"title": "t"}].
        // The comma goes before each row except the first, so n = 0 would still be valid JSON.
        auto rows = [](int n) {
            QByteArray a = "[";
            for (int i = 0; i < n; ++i)
                a += (i ? "," : "") + QByteArray("{\"title\": \"t\"}");
            return a + "]";
        };
        // A bare array is refused through ok and a message, not by throwing.
        QTest::newRow("bare array refused")
            << rows(3) << 1 << false << 1 << false << 0 << Texts::catalogueInvalidAnswer;
        // Without paging fields the requested page is echoed and hasMore depends on the row count.
        // A full page has 24 rows, so 23 means the end and 24 in the next row means more.
        QTest::newRow("23 rows, no paging")
            << ("{\"items\": " + rows(23) + "}") << 2 << true << 2 << false << 23 << QString();
        QTest::newRow("24 rows, no paging")
            << ("{\"items\": " + rows(24) + "}") << 2 << true << 2 << true << 24 << QString();
        // The fraction is cut off, so 3.9 becomes page 3, which overrides the requested 1. Page 3
        // of 3 is the last one, even though the 24 rows would otherwise suggest more.
        QTest::newRow("total known") << ("{\"data\": {\"items\": " + rows(24)
            + ", \"page\": 3.9, \"total_pages\": 3}}")
                                     << 1 << true << 3 << false << 24 << QString();
        // A page too large for int is held at the largest int instead of overflowing. The huge
        // negative total lies below it, so there is no further page.
        QTest::newRow("paging beyond int's range")
            << ("{\"data\": {\"items\": " + rows(2) + ", \"page\": 1.9e37, \"total_pages\": -1e300}}") << 1
            << true << std::numeric_limits<int>::max() << false << 2 << QString();
        QTest::newRow("a total beyond int's range is more")
            << ("{\"data\": {\"items\": " + rows(2) + ", \"page\": 2, \"total_pages\": 1e12}}") << 1 << true
            << 2 << true << 2 << QString();
        // A refusal still delivers its rows: ok is false, but both items are kept and the message
        // is trimmed to "busy".
        QTest::newRow("status false with msg")
            << ("{\"status\": false, \"msg\": \" busy \", \"items\": " + rows(2) + "}") << 1 << false << 1
            << false << 2 << u"busy"_qs;
        QTest::newRow("flag false") << QByteArray(R"({"flag": false, "message": "no"})") << 1 << false << 1
                                    << false << 0 << u"no"_qs;
        // Only a JSON false refuses. The text "false" leaves ok true, and the missing items give
        // zero rows.
        QTest::newRow("flag text false is not a refusal")
            << QByteArray(R"({"flag": "false"})") << 1 << true << 1 << false << 0 << QString();
    }
    void chartPaging()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, requested);
        QFETCH(bool, ok);
        QFETCH(int, page);
        QFETCH(bool, hasMore);
        QFETCH(int, rows);
        QFETCH(QString, message);
        const auto r = ZelvanaMappers::topChartFromJson(Json::parse(body.constData()), requested);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.page, page);
        QCOMPARE(r.hasMore, hasMore);
        QCOMPARE(r.items.size(), rows);
        // A missing message and an empty one compare as equal here, so rows expecting an empty
        // text accept either.
        QCOMPARE(r.message.value_or(QString()), message);
    }

    void chartRows()
    {
        const auto r = ZelvanaMappers::topChartFromJson(j(R"({"items": [
            {"name": " ", "post_title": "Heat", "poster": "/wp-content/h.jpg", "imdb_rate": 8.3, "year": 1995, "type": "movie"},
            {"rank": 7, "post_id": 12, "title": "Dark", "runtime": "", "duration": "60", "item_type": "series", "episodes": 26},
            {"votes": "1,000"}
        ]})"),
            2);
        // A row without a rank is numbered by position with 24 rows to a page. On page 2 the first
        // row gets 24 + 1 = 25 and the third gets 27, while the second keeps its own 7.
        QCOMPARE(r.items[0].rank, 25);
        // The name is only a space, so post_title is used. In the second row the empty runtime
        // gives way to duration in the same way.
        QCOMPARE(r.items[0].title, u"Heat"_qs);
        QCOMPARE(r.items[0].posterUrl, AppConfig::baseUrl() + u"/wp-content/h.jpg"_qs);
        QCOMPARE(r.items[0].rating, u"8.3"_qs);
        QCOMPARE(r.items[0].release, u"1995"_qs);
        QCOMPARE(r.items[1].rank, 7);
        QCOMPARE(r.items[1].postId, u"12"_qs);
        QCOMPARE(r.items[1].runtime, u"60"_qs);
        // The episode count supplies extra, converted from a number to text.
        QCOMPARE(r.items[1].extra, u"26"_qs);
        QCOMPARE(r.items[1].itemType, u"series"_qs);
        QCOMPARE(r.items[2].rank, 27);
        QCOMPARE(r.items[2].title, Texts::chartUntitled);
        // A row with no type defaults to movie, and one with no title gets the placeholder text
        // instead of being dropped.
        QCOMPARE(r.items[2].itemType, u"movie"_qs);
        QCOMPARE(r.items[2].posterUrl, QString());
    }

    // Charts take page and rank only as JSON numbers; numeric text throws. The artist profile is
    // more lenient and reads a page given as "3".
    void chartStrictNumbers()
    {
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::topChartFromJson(j(R"({"page": "2"})"), 1));
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaMappers::topChartFromJson(j(R"({"items": [{"rank": "1"}]})"), 1));
    }

    void artistRows()
    {
        const auto r = ZelvanaMappers::artistsFromJson(j(R"({"data": {"page": 2, "total_pages": 2, "items": [
            {"artist_id": 5, "term_id": "77", "fa_name": "علی", "name": "Ali", "role": "actor", "profile": "wp-content/a.jpg"},
            {"term_id": "x"}
        ]}})"),
            1);
        // The page in the answer wins over the requested 1, and page 2 of 2 leaves nothing more to
        // load.
        QCOMPARE(r.page, 2);
        QVERIFY(!r.hasMore);
        QVERIFY(r.ok);
        // The second row has no artist_id, no name and an unreadable term_id, yet it stays in the
        // list. Only its termId is left unset.
        QCOMPARE(r.items.size(), 2);
        const ArtistEntry &a = r.items[0];
        QCOMPARE(a.id, u"5"_qs);
        QCOMPARE(a.termId, std::optional<qint64>(77));
        QCOMPARE(a.persianName, u"علی"_qs);
        QCOMPARE(a.englishName, u"Ali"_qs);
        QCOMPARE(a.career, u"actor"_qs);
        QCOMPARE(a.imageUrl, AppConfig::baseUrl() + u"/wp-content/a.jpg"_qs);
        QCOMPARE(r.items[1].termId, std::nullopt);
        // Without a total, a full page of 48 means more.
        QByteArray full = R"({"items": [)";
        // The count of 48 must match the page size for artists, twice the 24 used for charts.
        // Empty objects are enough, because rows need no fields to be kept.
        for (int i = 0; i < 48; ++i)
            full += (i ? "," : "") + QByteArray("{}");
        QVERIFY(ZelvanaMappers::artistsFromJson(Json::parse((full + "]}").constData()), 1).hasMore);
    }

    void artistProfile()
    {
        // With no flat filmography list, the films are gathered from the roles. A role that is not
        // an object ("odd") and one whose items is not a list ("writer") are skipped without an
        // exception, as is the film without an id.
        const ArtistProfile p = ZelvanaMappers::artistProfileFromJson(j(R"({
            "name": "Ali", "persian_name": "علی", "profile": "/wp-content/p.jpg", "age": 40,
            "career": "actor", "pagination": {"page": "3", "total_pages": "x"},
            "filmography_by_role": {"actor": {"items": [{"id": 1}, {"title": "no id"}]},
                                    "odd": [1], "director": {"items": [{"id": 2}]}, "writer": {"items": {}}}
        })"));
        QCOMPARE(ids(p.filmography), (QStringList { u"1"_qs, u"2"_qs }));
        QCOMPARE(p.name, u"Ali"_qs);
        QCOMPARE(p.age, u"40"_qs);
        QCOMPARE(p.imageUrl, AppConfig::baseUrl() + u"/wp-content/p.jpg"_qs);
        // A single career text becomes a list with one entry.
        QCOMPARE(p.careers, QStringList { u"actor"_qs });
        QCOMPARE(p.page, 3);
        // The unreadable total "x" falls back to 1, even though the page read beside it is 3.
        QCOMPARE(p.totalPages, 1);

        // When both forms are present, the flat filmography wins over the roles and the careers
        // list wins over career. Without pagination the page is 1.
        const ArtistProfile q = ZelvanaMappers::artistProfileFromJson(j(R"({
            "filmography": [{"id": 3}], "filmography_by_role": {"a": {"items": [{"id": 4}]}},
            "careers": ["actor", 2], "career": "ignored"})"));
        QCOMPARE(ids(q.filmography), QStringList { u"3"_qs });
        QCOMPARE(q.careers, (QStringList { u"actor"_qs, u"2"_qs }));
        QCOMPARE(q.page, 1);
    }

    void filterOptions()
    {
        const SearchFilterOptions o = ZelvanaMappers::filterOptionsFromJson(j(R"({
            "cat": [{"title": "Movies", "link": "/movies/"}, {"title": "", "link": "/x/"},
                    {"title": "Anime", "link": "/anime/", "slug": "anime"}, {"title": "Plain"}],
            "movies_genre": [{"title": "Drama", "slug": "drama"}], "series_genre": null,
            "countries": [{"title": 7, "link": ""}]})"));
        // The second value of an option is its link only if the entry has no slug. Anime has both,
        // so its title is used instead, and so is the title of Plain, which has neither. The entry
        // with an empty title is dropped.
        QCOMPARE(o.categories,
            (QList<FilterOption> { { u"Movies"_qs, u"/movies/"_qs }, { u"Anime"_qs, u"Anime"_qs },
                { u"Plain"_qs, u"Plain"_qs } }));
        QCOMPARE(o.movieGenres, (QList<FilterOption> { { u"Drama"_qs, u"Drama"_qs } }));
        // A null list and a missing one both give an empty list; neither counts as an error.
        QVERIFY(o.seriesGenres.isEmpty() && o.languages.isEmpty());
        // The numeric title becomes the text "7", and the empty link makes the title serve as the
        // value too.
        QCOMPARE(o.countries, (QList<FilterOption> { { u"7"_qs, u"7"_qs } }));
        // A null answer gives empty options, but an array throws, and so does a list of the wrong
        // type or an entry that is not an object.
        QCOMPARE(ZelvanaMappers::filterOptionsFromJson(Json()), SearchFilterOptions());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::filterOptionsFromJson(j("[]")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::filterOptionsFromJson(j(R"({"cat": {}})")));
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaMappers::filterOptionsFromJson(j(R"({"languages": ["x"]})")));
    }

    void searchAnswers()
    {
        const auto items = ZelvanaMappers::searchItemsFromJson(
            j(R"({"items": [{"id": 1}, {"title": "no id"}, {"id": 2}]})"));
        // An object without an id is skipped, but an entry that is not an object makes the search
        // throw, as checked below. On the home page such an entry is just dropped.
        QCOMPARE(ids(items), (QStringList { u"1"_qs, u"2"_qs }));
        QVERIFY(ZelvanaMappers::searchItemsFromJson(j("{}")).isEmpty());
        // The refusal wins over the items that come with it: it throws FormatError, while a wrong
        // shape throws json::TypeError.
        QVERIFY_THROWS_EXCEPTION(FormatError,
            ZelvanaMappers::searchItemsFromJson(j(R"({"success": false, "items": [{"id": 1}]})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::searchItemsFromJson(j(R"({"items": {}})")));
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaMappers::searchItemsFromJson(j(R"({"items": [1]})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::searchItemsFromJson(j("[]")));
    }

    void faqs()
    {
        const auto list = ZelvanaMappers::faqsFromJson(j(R"({"data": {"items": [
            {"title": "How?", "content": "So."}, {"title": "  ", "content": "dropped"}, "x",
            {"question": "Q", "title": "ignored", "a": "A"}]}})"));
        // Two of the four entries survive: the blank question and the plain text "x" are dropped.
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0], (FaqEntry { u"How?"_qs, u"So."_qs }));
        // The question key takes precedence over title, and "a" is accepted as a short name for
        // the answer.
        QCOMPARE(list[1], (FaqEntry { u"Q"_qs, u"A"_qs }));
        // A bare array is accepted as well, and a question without an answer is kept.
        QCOMPARE(ZelvanaMappers::faqsFromJson(j(R"([{"q": "1"}])")).size(), 1);
        QVERIFY(ZelvanaMappers::faqsFromJson(j(R"("text")")).isEmpty());
    }
};

// As with the other factories, the caller takes ownership, and the declaration in the main file
// must match this name.
QObject *newCataloguePagesTest()
{
    return new TestCataloguePages;
}

#include "tst_catalogue_pages.moc"
