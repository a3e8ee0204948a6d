#pragma once

#include "core/models/media_item.h"
#include "core/widgets/paged_item_model.h"
#include "features/home/featured_detail_cache.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What a featured section takes from a title's detail record: its card and its own logo.
struct FeaturedDetail {
    MediaItem item;
    std::optional<QString> logoUrl;
};

// A featured card with the gaps filled from its detail; plot and vote count come from the
// detail when it has them.
MediaItem mergeFeatured(const MediaItem &featured, const FeaturedDetail &detail);

// What the information panel of the band shows for one title.
struct HeroInfo {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString artworkUrl MEMBER artworkUrl CONSTANT)
    Q_PROPERTY(QString logoUrl MEMBER logoUrl CONSTANT)
    Q_PROPERTY(bool hasLogo MEMBER hasLogo CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString titleFa MEMBER titleFa CONSTANT)
    Q_PROPERTY(QStringList pills MEMBER pills CONSTANT)
    Q_PROPERTY(QString plot MEMBER plot CONSTANT)
public:
    QString id;
    QString artworkUrl; // empty: the plain dark box
    QString logoUrl;
    bool hasLogo = false;
    QString title;
    QString titleFa;
    QStringList pills;
    QString plot;

    static HeroInfo of(const MediaItem &merged);
};

// State of the featured band: which title is featured, and the details fetched for the titles
// in the background through the process-wide cache.
class TvHeroSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home page's state")
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(HeroInfo current READ current NOTIFY changed)
    Q_PROPERTY(PagedItemModel *thumbnails READ thumbnails CONSTANT)
public:
    using Cache = FeaturedDetailCache<FeaturedDetail>;

    explicit TvHeroSectionState(Cache::Fetch fetchDetail, QObject *parent = nullptr);

    void setFetch(Cache::Fetch fetchDetail) { m_fetch = std::move(fetchDetail); }
    void setItems(QList<MediaItem> items);
    const QList<MediaItem> &items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    int selected() const { return m_selected; }
    int currentIndex() const;
    MediaItem merged(int index) const;
    HeroInfo current() const;
    // Merged cards, one per featured title, for the thumbnail strip; rows change in place when
    // a detail arrives.
    PagedItemModel *thumbnails() { return &m_thumbnails; }

    // The featured card itself (not the merged copy), for opening its title page.
    Q_INVOKABLE QVariant itemAt(int index) const;
    // The mouse entered thumbnail i.
    Q_INVOKABLE void hover(int index);
    // Fetches the details still missing; run after the band's first frame.
    Q_INVOKABLE void enrich();

Q_SIGNALS:
    void changed();
    void itemsChanged();

private:
    Cache::Fetch m_fetch;
    QList<MediaItem> m_items;
    int m_selected = 0;
    QHash<QString, FeaturedDetail> m_details;
    PagedItemModel m_thumbnails;

    void takeDetail(const QString &id, FeaturedDetail detail);
};
