#pragma once

#include "core/models/media_item.h"
#include "core/models/top_chart_entry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ArchiveData;
class PagedItemModel;
Q_MOC_INCLUDE("core/widgets/paged_item_model.h")

// One ranked chart (top films, top series or the box office), 24 entries a page on demand.
class DesktopTopChartScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chartType READ chartType WRITE setChartType NOTIFY chartTypeChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY chartTypeChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY chartTypeChanged)
    Q_PROPERTY(PagedItemModel *items READ itemsModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit DesktopTopChartScreenState(QObject *parent = nullptr);
    ~DesktopTopChartScreenState() override;

    void setData(std::shared_ptr<ArchiveData> data) { m_data = std::move(data); }

    QString chartType() const { return m_chartType; }
    void setChartType(const QString &type);
    QString heading() const;
    QString subtitle() const;
    PagedItemModel *itemsModel() const { return m_model; }
    int itemCount() const { return static_cast<int>(m_entries.size()); }
    QList<TopChartEntry> entries() const { return m_entries; }
    bool loading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    QString error() const { return m_error.value_or(QString()); }
    int page() const { return m_page; }

    // The next page; nothing while one loads or once the chart has ended. An error does not
    // block it: the same page is asked again.
    Q_INVOKABLE void load();
    Q_INVOKABLE void close() { m_closed = true; }
    // The title page's card for entry `row` (undefined for a row out of range).
    Q_INVOKABLE QVariant cardAt(int row) const;

    // Columns for a content area of that width: 3 from 1040 px, 2 from 680 px, else 1.
    Q_INVOKABLE static int columnsFor(double width);
    // Whole minutes as "2h 22m"; any other text unchanged.
    Q_INVOKABLE static QString runtimeText(const QString &runtime);
    // Vote counts as "1.2M" or "12.3K"; smaller counts and other texts as received.
    Q_INVOKABLE static QString votesText(const QString &votes);
    static MediaItem cardOf(const TopChartEntry &entry);
    // The row the view shows for an entry: the texts already formatted.
    static QVariantMap rowOf(const TopChartEntry &entry);

Q_SIGNALS:
    void chartTypeChanged();
    void changed();

private:
    QCoro::Task<> runLoad();
    std::shared_ptr<ArchiveData> data();

    std::shared_ptr<ArchiveData> m_data;
    QString m_chartType = QStringLiteral("movies");
    QList<TopChartEntry> m_entries;
    PagedItemModel *m_model;
    int m_page = 1;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_closed = false;
    std::optional<QString> m_error;
};
