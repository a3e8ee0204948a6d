/*
 * Passes the archive requests on to a repository that is held weakly, so a page that outlives the
 * repository gets an exception instead of a dangling pointer. Both factories end in the same
 * adapter: forView finds the repository from an object in the view tree and hands it to over.
 */
#include "features/taxtv/archive_data.h"

#include "core/repositories/repository_provider.h"

namespace
{

class RepositoryArchiveData final : public ArchiveData
{
public:
    explicit RepositoryArchiveData(ZelvanaRepository &repository)
        : m_repository(&repository)
    {
    }

    QCoro::Task<SearchFilterOptions> searchFilterOptions() override
    {
        // In a coroutine this throw is stored in the task and comes out at the caller's co_await.
        if (!m_repository)
            throw std::runtime_error("no repository");
        co_return co_await m_repository->searchFilterOptions();
    }
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) override
    {
        if (!m_repository)
            throw std::runtime_error("no repository");
        co_return co_await m_repository->browseCatalog(std::move(filters), page);
    }
    QCoro::Task<PagedResult<TopChartEntry>> topChart(QString kind, int page) override
    {
        if (!m_repository)
            throw std::runtime_error("no repository");
        co_return co_await m_repository->topChart(std::move(kind), page);
    }
    QCoro::Task<QList<FaqEntry>> faqs() override
    {
        if (!m_repository)
            throw std::runtime_error("no repository");
        co_return co_await m_repository->faqs();
    }

private:
    // Becomes null by itself when the repository is destroyed, which is what each method tests
    // first.
    QPointer<ZelvanaRepository> m_repository;
};

} // namespace

std::shared_ptr<ArchiveData> ArchiveData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositoryArchiveData>(repository);
}

std::shared_ptr<ArchiveData> ArchiveData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
