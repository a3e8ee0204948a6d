#pragma once

#include "core/models/media_item.h"
#include "core/models/search_filters.h"

#include <QCoro/QCoroTask>

#include <memory>

class QObject;
class ZelvanaRepository;

// Where a paged title grid takes its pages from: the catalogue under a filter set. The
// repository serves it in the app; tests pass a fake.
class QueryGridData
{
public:
    virtual ~QueryGridData() = default;
    // Pages start at 1; an empty page is the end. A failure throws.
    virtual QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) = 0;

    static std::shared_ptr<QueryGridData> over(ZelvanaRepository &repository);
    // The repository above inViewTree.
    static std::shared_ptr<QueryGridData> forView(const QObject *inViewTree);
};
