/*
 * Serves the support desk from a ZelvanaRepository: each call goes to the repository call of the
 * same name, and its result or exception comes back unchanged through the task. over() wraps a
 * given repository, and forView() first finds the one for a view tree.
 */
#include "features/account/support_panel_data.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"

namespace
{

class RepositorySupportPanelData final : public SupportPanelData
{
public:
    explicit RepositorySupportPanelData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }

    QCoro::Task<QList<SupportTicket>> supportTickets() override
    {
        // The repository is fetched before the await, so nothing reads this object again once the
        // task is suspended.
        ZelvanaRepository &repo = repository();
        co_return co_await repo.supportTickets();
    }
    QCoro::Task<std::optional<SupportTicket>> supportTicket(QString id) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.supportTicket(std::move(id));
    }
    QCoro::Task<std::optional<SupportTicket>> replySupportTicket(QString ticketId, QString message) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.replySupportTicket(std::move(ticketId), std::move(message));
    }
    // The order is message, subject, category. All three are QString, so a call with two of them
    // swapped would still compile.
    QCoro::Task<std::optional<QString>> createSupportTicket(
        QString message, QString subject, QString category) override
    {
        ZelvanaRepository &repo = repository();
        co_return co_await repo.createSupportTicket(
            std::move(message), std::move(subject), std::move(category));
    }

private:
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<SupportPanelData> SupportPanelData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositorySupportPanelData>(repository);
}

std::shared_ptr<SupportPanelData> SupportPanelData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
