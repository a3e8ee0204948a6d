#pragma once

#include "core/models/artist_entry.h"
#include "core/models/search_filters.h"
#include "core/platform/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ArtistsData;
class PagedItemModel;
Q_MOC_INCLUDE("core/widgets/paged_item_model.h")

// The artists tab: the site's artists filtered by career and gender and searched by name, 48 a
// page, each artist once; a short grid is filled by a few automatic pages.
class DesktopArtistsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString career READ career NOTIFY changed)
    Q_PROPERTY(QString gender READ gender NOTIFY changed)
    Q_PROPERTY(QString careerLabel READ careerLabel NOTIFY changed)
    Q_PROPERTY(QString genderLabel READ genderLabel NOTIFY changed)
    Q_PROPERTY(PagedItemModel *items READ itemsModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool noticeShown READ noticeShown NOTIFY changed)

public:
    static constexpr int kAutoFillLimit = 5;
    static constexpr double kShortGrid = 80;
    static constexpr double kScrollAhead = 500;

    explicit DesktopArtistsScreenState(QObject *parent = nullptr);
    ~DesktopArtistsScreenState() override;

    void setData(std::shared_ptr<ArtistsData> data) { m_data = std::move(data); }
    void setDebounceMs(int ms) { m_debounce.setInterval(ms); }

    QString search() const { return m_search; }
    // Each change waits 350 ms for the next before the list starts again.
    void setSearch(const QString &text);
    QString career() const { return m_career; }
    QString gender() const { return m_gender; }
    QString careerLabel() const { return labelOf(m_career, careerChoices()); }
    QString genderLabel() const { return labelOf(m_gender, genderChoices()); }
    PagedItemModel *itemsModel() const { return m_model; }
    int itemCount() const { return static_cast<int>(m_artists.size()); }
    QList<ArtistEntry> artists() const { return m_artists; }
    bool loading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    QString error() const { return m_error.value_or(QString()); }
    int autoFills() const { return m_autoFills; }
    int page() const { return m_page; }
    bool searchPending() const { return m_debounce.isActive(); }
    // The notice over the grid: a load, an error, or more pages the auto-fill gave up on.
    bool noticeShown() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void load(bool reset = false);
    // The notice over the grid: clears the error, then the next page.
    Q_INVOKABLE void noticeTapped();
    Q_INVOKABLE void chooseCareer(const QString &value);
    Q_INVOKABLE void chooseGender(const QString &value);
    // The grid scrolled; maxExtent is how far it can scroll at all.
    Q_INVOKABLE void scrolled(double offset, double maxExtent);
    // After a frame: how far the grid can scroll. Loads on while it cannot (a few times).
    Q_INVOKABLE void frameShown(double maxExtent);
    Q_INVOKABLE void openArtist(int row) const;
    Q_INVOKABLE void close();

    // The sheets' rows in order: {value, label}.
    Q_INVOKABLE static QVariantList careerChoices();
    Q_INVOKABLE static QVariantList genderChoices();
    // The archive an artist opens: newest first, cast = the English name, else the Persian one.
    static SearchFilters archiveFiltersFor(const ArtistEntry &artist);
    // Two entries with the same key are the same artist.
    static QString keyOf(const ArtistEntry &artist);

Q_SIGNALS:
    void searchChanged();
    void changed();
    // Asks the view for frameShown after its next frame.
    void fillCheckRequested();

private:
    QCoro::Task<> runLoad(int token);
    std::shared_ptr<ArtistsData> data();
    static QString labelOf(const QString &value, const QVariantList &choices);

    std::shared_ptr<ArtistsData> m_data;
    ClockTimer m_debounce;
    QString m_search;
    QList<ArtistEntry> m_artists;
    QSet<QString> m_keys;
    PagedItemModel *m_model;
    int m_page = 1;
    int m_requestToken = 0;
    int m_autoFills = 0;
    double m_maxExtent = 0;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_started = false;
    bool m_closed = false;
    std::optional<QString> m_error;
    QString m_career = QStringLiteral("any");
    QString m_gender = QStringLiteral("any");
};
