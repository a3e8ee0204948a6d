#pragma once

#include "features/grids/paged_item_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Paging state of a title grid that loads page after page while the user scrolls near its end.
// An empty page ends paging; a failed page keeps the page number so the next scroll asks again.
class TvQueryGridScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that opens the grid")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(PagedItemModel *model READ model CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool showError READ showError NOTIFY changed)
public:
    // Page numbers start at 1; the answer is the page's titles (as QML-readable values).
    using PageLoader = std::function<QCoro::Task<QVariantList>(int page)>;

    static constexpr int placeholderCells = 6;
    static constexpr double loadAheadPx = 600;

    TvQueryGridScreenState(QString title, PageLoader loadPage, QObject *parent = nullptr);

    QString title() const { return m_title; }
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

private:
    QCoro::Task<> runPage(int page);

    QString m_title;
    PageLoader m_loadPage;
    PagedItemModel m_model;
    int m_page = 1;
    bool m_loading = false;
    bool m_done = false;
    QString m_error;
};
