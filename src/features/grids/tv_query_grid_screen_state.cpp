/*
 * Loads a title grid page by page into its list model. scrolled() triggers loadMore(), which lets
 * one request run at a time, and runPage() appends the answer or records the failure. Set the
 * filters before the first load, since changing them leaves loaded pages and the page number as
 * they are.
 */
#include "features/grids/tv_query_grid_screen_state.h"

#include "core/config/app_texts.h"

#include <QPointer>

TvQueryGridScreenState::TvQueryGridScreenState(QObject *parent)
    : QObject(parent)
    , m_model(this)
{
}

void TvQueryGridScreenState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT inputsChanged();
}

void TvQueryGridScreenState::setFilters(SearchFilters filters)
{
    m_filters = std::move(filters);
    Q_EMIT inputsChanged();
}

void TvQueryGridScreenState::setFiltersValue(const QVariant &value)
{
    // A value of another type, or an unset one, resets to default filters.
    setFilters(value.metaType() == QMetaType::fromType<SearchFilters>() ? value.value<SearchFilters>()
                                                                        : SearchFilters());
}

std::shared_ptr<QueryGridData> TvQueryGridScreenState::data()
{
    if (!m_source)
        m_source = QueryGridData::forView(this);
    return m_source;
}

void TvQueryGridScreenState::loadMore()
{
    if (m_loading || m_done)
        return;
    m_loading = true;
    m_error.clear();
    m_model.setPlaceholders(placeholderCells);
    Q_EMIT changed();
    runPage(m_page);
}

void TvQueryGridScreenState::scrolled(double offset, double maxScrollExtent)
{
    // With an extent of 2000, loading starts past offset 1400; an extent under 600 qualifies even
    // at offset 0.
    if (offset > maxScrollExtent - loadAheadPx)
        loadMore();
}

QCoro::Task<> TvQueryGridScreenState::runPage(int page)
{
    QPointer<TvQueryGridScreenState> self(this);
    QList<MediaItem> titles;
    bool failed = false;
    try {
        // The local pointer keeps the source alive if this object is destroyed during the wait.
        const std::shared_ptr<QueryGridData> source = data();
        titles = co_await source->browseCatalog(m_filters, page);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        m_error = Texts::gridLoadFailed;
    } else {
        QVariantList items;
        items.reserve(titles.size());
        for (const MediaItem &m : std::as_const(titles))
            items << QVariant::fromValue(m);
        m_model.append(items);
        if (items.isEmpty())
            m_done = true;
        ++m_page;
    }
    m_model.setPlaceholders(0);
    // Cleared before changed(), so a slot that calls loadMore() in response is not turned away.
    m_loading = false;
    Q_EMIT changed();
}
