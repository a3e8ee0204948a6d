/*
 * Backs ShellData with the account repository and the update service. over() takes the two
 * directly; forView() looks them up from an object and passes them to over(). Both are held as
 * QPointers, so one destroyed later counts the same as one never given. Each call tests its
 * pointer before use: without its service updateOffer() answers with no offer, while the other
 * three throw.
 */
#include "features/shell/shell_data.h"

#include "core/repositories/repository_provider.h"
#include "core/services/app_update_service.h"

namespace
{

class AppShellData final : public ShellData
{
public:
    AppShellData(ZelvanaRepository *repository, AppUpdateService *updates)
        : m_repository(repository)
        , m_updates(updates)
    {
    }

    QCoro::Task<bool> sessionStored() override
    {
        // Inside a coroutine this throw is kept in the task and reaches the caller when it awaits
        // the result.
        if (!m_repository)
            throw RepositoryProvider::Missing();
        // Named tasks, no temporaries inside co_await: see AppUpdatePrompt::runInstall.
        QCoro::Task<AccountInfo> read = m_repository->account();
        const AccountInfo info = co_await std::move(read);
        co_return info.loggedIn;
    }
    QCoro::Task<std::optional<AppUpdateInfo>> updateOffer() override
    {
        if (!m_updates)
            co_return std::nullopt;
        QCoro::Task<std::optional<AppUpdateInfo>> check = m_updates->checkUpdate();
        co_return co_await std::move(check);
    }
    QCoro::Task<QString> downloadInstaller(QString url, Progress progress, CancelToken token) override
    {
        if (!m_updates)
            throw AppUpdateError(AppUpdateError::Kind::Transfer, QStringLiteral("no update service"));
        QCoro::Task<QString> download = m_updates->downloadInstaller(url, progress, token);
        co_return co_await std::move(download);
    }
    QCoro::Task<> openInstaller(QString path) override
    {
        if (!m_updates)
            throw AppUpdateError(AppUpdateError::Kind::Open, QStringLiteral("no update service"));
        QCoro::Task<> open = m_updates->openInstaller(path);
        co_await std::move(open);
    }

private:
    QPointer<ZelvanaRepository> m_repository;
    QPointer<AppUpdateService> m_updates;
};

} // namespace

std::shared_ptr<ShellData> ShellData::over(ZelvanaRepository *repository, AppUpdateService *updates)
{
    return std::make_shared<AppShellData>(repository, updates);
}

std::shared_ptr<ShellData> ShellData::forView(const QObject *inViewTree)
{
    ZelvanaRepository *repository = nullptr;
    try {
        // of() returns a reference, so it reports absence by throwing. Swallowing Missing leaves
        // the pointer null, and the update service can still be used.
        repository = &RepositoryProvider::of(inViewTree);
    } catch (const RepositoryProvider::Missing &) {
        // a view without one: the session read fails, as it did when asked
    }
    return over(repository, AppUpdateService::of(inViewTree));
}
