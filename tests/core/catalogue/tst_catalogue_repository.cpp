/*
 * Scripts answers on a fake site, runs repository calls through awaitTask, and then checks the
 * results, the requests the site received and the lines logged. Each test builds its own Fixture,
 * so request counts start from nothing. Scripting a route again within a test replaces its earlier
 * answer, which lets one test step through several failures. Log checks need a StartupLines object
 * made before the call that logs, because it redirects the standard output of the whole process.
 */
#include "await_task.h"
#include "core/api/api_client.h"
#include "core/config/app_texts.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "core/utils/format_error.h"
#include "due_events.h"
#include "site_repository.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace
{

// Shared front part of the routes below; the artist profile test spells out its own path because
// it lies outside this prefix.
const QString kRoute = QStringLiteral("/wp-json/site/v1/route/");

using Fixture = SiteRepository;

// Captures what the start-up log echoes to standard output while it lives.
class StartupLines
{
public:
    // Sets the switch and redirects descriptor 1 at the system level, so output is caught
    // whichever code in the process prints it.
    StartupLines()
    {
        qputenv("QUORVANTA_STARTUP_LOG", "1");
        m_file.open();
        // Text still buffered from earlier output has to leave for the real stdout first, or it
        // would end up among the captured lines.
        std::fflush(stdout);
        // A duplicate keeps the real stdout reachable; dup2 on the next line closes the
        // descriptor's old target.
        m_saved = dup(fileno(stdout));
        dup2(m_file.handle(), fileno(stdout));
    }
    // QVERIFY and QCOMPARE return from the test on failure, so the destructor is what gives stdout
    // back when lines() was never reached.
    ~StartupLines() { restore(); }
    // Ends the capture and then reads it, so output printed after the first call is not included.
    // The file is opened a second time by name to read from its start, whatever the write position
    // of m_file is.
    QStringList lines()
    {
        restore();
        QFile f(m_file.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    // Runs once per object: m_saved turns to -1 at the end, so the destructor does nothing after
    // lines() has already restored stdout.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Flushing must come before dup2: buffered lines belong to the file, and after the switch
        // they would go to the real stdout instead.
        std::fflush(stdout);
        dup2(m_saved, fileno(stdout));
        close(m_saved);
        m_saved = -1;
        qunsetenv("QUORVANTA_STARTUP_LOG");
    }
    // Holds the captured text and is deleted from disk with this object, so lines() has to be read
    // while the object lives.
    QTemporaryFile m_file;
    // Duplicate of the real stdout, owned by this object; -1 means there is nothing to restore.
    int m_saved = -1;
};

// Puts the blocks under data.home_widgets, the shape of a normal home answer. Takes them by value
// so they can be moved in.
FakeSite::Json homeWith(FakeSite::Json blocks)
{
    return { { "data", { { "home_widgets", std::move(blocks) } } } };
}

// Smallest home answer used here that yields a page: one block with one card, hence the
// sections.size() of 1 in the tests.
const FakeSite::Json kHome
    = homeWith({ { { "type", "movies" }, { "title", "Row" }, { "data", { { { "id", 1 } } } } } });

} // namespace

class TestCatalogueRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The late answer is an empty home and the quick one holds a row, so the single section shows
    // which attempt won.
    void homePageIsHedged()
    {
        Fixture f;
        // The first attempt answers late; the second goes out after the hedge delay and wins.
        f.site.sequence("GET", kRoute + "homePage",
            { FakeSite::Response::json(homeWith({})).delayed(1500), FakeSite::Response::json(kHome) });
        const auto page = awaitTask(f.repo.homePage());
        QVERIFY(page);
        QCOMPARE(page->sections.size(), 1);
        // Two requests show that the second was sent while the first was still unanswered, not in
        // place of it.
        QCOMPARE(f.site.count("GET", kRoute + "homePage"), 2);
    }

    // The first answer has a block but no cards in it, which gives no page and must not be cached.
    void homePageCachedOnlyWhenItHoldsSomething()
    {
        Fixture f;
        f.site.sequence("GET", kRoute + "homePage",
            { FakeSite::Response::json(
                  homeWith({ { { "type", "movies" }, { "data", FakeSite::Json::array() } } })),
                FakeSite::Response::json(kHome) });
        StartupLines log;
        QVERIFY(!awaitTask(f.repo.homePage()));
        // lines() also ends the capture here, so the successful ask that follows is not part of
        // the check.
        QCOMPARE(log.lines(), QStringList { u"[startup] home service returned no catalogue sections"_qs });
        const auto page = awaitTask(f.repo.homePage());
        QVERIFY(page);
        // The second request proves that the empty result was not kept; from here on the count has
        // to stay at 2.
        QCOMPARE(f.site.count("GET", kRoute + "homePage"), 2);

        // Signed in or out, the cached page answers without a request.
        awaitTask(f.auth->saveSession(u"pw"_qs, u"nonce"_qs, 7, u"ali"_qs));
        QCOMPARE(awaitTask(f.repo.homePage()), page);
        awaitTask(f.auth->clear());
        QCOMPARE(awaitTask(f.repo.homePage()), page);
        QCOMPARE(f.site.count("GET", kRoute + "homePage"), 2);
    }

    // The read started at start-up is the first ask's answer, whether it is still on its way or
    // has already come; later asks go on as without it.
    void startUpReadAnswersTheFirstAsk()
    {
        Fixture f;
        // This route gives the same good answer to any number of requests, so a needless second
        // read would show only in the count.
        f.site.route("GET", kRoute + "homePage", FakeSite::Response::json(kHome));
        f.repo.prefetchHomePage();
        // No event loop has run since the prefetch, so its answer cannot have arrived: the ask has
        // to join the running read.
        const auto page = awaitTask(f.repo.homePage()); // asked while the read is on its way
        QVERIFY(page);
        QCOMPARE(page->sections.size(), 1);
        QCOMPARE(awaitTask(f.repo.homePage()), page);
        f.repo.prefetchHomePage(); // the cache holds the page: nothing to read
        // Waits for outstanding requests before counting, so that a request wrongly started by the
        // second prefetch would be seen.
        QVERIFY(requestsSettled(*f.client));
        QCOMPARE(f.site.count("GET", kRoute + "homePage"), 1);
    }

    // A failed prefetch is handed to the first ask as its result and then used up: the first ask
    // sends nothing, the second one does. The 404 comes first in the sequence, so an extra request
    // at the first ask would return a page and fail the test.
    void failedStartUpReadIsTheFirstAnswer()
    {
        Fixture f;
        f.site.sequence("GET", kRoute + "homePage",
            { FakeSite::Response::raw("{}", "application/json", 404), FakeSite::Response::json(kHome) });
        StartupLines log;
        // The spy is connected before the read starts, so the signal cannot be missed.
        QSignalSpy settled(&f.repo, &ZelvanaRepository::prefetchedHomeSettled);
        f.repo.prefetchHomePage();
        QVERIFY(settled.wait(5000)); // settled before anyone asks
        QVERIFY(!awaitTask(f.repo.homePage()));
        QCOMPARE(f.site.count("GET", kRoute + "homePage"), 1);
        // A single line for two calls: the read logs its failure, and the ask that receives it
        // does not log it again.
        QCOMPARE(log.lines(), QStringList { u"[startup] home service: 404"_qs });
        // Nothing was cached, so the retry asks the site again.
        QVERIFY(awaitTask(f.repo.homePage()));
        QCOMPARE(f.site.count("GET", kRoute + "homePage"), 2);
    }

    // Each row gives an answer, the one line it must log and the number of requests it costs. The
    // count tells failures that are tried again from those that are final.
    void homePageErrorsGiveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("requests");
        QTest::newRow("status below 500 ends the read")
            << 404 << QByteArray(R"({"code": "rest_no_route"})") << u"[startup] home service: 404"_qs << 1;
        // A 503 is asked for a second time, so 2 requests, yet the failure is logged once.
        QTest::newRow("server error on both attempts")
            << 503 << QByteArray("{}") << u"[startup] home service: 503"_qs << 2;
        // The season is a number here and the reader rejects it. One such card costs the whole
        // page, not just the card, and the error is logged by its type name.
        QTest::newRow("strict card field loses the page")
            << 200
            << QByteArray(R"({"home_widgets": [{"type": "movies", "data": [{"id": 1, "season": 3}]}]})")
            << u"[startup] home response could not be read: TypeError"_qs << 1;
        // A body that is not JSON ends like a home without sections, not with a parse error of its
        // own.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>")
                                  << u"[startup] home service returned no catalogue sections"_qs << 1;
    }
    void homePageErrorsGiveNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        QFETCH(int, requests);
        Fixture f;
        f.site.route("GET", kRoute + "homePage", FakeSite::Response::raw(body, "application/json", status));
        StartupLines log;
        QVERIFY(!awaitTask(f.repo.homePage()));
        QCOMPARE(log.lines(), QStringList { line });
        QCOMPARE(f.site.count("GET", kRoute + "homePage"), requests);
        // With nothing cached after a failure, a later ask goes to the site again.
        QVERIFY(!f.repo.homeCache);
    }

    // Keywords made of characters that mean something in a query: separators, a plus, a percent
    // sign, a fragment mark, blanks and letters outside ASCII.
    void keywordSurvivesTheQueryParameter_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::newRow("ampersand plus percent") << u"Tom & Jerry+1%"_qs;
        // Looks like a second parameter, but has to stay search text and not set the type filter.
        QTest::newRow("typed parameter") << u"x&advtype=series"_qs;
        QTest::newRow("persian with blank") << u"مرد عنکبوتی"_qs;
        QTest::newRow("hash and question mark") << u"#1 ?"_qs;
    }
    // The search path travels as the value of the url parameter, so the keyword is encoded twice:
    // once inside the path and once with the path as a whole. An ampersand is %26 in the path and
    // %2526 in the request.
    void keywordSurvivesTheQueryParameter()
    {
        QFETCH(QString, keyword);
        Fixture f;
        f.site.json("GET", kRoute + "advancedsearch", { { "items", { { { "id", 5 } } } } });
        const auto items = awaitTask(f.repo.search(keyword));
        QCOMPARE(items.size(), 1);
        const FakeSite::Request r = f.site.last();
        // Decoded once, the parameter is exactly the path that was built.
        QCOMPARE(r.queryValue(u"url"_qs), SearchFilters().buildAdvancedSearchPath(keyword));
        QCOMPARE(r.queryValue(u"paged"_qs), u"1"_qs);
        // Only url and paged: a separator that escaped from the keyword would show up as a third
        // parameter.
        QCOMPARE(r.query.size(), 2);
    }

    void searchAndBrowse()
    {
        Fixture f;
        // The second item has no id and is left out of the results, which is why the sizes below
        // are 1.
        f.site.json(
            "GET", kRoute + "advancedsearch", { { "items", { { { "id", 5 } }, { { "title", "x" } } } } });
        // One character is too short and gives an empty list without a request. Two blanks are
        // sent, so the length is taken before any trimming.
        QVERIFY(awaitTask(f.repo.search(u"a"_qs)).isEmpty());
        QCOMPARE(f.site.count(), 0);
        QCOMPARE(awaitTask(f.repo.search(u"  "_qs)).size(), 1);
        QCOMPARE(f.site.count(), 1);

        const SearchFilters filters { .advtype = u"series"_qs, .dubbed = true };
        QCOMPARE(awaitTask(f.repo.browseCatalog(filters, 3)).size(), 1);
        QCOMPARE(f.site.last().queryValue(u"url"_qs), filters.buildAdvancedSearchPath());
        QCOMPARE(f.site.last().queryValue(u"paged"_qs), u"3"_qs);

        // A refusal counts even with status 200 and an item in the body: it is thrown, and the
        // item is not returned.
        f.site.json(
            "GET", kRoute + "advancedsearch", { { "success", false }, { "items", { { { "id", 5 } } } } });
        QVERIFY_THROWS_EXCEPTION(FormatError, awaitTask(f.repo.browseCatalog({}, 1)));
        f.site.json("GET", kRoute + "advancedsearch", { { "message", "no" } }, 404);
        QVERIFY_THROWS_EXCEPTION(RequestFailure, awaitTask(f.repo.search(u"ab"_qs)));
        // The route still answers 404, which would give RequestFailure, so a FormatError shows
        // that building the path failed first.
        QVERIFY_THROWS_EXCEPTION(FormatError,
            awaitTask(f.repo.browseCatalog(SearchFilters { .categoryLink = u"http://[::1"_qs }, 1)));
    }

    // The options come from taxTv, and the menu stands in when that request fails. Both failing
    // gives empty options instead of an exception.
    void filterOptionsFallBackToTheMenu()
    {
        Fixture f;
        f.site.json("GET", kRoute + "taxTv", { { "message", "gone" } }, 404);
        f.site.json("GET", kRoute + "menu", { { "countries", { { { "title", "Iran" } } } } });
        // The menu entry has only a title, which then serves as both the title and the link of the
        // option.
        QCOMPARE(awaitTask(f.repo.searchFilterOptions()).countries,
            (QList<FilterOption> { { u"Iran"_qs, u"Iran"_qs } }));
        f.site.json("GET", kRoute + "menu", { { "message", "gone" } }, 404);
        QCOMPARE(awaitTask(f.repo.searchFilterOptions()), SearchFilterOptions());
        // A taxTv answer that arrives in the wrong shape is an error and is thrown; the fallback
        // covers failed requests.
        f.site.json("GET", kRoute + "taxTv", { { "cat", "not a list" } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(f.repo.searchFilterOptions()));
    }

    void chartsRouteByKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("route");
        QTest::newRow("series") << u"series"_qs << u"top250series"_qs;
        QTest::newRow("box office") << u"boxoffice"_qs << u"boxoffice"_qs;
        QTest::newRow("movies") << u"movies"_qs << u"top250movies"_qs;
        // Matching is case-sensitive, and a kind that is not recognised gets the movies chart.
        QTest::newRow("kinds are exact") << u"Series"_qs << u"top250movies"_qs;
    }
    void chartsRouteByKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, route);
        Fixture f;
        f.site.json("GET", kRoute + route, { { "items", { { { "title", "A" } } } } });
        const auto r = awaitTask(f.repo.topChart(kind, 2, 100));
        QVERIFY(r.ok);
        QCOMPARE(r.items.size(), 1);
        // The 100 asked for goes out as 24, and ranks follow the size sent: page 2 starts at (2 -
        // 1) * 24 + 1 = 25.
        QCOMPARE(r.items[0].rank, 25);
        QCOMPARE(f.site.last().queryValue(u"page"_qs), u"2"_qs);
        QCOMPARE(f.site.last().queryValue(u"per_page"_qs), u"24"_qs);
    }

    // Unlike search, these calls do not throw on a 404: charts and artists give an empty result
    // with a message for the user, and faqs gives just an empty list.
    void chartAndArtistFailures()
    {
        Fixture f;
        f.site.json("GET", kRoute + "top250movies", { { "message", "x" } }, 404);
        QCOMPARE(awaitTask(f.repo.topChart(u"movies"_qs, 1)),
            PagedResult<TopChartEntry>::empty(Texts::chartLoadFailed));
        f.site.json("GET", kRoute + "artistsApp", { { "message", "x" } }, 404);
        QCOMPARE(awaitTask(f.repo.artists({})), PagedResult<ArtistEntry>::empty(Texts::artistsLoadFailed));
        f.site.json("GET", kRoute + "faqs", { { "message", "x" } }, 404);
        QVERIFY(awaitTask(f.repo.faqs()).isEmpty());
    }

    void artistsQuery()
    {
        Fixture f;
        // A refused answer still carries its message and items through; only ok turns false.
        f.site.json("GET", kRoute + "artistsApp",
            { { "status", false }, { "message", "busy" }, { "items", { { { "name", "A" } } } } });
        const auto refused = awaitTask(f.repo.artists({ .page = 2, .search = u"  "_qs }));
        QVERIFY(!refused.ok);
        QCOMPARE(refused.message, std::optional<QString>(u"busy"_qs));
        QCOMPARE(refused.items.size(), 1);
        using Items = QList<QPair<QString, QString>>;
        // Compared as a list, so order matters too. A blank search is left out, and 48 goes out
        // when no size is given.
        QCOMPARE(f.site.last().query, (Items { { u"paged"_qs, u"2"_qs }, { u"per_page"_qs, u"48"_qs } }));

        // The 10 asked for still goes out as 48, the page defaults to 1, and the search text is
        // trimmed.
        awaitTask(f.repo.artists(
            { .career = u"actor"_qs, .gender = u"female"_qs, .perPage = 10, .search = u" Lei "_qs }));
        QCOMPARE(f.site.last().query,
            (Items { { u"paged"_qs, u"1"_qs }, { u"per_page"_qs, u"48"_qs }, { u"str"_qs, u"Lei"_qs },
                { u"career"_qs, u"actor"_qs }, { u"gender"_qs, u"female"_qs } }));
    }

    void artistProfileLookups()
    {
        Fixture f;
        const QString path = u"/wp-json/zelvana/v1/artist"_qs;
        // Knows one artist by name and answers 404 to the rest, so a lookup by id always fails
        // here and the fallback to the name can be seen.
        f.site.handle("GET", path, [](const FakeSite::Request &r) {
            if (r.queryValue(u"name"_qs) == u"Ali Hatami")
                return FakeSite::Response::json(
                    { { "success", true }, { "data", { { "name", "Ali Hatami" } } } });
            return FakeSite::Response::json({ { "success", false }, { "message", "not found" } }, 404);
        });
        // Without an id and with a blank name there is nothing to look up, so no request is sent.
        QVERIFY(!awaitTask(f.repo.artistProfile(QString(), u"  "_qs)));
        QCOMPARE(f.site.count(), 0);

        // The handler compares the name exactly, so a match proves that the blanks around it were
        // trimmed.
        const auto byName = awaitTask(f.repo.artistProfile(QString(), u"  Ali Hatami "_qs, 2));
        QVERIFY(byName);
        QCOMPARE(byName->name, u"Ali Hatami"_qs);
        QCOMPARE(f.site.count("GET", path), 1);
        QCOMPARE(f.site.last().queryValue(u"paged"_qs), u"2"_qs);
        QCOMPARE(f.site.last().queryValue(u"per_page"_qs), u"24"_qs);

        // Empties the request log so that the indexes below start at the next lookup.
        f.site.clearRequests();
        // The id is tried first, without the name. After its 404 a second request asks by name
        // alone.
        QVERIFY(awaitTask(f.repo.artistProfile(u"999"_qs, u"Ali Hatami"_qs)));
        const auto asked = f.site.requests("GET", path);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].queryValue(u"term_id"_qs), u"999"_qs);
        QVERIFY(!asked[0].hasQuery(u"name"_qs));
        QCOMPARE(asked[1].queryValue(u"name"_qs), u"Ali Hatami"_qs);

        f.site.clearRequests();
        // With no name to fall back on, the failed id is final after one request.
        QVERIFY(!awaitTask(f.repo.artistProfile(u"999"_qs, QString())));
        QCOMPARE(f.site.count("GET", path), 1);

        // "success" must be exactly true and "data" an object.
        f.site.json("GET", path, { { "success", "true" }, { "data", { { "name", "x" } } } });
        QVERIFY(!awaitTask(f.repo.artistProfile(u"1"_qs, QString())));
        f.site.json("GET", path, { { "success", true }, { "data", FakeSite::Json::array() } });
        QVERIFY(!awaitTask(f.repo.artistProfile(u"1"_qs, QString())));
    }
};

// The object has no parent, so the caller owns it. The class is visible in this source alone,
// which makes this function the way to create it.
QObject *newCatalogueRepositoryTest()
{
    return new TestCatalogueRepository;
}

#include "tst_catalogue_repository.moc"
