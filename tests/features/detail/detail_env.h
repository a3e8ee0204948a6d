/*
 * Builds a title page state that reads from a fake site and reports to recording fakes instead of
 * a real player or shell. A test makes a DetailEnv, changes routes or signs in as needed, takes a
 * state from page(), runs its load and then compares the recorded calls. The page shares ownership
 * of the navigator but gets a plain pointer to the gate, so the DetailEnv must outlive the pages
 * made from it.
 */
#pragma once

// The title page's test bench: a repository over the fake site serving the title data routes,
// and fakes for the gate, the navigation and the download sheet that record what they got.

#include "core/platform/preferences_store.h"
#include "core/widgets/playback_gate.h"
#include "features/detail/detail_navigator.h"
#include "features/detail/detail_screen_data.h"
#include "features/detail/download_sheet.h"
#include "features/detail/tv_detail_screen_state.h"
#include "site_repository.h"
#include "titledata_site.h"

#include <QCoro/QCoroTimer>

#include <memory>

class FakeGate final : public PlaybackGate
{
public:
    struct Call {
        QString postId;
        int season = 0;
        int episode = 0;
        bool showProgress = false;
        // Lets whole calls, and lists of them, be compared with ==.
        bool operator==(const Call &) const = default;
    };
    QList<Call> calls;
    // The default stream has a URL and no title. Setting this to nullopt makes the gate answer
    // with no stream.
    std::optional<PlayerStream> answer = PlayerStream { QStringLiteral("https://m.example/a.mp4") };
    bool hold = false; // answers once released
    bool released = false;

    QCoro::Task<std::optional<PlayerStream>> requestPlayback(
        QPointer<QObject>, QString postId, int season, int episode, bool showProgress) override
    {
        // Recorded before any waiting, so a test can count the requests while the gate is still
        // held.
        calls.append({ postId, season, episode, showProgress });
        // Looks at the flag again every 5 ms while the event loop runs. Without hold the loop is
        // skipped and the answer comes at once.
        while (hold && !released)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return answer;
    }
};

class FakeNavigator final : public DetailNavigator
{
public:
    // One line per call, in call order, starting with the kind of page, so a whole route can be
    // compared as a list of strings.
    QStringList log;
    QList<PlayerStream> players;
    QList<QList<MediaItem>> lists;
    SearchFilters lastFilters;
    QCoro::Task<> openPlayer(PlayerStream stream, std::optional<QString> postId) override
    {
        players << stream;
        // An empty title leaves two spaces, as in "player  201", and a missing post id is written
        // as "none".
        log << QStringLiteral("player %1 %2").arg(stream.title, postId.value_or(QStringLiteral("none")));
        co_return;
    }
    void openTitle(QString postId, std::optional<MediaItem> card, bool replace) override
    {
        log << QStringLiteral("title %1 %2 %3")
                   .arg(postId, card ? QStringLiteral("card") : QStringLiteral("nocard"),
                       replace ? QStringLiteral("replace") : QStringLiteral("push"));
    }
    void openArchive(QString title, SearchFilters filters) override
    {
        lastFilters = filters;
        log << QStringLiteral("archive ") + title;
    }
    void openArtist(QString termId, QString name) override
    {
        log << QStringLiteral("artist %1 %2").arg(termId, name);
    }
    void openActorGrid(QString name) override { log << QStringLiteral("grid ") + name; }
    void openListItems(QString title, QList<MediaItem> items, bool onRoot) override
    {
        lists << items;
        log << QStringLiteral("list %1 %2 %3")
                   .arg(title)
                   .arg(items.size())
                   .arg(onRoot ? QStringLiteral("root") : QStringLiteral("nearest"));
    }
};

class FakeSheet final : public DownloadSheet
{
public:
    QList<QList<DownloadJobItem>> shown;
    QStringList qualities;
    QList<QQuickItem *> views;
    bool showDownloadMethodSheet(QQuickItem *view, QList<DownloadJobItem> items, QString quality) override
    {
        views << view;
        shown << items;
        qualities << quality;
        return true;
    }
};

struct DetailEnv : SiteRepository {
    std::shared_ptr<FakeNavigator> nav = std::make_shared<FakeNavigator>();
    FakeGate gate;

    DetailEnv()
    {
        repo.setPreferences(std::make_shared<InMemoryPreferencesStore>());
        // Both reads get the same short limits. The hedge wait is below the attempt limit, so a
        // slow attempt can be hedged before it is given up.
        for (HedgeOptions *o : { &repo.titleDataTiming.single, &repo.titleDataTiming.play }) {
            o->hedgeAfterMs = 1000;
            o->attemptTimeoutMs = 3000;
        }
        // The demo routes are in place once the constructor ends, and a test that needs another
        // answer sets its route afterwards.
        TitleDataSite::install(site, site.origin() + QStringLiteral("/media"));
    }
    // Call this before making the page, so that its load already runs as a signed-in user.
    void signIn()
    {
        store->setValue(AuthStorage::usernameKey, QStringLiteral("sara"));
        store->setValue(AuthStorage::appPasswordKey, QStringLiteral("app pw"));
        store->setValue(AuthStorage::userIdKey, QStringLiteral("42"));
    }
    static QString path(const char *p) { return QStringLiteral("/wp-json") + QLatin1String(p); }
    // Shows whether a load reached the site at all, and how often.
    int singles() { return site.count("GET", path("/site/v1/route/single")); }

    // A page state over this site, with the fakes installed.
    std::unique_ptr<TvDetailScreenState> page(const QString &postId, std::optional<MediaItem> card = {})
    {
        // No load is started here. The caller can still replace the data or the timing and then
        // run load() or loadTask().
        auto state = std::make_unique<TvDetailScreenState>();
        state->setPostId(postId);
        state->setItem(std::move(card));
        state->setData(DetailScreenData::over(repo));
        state->setNavigator(nav);
        state->setGate(&gate);
        return state;
    }
};
