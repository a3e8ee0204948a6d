/*
 * Serves catalogue pages to title grids from a repository. forView() finds the repository for a
 * view and passes it to over(), whose adapter resolves its RepositoryRef anew on each request.
 */
#include "features/grids/query_grid_data.h"

#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"

namespace
{

class RepositoryQueryGridData final : public QueryGridData
{
public:
    explicit RepositoryQueryGridData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) override
    {
        // filters is this coroutine's own copy, so it stays alive until the page arrives.
        co_return co_await repository().browseCatalog(filters, page);
    }

private:
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<QueryGridData> QueryGridData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositoryQueryGridData>(repository);
}

std::shared_ptr<QueryGridData> QueryGridData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}
