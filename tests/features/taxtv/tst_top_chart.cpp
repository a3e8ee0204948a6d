/*
 * Tests the chart screen state and the FAQ request against a fake site, so requests, paging,
 * errors and display texts are checked without a window. The chart tests set an answer for a path,
 * call load() on the state, wait for the result and then read back which requests the site
 * recorded. Answers arrive through the event loop, hence the QTRY macros wherever a result depends
 * on one. The formatting tests call static functions and need no site. The FAQ tests build the
 * request object directly, once over the site and once over a data source that throws.
 */
#include "answer_watch.h"
#include "core/config/app_texts.h"
#include "core/widgets/paged_item_model.h"
#include "features/taxtv/archive_data.h"
#include "features/taxtv/desktop_top_chart_screen_state.h"
#include "features/taxtv/faq_entries_request.h"
#include "manual_clock.h"
#include "site_repository.h"

#include <QTest>

namespace
{

const QString kRoute = QStringLiteral("/wp-json/site/v1/route/");
const QString kMovies = kRoute + QStringLiteral("top250movies");
using Json = FakeSite::Json;

// A chart page of `count` rows from rank `first`, with the site's paging numbers.
Json chartPage(int first, int count, int page, int totalPages)
{
    // Created as an array so that a count of 0 still sends a list; the loop then adds nothing.
    Json items = Json::array();
    // Ranks run on from `first`, and the id is the rank plus 100 as text: chartPage(25, 24, 2, 3)
    // gives ranks 25 to 48 with ids "125" to "148".
    for (int i = 0; i < count; ++i)
        items.push_back(
            { { "rank", first + i }, { "post_id", std::to_string(100 + first + i) }, { "title", "T" } });
    return { { "status", true },
        { "data", { { "items", items }, { "page", page }, { "total_pages", totalPages } } } };
}

// A chart state wired to its own site, so request counts start from zero in the test that creates
// it. The order of the members matters: the state reads through env.repo, and being declared last
// it is destroyed first.
struct Chart {
    SiteRepository env;
    DesktopTopChartScreenState state;

    explicit Chart(const QString &type = QStringLiteral("movies"))
    {
        state.setData(ArchiveData::over(env.repo));
        state.setChartType(type);
    }
    // The GET requests the site has recorded for the path, in the order the paging tests rely on:
    // last() is the newest.
    QList<FakeSite::Request> asked(const QString &path = kMovies) const
    {
        return env.site.requests("GET", path);
    }
};

// The FAQ read failing in a way the repository does not turn into a value.
class BrokenFaqs final : public ArchiveData
{
public:
    QCoro::Task<SearchFilterOptions> searchFilterOptions() override { co_return {}; }
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters, int) override { co_return {}; }
    QCoro::Task<PagedResult<TopChartEntry>> topChart(QString, int) override { co_return {}; }
    QCoro::Task<QList<FaqEntry>> faqs() override
    {
        // The co_return below is never reached, but it makes this function a coroutine. The
        // exception is therefore kept in the task and comes out where the task is awaited; without
        // it the throw would leave the call itself.
        throw std::runtime_error("unexpected shape");
        co_return {};
    }
};

} // namespace

class TestTopChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a `_data` slot first and then the slot of the same name once per row. Here
    // whole minutes are split by 60 (142 is 2 * 60 + 22), while text that is not a whole number
    // comes back unchanged.
    void runtimeText_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hours and minutes") << "142"
                                           << "2h 22m";
        QTest::newRow("under an hour") << "45"
                                       << "0h 45m";
        QTest::newRow("whole hours") << "120"
                                     << "2h 0m";
        QTest::newRow("words") << "142 min"
                               << "142 min";
        QTest::newRow("decimal") << "90.5"
                                 << "90.5";
        QTest::newRow("empty") << ""
                               << "";
    }
    void runtimeText()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, shown);
        QCOMPARE(DesktopTopChartScreenState::runtimeText(runtime), shown);
    }

    void votesText_data()
    {
        QTest::addColumn<QString>("votes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("millions") << "1234567"
                                  << "1.2M";
        // Commas are ignored for the value and one decimal is kept, so 2.951 million rounds up to
        // 3.0M.
        QTest::newRow("millions with commas") << "2,951,000"
                                              << "3.0M";
        QTest::newRow("thousands with commas") << "12,345"
                                               << "12.3K";
        QTest::newRow("exactly a thousand") << "1000"
                                            << "1.0K";
        QTest::newRow("small") << "999"
                               << "999";
        // Read as 999, which is below a thousand, so the text is returned as it was sent, comma
        // included.
        QTest::newRow("small keeps its text") << "0,999"
                                              << "0,999";
        QTest::newRow("not a number") << "n/a"
                                      << "n/a";
    }
    void votesText()
    {
        QFETCH(QString, votes);
        QFETCH(QString, shown);
        QCOMPARE(DesktopTopChartScreenState::votesText(votes), shown);
    }

    void columns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        // The step from one column to two lies exactly at 680. The step to three is pinned less
        // tightly, somewhere above 1000 and at or below 1040.
        QTest::newRow("600") << 600.0 << 1;
        QTest::newRow("679") << 679.0 << 1;
        QTest::newRow("680") << 680.0 << 2;
        QTest::newRow("1000") << 1000.0 << 2;
        QTest::newRow("1040") << 1040.0 << 3;
    }
    void columns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(DesktopTopChartScreenState::columnsFor(width), columns);
    }

    void headingsByChart()
    {
        Chart series(QStringLiteral("series"));
        QCOMPARE(series.state.heading(), Texts::menuTopSeries);
        Chart box(QStringLiteral("boxoffice"));
        QCOMPARE(box.state.subtitle(), Texts::chartSubtitleBoxOffice);
        Chart other(QStringLiteral("weekly"));
        QCOMPARE(other.state.heading(), Texts::menuTopMovies); // any other type is the film chart
    }

    // Loads two of three pages and checks that the second is added after the first, not put in its
    // place.
    void pagesAppendInOrder()
    {
        Chart c(QStringLiteral("series"));
        const QString route = kRoute + QStringLiteral("top250series");
        c.env.site.json("GET", route, chartPage(1, 24, 1, 3));
        c.state.load();
        c.state.load(); // one load at a time
        QTRY_COMPARE(c.state.itemCount(), 24);
        // Two calls to load() but one request: the second call came while the first was still
        // loading and was dropped, not queued.
        QCOMPARE(c.asked(route).size(), 1);
        QCOMPARE(c.asked(route).first().queryValue(u"page"_qs), u"1"_qs);
        // The answer is set by path, not by page number, so page two's has to be in place before
        // the load that asks for it.
        c.env.site.json("GET", route, chartPage(25, 24, 2, 3));
        c.state.load();
        QTRY_COMPARE(c.state.itemCount(), 48);
        QCOMPARE(c.asked(route).last().queryValue(u"page"_qs), u"2"_qs);
        QCOMPARE(c.asked(route).last().queryValue(u"per_page"_qs), u"24"_qs);
        // Index 24 is the first row of the second page. Below, index 47 is the last one, so the
        // entries and the model's rows are both checked across the join.
        QCOMPARE(c.state.entries().at(24).rank, 25);
        QCOMPARE(c.state.itemsModel()->items().at(47).toMap().value(u"rank"_qs).toInt(), 48);
        QVERIFY(c.state.hasMore());
    }

    // Paging ends for either of two reasons: the page reached equals the total, or a page comes
    // back without rows. In the second case the 9 reported pages are disregarded, which keeps the
    // screen from asking on and on.
    void pagingEnds_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("totalPages");
        QTest::newRow("last page reported") << 5 << 1;
        QTest::newRow("empty page while more are reported") << 0 << 9;
    }
    void pagingEnds()
    {
        QFETCH(int, rows);
        QFETCH(int, totalPages);
        Chart c;
        c.env.site.json("GET", kMovies, chartPage(1, rows, 1, totalPages));
        c.state.load();
        QTRY_VERIFY(!c.state.loading() && c.asked().size() == 1);
        QTRY_VERIFY(!c.state.hasMore());
        QCOMPARE(c.state.itemCount(), rows);
        c.state.load();
        // Checked right after the call because a request reaches the site only once the event loop
        // runs; the count below could not yet show a load started by mistake.
        QVERIFY(!c.state.loading()); // a load starts at once or not at all
        QCOMPARE(c.asked().size(), 1);
        QVERIFY(c.state.error().isEmpty());
    }

    // The rows separate failures by where they arise: a refusal carrying its own message, a
    // refusal without one, an HTTP error, valid JSON of the wrong shape, and a page number sent as
    // text. The last fails as a whole although its status is true.
    void failedPageShowsItsMessageAndRetriesTheSamePage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused with msg")
            << QByteArray(R"({"status":false,"msg":"chart closed"})") << 200 << u"chart closed"_qs;
        QTest::newRow("refused without a message")
            << QByteArray(R"({"flag":false})") << 200 << Texts::chartRefused;
        QTest::newRow("transport failure") << QByteArray(R"({"code":"x"})") << 500 << Texts::chartLoadFailed;
        QTest::newRow("not an object") << QByteArray("[1,2]") << 200 << Texts::catalogueInvalidAnswer;
        QTest::newRow("paging number of the wrong type")
            << QByteArray(R"({"status":true,"data":{"items":[],"page":"2"}})") << 200
            << Texts::archiveLoadFailed;
    }
    void failedPageShowsItsMessageAndRetriesTheSamePage()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        Chart c;
        c.env.site.json("GET", kMovies, chartPage(1, 24, 1, 4));
        c.state.load();
        QTRY_COMPARE(c.state.itemCount(), 24);
        c.env.site.route("GET", kMovies, FakeSite::Response::raw(body, "application/json", status));
        c.state.load();
        QTRY_COMPARE(c.state.error(), error);
        QCOMPARE(c.state.itemCount(), 24); // what is shown stays
        QVERIFY(c.state.hasMore());
        // page() is the page to ask for next. It stays at 2 after the failure, which is what makes
        // the next load() a retry and not a skip to page 3.
        QCOMPARE(c.state.page(), 2);
        c.env.site.json("GET", kMovies, chartPage(25, 24, 2, 4));
        c.state.load(); // the error button
        // Read without waiting: the old error goes as the load starts, before any answer is in.
        QVERIFY(c.state.error().isEmpty());
        QTRY_COMPARE(c.state.itemCount(), 48);
        const QList<FakeSite::Request> asked = c.asked();
        // The last two requests are the failed one and its retry, and both must ask for page 2.
        QCOMPARE(asked.at(asked.size() - 2).queryValue(u"page"_qs), u"2"_qs);
        QCOMPARE(asked.last().queryValue(u"page"_qs), u"2"_qs);
    }

    // The request still goes out after close(), but its three rows must not reach the state.
    void closedPageDropsTheAnswer()
    {
        ManualClock clock;
        Chart c;
        AnswerWatch answers(c.env.site, c.env.client->transport());
        c.env.site.route("GET", kMovies, FakeSite::Response::json(chartPage(1, 3, 1, 1)).delayed(150));
        c.state.load();
        c.state.close();
        // The site must hold the request before the clock moves on by the answer's 150 ms delay.
        QTRY_COMPARE(c.asked().size(), 1);
        clock.advance(150);
        // Waiting until the answer has been taken gives the zero below its meaning; otherwise it
        // could just mean that nothing had arrived yet.
        QTRY_COMPARE(answers.taken(kMovies), 1);
        QCOMPARE(c.state.itemCount(), 0);
    }

    void cardForTheTitlePage()
    {
        TopChartEntry e { .rank = 3,
            .postId = u"77"_qs,
            .title = u"Salt"_qs,
            .posterUrl = u"http://x/p.jpg"_qs,
            .rating = u"8.4"_qs,
            .votes = u"12,345"_qs,
            .release = u"2019"_qs,
            .runtime = u"142"_qs,
            .extra = u"PG"_qs,
            .itemType = u"series"_qs };
        MediaItem m = DesktopTopChartScreenState::cardOf(e);
        QCOMPARE(m.id, u"77"_qs);
        QCOMPARE(m.year, 2019);
        QCOMPARE(m.imdbRating, 8.4);
        QCOMPARE(m.backdropUrl, u"http://x/p.jpg"_qs);
        QCOMPARE(m.kind, u"series"_qs);
        QCOMPARE(m.duration, u"2h 22m"_qs);
        QCOMPARE(m.imdbVotes, u"12,345"_qs); // as sent
        // "2019-05" is not a plain year and "N/A" is not a number, so the card is left without
        // either value instead of holding a 0.
        e.release = u"2019-05"_qs;
        e.rating = u"N/A"_qs;
        m = DesktopTopChartScreenState::cardOf(e);
        QVERIFY(!m.year);
        QVERIFY(!m.imdbRating);

        // The row's chips from left to right: extra, runtime, release; votes formatted.
        const QVariantMap row = DesktopTopChartScreenState::rowOf(e);
        QCOMPARE(
            row.value(u"facts"_qs).toStringList(), (QStringList { u"PG"_qs, u"2h 22m"_qs, u"2019-05"_qs }));
        QCOMPARE(row.value(u"votes"_qs).toString(), u"12.3K"_qs);
        // An empty extra leaves no blank chip, so three facts become two, while empty votes stay
        // an empty text.
        e.votes.clear();
        e.extra.clear();
        QCOMPARE(DesktopTopChartScreenState::rowOf(e).value(u"votes"_qs).toString(), QString());
        QCOMPARE(DesktopTopChartScreenState::rowOf(e).value(u"facts"_qs).toStringList().size(), 2);
    }

    void faqEndsAsAListOrEmpty_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("entries");
        // Two of the three items count: the one with a blank title is dropped, and "question" is
        // accepted in place of "title" even with no answer given.
        QTest::newRow("items inside data") << QByteArray(
            R"({"data":{"items":[{"title":"Q1","content":"A1"},{"title":" ","content":"x"},{"question":"Q2"}]}})")
                                           << 200 << 2;
        QTest::newRow("empty list") << QByteArray(R"({"data":{"items":[]}})") << 200 << 0;
        QTest::newRow("request failure") << QByteArray(R"({"code":"x"})") << 503 << 0;
        QTest::newRow("not json") << QByteArray("<html>") << 200 << 0;
    }
    void faqEndsAsAListOrEmpty()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, entries);
        SiteRepository env;
        env.site.route("GET", kRoute + QStringLiteral("faqs"),
            FakeSite::Response::raw(body, "application/json", status));
        FaqEntriesRequest request(ArchiveData::over(env.repo));
        QCOMPARE(env.site.count("GET", kRoute + QStringLiteral("faqs")), 0);
        QTRY_VERIFY(env.site.count("GET", kRoute + QStringLiteral("faqs")) >= 1); // asked at once
        QTRY_VERIFY(request.done());
        QCOMPARE(request.entries().size(), entries);
        // first() may not be called on an empty list, so the answer is checked only for rows that
        // expect entries.
        if (entries)
            QCOMPARE(request.entryRows().first().toMap().value(u"answer"_qs).toString(), u"A1"_qs);
    }

    // Even an exception from the data source has to end in done() with no entries, or whatever
    // waits for the request would wait forever.
    void faqFailureOfAnyKindEnds()
    {
        FaqEntriesRequest request(std::make_shared<BrokenFaqs>());
        QTRY_VERIFY(request.done());
        QVERIFY(request.entries().isEmpty());
    }
};

QTEST_MAIN(TestTopChart)
#include "tst_top_chart.moc"
