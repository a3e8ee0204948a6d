/*
 * Adapts the download manager to the interface the downloads page works against. Calls go straight
 * through and the manager's own tasks are returned, so the adapter adds no state, caching or error
 * handling. over() wraps a given manager, and forView() wraps the application-wide instance.
 */
#include "features/downloads/downloads_screen_data.h"

#include "core/services/download_manager_service.h"

namespace
{

// The manager itself.
class ManagerDownloadsData final : public DownloadsScreenData
{
public:
    explicit ManagerDownloadsData(DownloadManagerService &manager)
        : m(manager)
    {
    }
    // The manager is its own notifier, so views connect to its signals directly.
    QObject *notifier() override { return &m; }
    QCoro::Task<> ensureLoaded() override { return m.ensureLoaded(); }
    QList<DownloadTaskPtr> tasks() const override { return m.tasks(); }
    int completedCount() const override { return m.completedCount(); }
    double totalSpeedBps() const override { return m.totalSpeedBps(); }
    QCoro::Task<QString> downloadDirectory() override { return m.downloadDirectory(); }
    QCoro::Task<> setDownloadDirectory(QString path) override
    {
        return m.setDownloadDirectory(std::move(path));
    }
    QCoro::Task<> pause(QString id) override { return m.pause(std::move(id)); }
    QCoro::Task<> resume(QString id) override { return m.resume(std::move(id)); }
    QCoro::Task<> restart(QString id) override { return m.restart(std::move(id)); }
    QCoro::Task<> remove(QString id) override { return m.remove(std::move(id)); }

private:
    // Not owned: the manager must outlive this adapter and whoever still shares it.
    DownloadManagerService &m;
};

} // namespace

std::shared_ptr<DownloadsScreenData> DownloadsScreenData::over(DownloadManagerService &manager)
{
    return std::make_shared<ManagerDownloadsData>(manager);
}

// The view is ignored, so all views reach the same manager, though each call makes a new adapter.
std::shared_ptr<DownloadsScreenData> DownloadsScreenData::forView(const QObject *)
{
    return over(DownloadManagerService::instance());
}
