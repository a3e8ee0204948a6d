#pragma once

#include "core/models/search_filters.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ArchiveData;
class FaqEntriesRequest;
Q_MOC_INCLUDE("features/taxtv/faq_entries_request.h")

// The header's categories menu: five tabs over one request for the filter options, and the
// filter set each item opens the archive with.
class DesktopCategoriesMenuState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)

public:
    enum Phase { Loading, Failed, Empty, Ready };
    Q_ENUM(Phase)

    explicit DesktopCategoriesMenuState(QObject *parent = nullptr);
    ~DesktopCategoriesMenuState() override;

    void setData(std::shared_ptr<ArchiveData> data) { m_data = std::move(data); }

    int tab() const { return m_tab; }
    void setTab(int tab);
    Phase phase() const;
    QVariantList items() const;
    QList<FilterOption> tabOptions(int tab) const;

    // The filter set the archive gets for an item of the tab.
    static SearchFilters filtersFor(int tab, const FilterOption &option);
    // The dialog's size in a window of that size.
    Q_INVOKABLE static QSizeF dialogSize(double windowWidth, double windowHeight);

    // Starts the one options request (again calls do nothing).
    Q_INVOKABLE void start();
    // Opens the archive for item `row` of the current tab.
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void close() { m_closed = true; }
    // Starts the FAQ read for the page the footer opens; the page (through QML) owns it.
    Q_INVOKABLE FaqEntriesRequest *startFaqs();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    std::shared_ptr<ArchiveData> data();

    std::shared_ptr<ArchiveData> m_data;
    std::optional<SearchFilterOptions> m_options;
    bool m_failed = false;
    bool m_started = false;
    bool m_closed = false;
    int m_tab = 0;
};
