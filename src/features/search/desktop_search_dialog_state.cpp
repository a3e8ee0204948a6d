/*
 * Drives a live search and the state its view binds to. edited() normalizes the text, cancels the
 * running request and raises m_generation, then shows a cached answer at once or starts loading.
 * search() runs directly on submit and otherwise through the debounce timer. It applies an answer
 * only while its generation is current, so an older request cannot overwrite a newer query.
 */
#include "features/search/desktop_search_dialog_state.h"

#include "features/search/search_data.h"

namespace
{

// The result points into the cache and holds only until the cache changes, so edited() copies the
// list straight away.
const QList<MediaItem> *cached(const QList<QPair<QString, QList<MediaItem>>> &cache, const QString &q)
{
    for (const auto &entry : cache)
        if (entry.first == q)
            return &entry.second;
    return nullptr;
}

} // namespace

DesktopSearchDialogState::DesktopSearchDialogState(QObject *parent)
    : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(220);
    connect(&m_debounce, &ClockTimer::timeout, this, [this] { search(m_pending, m_pendingGeneration); });
}

DesktopSearchDialogState::~DesktopSearchDialogState()
{
    close();
}

std::shared_ptr<SearchData> DesktopSearchDialogState::data()
{
    if (!m_data)
        m_data = SearchData::forView(this);
    return m_data;
}

DesktopSearchDialogState::Body DesktopSearchDialogState::body() const
{
    if (m_loading)
        return Loading;
    if (m_failed)
        return Failed;
    if (!m_results.isEmpty())
        return Results;
    if (m_query && m_query->size() >= kMinLength)
        return NoResults;
    return Hint;
}

QVariantList DesktopSearchDialogState::results() const
{
    QVariantList out;
    out.reserve(m_results.size());
    for (const MediaItem &m : m_results)
        out << QVariant::fromValue(m);
    return out;
}

void DesktopSearchDialogState::edited(const QString &text, bool submit)
{
    if (m_closed)
        return;
    const QString q = normalizeSearchQuery(text);
    // Enter on the query already being fetched starts no second request.
    if (submit && m_cancelToken && m_query == q)
        return;
    m_debounce.stop();
    if (m_cancelToken) {
        // The token leaves the member before cancel() runs, so anything reacting to the
        // cancellation already finds no active request.
        std::optional<CancelToken> running = std::exchange(m_cancelToken, std::nullopt);
        running->cancel();
    }
    const int g = ++m_generation;
    const QList<MediaItem> *hit = cached(m_cache, q);
    m_query = q;
    m_failed = false;
    m_results = hit ? *hit : QList<MediaItem> {};
    // A single character such as "a" is below the minimum of 2: nothing is fetched and body()
    // falls through to Hint.
    m_loading = q.size() >= kMinLength && !hit;
    Q_EMIT changed();
    if (!m_loading)
        return;
    if (submit) {
        search(q, g);
    } else {
        m_pending = q;
        m_pendingGeneration = g;
        m_debounce.start();
    }
}

QCoro::Task<> DesktopSearchDialogState::search(QString q, int g)
{
    if (m_closed || g != m_generation)
        co_return;
    QPointer<DesktopSearchDialogState> self(this);
    CancelToken token;
    m_cancelToken = token;
    ClockTimer limit;
    limit.setSingleShot(true);
    // The timer lives in the coroutine frame and cancels only this request's token. If the request
    // then throws while still current, the search ends as failed.
    connect(
        &limit, &ClockTimer::timeout, &limit, [token]() mutable { token.cancel(QStringLiteral("timeout")); });
    limit.start(m_timeoutMs);
    std::optional<QList<MediaItem>> answer;
    try {
        std::shared_ptr<SearchData> source = data();
        auto request = source->search(q, token);
        answer = co_await std::move(request);
    } catch (...) {
        answer.reset();
    }
    if (!self)
        co_return;
    limit.stop();
    // A newer search may have stored its own token here, and that one must stay.
    if (m_cancelToken == token)
        m_cancelToken.reset();
    if (m_closed || g != m_generation)
        co_return;
    if (answer) {
        // At 12 entries the oldest inserted one makes room. A cache hit does not renew an entry,
        // and failures are not stored.
        if (m_cache.size() >= kCacheSize)
            m_cache.removeFirst();
        m_cache.append({ q, *answer });
        m_results = *answer;
    } else {
        m_failed = true;
    }
    m_loading = false;
    Q_EMIT changed();
}

void DesktopSearchDialogState::close()
{
    m_closed = true;
    m_debounce.stop();
    if (m_cancelToken) {
        std::optional<CancelToken> running = std::exchange(m_cancelToken, std::nullopt);
        running->cancel();
    }
}

int DesktopSearchDialogState::columnsFor(qreal width)
{
    if (width >= 570)
        return 4;
    if (width >= 385)
        return 3;
    return 2;
}
