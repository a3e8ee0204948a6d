#pragma once

#include "core/models/faq_entry.h"
#include "core/models/media_item.h"
#include "core/models/paged_result.h"
#include "core/models/search_filters.h"
#include "core/models/top_chart_entry.h"

#include <QCoro/QCoroTask>

#include <memory>

class QObject;
class ZelvanaRepository;

// What the archive pages need of the site: the filter options, catalogue pages, chart pages and
// the frequently asked questions.
class ArchiveData
{
public:
    virtual ~ArchiveData() = default;
    virtual QCoro::Task<SearchFilterOptions> searchFilterOptions() = 0;
    virtual QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page) = 0;
    virtual QCoro::Task<PagedResult<TopChartEntry>> topChart(QString kind, int page) = 0;
    virtual QCoro::Task<QList<FaqEntry>> faqs() = 0;

    static std::shared_ptr<ArchiveData> over(ZelvanaRepository &repository);
    static std::shared_ptr<ArchiveData> forView(const QObject *inViewTree);
};
