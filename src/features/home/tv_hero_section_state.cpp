/*
 * Holds the featured band's titles and selection and combines each title with its fetched detail.
 * setItems() fills the list, enrich() then fetches details through the process-wide cache, and
 * takeDetail() stores each one and updates the matching thumbnails. The stored cards are never
 * overwritten: merged() builds the combined card on demand, and current() turns the selected one
 * into panel text. Views follow along through changed() and itemsChanged().
 */
#include "features/home/tv_hero_section_state.h"

#include "core/config/app_texts.h"
#include "features/home/home_metrics.h"

#include <QPointer>

namespace
{

bool blank(const std::optional<QString> &s)
{
    // Text of nothing but spaces counts as missing too.
    return !s || s->trimmed().isEmpty();
}

} // namespace

MediaItem mergeFeatured(const MediaItem &f, const FeaturedDetail &detail)
{
    const MediaItem &d = detail.item;
    // Starts from the featured card, so its own values win and the detail fills only the gaps.
    // Plot and vote count below work the other way round: the detail replaces them unless its own
    // are blank.
    MediaItem m = f;
    if (blank(f.titleFa))
        m.titleFa = d.titleFa;
    if (blank(f.logoUrl))
        m.logoUrl = detail.logoUrl;
    if (f.genres.isEmpty())
        m.genres = d.genres;
    if (!f.year)
        m.year = d.year;
    if (!f.imdbRating)
        m.imdbRating = d.imdbRating;
    if (!f.duration)
        m.duration = d.duration;
    if (!f.satisfaction)
        m.satisfaction = d.satisfaction;
    if (!f.country)
        m.country = d.country;
    // A flag set on either side stays set; a detail can't take it away.
    m.dubbed = f.dubbed || d.dubbed;
    m.hasSubtitledVersion = f.hasSubtitledVersion || d.hasSubtitledVersion;
    if (!blank(d.plot))
        m.plot = d.plot;
    if (!blank(d.imdbVotes))
        m.imdbVotes = d.imdbVotes;
    return m;
}

HeroInfo HeroInfo::of(const MediaItem &m)
{
    HeroInfo info;
    info.id = m.id;
    // An empty backdrop address means the site sent no wide image: the dark box, not the poster.
    info.artworkUrl = m.backdropUrl ? *m.backdropUrl : m.posterUrl;
    info.hasLogo = !blank(m.logoUrl);
    info.logoUrl = info.hasLogo ? m.logoUrl->trimmed() : QString();
    info.title = m.title;
    info.titleFa = blank(m.titleFa) ? QString() : *m.titleFa;
    if (m.imdbRating)
        info.pills << QStringLiteral("IMDb ") + HomeMetrics::ratingText(*m.imdbRating);
    // Votes are reduced to digits first, so a text without digits adds no pill. "12345" becomes
    // "(12,345" followed by the suffix.
    const QString votes = HomeMetrics::formatVotes(m.imdbVotes.value_or(QString()));
    if (!votes.isEmpty())
        info.pills << QStringLiteral("(") + votes + Texts::heroVotesSuffix;
    if (!m.genres.isEmpty())
        info.pills << m.genres.mid(0, 2).join(Texts::heroGenreJoin);
    info.plot = blank(m.plot) ? QString() : m.plot->trimmed();
    return info;
}

TvHeroSectionState::TvHeroSectionState(Cache::Fetch fetchDetail, QObject *parent)
    : QObject(parent)
    , m_fetch(std::move(fetchDetail))
    , m_thumbnails(this)
{
}

void TvHeroSectionState::setItems(QList<MediaItem> items)
{
    // The list has to be stored first, as count() and merged() read it. Details already fetched
    // are kept and applied at once to titles that return.
    m_items = std::move(items);
    QVariantList merged;
    for (int i = 0; i < count(); ++i)
        merged << QVariant::fromValue(this->merged(i));
    m_thumbnails.reset(merged);
    Q_EMIT itemsChanged();
    Q_EMIT changed();
}

int TvHeroSectionState::currentIndex() const
{
    // The selection isn't reset when the list changes, so it is clamped on reading: 5 with three
    // titles gives 2. An empty list is handled apart because its upper bound would be -1.
    return m_items.isEmpty() ? 0 : std::clamp(m_selected, 0, count() - 1);
}

MediaItem TvHeroSectionState::merged(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const MediaItem &f = m_items.at(index);
    const auto it = m_details.constFind(f.id);
    return it == m_details.cend() ? f : mergeFeatured(f, *it);
}

HeroInfo TvHeroSectionState::current() const
{
    return m_items.isEmpty() ? HeroInfo {} : HeroInfo::of(merged(currentIndex()));
}

void TvHeroSectionState::takeDetail(const QString &id, FeaturedDetail detail)
{
    // Stored before the loop because merged() looks the detail up. The loop doesn't stop at the
    // first match, so a title listed twice has both thumbnails updated.
    m_details.insert(id, std::move(detail));
    for (int i = 0; i < count(); ++i)
        if (m_items.at(i).id == id)
            m_thumbnails.replace(i, QVariant::fromValue(merged(i)));
    Q_EMIT changed();
}

QVariant TvHeroSectionState::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QVariant::fromValue(m_items.at(index));
}

void TvHeroSectionState::hover(int index)
{
    if (index < 0 || index >= count() || m_selected == index)
        return;
    // The raw selection is stored; enrich() fetches this title first if it runs afterwards.
    m_selected = index;
    Q_EMIT changed();
}

void TvHeroSectionState::enrich()
{
    if (m_items.isEmpty())
        return;
    QStringList ids;
    for (const MediaItem &item : std::as_const(m_items))
        ids << item.id;
    const QStringList work = featuredWorkList(ids, currentIndex());

    // The round can outlast this object. The guarded pointer then makes isOpen false and the
    // callbacks do nothing, while batches already started still fill the shared cache.
    QPointer<TvHeroSectionState> self(this);
    FeaturedEnrichment<FeaturedDetail> e;
    e.isOpen = [self] { return !self.isNull(); };
    e.take = [self](QString id, FeaturedDetail d) {
        if (self)
            self->takeDetail(id, std::move(d));
    };
    e.rebuilt = [self] {
        if (self)
            Q_EMIT self->changed();
    };
    // Without a detail source the band shows what the home answer holds.
    e.fetchOne = m_fetch ? m_fetch : [](QString) -> QCoro::Task<std::optional<FeaturedDetail>> {
        // A nullopt is not cached, so a later enrich() can still fetch these titles once
        // setFetch() has given a source.
        co_return std::nullopt;
    };
    // Titles whose detail is already held here are not fetched again, even when their cache entry
    // has expired.
    QSet<QString> have;
    for (auto it = m_details.cbegin(); it != m_details.cend(); ++it)
        have.insert(it.key());
    // The returned task is not awaited: the coroutine runs on by itself with its own copies of the
    // arguments, and the shared cache it points to lives as long as the process.
    FeaturedEnrichment<FeaturedDetail>::run(std::move(e), work, have, &Cache::shared());
}
