/*
 * Tests the archive listing and the categories menu against FakeSite, which answers set routes and
 * records the requests it gets. Most tests build an Archive, set the answer for the search route,
 * call start() and then compare the state's items, error and page with the number and query of the
 * requests sent. An answer set later applies to the requests that follow, which is how a test
 * switches between success, failure and repeated cards. Waiting goes through the event loop, as
 * answers arrive asynchronously.
 */
#include "answer_watch.h"
#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"
#include "features/taxtv/archive_data.h"
#include "features/taxtv/desktop_archive_screen_state.h"
#include "features/taxtv/desktop_categories_menu_state.h"
#include "manual_clock.h"
#include "site_repository.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

const QString kRoute = QStringLiteral("/wp-json/site/v1/route/");
using Json = FakeSite::Json;
using Response = FakeSite::Response;

// A successful search answer with one card per id: cards({ 1, 2 }) gives "T1" and "T2". Ids may
// repeat, which the duplicate test relies on.
Json cards(std::initializer_list<int> ids)
{
    // Made an array from the start, so cards({}) carries an empty list, not a null.
    Json items = Json::array();
    for (int id : ids)
        items.push_back({ { "id", id }, { "title", "T" + std::to_string(id) } });
    return { { "success", true }, { "items", items } };
}

// The state is declared after the site it asks, so it is destroyed first. The constructor does not
// load anything; a test sets its answers and then calls start().
struct Archive {
    SiteRepository env;
    DesktopArchiveScreenState state;

    explicit Archive(std::optional<SearchFilters> filters = std::nullopt)
    {
        // An empty set of options, so that tests which do not care about them still get a good
        // answer.
        env.site.json("GET", kRoute + "taxTv", Json::object());
        state.setData(ArchiveData::over(env.repo));
        // Short enough for a quick test, long enough to be measured between two requests.
        state.setRetryPauseMs(60);
        state.setFilters(std::move(filters));
    }
    // Counts requests sent, including those that failed or are still waiting for an answer.
    int searches() const { return env.site.count("GET", kRoute + "advancedsearch"); }
    // The filters travel packed in one query value, "url". Needs at least one search to have been
    // sent, as does lastPage().
    QString lastUrl() const
    {
        return env.site.requests("GET", kRoute + "advancedsearch").last().queryValue(u"url"_qs);
    }
    QString lastPage() const
    {
        return env.site.requests("GET", kRoute + "advancedsearch").last().queryValue(u"paged"_qs);
    }
};

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstPageFailureShowsTheErrorAtOnce()
    {
        Archive a;
        a.env.site.json("GET", kRoute + "advancedsearch", { { "code", "x" } }, 404);
        a.state.start();
        QTRY_COMPARE(a.state.error(), Texts::archiveLoadFailed);
        // One request: a failed first page gets none of the silent retries that later pages get.
        QCOMPARE(a.searches(), 1);
        // Replaces the failing answer for the requests that follow; the one already answered is
        // not affected.
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1, 2 }));
        a.state.load(true); // the full-page retry
        QTRY_COMPARE(a.state.itemCount(), 2);
        QVERIFY(a.state.error().isEmpty());
    }

    void laterPageRetriesSilentlyTwice()
    {
        Archive a;
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1, 2 }));
        a.state.start();
        QTRY_COMPARE(a.state.itemCount(), 2);
        a.env.site.json("GET", kRoute + "advancedsearch", { { "code", "x" } }, 404);
        a.state.scrolled(100);
        QTRY_COMPARE(a.state.error(), Texts::archiveLoadFailed);
        // One request for page 1, then page 2 with its first try and two silent retries: 4.
        QCOMPARE(a.searches(), 1 + 3);
        QCOMPARE(a.lastPage(), u"2"_qs);
        const auto times = a.env.site.requests("GET", kRoute + "advancedsearch");
        // Entry 0 is page 1, entries 1 to 3 are the tries for page 2. The pause is 60 ms, and 55
        // leaves some room for timer precision.
        QVERIFY(times[2].atMs - times[1].atMs >= 55 && times[3].atMs - times[2].atMs >= 55);
        // Once the error shows, the footer's retry that fails again shows it at once.
        a.state.retryPage();
        // From 4 to 5: the manual retry is a single request and does not start a new round of
        // silent ones.
        QTRY_COMPARE(a.searches(), 5);
        QTRY_COMPARE(a.state.error(), Texts::archiveLoadFailed);
        // Still page 2, since a failed page does not move the listing on.
        QCOMPARE(a.lastPage(), u"2"_qs);
    }

    void duplicatePagesAdvanceAndStopTheFilling()
    {
        Archive a;
        // Three cards with two distinct ids, so the first page adds 2 items.
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1, 1, 2 }));
        a.state.start();
        QTRY_COMPARE(a.state.itemCount(), 2); // a repeat inside the page is taken once
        // A site that ignores the page number: the same cards again and again.
        for (int i = 0; i < 6; ++i) {
            // Six frames are shown, but only the first three lead to a request: pages 2, 3 and 4
            // add nothing, and after three such pages in a row the filling stops.
            a.state.frameShown(false);
            QTRY_VERIFY(!a.state.loading());
        }
        QCOMPARE(a.state.itemCount(), 2);
        // The pages were not empty, merely repeated, so the listing does not count as ended.
        QVERIFY(a.state.hasMore());
        QCOMPARE(a.searches(), 1 + 3); // three pages that added nothing, then no more filling
        // Pages 1 to 4 were answered, so 5 is the next one; a page of duplicates still advances
        // the number.
        QCOMPARE(a.state.page(), 5);
        // Scrolling stops there as well: wheel ticks against the same cards ask nothing more.
        for (int i = 0; i < 20; ++i)
            a.state.scrolled(10);
        QVERIFY(!a.state.loading()); // a page asked for shows as loading at once
        QCOMPARE(a.searches(), 4);

        // A new listing starts counting again, and an empty page ends it.
        a.state.chooseSort(u"imdbRate"_qs);
        // One more than the 4 before: the new sort asks for its first page.
        QTRY_COMPARE(a.searches(), 5);
        QTRY_VERIFY(!a.state.loading());
        a.env.site.json("GET", kRoute + "advancedsearch", cards({}));
        // Works again because the new listing reset the count of fruitless pages; before, twenty
        // ticks asked for nothing.
        a.state.scrolled(10);
        QTRY_COMPARE(a.searches(), 6);
        QTRY_VERIFY(!a.state.hasMore()); // an empty page ends the listing
    }

    // Text typed in the range fields stays there until it is applied, changed or cleared: a
    // pill choice or a page arriving does not write the fields.
    void typedRangesOutliveOtherChanges()
    {
        // The entry filter fills the first field; the order is lowest year, highest year, lowest
        // rating, highest rating.
        Archive a(SearchFilters { .minRelease = 1990 });
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1 }));
        a.state.start();
        QTRY_VERIFY(!a.state.loading());
        // Watches from here on, so the filling of the fields at the start is not counted.
        QSignalSpy written(&a.state, &DesktopArchiveScreenState::rangeTextsChanged);
        // "20" stands for a year still being typed: it is kept as text and not checked yet.
        a.state.setRangeText(1, u"20"_qs);
        a.state.setRangeText(2, u"7.5"_qs);
        a.state.chooseCategory(u"x"_qs, u"/movies/"_qs);
        QTRY_VERIFY(!a.state.loading());
        // Sets the lowest rating to 8 by pill, while the field for the same bound keeps the typed
        // "7.5".
        a.state.chooseImdbMin(u"8"_qs);
        QTRY_VERIFY(!a.state.loading());
        QCOMPARE(written.size(), 0);
        QCOMPARE(a.state.rangeTexts(), (QStringList { "1990", "20", "7.5", "" }));
        a.state.clearAll();
        // One signal for the four fields together, and the first since the spy was set.
        QCOMPARE(written.size(), 1);
        QCOMPARE(a.state.rangeTexts(), (QStringList { "", "", "", "" }));
    }

    // The sheet's "film genre" pills are the film genres; series genres are not among them.
    void sheetGenresAreFilmGenres()
    {
        Archive a;
        a.env.site.json("GET", kRoute + "taxTv",
            { { "movies_genre", { { { "title", "درام" }, { "slug", "drama" } } } },
                { "series_genre", { { { "title", "انیمه" }, { "slug", "anime" } } } } });
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1 }));
        QSignalSpy options(&a.state, &DesktopArchiveScreenState::optionsChanged);
        a.state.start();
        // The options come in a request of their own; the signal tells when the genres can be
        // read.
        QTRY_COMPARE(options.size(), 1);
        QCOMPARE(a.state.genres().size(), 1);
        QCOMPARE(a.state.genres().first().toMap().value(u"title"_qs).toString(), u"درام"_qs);
    }

    void resetDropsTheOlderAnswer()
    {
        // The delayed answer waits for this clock, so it comes when the test moves time on and not
        // when the machine is slow.
        ManualClock clock;
        Archive a;
        AnswerWatch answers(a.env.site, a.env.client->transport());
        a.env.site.route("GET", kRoute + "advancedsearch", Response::json(cards({ 1 })).delayed(300));
        a.state.start();
        // The first request has to be out before the answer is replaced, or it would get the new
        // cards without a delay.
        QTRY_COMPARE(a.searches(), 1);
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 5, 6 }));
        a.state.chooseSort(u"imdbRate"_qs);
        // The newer listing is complete while the older answer is still on its way.
        QTRY_COMPARE(a.state.itemCount(), 2);
        clock.advance(300); // the older answer arrives and is dropped
        // Both answers must have been taken in before the items are compared; otherwise the check
        // could pass just because the old one had not arrived.
        QTRY_COMPARE(answers.taken(kRoute + "advancedsearch"), 2);
        QCOMPARE(a.state.items().first().id, u"5"_qs);
        QCOMPARE(a.state.itemCount(), 2);
    }

    void chartPaths_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("chart");
        QTest::newRow("top250") << u"/top250/"_qs << u"movies"_qs;
        // The host and the letter case do not matter, nor does a missing slash at the end.
        QTest::newRow("case and slash") << u"https://site.example/TOP250"_qs << u"movies"_qs;
        QTest::newRow("toptv") << u"/toptv"_qs << u"series"_qs;
        QTest::newRow("boxoffice") << u"/BoxOffice/"_qs << u"boxoffice"_qs;
        QTest::newRow("query only") << u"?advancedsearch=on&advtype=movies"_qs << QString();
        // The chart name has to be the whole path, so a further segment makes it an ordinary link.
        QTest::newRow("deeper path") << u"/top250/x"_qs << QString();
    }
    void chartPaths()
    {
        QFETCH(QString, link);
        // No chart is an empty optional; it is turned into an empty string to fit the column.
        QTEST(DesktopArchiveScreenState::chartTypeOf(link).value_or(QString()), "chart");
    }

    void chartModeIgnoresSortAndRanges()
    {
        // "/top250/" stands for the "movies" chart, so the listing asks the top250movies route and
        // not the search.
        Archive a(SearchFilters { .categoryLink = u"/top250/"_qs });
        a.env.site.json("GET", kRoute + "top250movies",
            { { "status", true },
                { "data",
                    { { "items",
                        { { { "rank", 1 }, { "post_id", 9 }, { "title", "Nine" }, { "rating", "8.5" },
                              { "release", "2001" } },
                            { { "rank", 2 }, { "post_id", 10 }, { "title", "Ten" }, { "rating", "n/a" },
                                { "release", "2001-05" } } } } } } });
        a.state.start();
        QTRY_COMPARE(a.state.itemCount(), 2);
        QCOMPARE(a.state.items()[0].imdbRating, std::optional<double>(8.5));
        QCOMPARE(a.state.items()[0].year, std::optional<int>(2001));
        // The second entry has "n/a" and "2001-05": neither is read as a number, so both values
        // stay unset rather than 0 or a partial 2001.
        QVERIFY(!a.state.items()[1].imdbRating && !a.state.items()[1].year);
        a.state.chooseSort(u"imdbVotes"_qs);
        // The ranges are valid and accepted, though the chart request carries no trace of them.
        QVERIFY(a.state.applyRanges(u"1990"_qs, u"2000"_qs, QString(), QString()));
        QTRY_VERIFY(!a.state.loading());
        // Neither the sort nor the ranges may send the listing to the search route.
        QCOMPARE(a.searches(), 0);
        const FakeSite::Request r = a.env.site.requests("GET", kRoute + "top250movies").last();
        // The chart takes its page number as "page", where the search uses "paged".
        QCOMPARE(r.queryValue(u"page"_qs), u"1"_qs);
        QVERIFY(!r.hasQuery(u"advorderby"_qs) && !r.hasQuery(u"url"_qs));
    }

    void sortAlwaysSentAndClearAll()
    {
        // The sort is given twice, as a filter and inside the link, to see that a later choice
        // replaces both.
        Archive a(SearchFilters {
            .advorderby = u"rate"_qs, .categoryLink = u"?advancedsearch=on&advorderby=rate"_qs });
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1 }));
        a.state.start();
        QTRY_COMPARE(a.state.itemCount(), 1);
        QVERIFY(a.lastUrl().contains(u"advorderby=rate"_qs));
        a.state.chooseSort(u"release"_qs);
        QTRY_VERIFY(a.lastUrl().contains(u"advorderby=release"_qs));
        // Checked apart from the new value, because a link with both sorts would satisfy the line
        // above.
        QVERIFY(!a.lastUrl().contains(u"advorderby=rate"_qs));
        a.state.clearAll();
        // Clearing drops the category link and falls back to the sort "new", which is still sent.
        QTRY_COMPARE(a.lastUrl(), u"?advancedsearch=on&advorderby=new"_qs);
    }

    void applyRanges_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("valid");
        QTest::newRow("all blank") << QStringList { "", "", "", "" } << true;
        QTest::newRow("years and ratings") << QStringList { "1990", "2000", "6.5", "9" } << true;
        // A missing end leaves the range open, so there is nothing to compare it with.
        QTest::newRow("one end only") << QStringList { "", "2000", "7", "" } << true;
        QTest::newRow("years reversed") << QStringList { "2001", "2000", "", "" } << false;
        QTest::newRow("ratings reversed") << QStringList { "", "", "8", "7" } << false;
        QTest::newRow("year not whole") << QStringList { "1990.5", "", "", "" } << false;
        // The year 1990 in Persian digits is refused; the fields take ASCII digits.
        QTest::newRow("persian digits") << QStringList { "۱۹۹۰", "", "", "" } << false;
        QTest::newRow("rating above 10") << QStringList { "", "", "", "10.5" } << false;
        // "nan" parses as a number, yet its comparisons with the limits are false, so a plain test
        // for too low or too high would let it through.
        QTest::newRow("nan") << QStringList { "", "", "nan", "" } << false;
        QTest::newRow("words") << QStringList { "", "", "seven", "" } << false;
    }
    void applyRanges()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, valid);
        Archive a;
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1 }));
        a.state.start();
        QTRY_COMPARE(a.state.itemCount(), 1);
        // The notice host is shared by the rows, so a notice left by an earlier one has to go
        // first.
        NoticeHost::instance()->dismiss();
        QCOMPARE(a.state.applyRanges(texts[0], texts[1], texts[2], texts[3]), valid);
        // Both ways: refused texts must bring up the notice, accepted ones must not.
        QCOMPARE(
            NoticeHost::instance()->text() == Texts::archiveRangesInvalid && NoticeHost::instance()->shown(),
            !valid);
        if (valid) {
            // A valid range starts a new listing even when the four fields are blank: 1 + 1 = 2.
            QTRY_COMPARE(a.searches(), 2);
            QCOMPARE(a.state.rangeTexts(), texts); // the fields keep what was typed
        }
    }

    void entryRangesFillTheFields()
    {
        Archive a(SearchFilters { .minRelease = 1990, .minImdb = 7.0, .maxImdb = 8.5 });
        a.env.site.json("GET", kRoute + "advancedsearch", cards({ 1 }));
        a.state.start();
        // Years are written whole and ratings with one decimal, so 7.0 gives "7.0"; an unset bound
        // gives an empty field. No wait is needed, as the fields are filled by the time start()
        // returns.
        QCOMPARE(a.state.rangeTexts(), (QStringList { "1990", "", "7.0", "8.5" }));
    }

    void menuFilterSets()
    {
        const FilterOption films { u"فیلم ها"_qs, u"/movies/"_qs };
        const FilterOption drama { u"درام"_qs, u"drama"_qs };
        // The tab number decides which filter the option goes to: 0 uses its link, 1 and 2 its
        // slug as a genre of films or series, 3 as a country, 4 as a language.
        QCOMPARE(DesktopCategoriesMenuState::filtersFor(0, films),
            SearchFilters { .categoryLink = u"/movies/"_qs });
        // The suggested category is known by its title: its link "?x" is dropped and a sort order
        // is used instead.
        QCOMPARE(DesktopCategoriesMenuState::filtersFor(
                     0, FilterOption { Texts::archiveCategorySuggested, u"?x"_qs }),
            SearchFilters { .advorderby = u"quorvantaRate"_qs });
        QCOMPARE(DesktopCategoriesMenuState::filtersFor(1, drama),
            (SearchFilters { .advtype = u"movies"_qs, .advgenre = u"drama"_qs }));
        QCOMPARE(DesktopCategoriesMenuState::filtersFor(2, drama),
            (SearchFilters { .advtype = u"series"_qs, .advgenre = u"drama"_qs }));
        QCOMPARE(
            DesktopCategoriesMenuState::filtersFor(3, drama), SearchFilters { .advcountry = u"drama"_qs });
        QCOMPARE(
            DesktopCategoriesMenuState::filtersFor(4, drama), SearchFilters { .advlanguage = u"drama"_qs });
        QCOMPARE(DesktopCategoriesMenuState::dialogSize(1280, 720), QSizeF(860, 382));
        // 860 would be wider than a window of 640, so the dialog shrinks to 600 by 300.
        QCOMPARE(DesktopCategoriesMenuState::dialogSize(640, 400), QSizeF(600, 300));
    }

    void menuAsksForTheOptionsOnce()
    {
        SiteRepository env;
        env.site.json("GET", kRoute + "taxTv",
            { { "cat", { { { "title", "تمام فیلم ها" }, { "link", "/movies/" } } } },
                { "genre", { { { "title", "درام" }, { "slug", "drama" } } } } });
        DesktopCategoriesMenuState menu;
        menu.setData(ArchiveData::over(env.repo));
        // The phase is already Loading before start(), so an opened menu has no moment with an
        // empty list.
        QCOMPARE(menu.phase(), DesktopCategoriesMenuState::Loading);
        menu.start();
        QTRY_VERIFY(menu.phase() != DesktopCategoriesMenuState::Loading);
        // The site sent a single category, yet the first tab has 12 entries, so its length does
        // not depend on the answer.
        QCOMPARE(menu.items().size(), 12); // the reference categories
        const int asked = env.site.count();
        // Visits the other tabs and returns to the first; one answer has to serve them all.
        for (int tab : { 1, 2, 3, 4, 0 })
            menu.setTab(tab);
        // A second start, as when the menu is opened again, must use what is there: the number of
        // requests stays the same.
        menu.start();
        QCOMPARE(env.site.count(), asked);
    }
};

// The states are tested without their views, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
