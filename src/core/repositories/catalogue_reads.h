#pragma once

// The repository's catalogue reads: the home page with its cache, the advanced search, filter
// options, charts, the artist directory and pages, and the FAQ. ZelvanaRepository owns one and
// serves these operations through it.

#include "core/api/api_client.h"
#include "core/models/artist_entry.h"
#include "core/models/artist_profile.h"
#include "core/models/faq_entry.h"
#include "core/models/home_page_data.h"
#include "core/models/media_item.h"
#include "core/models/paged_result.h"
#include "core/models/search_filters.h"
#include "core/models/top_chart_entry.h"

#include <QCoro/QCoroTask>

#include <optional>

// Durations of the catalogue's own hedged reads, injectable for tests.
struct CatalogueTiming
{
    int homeHedgeAfterMs = 4000;
    int homeAttemptTimeoutMs = 12000;
    int artistAttemptTimeoutMs = 10000;
};

struct ArtistsQuery
{
    QString career = QStringLiteral("any");
    QString gender = QStringLiteral("any");
    int page = 1;
    int perPage = 48; // accepted, not sent: the site is always asked for 48 rows
    QString search;
};

class CatalogueReads
{
public:
    explicit CatalogueReads(ApiClient &api, CatalogueTiming timing = {}) : m_api(api), m_timing(timing) { }

    // Read hedged, cached for the run once it holds something; any error gives nothing, with a
    // start-up log line.
    QCoro::Task<std::optional<HomePageData>> homePage();
    const std::optional<HomePageData> &homeCache() const { return m_homeCache; }

    QCoro::Task<SearchFilterOptions> searchFilterOptions();
    // Request failures, type errors and a refused search reach the caller.
    QCoro::Task<QList<MediaItem>> browseCatalog(SearchFilters filters, int page);
    QCoro::Task<QList<MediaItem>> search(QString query, std::optional<CancelToken> cancelToken = {});

    // perPage is accepted and not sent: the site is always asked for 24 rows.
    QCoro::Task<PagedResult<TopChartEntry>> topChart(QString kind, int page, std::optional<int> perPage = {});
    QCoro::Task<PagedResult<ArtistEntry>> artists(ArtistsQuery query);
    QCoro::Task<std::optional<ArtistProfile>> artistProfile(QString termId, QString name, int page = 1);
    QCoro::Task<QList<FaqEntry>> faqs();

    QCoro::Task<QList<MediaItem>> _fetchAdvancedSearch(QString query, int page = 1,
                                                       std::optional<CancelToken> cancelToken = {});

private:
    QCoro::Task<std::optional<ArtistProfile>> readArtist(Json query, int page);

    ApiClient &m_api;
    CatalogueTiming m_timing;
    std::optional<HomePageData> m_homeCache;
};
