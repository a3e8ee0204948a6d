#pragma once

#include "core/widgets/paged_item_model.h"
#include "features/grids/query_grid_data.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Paging state of a title grid that loads page after page while the user scrolls near its end.
// An empty page ends paging; a failed page keeps the page number so the next scroll asks again.
// Made by the grid page's view with the title and the filter set of its pages.
class TvQueryGridScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QVariant filters READ filtersValue WRITE setFiltersValue NOTIFY inputsChanged)
    Q_PROPERTY(PagedItemModel *model READ model CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool showError READ showError NOTIFY changed)
public:
    static constexpr int placeholderCells = 6;
    static constexpr double loadAheadPx = 600;

    explicit TvQueryGridScreenState(QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    const SearchFilters &filters() const { return m_filters; }
    void setFilters(SearchFilters filters);
    QVariant filtersValue() const { return QVariant::fromValue(m_filters); }
    void setFiltersValue(const QVariant &value);

    // The app's pages come from the repository, found on first use; tests set theirs before.
    void setData(std::shared_ptr<QueryGridData> data) { m_source = std::move(data); }
    std::shared_ptr<QueryGridData> data();

    PagedItemModel *model() { return &m_model; }
    bool loading() const { return m_loading; }
    bool done() const { return m_done; }
    QString error() const { return m_error; }
    int page() const { return m_page; }
    // The error replaces the grid only while nothing has loaded.
    bool showError() const { return !m_error.isEmpty() && m_model.itemCount() == 0; }

    Q_INVOKABLE void loadMore();
    // Scroll listener: asks for the next page when the offset is within 600 px of the end.
    Q_INVOKABLE void scrolled(double offset, double maxScrollExtent);

Q_SIGNALS:
    void changed();
    void inputsChanged();

private:
    QCoro::Task<> runPage(int page);

    QString m_title;
    SearchFilters m_filters;
    std::shared_ptr<QueryGridData> m_source;
    PagedItemModel m_model;
    int m_page = 1;
    bool m_loading = false;
    bool m_done = false;
    QString m_error;
};
