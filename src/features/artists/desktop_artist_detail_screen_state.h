#pragma once

#include "core/models/artist_profile.h"
#include "core/models/search_filters.h"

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

// One artist: the profile from the artist route, its works merged with one page of the
// catalogue search by the artist's name, and further pages of works from the route.
class DesktopArtistDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString termId READ termId WRITE setTermId NOTIFY inputsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString persianName READ persianName NOTIFY changed)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY changed)
    Q_PROPERTY(QString biography READ biography NOTIFY changed)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(PagedItemModel *works READ worksModel CONSTANT)
    Q_PROPERTY(int workCount READ workCount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString moreError READ moreError NOTIFY changed)
    Q_PROPERTY(bool pillShown READ pillShown NOTIFY changed)

public:
    static constexpr int kAutoFillLimit = 3;
    static constexpr double kShortGrid = 80;
    static constexpr double kScrollAhead = 450;

    explicit DesktopArtistDetailScreenState(QObject *parent = nullptr);
    ~DesktopArtistDetailScreenState() override;

    void setData(std::shared_ptr<ArtistsData> data) { m_data = std::move(data); }

    QString termId() const { return m_termId; }
    void setTermId(const QString &termId);
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool hasProfile() const { return m_profile.has_value(); }
    std::optional<ArtistProfile> profile() const { return m_profile; }
    QString displayName() const { return m_profile ? m_profile->name : QString(); }
    QString persianName() const { return m_profile ? m_profile->persianName : QString(); }
    QString imageUrl() const { return m_profile ? m_profile->imageUrl : QString(); }
    QString biography() const { return m_profile ? m_profile->biography : QString(); }
    // The facts whose value is not empty, in order: {label, value}.
    QVariantList facts() const;
    PagedItemModel *worksModel() const { return m_model; }
    int workCount() const { return static_cast<int>(m_works.size()); }
    QList<MediaItem> works() const { return m_works; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    QString moreError() const { return m_moreError.value_or(QString()); }
    int autoFills() const { return m_autoFills; }
    // The pill over the works: loading more, a failed page, or more the auto-fill gave up on.
    bool pillShown() const;

    // The first read and merge (the retry of a page without a profile too).
    Q_INVOKABLE void load();
    Q_INVOKABLE void loadMore();
    // The pill: clears the error, then the next page.
    Q_INVOKABLE void pillTapped();
    // The works grid scrolled: remaining is the content left below the visible part.
    Q_INVOKABLE void scrolled(double remaining, double maxExtent);
    // After a frame: how far the works grid can scroll. Loads on while it cannot (a few times).
    Q_INVOKABLE void frameShown(double maxExtent);
    // The archive of the artist, titled with the name exactly as the page was given it.
    Q_INVOKABLE void openArchive() const;
    Q_INVOKABLE void close() { m_closed = true; }

    static SearchFilters archiveFilters(const QString &name);

Q_SIGNALS:
    void inputsChanged();
    void changed();
    // Asks the view for frameShown after its next frame.
    void fillCheckRequested();

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runLoadMore();
    std::shared_ptr<ArtistsData> data();
    // Appends the works whose id is not shown yet; how many were new.
    int addWorks(const QList<MediaItem> &works);

    std::shared_ptr<ArtistsData> m_data;
    QString m_termId;
    QString m_name;
    std::optional<ArtistProfile> m_profile;
    QList<MediaItem> m_works;
    QSet<QString> m_ids;
    PagedItemModel *m_model;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_hasMore = false;
    bool m_closed = false;
    int m_nextPage = 2;
    int m_autoFills = 0;
    double m_maxExtent = 0;
    std::optional<QString> m_moreError;
};
