#include "features/grids/query_grid_data.h"

#include "core/repositories/zelvana_repository.h"

#include <stdexcept>

RepositoryQueryGridData::RepositoryQueryGridData(ZelvanaRepository *repository)
    : m_repository(repository)
{
}

QCoro::Task<QList<MediaItem>> RepositoryQueryGridData::browseCatalog(SearchFilters filters, int page)
{
    if (!m_repository)
        throw std::runtime_error("no repository");
    co_return co_await m_repository->browseCatalog(filters, page);
}
