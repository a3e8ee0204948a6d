/*
 * Reads the catalogue routes through ApiClient and lets ZelvanaMappers turn the JSON into models.
 * Each method chooses what a failed request becomes: nothing, an empty list, an empty page with a
 * message, or an exception for the caller. The handlers that catch only RequestFailure let mapping
 * errors through, whereas homePage() catches everything. The home page is the one result kept
 * between calls.
 */
#include "core/repositories/catalogue_reads.h"

#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

const QString kRoute = QStringLiteral("/site/v1/route/");
constexpr int kChartRows = 24;
constexpr int kArtistRows = 48;

// The unqualified name of an error's type, for the home page's log line.
QString errorTypeName(const std::exception &e)
{
    const char *mangled = typeid(e).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the mangled name is used instead. A name such as "json::TypeError" is cut after its
    // last "::" to "TypeError".
    const std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

} // namespace

// The cache is checked before the request, so calls made while the first one is still waiting each
// send their own.
QCoro::Task<std::optional<HomePageData>> CatalogueReads::homePage()
{
    // A copy: co_return of a member would be moved out of the cache.
    if (m_homeCache)
        co_return std::optional<HomePageData>(*m_homeCache);
    try {
        HedgeOptions options;
        options.maxAttempts = 2;
        options.hedgeAfterMs = m_timing.homeHedgeAfterMs;
        options.attemptTimeoutMs = m_timing.homeAttemptTimeoutMs;
        const ApiResponse answer = co_await m_api.getHedged(kRoute + QStringLiteral("homePage"), Json::object(), options);
        HomePageData page = ZelvanaMappers::homePageFromJson(answer.data);
        // An answer without hero and sections is not cached, so the next call asks the site again.
        if (page.hero.isEmpty() && page.sections.isEmpty()) {
            DiagnosticsLog::startup(QStringLiteral("home service returned no catalogue sections"));
            co_return std::nullopt;
        }
        m_homeCache = page;
        co_return page;
    } catch (const RequestFailure &f) {
        // Logs the HTTP status when there is one, otherwise the kind of failure.
        DiagnosticsLog::startup(QStringLiteral("home service: ")
                                + (f.status ? QString::number(*f.status) : RequestFailure::kindName(f.kind)));
    } catch (const std::exception &e) {
        // Only the error's type is logged, not its message.
        DiagnosticsLog::startup(QStringLiteral("home response could not be read: ") + errorTypeName(e));
    } catch (...) {
        DiagnosticsLog::startup(QStringLiteral("home response could not be read: unknown"));
    }
    co_return std::nullopt;
}

QCoro::Task<SearchFilterOptions> CatalogueReads::searchFilterOptions()
{
    // Kept outside the try block because co_await is not allowed inside a catch handler: the first
    // handler just swallows the failure, and the empty optional then leads to the second request.
    std::optional<ApiResponse> answer;
    try {
        answer = co_await m_api.get(kRoute + QStringLiteral("taxTv"));
    } catch (const RequestFailure &) {
        // The older menu route carries the same lists.
    }
    if (!answer) {
        try {
            answer = co_await m_api.get(kRoute + QStringLiteral("menu"));
        } catch (const RequestFailure &) {
            // When both routes fail the caller gets default options and cannot tell this from an
            // answer without filters.
            co_return SearchFilterOptions{};
        }
    }
    co_return ZelvanaMappers::filterOptionsFromJson(answer->data);
}

QCoro::Task<QList<MediaItem>> CatalogueReads::_fetchAdvancedSearch(QString query, int page,
                                                                   std::optional<CancelToken> cancelToken)
{
    // Nothing is caught here, so failures reach the callers of both browseCatalog() and search().
    // Attempts and timeouts keep the defaults of HedgeOptions.
    HedgeOptions options;
    options.cancelToken = cancelToken;
    // The client encodes the whole query text as the one value of "url".
    Json params = Json::object();
    params["url"] = json::toStd(query);
    params["paged"] = page;
    const ApiResponse answer = co_await m_api.getHedged(kRoute + QStringLiteral("advancedsearch"), params, options);
    co_return ZelvanaMappers::searchItemsFromJson(answer.data);
}

QCoro::Task<QList<MediaItem>> CatalogueReads::browseCatalog(SearchFilters filters, int page)
{
    co_return co_await _fetchAdvancedSearch(filters.buildAdvancedSearchPath(), page);
}

QCoro::Task<QList<MediaItem>> CatalogueReads::search(QString query, std::optional<CancelToken> cancelToken)
{
    // Counts UTF-16 units without trimming. An empty or one-character query gives an empty list
    // and sends no request.
    if (query.size() < 2)
        co_return QList<MediaItem>{};
    // Default filters, and page 1 only; further pages are not available through this method.
    co_return co_await _fetchAdvancedSearch(SearchFilters().buildAdvancedSearchPath(query), 1, cancelToken);
}

QCoro::Task<PagedResult<TopChartEntry>> CatalogueReads::topChart(QString kind, int page, std::optional<int>)
{
    // Any kind other than "series" and "boxoffice" gets the movie chart.
    const QString route = kind == u"series"      ? QStringLiteral("top250series")
                          : kind == u"boxoffice" ? QStringLiteral("boxoffice")
                                                 : QStringLiteral("top250movies");
    Json params = Json::object();
    params["page"] = page;
    params["per_page"] = kChartRows;
    std::optional<ApiResponse> answer;
    try {
        answer = co_await m_api.get(kRoute + route, params);
    } catch (const RequestFailure &) {
        // A failed request becomes an empty page that carries the text to show, so the screen
        // needs no exception handling for it.
        co_return PagedResult<TopChartEntry>::empty(Texts::chartLoadFailed);
    }
    co_return ZelvanaMappers::topChartFromJson(answer->data, page);
}

QCoro::Task<PagedResult<ArtistEntry>> CatalogueReads::artists(ArtistsQuery query)
{
    Json params = Json::object();
    params["paged"] = query.page;
    params["per_page"] = kArtistRows;
    const QString search = query.search.trimmed();
    // Filters are sent only when they narrow the list. With career and gender both "any" and a
    // blank search, the query holds just paged and per_page, which is 48.
    if (!search.isEmpty())
        params["str"] = json::toStd(search);
    if (query.career != u"any")
        params["career"] = json::toStd(query.career);
    if (query.gender != u"any")
        params["gender"] = json::toStd(query.gender);
    std::optional<ApiResponse> answer;
    try {
        answer = co_await m_api.get(kRoute + QStringLiteral("artistsApp"), params);
    } catch (const RequestFailure &) {
        co_return PagedResult<ArtistEntry>::empty(Texts::artistsLoadFailed);
    }
    co_return ZelvanaMappers::artistsFromJson(answer->data, query.page);
}

// Takes a query that already names the artist and adds the paging. A failed request, a success
// field that is not exactly true and a missing or non-object data field all give nothing, which
// lets artistProfile() go on to its next lookup.
QCoro::Task<std::optional<ArtistProfile>> CatalogueReads::readArtist(Json query, int page)
{
    query["paged"] = page;
    query["per_page"] = kChartRows;
    HedgeOptions options;
    options.maxAttempts = 2;
    options.attemptTimeoutMs = m_timing.artistAttemptTimeoutMs;
    std::optional<ApiResponse> answer;
    try {
        answer = co_await m_api.getHedged(QStringLiteral("/zelvana/v1/artist"), query, options);
    } catch (const RequestFailure &) {
        co_return std::nullopt;
    }
    const Json &body = answer->data;
    const Json *data = json::find(body, "data");
    if (!json::exactlyTrue(body, "success") || !data || !data->is_object())
        co_return std::nullopt;
    co_return ZelvanaMappers::artistProfileFromJson(*data);
}

QCoro::Task<std::optional<ArtistProfile>> CatalogueReads::artistProfile(QString termId, QString name, int page)
{
    const QString trimmedName = name.trimmed();
    if (termId.isEmpty() && trimmedName.isEmpty())
        co_return std::nullopt;
    // The term id is tried first, and the name only if that gives nothing. With an id but a blank
    // name the first result is final; with no id the name lookup is the only request. So one call
    // makes at most two readArtist() lookups.
    if (!termId.isEmpty()) {
        Json byTermQuery = Json::object();
        byTermQuery["term_id"] = json::toStd(termId);
        std::optional<ArtistProfile> byTerm = co_await readArtist(byTermQuery, page);
        if (byTerm || trimmedName.isEmpty())
            co_return byTerm;
    }
    Json byNameQuery = Json::object();
    byNameQuery["name"] = json::toStd(trimmedName);
    co_return co_await readArtist(byNameQuery, page);
}

QCoro::Task<QList<FaqEntry>> CatalogueReads::faqs()
{
    std::optional<ApiResponse> answer;
    try {
        answer = co_await m_api.get(kRoute + QStringLiteral("faqs"));
    } catch (const RequestFailure &) {
        // A failed request looks the same to the caller as a site without FAQ entries.
        co_return QList<FaqEntry>{};
    }
    co_return ZelvanaMappers::faqsFromJson(answer->data);
}
