#include "features/history/history_data.h"

#include "core/repositories/repository_provider.h"
#include "core/widgets/app_navigator.h"
#include "features/player/playback_gate.h"

namespace {

class AppHistoryData final : public HistoryData
{
public:
    AppHistoryData(ZelvanaRepository &repository, PlaybackGate &gate) : m_repository(&repository), m_gate(&gate) { }

    QCoro::Task<QList<WatchHistoryItem>> watchHistory() override
    {
        co_return m_repository ? co_await m_repository->watchHistory() : QList<WatchHistoryItem>{};
    }
    QCoro::Task<bool> deleteWatchHistoryItem(QString postId, bool all, int season, int episode) override
    {
        co_return m_repository && co_await m_repository->deleteWatchHistoryItem(postId, all, season, episode);
    }
    QCoro::Task<QList<MediaItem>> watchlistItems() override
    {
        co_return m_repository ? co_await m_repository->watchlistItems() : QList<MediaItem>{};
    }
    QCoro::Task<std::optional<PlayerStream>> requestPlayback(QPointer<QObject> caller, QString postId, int season,
                                                             int episode) override
    {
        co_return co_await m_gate->requestPlayback(caller, postId, season, episode, false);
    }
    QCoro::Task<> playAndWait(PlayerStream stream, QString postId) override
    {
        const QVariantMap args{{QStringLiteral("stream"), QVariant::fromValue(stream)},
                               {QStringLiteral("postId"), postId}};
        co_await pushAndWait(AppNavigator::playerKey, args, true);
    }
    QCoro::Task<> showTitleAndWait(QString postId, bool onRoot) override
    {
        const QVariantMap args{{QStringLiteral("postId"), postId}};
        co_await pushAndWait(AppNavigator::titleKey, args, onRoot);
    }

private:
    static QCoro::Task<> pushAndWait(QString key, QVariantMap args, bool onRoot)
    {
        QPointer<NavigationRequest> request = AppNavigator::instance()->push(key, args, onRoot);
        if (!request)
            throw std::runtime_error("the page could not be opened");
        co_await request->wait();
    }

    QPointer<ZelvanaRepository> m_repository;
    PlaybackGate *m_gate;
};

} // namespace

std::shared_ptr<HistoryData> HistoryData::forView(const QObject *inViewTree)
{
    return std::make_shared<AppHistoryData>(RepositoryProvider::of(inViewTree), PlaybackGate::of(inViewTree));
}
