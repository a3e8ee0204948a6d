#pragma once

#include "core/models/media_item.h"
#include "core/models/search_filters.h"
#include "core/models/top_chart_entry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ArchiveData;
class PagedItemModel;

// The archive: one filter set listed page by page from the catalogue search, or from a chart
// when the category link names one; silent retries of later pages and filling a tall window.
class DesktopArchiveScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant filters READ filtersValue WRITE setFiltersValue NOTIFY inputsChanged)
    Q_PROPERTY(PagedItemModel *items READ itemsModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList genres READ genres NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList countries READ countries NOTIFY optionsChanged)
    Q_PROPERTY(QString categoryLink READ categoryLink NOTIFY changed)
    Q_PROPERTY(QString sort READ sort NOTIFY changed)
    Q_PROPERTY(QString imdbMin READ imdbMin NOTIFY changed)
    Q_PROPERTY(QStringList rangeTexts READ rangeTexts NOTIFY rangeTextsChanged)

public:
    static constexpr int kSilentRetries = 2;
    static constexpr int kEmptyFillLimit = 3;
    static constexpr double kScrollAhead = 1400;

    explicit DesktopArchiveScreenState(QObject *parent = nullptr);
    ~DesktopArchiveScreenState() override;

    void setData(std::shared_ptr<ArchiveData> data) { m_data = std::move(data); }
    void setRetryPauseMs(int ms) { m_retryPauseMs = ms; }
    // The entry filters, read once when the page starts (none: the default set).
    void setFilters(std::optional<SearchFilters> filters) { m_entry = std::move(filters); }
    // From QML: a SearchFilters value, a category link text, or nothing.
    QVariant filtersValue() const;
    void setFiltersValue(const QVariant &value);

    PagedItemModel *itemsModel() const { return m_model; }
    int itemCount() const;
    QList<MediaItem> items() const { return m_items; }
    bool loading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    QString error() const { return m_error.value_or(QString()); }
    QVariantList categories() const;
    QVariantList genres() const;
    QVariantList countries() const;
    QString categoryLink() const { return m_category ? m_category->link : QString(); }
    QString sort() const { return m_sort; }
    QString imdbMin() const { return m_imdbMin; }
    QStringList rangeTexts() const { return m_rangeTexts; }
    int page() const { return m_page; }

    // The effective filter set and the chart it names, if any.
    SearchFilters effectiveFilters() const;
    std::optional<QString> chartType() const;
    static std::optional<QString> chartTypeOf(const QString &link);
    static MediaItem cardOf(const TopChartEntry &entry);

    // Loads the options once, then the first page.
    Q_INVOKABLE void start();
    Q_INVOKABLE void load(bool reset = false);
    // The footer's retry: the same page again.
    Q_INVOKABLE void retryPage();
    // The view's choices; each starts the listing again.
    Q_INVOKABLE void chooseCategory(const QString &title, const QString &link); // empty link: "all"
    Q_INVOKABLE void chooseSort(const QString &key);
    Q_INVOKABLE void chooseImdbMin(const QString &value);
    Q_INVOKABLE void chooseGenre(const QString &title, const QString &link);
    Q_INVOKABLE void chooseCountry(const QString &title, const QString &link);
    // The advanced sheet's ranges; false (with the notice) when a text is not valid.
    Q_INVOKABLE bool applyRanges(
        const QString &minRelease, const QString &maxRelease, const QString &minImdb, const QString &maxImdb);
    Q_INVOKABLE void clearAll();
    // What the user typed in range field index (0..3), kept until it is applied, changed or cleared.
    Q_INVOKABLE void setRangeText(int index, const QString &text);
    // The grid scrolled: remaining is the content left below the visible part.
    Q_INVOKABLE void scrolled(double remaining);
    // After a frame: whether the grid can scroll. Loads on while it cannot.
    Q_INVOKABLE void frameShown(bool canScroll);
    Q_INVOKABLE void close() { m_closed = true; }
    // The sort pill's and the IMDb pill's labels, and the sort menu's rows (value, label).
    Q_INVOKABLE static QString sortLabel(const QString &value);
    Q_INVOKABLE QString imdbPillLabel() const;
    Q_INVOKABLE static QVariantList sortChoices();

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void optionsChanged();
    // Only the page's start and clear-all write the fields; typed text is not overwritten.
    void rangeTextsChanged();
    // Asks the view for frameShown after its next frame.
    void fillCheckRequested();

private:
    QCoro::Task<> loadOptions();
    QCoro::Task<> runLoad(int token);
    std::shared_ptr<ArchiveData> data();
    void resetChoicesFromBase();

    std::shared_ptr<ArchiveData> m_data;
    std::optional<SearchFilters> m_entry;
    SearchFilters m_base;
    SearchFilterOptions m_options;
    QList<MediaItem> m_items;
    QSet<QString> m_ids;
    PagedItemModel *m_model;
    std::optional<FilterOption> m_category, m_genre, m_country;
    QString m_sort = QStringLiteral("new");
    QString m_imdbMin;
    QStringList m_rangeTexts { QString(), QString(), QString(), QString() };
    std::optional<int> m_minRelease, m_maxRelease;
    std::optional<double> m_minImdb, m_maxImdb;
    int m_page = 1;
    int m_token = 0;
    int m_silentRetries = 0;
    int m_emptyPagesInRow = 0;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_started = false;
    bool m_closed = false;
    std::optional<QString> m_error;
    int m_retryPauseMs = 800;
};
