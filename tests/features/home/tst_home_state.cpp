/*
 * Tests how the home screen loads, fails, retries and reports its first frame, and how the hero
 * band merges and shows featured details. HomeGate is the data source: it queues prepared answers,
 * holds each load until release(), and records the log lines and ready calls it receives. A test
 * gives the gate to a TvHomeScreenState, loads, releases, waits for the result and then reports a
 * frame with a generation number, which ties the log line to one particular load. The hero tests
 * use their own fetch function and the shared detail cache. Both classes run from
 * runHomeStateTests(), which the program's main function calls.
 */
#include "core/config/app_texts.h"
#include "features/home/tv_home_screen_state.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace
{

// Only id, title and poster are set. The backdrop and the plot stay absent, which is not the same
// as empty, so a test that needs them sets them itself.
MediaItem card(const QString &id)
{
    MediaItem m;
    m.id = id;
    m.title = QStringLiteral("Title ") + id;
    m.posterUrl = QStringLiteral("https://example.test/p/") + id + QStringLiteral(".jpg");
    return m;
}

// Hero cards get the ids 0, 1, 2 and section cards s0, s1, so the two kinds never share an id. The
// promotion is off, so a test that needs one has to put it in.
HomePageData page(int hero, int sections)
{
    HomePageData d;
    for (int i = 0; i < hero; ++i)
        d.hero << card(QString::number(i));
    for (int i = 0; i < sections; ++i)
        d.sections << ContentSection { QStringLiteral("S%1").arg(i), { card(QStringLiteral("s%1").arg(i)) },
            SectionLayout::poster, std::nullopt };
    d.promo = HomePromoData::disabled();
    return d;
}

// Home answers that wait until the test releases them.
class HomeGate : public QObject, public HomeScreenData
{
    Q_OBJECT
public:
    // Used up from the front, one for each load. A load that finds the list empty gets an absent
    // result, the same as a queued nullopt.
    QList<std::optional<HomePageData>> answers;
    // Makes a load throw once it is released, whatever answer it had taken.
    bool throwLogic = false;
    int asked = 0;
    QStringList log;
    // How often the state has reported the home page as shown; a failed load must not add to it.
    int ready = 0;

    // The gate outlives every state of a test.
    std::shared_ptr<HomeScreenData> source() { return { std::shared_ptr<void>(), this }; }
    QCoro::Task<std::optional<HomePageData>> homePage() override { return serve(); }
    QCoro::Task<std::optional<FeaturedDetail>> featuredDetail(QString) override { return noDetail(); }
    void startupLine(QString line) override { log << line; }
    void homeShown() override { ++ready; }
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();

private:
    // Finishes at once with no detail, so loading a page with hero cards never waits on the gate
    // for enrichment.
    static QCoro::Task<std::optional<FeaturedDetail>> noDetail() { co_return std::nullopt; }
    QCoro::Task<std::optional<HomePageData>> serve()
    {
        ++asked;
        // Taken before the suspension, so each load is tied to its answer when it starts and a
        // later load cannot take it.
        const auto answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        co_await qCoro(this, &HomeGate::released);
        // Thrown after the wait, so the state meets the error while it awaits the answer, not
        // during the call that starts the load.
        if (throwLogic)
            throw std::out_of_range("boom");
        co_return answer;
    }
};

} // namespace

class TestHomeState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadShowsPageAndLogsAfterFrame()
    {
        // Declared before the state and so destroyed after it. This order is needed because
        // source() hands out a shared pointer with no owner: it neither deletes the gate nor keeps
        // it alive.
        HomeGate gate;
        HomePageData data = page(3, 2);
        // A section without items but with an archive link. It stays in the list as a row marked
        // as not shown, so the list has three rows while only two are visible.
        data.sections << ContentSection { QStringLiteral("empty"), {}, SectionLayout::landscape,
            QStringLiteral("genre=drama") };
        gate.answers = { data };
        TvHomeScreenState state;
        state.setData(gate.source());
        QVERIFY(state.loading()); // from creation
        state.load();
        QVERIFY(state.failureText().isEmpty());
        // Set up after load() but before release(). The answer cannot arrive in between, so the
        // signal is not missed.
        QSignalSpy settled(&state, &TvHomeScreenState::settled);
        gate.release();
        QTRY_COMPARE(settled.size(), 1);
        QVERIFY(state.loaded());
        QVERIFY(state.hasHero());
        QCOMPARE(state.hero()->count(), 3);
        QCOMPARE(state.sections().size(), 3);
        const auto last = state.sections().at(2).value<HomeSectionRow>();
        QVERIFY(!last.shown);
        QVERIFY(last.landscape);
        QVERIFY(last.hasArchive);
        QVERIFY(state.sections().at(0).value<HomeSectionRow>().shown);
        QVERIFY(!state.sections().at(0).value<HomeSectionRow>().hasArchive);
        QVERIFY(gate.log.isEmpty()); // nothing until the frame is drawn

        // The settled signal carries the generation of the load that ended. Handing it back with
        // the drawn frame is what writes the log line and reports the page as shown.
        state.frameShown(settled.at(0).at(0).toInt());
        // Every section of the data counts, shown or not.
        QCOMPARE(gate.log, QStringList { QStringLiteral("home rendered: 3 hero items, 3 sections") });
        QCOMPARE(gate.ready, 1);
        state.frameShown(state.generation()); // later frames write nothing more
        QCOMPARE(gate.log.size(), 1);
    }

    void absentResultOffersRetry()
    {
        HomeGate gate;
        // The first load gets an absent result and the retry gets a page with one section and no
        // hero.
        gate.answers = { std::nullopt, page(0, 1) };
        TvHomeScreenState state;
        state.setData(gate.source());
        state.load();
        gate.release();
        QTRY_VERIFY(!state.loading());
        QVERIFY(!state.loaded());
        QCOMPARE(state.failureText(), Texts::homeLoadFailed);
        // A failure also waits for its frame before the line is written, but it does not count as
        // the home page being shown.
        state.frameShown(state.generation());
        QCOMPARE(gate.log, QStringList { QStringLiteral("home unavailable; retry is visible") });
        QCOMPARE(gate.ready, 0);

        state.load(); // retry: the skeleton first
        QVERIFY(state.loading());
        QVERIFY(state.failureText().isEmpty());
        gate.release();
        QTRY_VERIFY(state.loaded());
        QVERIFY(!state.hasHero());
        // Two requests for two calls of load(): the state does not retry on its own.
        QCOMPARE(gate.asked, 2);
    }

    void frameOfAnOlderLoadWritesNothing()
    {
        HomeGate gate;
        gate.answers = { std::nullopt, page(1, 1) };
        TvHomeScreenState state;
        state.setData(gate.source());
        state.load();
        gate.release();
        QTRY_VERIFY(!state.loading());
        // Remembers the number of the failed load, whose frame is reported late on purpose, first
        // during the next load and then after its result.
        const int first = state.generation();
        state.load();
        state.frameShown(first); // loading again: nothing
        gate.release();
        QTRY_VERIFY(state.loaded());
        state.frameShown(first); // another result replaced it: nothing
        QVERIFY(gate.log.isEmpty());
        state.frameShown(state.generation());
        // Only the current generation writes, so the failure that was replaced leaves no line at
        // all.
        QCOMPARE(gate.log.size(), 1);
    }

    // An exception that leaves the data source takes another path than an absent result. The user
    // sees the same failure text, but the line is written at once, without a frame, and names the
    // exception's type and not its message.
    void escapingErrorIsLoggedByType()
    {
        HomeGate gate;
        gate.throwLogic = true;
        TvHomeScreenState state;
        state.setData(gate.source());
        QSignalSpy settled(&state, &TvHomeScreenState::settled);
        state.load();
        gate.release();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.failureText(), Texts::homeLoadFailed);
        QCOMPARE(gate.log, QStringList { QStringLiteral("home failed: std::out_of_range") });
        QCOMPARE(settled.size(), 0); // no post-frame line for an escaped error
    }

    void closingDuringLoadChangesNothing()
    {
        HomeGate gate;
        gate.answers = { page(1, 1) };
        // Held by pointer so that the test can destroy the state while its load is still waiting.
        auto state = std::make_unique<TvHomeScreenState>();
        state->setData(gate.source());
        state->load();
        state.reset();
        // The gate is still alive and its request resumes and finishes, but nobody is left to take
        // the page, so neither a line nor a ready call may follow.
        gate.release();
        QCoreApplication::processEvents(); // whatever the answer queued runs now
        QVERIFY(gate.log.isEmpty());
        QCOMPARE(gate.ready, 0);
    }

    void promotionNeedsEnabledContent_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        // An enabled promotion needs a title or a text that is more than white space; one of the
        // two is enough. A disabled one stays hidden whatever it contains.
        QTest::newRow("text") << true << ""
                              << "get the app" << true;
        QTest::newRow("title only") << true << "App"
                                    << " " << true;
        QTest::newRow("blank") << true << " "
                               << "\n"
                               << false;
        QTest::newRow("disabled") << false << "App"
                                  << "get the app" << false;
    }
    void promotionNeedsEnabledContent()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        HomeGate gate;
        HomePageData d = page(1, 0);
        d.promo = HomePromoData { enabled, title, text, QStringLiteral("https://example.test") };
        gate.answers = { d };
        TvHomeScreenState state;
        state.setData(gate.source());
        state.load();
        gate.release();
        QTRY_VERIFY(state.loaded());
        QCOMPARE(state.showPromo(), shown);
    }
};

class TestHero : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The hero tests use the same ids again and share one cache. A detail left from an earlier
    // slot would be used in place of the expected request.
    void init() { TvHeroSectionState::Cache::shared().clear(); }

    void mergeFillsGapsAndDetailWinsPlot()
    {
        MediaItem f = card(QStringLiteral("7"));
        // Spaces alone count as a gap, so the detail's titleFa must replace them.
        f.titleFa = QStringLiteral("  ");
        f.plot = QStringLiteral("card plot");
        f.year = 2001;
        f.dubbed = false;
        f.hasSubtitledVersion = true;
        FeaturedDetail d;
        d.item = card(QStringLiteral("7"));
        d.item.title = QStringLiteral("Other title");
        d.item.titleFa = QStringLiteral("fa");
        d.item.plot = QStringLiteral("detail plot");
        // Differs from the card's 2001 on purpose, so the check shows which side was kept.
        d.item.year = 1999;
        d.item.imdbRating = 7;
        d.item.imdbVotes = QStringLiteral("12,345 votes");
        d.item.genres = { QStringLiteral("Drama"), QStringLiteral("Crime"), QStringLiteral("War") };
        d.item.dubbed = true;
        d.logoUrl = QStringLiteral("https://example.test/logo.png");

        const MediaItem m = mergeFeatured(f, d);
        // For most fields the card wins and the detail only fills what is absent or blank. The
        // plot is the exception, where a detail that has one replaces the card's.
        QCOMPARE(m.title, f.title); // the card's own
        QCOMPARE(m.titleFa, d.item.titleFa); // blank on the card
        QCOMPARE(m.year, 2001); // present on the card
        QCOMPARE(m.imdbRating, 7.0);
        QCOMPARE(m.plot, d.item.plot); // the detail wins
        // One flag is set by the detail and the other by the card, and both survive: a yes on
        // either side is enough.
        QVERIFY(m.dubbed && m.hasSubtitledVersion);
        QCOMPARE(m.logoUrl, d.logoUrl);

        const HeroInfo info = HeroInfo::of(m);
        QVERIFY(info.hasLogo);
        // The rating gets one decimal, the votes are cut to their digits and grouped again, and
        // only the first two of the three genres are joined.
        QCOMPARE(info.pills,
            (QStringList { QStringLiteral("IMDb 7.0"), QStringLiteral("(12,345") + Texts::heroVotesSuffix,
                QStringLiteral("Drama") + Texts::heroGenreJoin + QStringLiteral("Crime") }));

        // A blank detail plot keeps the card's.
        d.item.plot = QStringLiteral(" ");
        // Without a digit there is no number to show, so the rating and the genres are the two
        // pills that remain.
        d.item.imdbVotes = QStringLiteral("votes");
        const MediaItem kept = mergeFeatured(f, d);
        QCOMPARE(kept.plot, f.plot);
        QCOMPARE(HeroInfo::of(kept).pills.size(), 2); // no digits: no vote pill
    }

    void artworkFallsBackOnlyWhenBackdropAbsent_data()
    {
        QTest::addColumn<bool>("hasBackdrop");
        QTest::addColumn<QString>("backdrop");
        QTest::addColumn<QString>("artwork");
        QTest::newRow("backdrop") << true << "https://example.test/b.jpg"
                                  << "https://example.test/b.jpg";
        QTest::newRow("empty backdrop: dark box") << true << ""
                                                  << "";
        QTest::newRow("absent backdrop: poster") << false << ""
                                                 << "https://example.test/p/1.jpg";
    }
    void artworkFallsBackOnlyWhenBackdropAbsent()
    {
        QFETCH(bool, hasBackdrop);
        QFETCH(QString, backdrop);
        QFETCH(QString, artwork);
        MediaItem m = card(QStringLiteral("1"));
        // The condition keeps absent and empty apart: assigning even an empty string makes the
        // backdrop present, and the poster is then not used.
        if (hasBackdrop)
            m.backdropUrl = backdrop;
        QCOMPARE(HeroInfo::of(m).artworkUrl, artwork);
    }

    void enrichmentUpdatesThumbnailsInPlace()
    {
        QStringList asked;
        // Answers without ever suspending, so the hero gets each detail as soon as it asks. The
        // list of ids shows which requests really happened.
        TvHeroSectionState::Cache::Fetch fetch
            = [&asked](QString id) -> QCoro::Task<std::optional<FeaturedDetail>> {
            asked << id;
            FeaturedDetail d;
            d.item.id = id;
            d.item.plot = QStringLiteral("plot ") + id;
            co_return d;
        };
        TvHeroSectionState hero(fetch);
        // The card in the middle has no id. It keeps its place in the band, so b stays at index 2,
        // but it must not be asked for.
        hero.setItems({ card(QStringLiteral("a")), card(QString()), card(QStringLiteral("b")) });
        hero.hover(2);
        QCOMPARE(hero.currentIndex(), 2);
        // Both spies start after setItems(), so they count only what enrich() does: two changed
        // rows and no reset, which would make a view rebuild its thumbnails.
        QSignalSpy resets(hero.thumbnails(), &QAbstractItemModel::modelReset);
        QSignalSpy rowChanges(hero.thumbnails(), &QAbstractItemModel::dataChanged);
        hero.enrich();
        QTRY_COMPARE(asked.size(), 2);
        QCOMPARE(
            asked, (QStringList { QStringLiteral("b"), QStringLiteral("a") })); // current first, no empty id
        QTRY_COMPARE(rowChanges.size(), 2);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(hero.current().plot, u"plot b");
        // Row 0 is not the current card, so this shows that the detail also reaches the other
        // thumbnails.
        const auto thumb = hero.thumbnails()->data(hero.thumbnails()->index(0), PagedItemModel::ItemRole);
        QCOMPARE(thumb.value<MediaItem>().plot, QStringLiteral("plot a"));
        // The opened card is the featured one itself.
        QVERIFY(!hero.itemAt(0).value<MediaItem>().plot);

        // A second band within 15 minutes takes the cache and asks nothing.
        TvHeroSectionState again(fetch);
        // Nothing is hovered here, so the current card is the first one, a, and its plot must come
        // from the detail the first band stored.
        again.setItems({ card(QStringLiteral("a")), card(QStringLiteral("b")) });
        again.enrich();
        QCOMPARE(again.current().plot, u"plot a");
        QCOMPARE(asked.size(), 2);
    }
};

// Adds the failures of both classes, so 0 means that both passed. It needs an application object
// that already exists, which the calling main function creates.
int runHomeStateTests(int argc, char **argv)
{
    TestHomeState t;
    TestHero hero;
    return QTest::qExec(&t, argc, argv) + QTest::qExec(&hero, argc, argv);
}

#include "tst_home_state.moc"
