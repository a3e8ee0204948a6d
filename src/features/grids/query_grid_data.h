#pragma once

#include "core/models/media_item.h"
#include "core/models/search_filters.h"

#include <QPointer>

#include <QCoro/QCoroTask>

class ZelvanaRepository;

// Where a paged title grid takes its pages from: the catalogue under a filter set. The
// repository serves it in the app; tests pass a fake.
class QueryGridData
{
public:
    virtual ~QueryGridData() = default;
    // Pages start at 1; an empty page is the end. A failure throws.
    virtual QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) = 0;
};

class RepositoryQueryGridData : public QueryGridData
{
public:
    explicit RepositoryQueryGridData(ZelvanaRepository *repository);
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) override;

private:
    QPointer<ZelvanaRepository> m_repository;
};
