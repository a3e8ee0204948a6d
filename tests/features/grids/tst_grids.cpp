/*
 * Checks the poster grid's layout arithmetic and the paging of a query grid's screen state. The
 * layout tests feed widths into pure calculations and compare the resulting columns, margins and
 * heights. Most paging tests script the pages in a gate that holds each answer back, so the
 * loading phase can be inspected: give the state its data, ask for a page, look at the pending
 * state, release, then let the event loop run until loading ends. One paging test goes through the
 * repository and a fake site instead, to check the requests themselves.
 */
#include "core/config/app_texts.h"
#include "features/grids/poster_grid_metrics.h"
#include "features/grids/tv_query_grid_screen_state.h"
#include "site_repository.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace
{

// A page answer that waits until the test releases it.
class PageGate : public QObject, public QueryGridData
{
    Q_OBJECT
public:
    // When fail is set the items are ignored and the call throws.
    struct Answer {
        QList<MediaItem> items;
        bool fail = false;
    };
    QList<int> asked;
    // Once the list runs out, further calls get an empty page that succeeds.
    QList<Answer> answers; // handed out in order

    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters, int page) override { return serve(page); }
    // The gate outlives the states of a test.
    std::shared_ptr<QueryGridData> source() { return { std::shared_ptr<void>(), this }; }
    // Wakes the calls already waiting. A release before the request is lost, so each test asks
    // first.
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();

private:
    // The task runs at once up to its first wait, so the page number is in asked as soon as the
    // caller's loadMore() returns.
    QCoro::Task<QList<MediaItem>> serve(int page)
    {
        asked << page;
        // The answer is taken before the wait, so answers match requests in the order they were
        // asked, not in the order they finish.
        const Answer a = answers.isEmpty() ? Answer {} : answers.takeFirst();
        co_await qCoro(this, &PageGate::released);
        if (a.fail)
            throw std::runtime_error("page failed");
        co_return a.items;
    }
};

// Ids run on from the given start: titles(3) gives t0 to t2, and titles(2, 3) continues with t3
// and t4.
QList<MediaItem> titles(int n, int from = 0)
{
    QList<MediaItem> out;
    for (int i = 0; i < n; ++i) {
        MediaItem m;
        m.id = QStringLiteral("t%1").arg(from + i);
        out << m;
    }
    return out;
}

const QString kRoute = QStringLiteral("/wp-json/site/v1/route/");

FakeSite::Json cards(std::initializer_list<int> ids)
{
    // Starts as an explicit array so that cards({}) still sends a list, just one without entries.
    FakeSite::Json items = FakeSite::Json::array();
    for (int id : ids)
        items.push_back({ { "id", id }, { "title", "T" + std::to_string(id) } });
    return { { "success", true }, { "items", items } };
}

} // namespace

class TestGrids : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("desktopArchive");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1280 standard") << 1280.0 << false << 7 << false;
        QTest::newRow("1280 archive") << 1280.0 << true << 6 << true;
        QTest::newRow("400 standard") << 400.0 << false << 3 << false;
        QTest::newRow("400 archive is narrow") << 400.0 << true << 3 << false;
        QTest::newRow("2000 standard") << 2000.0 << false << 8 << false;
        QTest::newRow("2000 archive") << 2000.0 << true << 7 << true;
        // The pair 899 and 900 pins the threshold of the archive look. Crossing it drops the count
        // from 5 to 4, because the wide look takes over from the standard columns.
        QTest::newRow("899 archive is narrow") << 899.0 << true << 5 << false;
        QTest::newRow("900 archive") << 900.0 << true << 4 << true;
    }
    void columns()
    {
        QFETCH(double, width);
        QFETCH(bool, desktopArchive);
        QFETCH(int, columns);
        QFETCH(bool, wide);
        const PosterGridLayout g = PosterGridMetrics::layout(width, desktopArchive, 0);
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.wideArchive, wide);
        // The direction follows the look actually chosen, not the one requested: an archive at 400
        // is not left to right.
        QCOMPARE(g.leftToRight, wide);
        QCOMPARE(g.columnGap, wide ? 14.0 : 12.0);
    }

    void marginsAndShapes()
    {
        const PosterGridLayout standard = PosterGridMetrics::layout(1280, false, 0);
        // 44.8 is 3.5 percent of 1280. The same share of 600 would be 21, less than the 32
        // expected below.
        QCOMPARE(standard.marginLeft, 44.8);
        QCOMPARE(standard.marginRight, 44.8);
        QCOMPARE(standard.marginTop, 12.0);
        QCOMPARE(standard.marginBottom, 24.0);
        QCOMPARE(standard.cellAspect, 40.0 / 69.0);
        QCOMPARE(PosterGridMetrics::gridPad(600), 32.0);

        const PosterGridLayout fixed = PosterGridMetrics::layout(1280, false, 4);
        QCOMPARE(fixed.columns, 4);
        QCOMPARE(fixed.marginLeft, 8.0);
        QCOMPARE(fixed.marginBottom, 16.0);
        // 500 - 8 - 8 - 3 gaps of 12 = 448 for four cells
        QCOMPARE(fixed.cellWidth(500), 112.0);

        // The archive look wins over a fixed column count.
        const PosterGridLayout archive = PosterGridMetrics::layout(1280, true, 4);
        QCOMPARE(archive.columns, 6);
        QCOMPARE(archive.marginTop, 7.0);
        QCOMPARE(archive.cellAspect, 0.535);
    }

    void fixedExtent_data()
    {
        QTest::addColumn<bool>("desktopArchive");
        QTest::addColumn<double>("cell");
        QTest::addColumn<double>("image");
        // The archive image is the cell height less 50: 190 / 0.535 - 50 = 305.14. At 80 that
        // would give 99.5, so the 2:3 shape applies instead, 80 * 1.5 = 120. The row at exactly 90
        // shows that the limit itself still falls back.
        QTest::newRow("archive 190") << true << 190.0 << 190 / 0.535 - 50;
        QTest::newRow("archive 80 falls back to 2:3") << true << 80.0 << 120.0;
        QTest::newRow("archive exactly 90") << true << 90.0 << 135.0;
        QTest::newRow("standard 190") << false << 190.0 << 285.0;
    }
    void fixedExtent()
    {
        QFETCH(bool, desktopArchive);
        QFETCH(double, cell);
        QFETCH(double, image);
        const PosterGridLayout g = PosterGridMetrics::layout(1280, desktopArchive, 0);
        QVERIFY(qAbs(g.fixedImageHeight(cell) - image) < 1e-9);
        if (desktopArchive && cell == 190.0)
            QVERIFY(qAbs(image - 305.14) < 0.01);
        // A grid width that gives this cell width: margins and gaps come off first.
        const double width = g.marginLeft + g.marginRight + g.columns * cell + (g.columns - 1) * g.columnGap;
        QVERIFY(qAbs(g.fixedRowHeight(width, 22.25) - (image + 22.25)) < 1e-9);
        QCOMPARE(g.captionFontSize, desktopArchive ? 14.5 : 12.5);
    }

    void pagingAppendsUntilEmptyPage()
    {
        // source() hands out a pointer that owns nothing, so the gate is declared before the state
        // and destroyed after it.
        PageGate gate;
        gate.answers = { { titles(3), false }, { titles(2, 3), false }, { {}, false } };
        TvQueryGridScreenState state;
        state.setData(gate.source());
        state.loadMore();
        QVERIFY(state.loading());
        QCOMPARE(state.model()->rowCount(), TvQueryGridScreenState::placeholderCells);
        state.loadMore(); // a second call while loading asks nothing
        QCOMPARE(gate.asked, QList<int> { 1 });
        gate.release();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.model()->rowCount(), 3);
        QCOMPARE(state.model()->data(state.model()->index(2), PagedItemModel::ItemRole).value<MediaItem>().id,
            u"t2");

        state.scrolled(0, 1000); // far from the end: nothing
        QCOMPARE(gate.asked.size(), 1);
        // 1000 - 400.5 leaves 599.5, just inside the limit.
        state.scrolled(400.5, 1000); // within 600 px of the end
        QCOMPARE(gate.asked, (QList<int> { 1, 2 }));
        // Placeholders are appended after the loaded titles, so row 3 is the first of them.
        QCOMPARE(state.model()->rowCount(), 3 + TvQueryGridScreenState::placeholderCells);
        QVERIFY(state.model()->data(state.model()->index(3), PagedItemModel::PlaceholderRole).toBool());
        gate.release();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.model()->rowCount(), 5);

        state.loadMore();
        gate.release();
        QTRY_VERIFY(state.done());
        // page() is the next page to ask for. It moves on after the empty third page too, hence 4.
        QCOMPARE(state.page(), 4);
        // After the empty page neither a direct call nor a scroll to the very end asks again.
        state.loadMore();
        state.scrolled(1000, 1000);
        QCOMPARE(gate.asked, (QList<int> { 1, 2, 3 }));
        QCOMPARE(state.model()->rowCount(), 5);
    }

    void firstPageEmptyEndsPaging()
    {
        PageGate gate;
        // No answers are scripted, so the gate serves an empty first page.
        TvQueryGridScreenState state;
        state.setData(gate.source());
        state.loadMore();
        gate.release();
        QTRY_VERIFY(state.done());
        QCOMPARE(state.model()->rowCount(), 0);
        QVERIFY(!state.showError());
        // The distance to the end is 0 here, so it is the finished state that holds the request
        // back.
        state.scrolled(0, 0);
        QCOMPARE(gate.asked.size(), 1);
    }

    void errorShownOnlyBeforeAnyTitle()
    {
        PageGate gate;
        gate.answers = { { {}, true }, { titles(2), false }, { {}, true }, { titles(1, 2), false } };
        TvQueryGridScreenState state;
        state.setData(gate.source());
        state.loadMore();
        gate.release();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.error(), Texts::gridLoadFailed);
        QVERIFY(state.showError());
        QCOMPARE(state.model()->rowCount(), 0);
        // A failure does not advance the page, which is what lets the next call repeat it.
        QCOMPARE(state.page(), 1);

        state.loadMore(); // asks the same page again and clears the error meanwhile
        QVERIFY(state.error().isEmpty());
        gate.release();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.model()->rowCount(), 2);

        state.loadMore();
        gate.release();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.error(), Texts::gridLoadFailed);
        QVERIFY(!state.showError()); // silent once titles are shown
        QCOMPARE(state.model()->rowCount(), 2);

        // Scrolling retries a failed page as well: page 2 is asked a second time and its title
        // joins the two already shown.
        state.scrolled(1000, 1000);
        QCOMPARE(gate.asked, (QList<int> { 1, 1, 2, 2 }));
        gate.release();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.model()->rowCount(), 3);
    }

    // Over the site: each page asks the catalogue with the grid's filters and the page number;
    // a failed page shows the error while nothing has loaded, and asks the same page again.
    void pagesComeFromTheCatalogue()
    {
        SiteRepository env;
        TvQueryGridScreenState state;
        state.setData(QueryGridData::over(env.repo));
        SearchFilters filters;
        filters.advcast = QStringLiteral("Leila Hatami");
        state.setFilters(filters);
        const auto asked = [&env] { return env.site.requests("GET", kRoute + "advancedsearch"); };

        env.site.json("GET", kRoute + "advancedsearch", { { "code", "x" } }, 404);
        state.loadMore();
        QTRY_VERIFY(!state.loading());
        QVERIFY(state.showError());
        QCOMPARE(state.page(), 1);

        env.site.json("GET", kRoute + "advancedsearch", cards({ 1, 2 }));
        state.loadMore();
        QTRY_COMPARE(state.model()->itemCount(), 2);
        QVERIFY(!state.done());
        QCOMPARE(asked().last().queryValue(u"paged"_qs), u"1"_qs);
        // The filters travel inside the url parameter. Matching just the first name leaves the
        // encoding of the space open.
        QVERIFY(asked().last().queryValue(u"url"_qs).contains(u"advcast=Leila"_qs));

        env.site.json("GET", kRoute + "advancedsearch", cards({}));
        state.loadMore();
        QTRY_VERIFY(state.done());
        QCOMPARE(asked().last().queryValue(u"paged"_qs), u"2"_qs);
        QCOMPARE(state.model()->itemCount(), 2);
    }

    void answerAfterCloseIsDropped()
    {
        PageGate gate;
        gate.answers = { { titles(2), false } };
        // Held by pointer so that the state can be destroyed while its request is still pending.
        auto state = std::make_unique<TvQueryGridScreenState>();
        state->setData(gate.source());
        state->loadMore();
        state.reset();
        gate.release(); // would touch the freed state if the answer were not dropped
        QCoreApplication::processEvents(); // whatever the answer queued runs now
        // Shows that a request really was pending. The rest of the test is that releasing it does
        // no harm.
        QCOMPARE(gate.asked, QList<int> { 1 });
    }
};

// Runs on a core application without a GUI. The moc include below is needed because the Q_OBJECT
// classes are defined in this source file.
QTEST_GUILESS_MAIN(TestGrids)
#include "tst_grids.moc"
