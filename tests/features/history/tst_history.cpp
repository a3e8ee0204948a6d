#include "answer_watch.h"
#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"
#include "due_events.h"
#include "failed_reads.h"
#include "features/history/history_data.h"
#include "features/history/tv_history_screen_state.h"
#include "manual_clock.h"
#include "site_repository.h"

#include <QCoro/QCoroSignal>
#include <QTest>

namespace
{

const QString kApi = QStringLiteral("/wp-json/zelvana/v1/");
using Json = FakeSite::Json;
using Response = FakeSite::Response;

Json entry(int postId, int season, int episode, int percent, const char *title = "t")
{
    return { { "post_id", postId }, { "season", season }, { "episode", episode }, { "title", title },
        { "progress_percent", percent } };
}

// The repository over the fake site; the playback gate and the pages are scripted: a gate call
// waits for release(), a page stays open until closePage().
class Scripted : public QObject, public HistoryData
{
    Q_OBJECT
public:
    SiteRepository &env;
    int gateCalls = 0;
    int played = 0;
    QStringList titlesShown;
    bool giveStream = true;
    bool failPlayer = false;

    explicit Scripted(SiteRepository &e)
        : env(e)
    {
    }
    void release() { Q_EMIT released(); }
    void closePage() { Q_EMIT pageClosed(); }

    QCoro::Task<QList<WatchHistoryItem>> watchHistory() override { return env.repo.watchHistory(); }
    QCoro::Task<bool> deleteWatchHistoryItem(QString postId, bool all, int season, int episode) override
    {
        return env.repo.deleteWatchHistoryItem(postId, all, season, episode);
    }
    QCoro::Task<QList<MediaItem>> watchlistItems() override { return env.repo.watchlistItems(); }
    QCoro::Task<std::optional<PlayerStream>> requestPlayback(QPointer<QObject>, QString, int, int) override
    {
        ++gateCalls;
        co_await qCoro(this, &Scripted::released);
        co_return giveStream ? std::optional<PlayerStream>(PlayerStream {}) : std::nullopt;
    }
    QCoro::Task<> playAndWait(PlayerStream, QString) override
    {
        if (failPlayer)
            throw std::runtime_error("no player");
        ++played;
        co_await qCoro(this, &Scripted::pageClosed);
    }
    QCoro::Task<> showTitleAndWait(QString postId, bool) override
    {
        titlesShown << postId;
        co_await qCoro(this, &Scripted::pageClosed);
    }

Q_SIGNALS:
    void released();
    void pageClosed();
};

// A history of two episodes of title 7 and a film, 8.
void serveHistory(FakeSite &site, int delayMs = 0)
{
    site.route("GET", kApi + "progress/continue",
        Response::json(
            { { "data",
                { entry(7, 1, 2, 40, "Series"), entry(7, 1, 3, 10, "Series"), entry(8, 0, 0, 0, "Film") } } })
            .delayed(delayMs));
    site.json("GET", kApi + "progress/watched", { { "data", Json::array() } });
}

// A signed-in history page over the fake site, loaded with serveHistory's entries; removals are
// answered with `removal`.
struct LoadedHistory {
    SiteRepository env;
    TvHistoryScreenState s;
    explicit LoadedHistory(bool removal = true)
    {
        env.signIn();
        serveHistory(env.site);
        env.site.json("DELETE", kApi + "progress/item", { { "success", removal } });
        s.setData(std::make_shared<Scripted>(env));
        s.load();
    }
};

QStringList identities(const TvHistoryScreenState &s)
{
    QStringList out;
    for (const WatchHistoryItem &i : s.entries().value_or(QList<WatchHistoryItem> {}))
        out << i.identity();
    return out;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { NoticeHost::instance()->dismiss(); }

    void labels_data()
    {
        QTest::addColumn<int>("season");
        QTest::addColumn<int>("episode");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("narrow");
        QTest::addColumn<QString>("wide");
        QTest::addColumn<QString>("percent");
        QTest::newRow("film") << 0 << 0 << 0.004 << Texts::historyContinue << QString() << QString();
        QTest::newRow("episode") << 2 << 5 << 0.555 << u"فصل 2 · قسمت 5"_qs << u"فصل 2 • قسمت 5"_qs
                                 << u"56٪"_qs;
        QTest::newRow("over the end")
            << 1 << 1 << 1.5 << u"فصل 1 · قسمت 1"_qs << u"فصل 1 • قسمت 1"_qs << u"100٪"_qs;
        QTest::newRow("negative") << 0 << 3 << -0.2 << u"فصل 0 · قسمت 3"_qs << QString() << QString();
    }
    void labels()
    {
        QFETCH(int, season);
        QFETCH(int, episode);
        QFETCH(double, progress);
        WatchHistoryItem item;
        item.season = season;
        item.episode = episode;
        item.progress = progress;
        QTEST(TvHistoryScreenState::episodeLabel(item), "narrow");
        QTEST(TvHistoryScreenState::wideEpisodeLabel(item), "wide");
        QTEST(TvHistoryScreenState::percentText(progress), "percent");
    }

    void wideGeometry_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cardWidth");
        QTest::addColumn<double>("cardHeight");
        QTest::newRow("1200") << 1200.0 << 3 << 370.67 << 214.80;
        QTest::newRow("2455") << 2455.0 << 7 << 0.0 << 0.0;
        QTest::newRow("2456") << 2456.0 << 8 << 0.0 << 0.0;
        QTest::newRow("5000") << 5000.0 << 8 << 0.0 << 0.0;
        QTest::newRow("narrow page") << 200.0 << 1 << 0.0 << 0.0;
    }
    void wideGeometry()
    {
        QFETCH(double, width);
        QFETCH(double, cardWidth);
        QFETCH(double, cardHeight);
        const HistoryGridGeometry g = HistoryGridGeometry::forPage(width);
        QTEST(g.columns, "columns");
        if (cardWidth > 0) {
            QCOMPARE(std::round(g.cardWidth * 100) / 100, cardWidth);
            QCOMPARE(std::round(g.cardHeight * 100) / 100, cardHeight);
        }
        QVERIFY(TvHistoryScreenState::isWide(900) && !TvHistoryScreenState::isWide(899));
    }

    void removingAllEpisodesPrunesAndReloads()
    {
        SiteRepository env;
        env.signIn();
        serveHistory(env.site);
        env.site.json("DELETE", kApi + "progress/item", { { "success", true } });
        auto data = std::make_shared<Scripted>(env);
        TvHistoryScreenState s;
        s.setData(data);
        QVERIFY(!s.loaded());
        s.load();
        QTRY_VERIFY(s.loaded());
        QCOMPARE(identities(s), (QStringList { "7:1:2", "7:1:3", "8:0:0" }));
        QVERIFY(s.items()[0].toMap()[u"isEpisode"_qs].toBool());

        // The site answers the reload without the removed title; the page is pruned before that.
        env.site.route("GET", kApi + "progress/continue",
            Response::json({ { "data", { entry(8, 0, 0, 0, "Film") } } }).delayed(300));
        const int reads = env.site.count("GET", kApi + "progress/continue");
        s.remove(u"7"_qs, 1, 2, u"all"_qs);
        QTRY_COMPARE(identities(s), QStringList { "8:0:0" });
        const FakeSite::Request del = env.site.requests("DELETE", kApi + "progress/item").last();
        QCOMPARE(del.queryValue(u"post_id"_qs), u"7"_qs);
        QCOMPARE(del.queryValue(u"all"_qs), u"1"_qs);
        QCOMPARE(NoticeHost::instance()->text(), Texts::historyRemoved);
        QTRY_COMPARE(env.site.count("GET", kApi + "progress/continue"), reads + 1);
    }

    void removingAFilmSendsItsEntry()
    {
        LoadedHistory page;
        SiteRepository &env = page.env;
        TvHistoryScreenState &s = page.s;
        QTRY_VERIFY(s.loaded());
        QVERIFY(!s.items()[2].toMap()[u"isEpisode"_qs].toBool());
        // The title and the numbers are isolated inside the Persian question.
        QCOMPARE(s.items()[2].toMap()[u"removeQuestion"_qs].toString(),
            u"«\u2068Film\u2069» از ادامه تماشا حذف شود؟"_qs);
        QCOMPARE(s.items()[0].toMap()[u"removeQuestion"_qs].toString(),
            u"«\u2068Series\u2069» — فصل \u20681\u2069 قسمت \u20682\u2069 از ادامه تماشا حذف شود؟"_qs);
        serveHistory(env.site, 300); // the reload comes after the local pruning
        s.remove(u"8"_qs, 0, 0, u"one"_qs);
        QTRY_COMPARE(identities(s), (QStringList { "7:1:2", "7:1:3" }));
        const FakeSite::Request del = env.site.requests("DELETE", kApi + "progress/item").last();
        QCOMPARE(del.queryValue(u"post_id"_qs), u"8"_qs);
        QCOMPARE(del.queryValue(u"season"_qs), u"0"_qs);
        QCOMPARE(del.queryValue(u"episode"_qs), u"0"_qs);
        QVERIFY(!del.hasQuery(u"all"_qs));
    }

    void cancelAndRefusal()
    {
        LoadedHistory page(false);
        SiteRepository &env = page.env;
        TvHistoryScreenState &s = page.s;
        QTRY_VERIFY(s.loaded());
        s.remove(u"7"_qs, 1, 3, QString()); // the dialog was dismissed
        s.remove(u"7"_qs, 1, 3, u"one"_qs);
        QTRY_COMPARE(NoticeHost::instance()->text(), Texts::historyRemoveFailed);
        // One removal reached the site, the confirmed one, which was asked for last.
        QCOMPARE(env.site.count("DELETE", kApi + "progress/item"), 1);
        QCOMPARE(identities(s).size(), 3);
    }

    void resumeRunsOnceUntilThePlayerCloses()
    {
        SiteRepository env;
        env.signIn();
        serveHistory(env.site);
        auto data = std::make_shared<Scripted>(env);
        TvHistoryScreenState s;
        s.setData(data);
        s.load();
        QTRY_VERIFY(s.loaded());
        s.resume(0);
        s.resume(1); // a second choice while the first is being prepared
        QCOMPARE(data->gateCalls, 1);
        QVERIFY(s.opening());
        data->release();
        QTRY_COMPARE(data->played, 1);
        s.resume(0); // the player is still open
        QCOMPARE(data->gateCalls, 1);
        data->closePage();
        QTRY_VERIFY(!s.opening());
        s.resume(0);
        QCOMPARE(data->gateCalls, 2);

        // No stream (declined or refused): no player and no notice from this page.
        data->giveStream = false;
        data->release();
        QTRY_VERIFY(!s.opening());
        QCOMPARE(data->played, 1);
        QVERIFY(!NoticeHost::instance()->shown());

        // A player that cannot open gives the page's failure notice.
        data->giveStream = true;
        data->failPlayer = true;
        s.resume(0);
        data->release();
        QTRY_VERIFY(!s.opening());
        QCOMPARE(NoticeHost::instance()->text(), Texts::playStartFailed);
    }

    void overlappingReloadsKeepTheNewestAndFailuresEmpty()
    {
        ManualClock clock;
        SiteRepository env;
        AnswerWatch answers(env.site, env.client->transport());
        env.signIn();
        serveHistory(env.site, 400); // the first read is slow
        TvHistoryScreenState s;
        s.setData(std::make_shared<Scripted>(env));
        s.load();
        QTRY_COMPARE(env.site.count("GET", kApi + "progress/continue"), 1);
        env.site.route(
            "GET", kApi + "progress/continue", Response::json({ { "data", { entry(9, 0, 0, 5) } } }));
        s.load();
        QTRY_VERIFY(s.loaded());
        QCOMPARE(identities(s), QStringList { "9:0:0" });
        QCOMPARE(answers.taken(kApi + "progress/continue"), 1);
        clock.advance(400); // the older answer arrives and is dropped
        QTRY_COMPARE(answers.taken(kApi + "progress/continue"), 2);
        QCOMPARE(identities(s), QStringList { "9:0:0" });

        TvHistoryScreenState signedOut;
        SiteRepository nobody;
        signedOut.setData(std::make_shared<Scripted>(nobody));
        signedOut.load();
        QTRY_VERIFY(signedOut.loaded());
        QVERIFY(signedOut.items().isEmpty());
        QCOMPARE(nobody.site.count(), 0);
    }

    void watchlistReloadsAfterItsTitlePageCloses()
    {
        SiteRepository env;
        env.signIn();
        env.site.json("GET", kApi + "watchlist",
            { { "data", { { { "id", 11 }, { "title", "A" } }, { { "id", 12 }, { "title", "B" } } } } });
        auto data = std::make_shared<Scripted>(env);
        TvWatchlistScreenState s;
        s.setData(data);
        s.load();
        QTRY_COMPARE(s.items().size(), 2);
        QCOMPARE(env.site.count("GET", kApi + "watchlist"), 1);
        s.open(1);
        QCOMPARE(data->titlesShown, QStringList { "12" });
        QVERIFY(requestsSettled(*env.client));
        QCOMPARE(env.site.count("GET", kApi + "watchlist"), 1);
        data->closePage(); // nothing changed on the title page, the list is read again all the same
        QTRY_COMPARE(env.site.count("GET", kApi + "watchlist"), 2);

        env.site.json("GET", kApi + "watchlist", { { "code", "x" } }, 500);
        s.load();
        QTRY_VERIFY(!s.error().isEmpty()); // a failed read is a failure, not an empty list
        QVERIFY(!s.loaded() && s.items().isEmpty());
    }

    // Either page, every way a read fails: a failure with its text, never the empty page; the
    // retry reads again; a real empty answer is still the empty page.
    void failedReadsShowAFailureAndTheRetryReadsAgain_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("failure");
        for (const char *page : { "history", "watchlist" })
            for (const QString &failure : FailedReads::names())
                QTest::addRow("%s, %s", page, qPrintable(failure)) << QString::fromLatin1(page) << failure;
    }
    void failedReadsShowAFailureAndTheRetryReadsAgain()
    {
        QFETCH(QString, page);
        QFETCH(QString, failure);
        SiteRepository env { SiteRepository::ShortTimeouts {} };
        env.signIn();
        const bool history = page == u"history";
        // The history fails when either of its feeds does; here the first one.
        const QString path = kApi + (history ? "progress/continue" : "watchlist");
        env.site.json("GET", kApi + "progress/watched", { { "data", Json::array() } });
        env.site.route("GET", path, FailedReads::answer(failure));
        auto data = std::make_shared<Scripted>(env);
        TvHistoryScreenState h;
        TvWatchlistScreenState w;
        h.setData(data);
        w.setData(data);
        const auto load = [&] { history ? h.load() : w.load(); };
        const auto error = [&] { return history ? h.error() : w.error(); };
        const auto loaded = [&] { return history ? h.loaded() : w.loaded(); };
        const auto rows = [&] { return history ? h.items().size() : w.items().size(); };

        load();
        QTRY_VERIFY_WITH_TIMEOUT(!error().isEmpty(), 8000);
        QVERIFY(!loaded());
        QCOMPARE(rows(), 0);
        if (failure == u"success false in a 200")
            QCOMPARE(error(), FailedReads::refusalMessage);
        if (failure == u"500")
            QCOMPARE(error(), Texts::failureServer);

        const int reads = env.site.count("GET", path);
        const Json one = history ? entry(7, 1, 2, 40) : Json { { "id", 11 }, { "title", "A" } };
        env.site.json("GET", path, { { "data", { one } } });
        load();
        QVERIFY(error().isEmpty()); // the loading view while the retry runs
        QTRY_VERIFY(loaded());
        QCOMPARE(rows(), 1);
        QVERIFY(env.site.count("GET", path) > reads);

        env.site.json("GET", path, { { "data", Json::array() } });
        load();
        QTRY_COMPARE(rows(), 0);
        QVERIFY(loaded() && error().isEmpty()); // an empty answer is the empty page
    }

    // The dialog names an entry; the list is read anew before the choice; the named entry goes,
    // whatever now sits at its row, and an entry that has gone is not removed at all.
    void removalActsOnTheNamedEntryAfterAReload()
    {
        LoadedHistory page;
        SiteRepository &env = page.env;
        TvHistoryScreenState &s = page.s;
        QTRY_VERIFY(s.loaded());
        const QVariantMap named = s.items()[0].toMap(); // the dialog opens on 7:1:2
        QCOMPARE(named[u"season"_qs].toInt(), 1);
        QCOMPARE(named[u"episode"_qs].toInt(), 2);

        env.site.json("GET", kApi + "progress/continue",
            { { "data", { entry(9, 2, 5, 10, "Other"), entry(7, 1, 2, 40, "Series") } } });
        s.load();
        QTRY_COMPARE(identities(s), (QStringList { "9:2:5", "7:1:2" }));
        env.site.json("GET", kApi + "progress/continue", { { "data", { entry(9, 2, 5, 10, "Other") } } });
        s.remove(named[u"postId"_qs].toString(), named[u"season"_qs].toInt(), named[u"episode"_qs].toInt(),
            u"one"_qs);
        QTRY_COMPARE(env.site.count("DELETE", kApi + "progress/item"), 1);
        const FakeSite::Request del = env.site.requests("DELETE", kApi + "progress/item").last();
        QCOMPARE(del.queryValue(u"post_id"_qs), u"7"_qs);
        QCOMPARE(del.queryValue(u"season"_qs), u"1"_qs);
        QCOMPARE(del.queryValue(u"episode"_qs), u"2"_qs);
        QTRY_COMPARE(identities(s), QStringList { "9:2:5" });

        // The film the other dialog named is no longer listed: nothing is sent.
        s.remove(u"8"_qs, 0, 0, u"one"_qs); // decided at once, before any request
        QCOMPARE(env.site.count("DELETE", kApi + "progress/item"), 1);
    }

    // "Continue" on a dialog opened before a reload opens the title the dialog named, not the one
    // that now sits at its row; an entry that has gone opens nothing.
    void continueActsOnTheNamedEntryAfterAReload()
    {
        LoadedHistory page;
        SiteRepository &env = page.env;
        TvHistoryScreenState &s = page.s;
        auto data = std::make_shared<Scripted>(env);
        s.setData(data);
        QTRY_VERIFY(s.loaded());
        const QVariantMap film = s.items()[2].toMap(); // one dialog opens on the film, 8:0:0
        const QVariantMap episode = s.items()[0].toMap(); // another on 7:1:2

        env.site.json("GET", kApi + "progress/continue",
            { { "data",
                { entry(8, 0, 0, 0, "Film"), entry(9, 2, 5, 10, "Other"), entry(7, 1, 3, 10, "Series") } } });
        s.load();
        QTRY_COMPARE(identities(s), (QStringList { "8:0:0", "9:2:5", "7:1:3" }));
        s.openEntry(film[u"postId"_qs].toString(), film[u"season"_qs].toInt(), film[u"episode"_qs].toInt());
        QCOMPARE(data->titlesShown, QStringList { "8" });
        data->closePage();

        // 7:1:2 is no longer listed; its row now holds another title.
        s.openEntry(
            episode[u"postId"_qs].toString(), episode[u"season"_qs].toInt(), episode[u"episode"_qs].toInt());
        QCOMPARE(data->titlesShown, QStringList { "8" });
    }

    void watchlistColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("one cell") << 150.0 << 1;
        // Three cells of 190 px and the two gaps between them; a pixel more makes a fourth column.
        QTest::newRow("exactly 190 per column") << 56.0 + 190 * 3 + 12 * 2 << 3;
        QTest::newRow("a pixel more") << 56.0 + 190 * 3 + 12 * 2 + 1 << 4;
    }
    void watchlistColumns()
    {
        QFETCH(double, width);
        QTEST(TvWatchlistScreenState::columnsFor(width), "columns");
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
