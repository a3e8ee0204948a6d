/*
 * Keeps the query typed on an on-screen keyboard and the results shown for it. appendKey() and
 * backspace() change m_query and call runSearch(), which restarts the debounce timer or, for a
 * short query, clears the results. The timer starts search() with a new m_latest token. Requests
 * are not cancelled; an outdated one runs to its end and its answer is ignored.
 */
#include "features/search/tv_search_screen_state.h"

#include "core/widgets/paged_item_model.h"
#include "features/search/search_data.h"

#include <QPointer>
#include <QTextBoundaryFinder>

namespace
{

QStringList keys(const char16_t *chars)
{
    QStringList out;
    // Makes one key per UTF-16 unit, so every character in the row strings must fit in a single
    // unit.
    for (const QChar c : QStringView(chars))
        out << QString(c);
    return out;
}

QString trimmed(const QString &query)
{
    return trimSearchQuery(query);
}

} // namespace

TvSearchScreenState::TvSearchScreenState(QObject *parent)
    : QObject(parent)
    , m_results(new PagedItemModel(this))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(450);
    // The query is read and the token raised when the timer fires, not when a key is pressed, so a
    // burst of keys leads to one request.
    connect(&m_debounce, &ClockTimer::timeout, this, [this] { search(trimmed(m_query), ++m_latest); });
}

TvSearchScreenState::~TvSearchScreenState()
{
    close();
}

std::shared_ptr<SearchData> TvSearchScreenState::data()
{
    if (!m_data)
        m_data = SearchData::forView(this);
    return m_data;
}

QList<QStringList> TvSearchScreenState::layoutRows(bool persian)
{
    if (persian)
        return { keys(u"۱۲۳۴۵۶۷۸۹۰"), keys(u"ضصثقفغعهخحجچ"), keys(u"شسیبلاتنمکگ"), keys(u"ظطزرذدپو./") };
    return { keys(u"1234567890"), keys(u"qwertyuiop"), keys(u"asdfghjkl"), keys(u"zxcvbnm.") };
}

QVariantList TvSearchScreenState::rows() const
{
    QVariantList out;
    for (const QStringList &row : layoutRows(m_persian))
        out << QVariant(row);
    return out;
}

int TvSearchScreenState::resultCount() const
{
    return m_results->itemCount();
}

QList<MediaItem> TvSearchScreenState::resultItems() const
{
    QList<MediaItem> out;
    for (const QVariant &v : m_results->items())
        out << v.value<MediaItem>();
    return out;
}

void TvSearchScreenState::appendKey(const QString &text)
{
    if (m_closed)
        return;
    m_query += text;
    Q_EMIT queryChanged();
    runSearch();
}

void TvSearchScreenState::backspace()
{
    if (m_closed || m_query.isEmpty())
        return;
    // Removes one visible character, not one code unit: a letter followed by a combining accent
    // goes in a single press, and a surrogate pair is never split.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, m_query);
    graphemes.toEnd();
    const qsizetype start = graphemes.toPreviousBoundary();
    m_query.truncate(start < 0 ? 0 : start);
    Q_EMIT queryChanged();
    runSearch();
}

void TvSearchScreenState::toggleLayout()
{
    m_persian = !m_persian;
    Q_EMIT layoutChanged();
}

void TvSearchScreenState::runSearch()
{
    m_debounce.stop();
    if (trimmed(m_query).size() >= kMinLength) {
        m_debounce.start();
        return;
    }
    // Too short: the results go at once and no earlier answer may bring them back.
    ++m_latest;
    setSearching(false);
    setResults({});
}

QCoro::Task<> TvSearchScreenState::search(QString q, int token)
{
    QPointer<TvSearchScreenState> self(this);
    setSearching(true);
    std::optional<QList<MediaItem>> answer;
    try {
        std::shared_ptr<SearchData> source = data();
        auto request = source->search(q, std::nullopt);
        answer = co_await std::move(request);
    } catch (...) {
        answer.reset();
    }
    // A newer search or a query that became too short has raised m_latest; this request must then
    // leave the searching flag alone as well.
    if (!self || m_closed || token != m_latest)
        co_return;
    setSearching(false);
    // A failure keeps what is shown; an answer counts only for the query still typed.
    if (answer && trimmed(m_query) == q)
        setResults(*answer);
}

void TvSearchScreenState::setSearching(bool on)
{
    if (m_searching == on)
        return;
    m_searching = on;
    Q_EMIT searchingChanged();
}

void TvSearchScreenState::setResults(const QList<MediaItem> &items)
{
    QVariantList rows;
    rows.reserve(items.size());
    for (const MediaItem &m : items)
        rows << QVariant::fromValue(m);
    // Going from empty to empty neither resets the model nor signals a change.
    if (rows.isEmpty() && m_results->itemCount() == 0)
        return;
    m_results->reset(rows);
    Q_EMIT resultsChanged();
}

void TvSearchScreenState::close()
{
    // A request still running is left to finish; search() sees this flag and drops its answer.
    m_closed = true;
    m_debounce.stop();
}
