#include "features/grids/tv_query_grid_screen_state.h"

#include "core/config/app_texts.h"

#include <QPointer>

TvQueryGridScreenState::TvQueryGridScreenState(QString title, PageLoader loadPage, QObject *parent)
    : QObject(parent), m_title(std::move(title)), m_loadPage(std::move(loadPage)), m_model(this)
{
}

void TvQueryGridScreenState::loadMore()
{
    if (m_loading || m_done || !m_loadPage)
        return;
    m_loading = true;
    m_error.clear();
    m_model.setPlaceholders(placeholderCells);
    Q_EMIT changed();
    runPage(m_page);
}

void TvQueryGridScreenState::scrolled(double offset, double maxScrollExtent)
{
    if (offset > maxScrollExtent - loadAheadPx)
        loadMore();
}

QCoro::Task<> TvQueryGridScreenState::runPage(int page)
{
    QPointer<TvQueryGridScreenState> self(this);
    QVariantList items;
    bool failed = false;
    try {
        items = co_await m_loadPage(page);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        m_error = Texts::gridLoadFailed;
    } else {
        m_model.append(items);
        if (items.isEmpty())
            m_done = true;
        ++m_page;
    }
    m_model.setPlaceholders(0);
    m_loading = false;
    Q_EMIT changed();
}
