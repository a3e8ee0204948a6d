/*
 * Fetches the home page, search results, charts, artists, filter lists and FAQs through api() and
 * hands each answer's JSON to ZelvanaMappers. The home page is the one result kept here: homePage
 * tries homeCache, then a read begun by prefetchHomePage, then a read of its own, and both reads
 * go through readHomePage, which fills the cache. The search methods let a failed request reach
 * their caller, while the other reads turn it into an empty result.
 */
#include "core/repositories/zelvana_repository.h"

#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_timeline.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <utility>

namespace
{

const QString kRoute = QStringLiteral("/site/v1/route/");
// Also the page size _readArtist asks for.
constexpr int kChartRows = 24;
constexpr int kArtistRows = 48;

} // namespace

QCoro::Task<std::optional<HomePageData>> ZelvanaRepository::homePage()
{
    // A copy: co_return of a member would be moved out of the cache.
    if (homeCache)
        co_return std::optional<HomePageData>(*homeCache);
    // Taking the pointer out of the member gives a prefetch to one caller only. A second call made
    // while that read is still running finds neither cache nor prefetch and starts its own read.
    const std::shared_ptr<PrefetchedHome> pending = std::exchange(m_prefetchedHome, nullptr);
    if (pending) {
        // The signal is sent once per prefetch, so settled is tested first: waiting after the
        // prefetch has ended would miss it.
        if (!pending->settled)
            co_await qCoro(this, &ZelvanaRepository::prefetchedHomeSettled);
        // A failed prefetch gives nullopt here without a second read. The member is already null,
        // so the next call reads afresh.
        co_return pending->page;
    }
    std::optional<HomePageData> page = co_await readHomePage();
    co_return page;
}

void ZelvanaRepository::prefetchHomePage()
{
    if (homeCache || m_prefetchedHome)
        return;
    // Set before the read starts, so that a homePage call made meanwhile finds it. The returned
    // task is dropped, because a QCoro task starts at once and runs on without being awaited.
    m_prefetchedHome = std::make_shared<PrefetchedHome>();
    runHomePrefetch(m_prefetchedHome);
}

QCoro::Task<> ZelvanaRepository::runHomePrefetch(std::shared_ptr<PrefetchedHome> pending)
{
    // The result goes into the shared pending object, which outlives both the member pointer and
    // the repository. Only the signal needs the repository, hence the guard.
    QPointer<ZelvanaRepository> self(this);
    std::optional<HomePageData> page = co_await readHomePage();
    pending->page = std::move(page);
    // Page and flag are both written before the signal, because a waiting homePage reads the page
    // as soon as it resumes.
    pending->settled = true;
    if (self)
        Q_EMIT self->prefetchedHomeSettled();
}

QCoro::Task<std::optional<HomePageData>> ZelvanaRepository::readHomePage()
{
    QPointer<ZelvanaRepository> self(this);
    HedgeOptions options;
    options.maxAttempts = 2;
    options.hedgeAfterMs = catalogueTiming.homeHedgeAfterMs;
    options.attemptTimeoutMs = catalogueTiming.homeAttemptTimeoutMs;
    auto read = api().getHedged(kRoute + QStringLiteral("homePage"), Json::object(), options);
    auto outcome = co_await _catchAll(std::move(read));
    StartupTimeline::mark(StartupTimeline::HomeAnswered);
    // Past the await the repository may be gone, and homeCache with it.
    if (!self)
        co_return std::nullopt;
    if (outcome.failure) {
        const RequestFailure &f = *outcome.failure;
        // Logs the status when there is one, such as 503, and otherwise the name of the failure
        // kind.
        DiagnosticsLog::startup(QStringLiteral("home service: ")
            + (f.status ? QString::number(*f.status) : RequestFailure::kindName(f.kind)));
        co_return std::nullopt;
    }
    // An error from the request and an exception from the mapper share the log line at the end.
    // The value is read only when neither failure nor error is set.
    std::exception_ptr error = outcome.error;
    if (!error) {
        try {
            HomePageData page = ZelvanaMappers::homePageFromJson(outcome.value->data);
            // A page with neither hero nor sections counts as a failed read and stays out of the
            // cache, so a later call can ask again.
            if (!page.hero.isEmpty() || !page.sections.isEmpty()) {
                homeCache = page;
                co_return page;
            }
            DiagnosticsLog::startup(QStringLiteral("home service returned no catalogue sections"));
            co_return std::nullopt;
        } catch (...) {
            error = std::current_exception();
        }
    }
    DiagnosticsLog::startup(QStringLiteral("home response could not be read: ") + _errorTypeName(error));
    co_return std::nullopt;
}

QCoro::Task<SearchFilterOptions> ZelvanaRepository::searchFilterOptions()
{
    std::optional<ApiResponse> answer;
    try {
        answer = co_await api().get(kRoute + QStringLiteral("taxTv"));
    } catch (const RequestFailure &) {
        // The older menu route carries the same lists.
    }
    // The fallback stands outside the handler because C++ does not allow co_await inside a catch
    // block.
    if (!answer) {
        try {
            answer = co_await api().get(kRoute + QStringLiteral("menu"));
        } catch (const RequestFailure &) {
            co_return SearchFilterOptions {};
        }
    }
    co_return ZelvanaMappers::filterOptionsFromJson(answer->data);
}

QCoro::Task<QList<MediaItem>> ZelvanaRepository::_fetchAdvancedSearch(
    QString query, int page, std::optional<CancelToken> cancelToken)
{
    HedgeOptions options;
    options.cancelToken = cancelToken;
    // The client encodes the whole query text as the one value of "url".
    Json params = Json::object();
    params["url"] = json::toStd(query);
    params["paged"] = page;
    // Not caught here: a RequestFailure passes through browseCatalog and search to their callers.
    const ApiResponse answer
        = co_await api().getHedged(kRoute + QStringLiteral("advancedsearch"), params, options);
    co_return ZelvanaMappers::searchItemsFromJson(answer.data);
}

QCoro::Task<QList<MediaItem>> ZelvanaRepository::browseCatalog(SearchFilters filters, int page)
{
    co_return co_await _fetchAdvancedSearch(filters.buildAdvancedSearchPath(), page);
}

QCoro::Task<QList<MediaItem>> ZelvanaRepository::search(QString query, std::optional<CancelToken> cancelToken)
{
    // Counts the text as typed, without trimming: "a" gives an empty list and sends no request,
    // "ab" is searched.
    if (query.size() < 2)
        co_return QList<MediaItem> {};
    co_return co_await _fetchAdvancedSearch(SearchFilters().buildAdvancedSearchPath(query), 1, cancelToken);
}

QCoro::Task<PagedResult<TopChartEntry>> ZelvanaRepository::topChart(
    QString kind, int page, std::optional<int>)
{
    // Any kind other than "series" or "boxoffice" reads the movie chart.
    const QString route = kind == u"series" ? QStringLiteral("top250series")
        : kind == u"boxoffice"              ? QStringLiteral("boxoffice")
                                            : QStringLiteral("top250movies");
    Json params = Json::object();
    params["page"] = page;
    params["per_page"] = kChartRows;
    std::optional<ApiResponse> answer;
    try {
        answer = co_await api().get(kRoute + route, params);
    } catch (const RequestFailure &) {
        co_return PagedResult<TopChartEntry>::empty(Texts::chartLoadFailed);
    }
    co_return ZelvanaMappers::topChartFromJson(answer->data, page);
}

QCoro::Task<PagedResult<ArtistEntry>> ZelvanaRepository::artists(ArtistsQuery query)
{
    Json params = Json::object();
    params["paged"] = query.page;
    params["per_page"] = kArtistRows;
    // A search of "  tom " is sent as "tom", and one of spaces alone leaves "str" out.
    const QString search = query.search.trimmed();
    if (!search.isEmpty())
        params["str"] = json::toStd(search);
    // "any" means no filter and is expressed by leaving the parameter out, here and for gender.
    if (query.career != u"any")
        params["career"] = json::toStd(query.career);
    if (query.gender != u"any")
        params["gender"] = json::toStd(query.gender);
    std::optional<ApiResponse> answer;
    try {
        answer = co_await api().get(kRoute + QStringLiteral("artistsApp"), params);
    } catch (const RequestFailure &) {
        co_return PagedResult<ArtistEntry>::empty(Texts::artistsLoadFailed);
    }
    co_return ZelvanaMappers::artistsFromJson(answer->data, query.page);
}

QCoro::Task<std::optional<ArtistProfile>> ZelvanaRepository::_readArtist(Json query, int page)
{
    // query is this coroutine's own copy, so the caller's object stays as it was.
    query["paged"] = page;
    query["per_page"] = kChartRows;
    HedgeOptions options;
    options.maxAttempts = 2;
    options.attemptTimeoutMs = catalogueTiming.artistAttemptTimeoutMs;
    std::optional<ApiResponse> answer;
    try {
        answer = co_await api().getHedged(QStringLiteral("/zelvana/v1/artist"), query, options);
    } catch (const RequestFailure &) {
        co_return std::nullopt;
    }
    const Json &body = answer->data;
    const Json *data = json::find(body, "data");
    // An answer that arrives but lacks a true "success" or an object in "data" is treated like a
    // failed request.
    if (!json::exactlyTrue(body, "success") || !data || !data->is_object())
        co_return std::nullopt;
    co_return ZelvanaMappers::artistProfileFromJson(*data);
}

QCoro::Task<std::optional<ArtistProfile>> ZelvanaRepository::artistProfile(
    QString termId, QString name, int page)
{
    const QString trimmedName = name.trimmed();
    if (termId.isEmpty() && trimmedName.isEmpty())
        co_return std::nullopt;
    if (!termId.isEmpty()) {
        Json byTermQuery = Json::object();
        byTermQuery["term_id"] = json::toStd(termId);
        std::optional<ArtistProfile> byTerm = co_await _readArtist(byTermQuery, page);
        // The name is a second try after the term id finds nothing. With id "12" and a blank name,
        // the first result is final even when it is nullopt.
        if (byTerm || trimmedName.isEmpty())
            co_return byTerm;
    }
    Json byNameQuery = Json::object();
    byNameQuery["name"] = json::toStd(trimmedName);
    co_return co_await _readArtist(byNameQuery, page);
}

QCoro::Task<QList<FaqEntry>> ZelvanaRepository::faqs()
{
    std::optional<ApiResponse> answer;
    try {
        answer = co_await api().get(kRoute + QStringLiteral("faqs"));
    } catch (const RequestFailure &) {
        co_return QList<FaqEntry> {};
    }
    co_return ZelvanaMappers::faqsFromJson(answer->data);
}
