/*
 * Checks how featured details are cached, shared between callers and fetched in batches, and the
 * plain calculations behind the home page's texts and sizes. DetailGate plays the server: a
 * request notes its id at once and then hangs until release(), so a test can look at the state
 * while requests are running. The cache is one shared object, emptied before each slot. The main
 * function runs this class first, then the classes behind runHomeStateTests(), and returns the sum
 * of their failures.
 */
#include "core/models/media_item.h"
#include "features/home/featured_detail_cache.h"
#include "features/home/home_metrics.h"

#include "manual_clock.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace
{

// The cache and the enrichment are templates over the detail type, so one field is enough to tell
// whose detail arrived.
struct FakeDetail {
    QString plot;
};
using Cache = FeaturedDetailCache<FakeDetail>;

// Detail requests that settle when the test says so.
class DetailGate : public QObject
{
    Q_OBJECT
public:
    // The ids in the order their requests started, before any of them has an answer.
    QStringList asked;
    // Ids whose request ends in an exception. This set is looked at before missing, so an id in
    // both throws.
    QSet<QString> failing;
    // Ids whose request ends normally but without a detail.
    QSet<QString> missing;

    Cache::Fetch fetch()
    {
        // The lambda only passes the call on, so the running coroutine is serve() and does not
        // depend on the lambda's lifetime. It does depend on the gate, which must outlive its
        // requests.
        return [this](QString id) -> QCoro::Task<std::optional<FakeDetail>> { return serve(id); };
    }
    // Wakes the requests that are waiting at this moment; one that starts afterwards waits for the
    // next release.
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();

private:
    // The id is taken by value because it is read again after the suspension, when a reference to
    // the caller's string could be dangling.
    QCoro::Task<std::optional<FakeDetail>> serve(QString id)
    {
        // A QCoro task runs at once up to its first suspension, so the id is listed by the time
        // the call returns and tests can compare the list without waiting.
        asked << id;
        co_await qCoro(this, &DetailGate::released);
        if (failing.contains(id))
            throw std::runtime_error("detail failed");
        if (missing.contains(id))
            co_return std::nullopt;
        co_return FakeDetail { QStringLiteral("plot of ") + id };
    }
};

} // namespace

class TestHome : public QObject
{
    Q_OBJECT

    Cache &cache() { return Cache::shared(); }

private Q_SLOTS:
    // Runs before each slot and each data row. Without it an entry left by an earlier one would
    // answer from the cache, and the expected request would not be made.
    void init() { cache().clear(); }

    void freshnessIsFifteenMinutes_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("used");
        QTest::newRow("fresh") << qint64(60'000) << true;
        // The limit itself still counts: 900'000 ms is fresh and 900'001 ms is stale.
        QTest::newRow("exactly 15 minutes") << qint64(15 * 60'000) << true;
        QTest::newRow("one ms older") << qint64(15 * 60'000 + 1) << false;
    }
    void freshnessIsFifteenMinutes()
    {
        QFETCH(qint64, ageMs);
        QFETCH(bool, used);
        // Created before put(), so the entry gets its time from the same clock that advance()
        // moves.
        ManualClock clock;
        cache().put(QStringLiteral("a"), FakeDetail { QStringLiteral("p") });
        clock.advance(ageMs);
        QCOMPARE(cache().cached(QStringLiteral("a")).has_value(), used);
        QCOMPARE(cache().contains(QStringLiteral("a")), used); // a stale entry is dropped
    }

    // Two callers ask for the same id before the first has an answer. The gate must see one
    // request, and a single release must settle both callers with the same detail.
    void runningRequestIsShared()
    {
        DetailGate gate;
        std::optional<FakeDetail> first, second;
        int settled = 0;
        auto wait = [&](std::optional<FakeDetail> &into) -> QCoro::Task<> {
            into = co_await cache().fetch(QStringLiteral("a"), gate.fetch());
            ++settled;
        };
        auto t1 = wait(first);
        auto t2 = wait(second);
        QCOMPARE(gate.asked, QStringList { QStringLiteral("a") });
        QVERIFY(cache().isRunning(QStringLiteral("a")));
        gate.release();
        QTRY_COMPARE(settled, 2);
        QCOMPARE(first->plot, u"plot of a");
        QCOMPARE(second->plot, u"plot of a");
        QVERIFY(!cache().isRunning(QStringLiteral("a")));
        QVERIFY(cache().cached(QStringLiteral("a")).has_value());
    }

    void failedRequestLeavesNothing_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("error") << true;
        QTest::newRow("no detail") << false;
    }
    void failedRequestLeavesNothing()
    {
        QFETCH(bool, throws);
        DetailGate gate;
        (throws ? gate.failing : gate.missing).insert(QStringLiteral("a"));
        bool done = false;
        // Starts with a value, so the check below proves that the fetch overwrote it with nothing
        // and did not just leave it untouched.
        std::optional<FakeDetail> got { FakeDetail {} };
        // A named closure: the coroutine keeps using its captures after this statement.
        const auto fetchA = [&]() -> QCoro::Task<> {
            got = co_await cache().fetch(QStringLiteral("a"), gate.fetch());
            done = true;
        };
        auto t = fetchA();
        gate.release();
        // The flag is set only after the await, so reaching it in the error row shows that the
        // exception does not pass through the cache's fetch().
        QTRY_VERIFY(done);
        QVERIFY(!got.has_value());
        QVERIFY(!cache().contains(QStringLiteral("a")));
        // No running entry may remain either, or a later caller would join a request that has
        // already ended.
        QCOMPARE(cache().runningCount(), 0);
    }

    void workListOrder_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("work");
        // The current item moves to the front and the others keep their order: index 2 of a, b, c
        // gives c, a, b.
        QTest::newRow("current first") << QStringList { "a", "b", "c" } << 2 << QStringList { "c", "a", "b" };
        // The current index points at the empty id here. It is dropped, so nothing moves to the
        // front and a, c remain in order.
        QTest::newRow("empty ids dropped") << QStringList { "a", "", "c" } << 1 << QStringList { "a", "c" };
        // Index 9 in a list of two is held at the last item, which gives b, a.
        QTest::newRow("index clamped") << QStringList { "a", "b" } << 9 << QStringList { "b", "a" };
        QTest::newRow("no items") << QStringList {} << 0 << QStringList {};
    }
    void workListOrder()
    {
        QFETCH(QStringList, ids);
        QFETCH(int, current);
        QFETCH(QStringList, work);
        QCOMPARE(featuredWorkList(ids, current), work);
    }

    // Cached details arrive at once, the rest two at a time; closing stops after the batch but
    // its details still reach the cache.
    void enrichmentBatchesAndStopsWhenClosed()
    {
        DetailGate gate;
        cache().put(QStringLiteral("b"), FakeDetail { QStringLiteral("cached b") });
        bool open = true;
        QStringList taken;
        int rebuilds = 0;
        FeaturedEnrichment<FakeDetail> e;
        e.isOpen = [&] { return open; };
        // Notes the ids whose details were handed over, in order of arrival.
        e.take = [&](QString id, FakeDetail) { taken << id; };
        e.rebuilt = [&] { ++rebuilds; };
        e.fetchOne = gate.fetch();
        bool finished = false;
        const QStringList work { "a", "b", "c", "d", "e" };
        const auto enrich = [&]() -> QCoro::Task<> {
            co_await FeaturedEnrichment<FakeDetail>::run(e, work, {}, &cache());
            finished = true;
        };
        auto t = enrich();
        // Before anything is released, the cached b has been handed over with one rebuild and the
        // first batch of two, a and c, is waiting.
        QCOMPARE(taken, QStringList { "b" });
        QCOMPARE(rebuilds, 1);
        QCOMPARE(gate.asked, (QStringList { "a", "c" }));
        gate.release();
        // The second batch starts only after the first has settled, so d and e appear after this
        // release and not before.
        QTRY_COMPARE(gate.asked, (QStringList { "a", "c", "d", "e" }));
        QCOMPARE(taken, (QStringList { "b", "a", "c" }));
        // Closed while d and e are still waiting: their answers must go into the cache without
        // another call to take.
        open = false;
        gate.release();
        QTRY_VERIFY(finished);
        QCOMPARE(taken.size(), 3); // closed: no updates
        QVERIFY(cache().cached(QStringLiteral("d")).has_value());
        QVERIFY(cache().cached(QStringLiteral("e")).has_value());
        QCOMPARE(cache().runningCount(), 0);
    }

    void enrichmentOfClosedOrEmptySectionAsksNothing()
    {
        DetailGate gate;
        FeaturedEnrichment<FakeDetail> e;
        bool open = false;
        int rebuilds = 0;
        e.isOpen = [&] { return open; };
        e.take = [](QString, FakeDetail) {};
        e.rebuilt = [&] { ++rebuilds; };
        e.fetchOne = gate.fetch();
        // The section is closed and the list has an id; the second run has an open section and an
        // empty list. Neither may ask for a detail or cause a rebuild.
        auto t1 = FeaturedEnrichment<FakeDetail>::run(e, QStringList { "a" }, {}, &cache());
        open = true;
        auto t2 = FeaturedEnrichment<FakeDetail>::run(e, QStringList {}, {}, &cache());
        QVERIFY(gate.asked.isEmpty());
        QCOMPARE(rebuilds, 0);
    }

    void formatVotes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("grouped") << "1234567"
                                 << "1,234,567";
        QTest::newRow("three digits") << "999"
                                      << "999";
        // Old separators and words are discarded before grouping: the digits 12345 become 12,345
        // again.
        QTest::newRow("words and separators") << "12,345 votes"
                                              << "12,345";
        QTest::newRow("four") << "1000"
                              << "1,000";
        QTest::newRow("no digits") << "votes"
                                   << "";
        QTest::newRow("Persian digits are not digits") << QString::fromUtf8("۱۲۳") << "";
    }
    void formatVotes()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(HomeMetrics::formatVotes(in), out);
    }

    void stripArrowsAndPaging()
    {
        // Both ends have a tolerance of 2: there is no previous arrow at 2 but one at 2.5, and no
        // next arrow at 98 of 100 but one at 97.
        QVERIFY(!HomeMetrics::stripArrows(2, 2, 100).canPrev);
        QVERIFY(HomeMetrics::stripArrows(2.5, 2.5, 100).canPrev);
        const StripArrows fits = HomeMetrics::stripArrows(0, 0, 0);
        QVERIFY(!fits.canPrev && !fits.canNext);
        QVERIFY(!HomeMetrics::stripArrows(98, 98, 100).canNext);
        QVERIFY(HomeMetrics::stripArrows(97, 97, 100).canNext);
        // A page step is 850 for a view of 1000, as the last case shows with 100 + 850 = 950. Here
        // 900 + 850 = 1750 is held at 1200, and below 300 - 850 = -550 is held at 0.
        QCOMPARE(HomeMetrics::pageTarget(900, +1, 1000, 1200), 1200.0); // stops at the end
        QCOMPARE(HomeMetrics::pageTarget(300, -1, 1000, 1200), 0.0); // and at the start
        QCOMPARE(HomeMetrics::pageTarget(100, +1, 1000, 5000), 950.0);
    }

    void entranceAndSizes()
    {
        QCOMPARE(HomeMetrics::cardEntranceDelay(0), 0);
        // 26 for each position before the card, so 3 * 26 = 78.
        QCOMPARE(HomeMetrics::cardEntranceDelay(3), 78);
        QCOMPARE(HomeMetrics::cardEntranceRise(3), 16.0);
        // The rise has reached 20 at index 5 and is no larger at index 9.
        QCOMPARE(HomeMetrics::cardEntranceRise(5), 20.0);
        QCOMPARE(HomeMetrics::cardEntranceRise(9), 20.0);
        QCOMPARE(HomeMetrics::ratingText(7), u"7.0");
        QCOMPARE(HomeMetrics::ratingText(6.84), u"6.8");
        // The three heights fit 46 percent of the window height held between 390 and 500: 720
        // would give 331.2, 1000 gives 460, and 1440 would give 662.4.
        QCOMPARE(HomeMetrics::heroHeight(720), 390.0);
        QCOMPARE(HomeMetrics::heroHeight(1000), 460.0);
        QCOMPARE(HomeMetrics::heroHeight(1440), 500.0);
    }

    void cardImageChoice()
    {
        MediaItem m;
        m.posterUrl = QStringLiteral("p.jpg");
        QCOMPARE(HomeMetrics::cardImage(QVariant::fromValue(m), true), u"p.jpg"); // no backdrop at all
        // Assigning even a null string gives the optional a value. The backdrop is now present but
        // empty, and the poster no longer takes its place.
        m.backdropUrl = QString();
        QCOMPARE(HomeMetrics::cardImage(QVariant::fromValue(m), true), QString()); // empty: the plain box
        m.backdropUrl = QStringLiteral("b.jpg");
        QCOMPARE(HomeMetrics::cardImage(QVariant::fromValue(m), true), u"b.jpg");
        QCOMPARE(HomeMetrics::cardImage(QVariant::fromValue(m), false), u"p.jpg");
    }

    void heroGeometry()
    {
        // A 1280 x 720 window: band 1280 x 390, home sizes of a 1280 width (gutter 44.8, thumbs 130).
        const double caption = HomeMetrics::heroCaptionSize(1280) * 1.3 + 6;
        // The caption needs 12 * 1.3 + 6 = 21.6 px. The thumbnail height is 130 * 1.5 = 195, and
        // the text starts at 390 - 24 - (195 + 24) = 147.
        const HeroGeometry g = HomeMetrics::heroGeometry(1280, 390, 1280, 44.8, 130, caption);
        QCOMPARE(g.captionSize, 12.0);
        QCOMPARE(g.captionHeight, 24.0); // 21.6 is raised to 24
        QCOMPARE(g.sideInset, 44.8);
        QCOMPARE(g.infoWidth, 371.2);
        QCOMPARE(g.infoGap, 18.0);
        QCOMPARE(g.thumbWidth, 130.0);
        QCOMPARE(g.thumbHeight, 195.0);
        QCOMPARE(g.infoTop, 390 - 24 - 219.0);

        // A short band limits the thumbnails by its height; a narrow one uses half the width for text.
        const HeroGeometry narrow = HomeMetrics::heroGeometry(700, 390, 1280, 44.8, 300, caption);
        // 52 percent of the 700 px band; the wide band above gets 29 percent, 371.2 of 1280.
        QCOMPARE(narrow.infoWidth, 364.0);
        // 5.5 percent of 700, which is less than the gutter of 44.8 that was passed in.
        QCOMPARE(narrow.sideInset, 38.5);
        // The height left is 390 - 24 - 72 = 294, so the width becomes 196 and not the 300 asked
        // for.
        QCOMPARE(narrow.thumbWidth, (390 - 24 - 72) / 1.5);
        QCOMPARE(narrow.infoTop, 48.0); // 390 - 24 - (24 + 294)
    }
};

// Defined next to the state tests and declared here by hand; both signatures must stay the same
// for the program to link.
int runHomeStateTests(int argc, char **argv);

// Written out because QTEST_MAIN runs a single class. The classes share one application object,
// and qExec() returns its number of failures, so the exit code is 0 only when each run passes.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestHome metrics;
    int failed = QTest::qExec(&metrics, argc, argv);
    failed += runHomeStateTests(argc, argv);
    return failed;
}
#include "tst_home.moc"
