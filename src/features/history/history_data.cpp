/*
 * Backs the history and watchlist pages with the repository, the playback gate and the navigator.
 * The lists and removals go to the repository, while playing and showing a title push a page and
 * wait until its request finishes. Repository and view are held weakly, so what happens after they
 * are gone is decided at the time of each call.
 */
#include "features/history/history_data.h"

#include "core/repositories/repository_provider.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/playback_gate.h"

namespace
{

class AppHistoryData final : public HistoryData
{
public:
    AppHistoryData(ZelvanaRepository &repository, const QObject *inViewTree)
        : m_repository(&repository)
        , m_view(inViewTree)
    {
    }

    // No co_await inside a conditional expression: GCC 12 miscompiles those.
    QCoro::Task<QList<WatchHistoryItem>> watchHistory() override
    {
        // Stays empty when the repository has gone, which a caller cannot tell from an empty
        // history.
        QList<WatchHistoryItem> items;
        if (m_repository)
            items = co_await m_repository->watchHistory();
        co_return items;
    }
    QCoro::Task<bool> deleteWatchHistoryItem(QString postId, bool all, int season, int episode) override
    {
        // A repository that has gone gives false, which the history page reports as a failed
        // removal.
        bool removed = false;
        if (m_repository)
            removed = co_await m_repository->deleteWatchHistoryItem(postId, all, season, episode);
        co_return removed;
    }
    QCoro::Task<QList<MediaItem>> watchlistItems() override
    {
        QList<MediaItem> items;
        if (m_repository)
            items = co_await m_repository->watchlistItems();
        co_return items;
    }
    QCoro::Task<std::optional<PlayerStream>> requestPlayback(
        QPointer<QObject> caller, QString postId, int season, int episode) override
    {
        // The gate is found through the view, so without one there is no stream and no error.
        if (!m_view)
            co_return std::nullopt;
        co_return co_await PlaybackGate::of(m_view).requestPlayback(caller, postId, season, episode, false);
    }
    QCoro::Task<> playAndWait(PlayerStream stream, QString postId) override
    {
        const QVariantMap args { { QStringLiteral("stream"), QVariant::fromValue(stream) },
            { QStringLiteral("postId"), postId } };
        co_await pushAndWait(AppNavigator::playerKey, args, true);
    }
    QCoro::Task<> showTitleAndWait(QString postId, bool onRoot) override
    {
        const QVariantMap args { { QStringLiteral("postId"), postId } };
        co_await pushAndWait(AppNavigator::titleKey, args, onRoot);
    }

private:
    static QCoro::Task<> pushAndWait(QString key, QVariantMap args, bool onRoot)
    {
        QPointer<NavigationRequest> request = AppNavigator::instance()->push(key, args, onRoot);
        // Thrown rather than returned, so a caller can tell a page that never opened from one that
        // was shown and closed.
        if (!request)
            throw std::runtime_error("the page could not be opened");
        co_await request->wait();
    }

    // Cleared by Qt when the repository is destroyed, hence the check before each use.
    QPointer<ZelvanaRepository> m_repository;
    QPointer<const QObject> m_view; // the gate is looked up when a title is played
};

} // namespace

std::shared_ptr<HistoryData> HistoryData::forView(const QObject *inViewTree)
{
    return std::make_shared<AppHistoryData>(RepositoryProvider::of(inViewTree), inViewTree);
}
