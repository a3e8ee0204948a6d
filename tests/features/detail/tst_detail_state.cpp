/*
 * Runs the title page's state against the fake site and checks how a load ends, what the compact
 * block does with the result, and how the episodes page picks a season. Most cases make a
 * DetailEnv, take a page from it, settle() the load, attach a TopBlockState and then compare the
 * logs of the fake gate, navigator and URL opener. The load has to end first, because the block
 * works on what the page has read. Waiting runs the event loop, so answers and coroutines go on
 * meanwhile.
 */
#include "answer_watch.h"
#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"
#include "detail_env.h"
#include "fake_platform.h"
#include "features/detail/desktop_detail_view_state.h"
#include "features/detail/top_block_state.h"
#include "features/detail/tv_episodes_screen_state.h"
#include "manual_clock.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using Response = FakeSite::Response;

namespace
{

// The fields depend on the id alone, so two cards with one id are equal. outcomes() relies on that
// when it compares the page's item with a fresh card.
MediaItem card(const QString &id)
{
    MediaItem m;
    m.id = id;
    m.title = QStringLiteral("Card ") + id;
    m.posterUrl = QStringLiteral("https://img.example/") + id + QStringLiteral(".jpg");
    return m;
}

// Starts a load and waits for its end, whether it brings a title or an error.
void settle(TvDetailScreenState &state)
{
    awaitTask(state.loadTask(), 20000);
}

// The site's answers, except a seasons read that fails.
class NoSeasons final : public DetailScreenData
{
public:
    explicit NoSeasons(std::shared_ptr<DetailScreenData> site)
        : m_site(std::move(site))
    {
    }
    QCoro::Task<QList<Season>> episodes(QString) override
    {
        // The co_return after the throw is never reached, but it makes this function a coroutine.
        // The exception therefore comes out when the task is awaited, as a failed read would, and
        // not at the call itself.
        throw std::runtime_error("seasons");
        co_return {};
    }
    // From here on the calls go to the wrapped data, whose tasks are handed back as they are. A
    // new method of the interface needs the same forwarding.
    QCoro::Task<std::optional<MediaDetail>> mediaDetail(QString postId) override
    {
        return m_site->mediaDetail(std::move(postId));
    }
    QCoro::Task<std::optional<MediaItem>> findById(QString postId) override
    {
        return m_site->findById(std::move(postId));
    }
    QCoro::Task<std::optional<bool>> toggleWatchlist(QString postId) override
    {
        return m_site->toggleWatchlist(std::move(postId));
    }
    QCoro::Task<std::optional<PostVoteResult>> ratePost(
        QString postId, QString previousType, QString type) override
    {
        return m_site->ratePost(std::move(postId), std::move(previousType), std::move(type));
    }
    QCoro::Task<CommentsPage> comments(QString postId, int page, QString sort) override
    {
        return m_site->comments(std::move(postId), page, std::move(sort));
    }
    QCoro::Task<std::optional<CommentItem>> postComment(
        QString content, qint64 parent, QString postId) override
    {
        return m_site->postComment(std::move(content), parent, std::move(postId));
    }
    QCoro::Task<std::optional<qint64>> rateComment(qint64 commentId, QString type) override
    {
        return m_site->rateComment(commentId, std::move(type));
    }
    QCoro::Task<std::optional<UserListDetail>> userListDetail(QString id) override
    {
        return m_site->userListDetail(std::move(id));
    }
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) override
    {
        return m_site->browseCatalog(std::move(filters), page);
    }

private:
    std::shared_ptr<DetailScreenData> m_site;
};

} // namespace

class TestDetailState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the page shows for each way its load ends.
    void outcomes_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::addColumn<bool>("withCard");
        // A positive number is the HTTP status of an error reply, and -1 stands for a reply whose
        // fields have the wrong types.
        QTest::addColumn<int>("singleStatus"); // 0: the demo title's answer
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("limited");
        QTest::newRow("film") << "201" << false << 0 << 1 << "" << false;
        // An empty id and the id "0" both count as no title: nothing is asked from the site, and
        // the card, if there is one, is all the page can show.
        QTest::newRow("empty id, no card") << "" << false << 0 << 0 << Texts::detailLoadFailed << false;
        QTest::newRow("id 0 with card") << "0" << true << 0 << 0 << "" << true;
        QTest::newRow("not found with card") << "999" << true << 0 << 1 << "" << true;
        QTest::newRow("not found, no card") << "999" << false << 0 << 1 << Texts::detailLoadFailed << false;
        // A failed read with a card gives a limited page instead of an error. The next row shows
        // that a reply which cannot be mapped is an error when no card is there.
        QTest::newRow("server error with card") << "201" << true << 500 << 1 << "" << true;
        QTest::newRow("mapping error, no card")
            << "201" << false << -1 << 1 << Texts::detailLoadFailed << false;
    }
    void outcomes()
    {
        QFETCH(QString, postId);
        QFETCH(bool, withCard);
        QFETCH(int, singleStatus);
        QFETCH(int, requests);
        QFETCH(QString, error);
        QFETCH(bool, limited);
        DetailEnv env;
        // The constructor has already installed the demo title, so the reply set here takes its
        // place for the load below.
        if (singleStatus > 0)
            env.site.json("GET", DetailEnv::path("/site/v1/route/single"), { { "code", "x" } }, singleStatus);
        else if (singleStatus < 0)
            env.site.json("GET", DetailEnv::path("/site/v1/route/single"),
                { { "post_id", 201 }, { "actors", "not a list" }, { "seasons", 7 } });
        auto page = env.page(postId, withCard ? std::optional<MediaItem>(card(postId)) : std::nullopt);
        // No load has been started yet. The page still counts as loading, so it never looks like
        // an empty title.
        QVERIFY(page->loading()); // from creation
        settle(*page);
        QVERIFY(!page->loading());
        QCOMPARE(page->error(), error);
        QCOMPARE(page->limited(), limited);
        QCOMPARE(page->showing(), error.isEmpty());
        // Compares whether the site was asked at all and not how often, so a further attempt would
        // not fail the row.
        QCOMPARE(env.singles() > 0, requests > 0);
        // A limited page is built from the card alone, so it has nothing to download and no
        // seasons.
        if (limited) {
            QCOMPARE(page->detail()->item, card(postId));
            QVERIFY(page->detail()->downloadRows.isEmpty() && !page->detail()->canDownload);
            QVERIFY(page->seasons().isEmpty());
        }
    }

    void hangGivesTimeOutEvenWithCard()
    {
        DetailEnv env;
        // The answer takes 1500 ms and the page waits 150 ms, so the limit ends the load. Unlike a
        // server error, this shows the time-out even though a card is there.
        env.site.route("GET", DetailEnv::path("/site/v1/route/single"),
            Response::json(TitleDataSite::film()).delayed(1500));
        auto page = env.page(QStringLiteral("201"), card(QStringLiteral("201")));
        page->setTiming({ std::chrono::milliseconds(150) });
        settle(*page);
        QCOMPARE(page->error(), Texts::detailTimeout);
        QVERIFY(!page->limited());
        // Retry shows the loading view first, then the title once it answers in time.
        env.site.route(
            "GET", DetailEnv::path("/site/v1/route/single"), Response::json(TitleDataSite::film()));
        QSignalSpy changes(page.get(), &TvDetailScreenState::changed);
        // The task runs up to its first wait before the call returns. The loading flag and the
        // cleared error can therefore be checked before the event loop gets a turn.
        auto retry = page->loadTask();
        QVERIFY(page->loading() && page->error().isEmpty());
        awaitTask(std::move(retry));
        QVERIFY(page->showing());
    }

    void seriesWithSeasonsAndFailingSeasonsRead()
    {
        DetailEnv env;
        auto page = env.page(QStringLiteral("202"));
        settle(*page);
        QCOMPARE(page->seasons().size(), 2);
        QCOMPARE(page->seasons().first().episodes.size(), 8);
        QCOMPARE(page->seasonsView().size(), 2);

        // Seasons that cannot be read leave a page shown as a film.
        auto film = env.page(QStringLiteral("202"));
        // Replaces the data before the load. The title itself still comes from the site, so the
        // seasons read is the one part that fails.
        film->setData(std::make_shared<NoSeasons>(DetailScreenData::over(env.repo)));
        settle(*film);
        QVERIFY(film->showing());
        QVERIFY(film->seasons().isEmpty());
        QCOMPARE(film->detail()->item.id, QStringLiteral("202"));
    }

    void closedDuringLoadChangesNothing()
    {
        // Made before the environment, so it is in place when the site and the page are set up,
        // and it is destroyed after them.
        ManualClock clock;
        DetailEnv env;
        AnswerWatch answers(env.site, env.client->transport());
        const QString single = DetailEnv::path("/site/v1/route/single");
        env.site.route("GET", single, Response::json(TitleDataSite::film()).delayed(300));
        auto page = env.page(QStringLiteral("201"));
        page->setTiming({ std::chrono::milliseconds(100) });
        // load() gives back no task, so nothing in the test keeps the read going once the page is
        // gone.
        page->load();
        // The request must have reached the site before the page is destroyed, or the case would
        // not cover a load in progress.
        QTRY_COMPARE(env.singles(), 1);
        page.reset();
        // The limit and the late answer both pass without a page.
        clock.advance(100);
        // 100 reached the page's limit, and 200 more make up the 300 by which the answer is
        // delayed.
        clock.advance(200);
        // Waits until the late answer has been taken, which gives code still holding on to the
        // page its chance to run. The count after it shows that no second request was sent.
        QTRY_COMPARE(answers.taken(single), 1);
        QCOMPARE(env.singles(), 1);
    }

    // ---- compact hero block

    void compactPlayRoutes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("postId");
        QTest::addColumn<QStringList>("gateCalls");
        QTest::addColumn<QStringList>("navigation");
        QTest::addColumn<QStringList>("browser");
        // The gate is asked with season and episode 0 for a film. The stream it answers with has
        // no title, hence the two spaces in "player  201".
        QTest::newRow("play film") << "play"
                                   << "201" << QStringList { "201 0 0 false" }
                                   << QStringList { "player  201" } << QStringList {};
        QTest::newRow("episode") << "episode"
                                 << "202" << QStringList { "202 2 3 false" } << QStringList { "player  202" }
                                 << QStringList {};
        // A trailer does not go through the gate, so no call is recorded there. The player gets
        // the title with the trailer suffix and no post id.
        QTest::newRow("trailer file plays without a post id")
            << "trailer"
            << "201" << QStringList {} << QStringList { "player The Long Harbor — تریلر none" }
            << QStringList {};
        // This trailer is a web page and not a file, so neither the gate nor the navigator hears
        // of it.
        QTest::newRow("trailer page goes to the browser")
            << "trailer"
            << "202" << QStringList {} << QStringList {} << QStringList { "https://www.aparat.com/v/salt" };
    }
    void compactPlayRoutes()
    {
        QFETCH(QString, action);
        QFETCH(QString, postId);
        QFETCH(QStringList, gateCalls);
        QFETCH(QStringList, navigation);
        QFETCH(QStringList, browser);
        DetailEnv env;
        FakeUrlOpener opener;
        Platform::setUrlOpener(&opener);
        // The opener lives on this function's stack but is registered for the whole process. A
        // failing QCOMPARE returns early, so the guard is what takes it out again on every way
        // out.
        const auto restore = qScopeGuard([] { Platform::setUrlOpener(nullptr); });
        auto page = env.page(postId);
        settle(*page);
        TopBlockState block;
        block.setScreen(page.get());
        // The first argument asks for the trailer. Season and episode are given for the episode
        // row alone.
        if (action == QLatin1String("play"))
            awaitTask(block.playTask(false));
        else if (action == QLatin1String("episode"))
            awaitTask(block.playTask(false, 2, 3));
        else
            awaitTask(block.playTask(true));
        QStringList calls;
        for (const auto &c : env.gate.calls)
            calls << QStringLiteral("%1 %2 %3 %4")
                         .arg(c.postId)
                         .arg(c.season)
                         .arg(c.episode)
                         .arg(c.showProgress ? "true" : "false");
        QCOMPARE(calls, gateCalls);
        QCOMPARE(env.nav->log, navigation);
        QStringList opened;
        for (const QUrl &u : opener.openedUrls)
            opened << u.toString();
        QCOMPARE(opened, browser);
        // Each route must leave the block free again, or the next press would be ignored.
        QVERIFY(!block.busy());
    }

    void compactDoublePlayAsksOnce()
    {
        DetailEnv env;
        auto page = env.page(QStringLiteral("201"));
        settle(*page);
        TopBlockState block;
        block.setScreen(page.get());
        // The held gate keeps the first request open, so the two calls after it meet a busy block.
        env.gate.hold = true;
        block.play();
        block.play();
        block.playEpisode(1, 1);
        QVERIFY(block.busy());
        env.gate.released = true;
        QTRY_VERIFY(!block.busy());
        // The later calls are dropped and not queued: after the release there is still one request
        // and one player.
        QCOMPARE(env.gate.calls.size(), 1);
        QCOMPARE(env.nav->players.size(), 1);
    }

    void watchlistFollowsTheSite()
    {
        DetailEnv env;
        env.signIn();
        auto page = env.page(QStringLiteral("201"));
        settle(*page);
        TopBlockState block;
        block.setScreen(page.get());
        QVERIFY(!block.inWatchlist());
        awaitTask(block.toggleWatchlistTask());
        QVERIFY(block.inWatchlist());
        // The other layout, made when the window is resized, starts from what the site reported.
        {
            // The wide state reads the flag from the page they share, so the block's toggle must
            // have been stored there. The braces end its life before the block toggles again.
            DesktopDetailViewState wide;
            wide.setScreen(page.get());
            QVERIFY(wide.bookmarked());
        }
        awaitTask(block.toggleWatchlistTask());
        QVERIFY(!block.inWatchlist());
        // A refusal keeps the flag and says so.
        env.site.json("POST", DetailEnv::path("/zelvana/v1/watchlist/toggle"), { { "success", false } });
        awaitTask(block.toggleWatchlistTask());
        QVERIFY(!block.inWatchlist());
        // The notice host is one shared instance, so this reads the latest notice.
        QCOMPARE(NoticeHost::instance()->text(), Texts::watchlistToggleFailed);
    }

    void compactRows()
    {
        DetailEnv env;
        env.signIn();
        auto page = env.page(QStringLiteral("201"));
        settle(*page);
        TopBlockState block;
        block.setScreen(page.get());
        block.openActorGrid(0);
        // The second related title opens without a card and replaces the current page instead of
        // going on top of it.
        block.openRelated(1);
        block.openUserList(0);
        // The list's entry may come only after the event loop has run, so the test waits for all
        // three. Of that last line it checks just the ending, which says the list opens on the
        // root.
        QTRY_COMPARE(env.nav->log.size(), 3);
        QCOMPARE(env.nav->log.mid(0, 2), (QStringList { "grid Ada Brenn", "title 204 nocard replace" }));
        QVERIFY(env.nav->log.at(2).endsWith(QLatin1String(" root")));
        // The compact meta rows are not trimmed: a blank director still shows.
        QCOMPARE(page->detailView().value("metaRows").toList().first().toMap().value("label").toString(),
            Texts::metaDirector);
    }

    // ---- episodes page

    void episodesStartOnFirstListedSeason()
    {
        // Before any seasons are set there is no valid index, and current() must still give a map
        // whose episode list is empty.
        TvEpisodesScreenState s;
        QCOMPARE(s.currentIndex(), -1); // an empty list is guarded
        QVERIFY(s.current().value("episodes").toList().isEmpty());
        const auto season = [](int n, int count) {
            QVariantList episodes;
            for (int e = 1; e <= count; ++e)
                episodes << QVariantMap { { "number", e } };
            return QVariantMap { { "season", n }, { "episodes", episodes } };
        };
        // Season 3 is listed first and appears twice, so both the given order and the repeated
        // number matter below.
        s.setSeasons({ season(3, 8), season(1, 10), season(3, 6) });
        QCOMPARE(s.selectedSeason(), 3);
        // 8 + 10 + 6 makes 24 episodes. The two entries for season 3 count separately, so the
        // summary says 3 seasons.
        QCOMPARE(
            s.summary(), QString("24" + Texts::episodesSummaryMiddle + "3" + Texts::episodesSummarySuffix));
        s.selectSeason(1);
        QCOMPARE(s.currentIndex(), 1);
        s.selectSeason(3);
        QCOMPARE(s.currentIndex(), 0); // the first of two seasons with one number
        // There is no season 9 in the list, and the index is still 0 after asking for it.
        s.selectSeason(9);
        QCOMPARE(s.currentIndex(), 0);
    }
};

// main() takes ownership of the object and runs it after the playback gate's test.
QObject *newDetailStateTest()
{
    return new TestDetailState;
}

#include "tst_detail_state.moc"
