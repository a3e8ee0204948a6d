/*
 * Builds an artist's page in two stages: load reads page 1 of the profile, then one catalogue page
 * searched by name, and merges both into one list; loadMore appends further profile pages. A
 * successful load ends in fillCheckRequested, and the view's answer through frameShown may ask for
 * another page while the grid is too short to scroll. After each co_await the coroutines check
 * that the object still exists and is not closed before they touch its members.
 */
#include "features/artists/desktop_artist_detail_screen_state.h"

#include "core/config/app_texts.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/paged_item_model.h"
#include "features/artists/artists_data.h"

#include <QPointer>

DesktopArtistDetailScreenState::DesktopArtistDetailScreenState(QObject *parent)
    : QObject(parent)
    , m_model(new PagedItemModel(this))
{
}

DesktopArtistDetailScreenState::~DesktopArtistDetailScreenState()
{
    m_closed = true;
}

std::shared_ptr<ArtistsData> DesktopArtistDetailScreenState::data()
{
    if (!m_data)
        m_data = ArtistsData::forView(this);
    return m_data;
}

void DesktopArtistDetailScreenState::setTermId(const QString &termId)
{
    if (termId == m_termId)
        return;
    m_termId = termId;
    Q_EMIT inputsChanged();
}

void DesktopArtistDetailScreenState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT inputsChanged();
}

QVariantList DesktopArtistDetailScreenState::facts() const
{
    QVariantList out;
    if (!m_profile)
        return out;
    const ArtistProfile &p = *m_profile;
    const auto add = [&out](const QString &label, const QString &value) {
        if (!value.isEmpty())
            out << QVariantMap { { QStringLiteral("label"), label }, { QStringLiteral("value"), value } };
    };
    add(Texts::artistCareers, p.careers.join(Texts::artistCareerJoiner));
    // The Jalali text wins when present; the plain birthday is only the fallback, and with both
    // empty the row is left out.
    add(Texts::artistBirth, p.birthdayJalaliText.isEmpty() ? p.birthday : p.birthdayJalaliText);
    add(Texts::artistBirthPlace, p.birthPlace);
    add(Texts::artistAge, p.age);
    add(Texts::artistDeath, p.deathdayJalaliText.isEmpty() ? p.deathday : p.deathdayJalaliText);
    add(Texts::artistGender, p.gender);
    return out;
}

bool DesktopArtistDetailScreenState::pillShown() const
{
    // The last case covers a grid that cannot be scrolled far enough to load by itself: with 3
    // fills used and an extent of 40 the pill is shown, with an extent of 80 it is not.
    return m_loadingMore || m_moreError
        || (m_hasMore && m_autoFills >= kAutoFillLimit && m_maxExtent < kShortGrid);
}

int DesktopArtistDetailScreenState::addWorks(const QList<MediaItem> &works)
{
    QVariantList added;
    for (const MediaItem &m : works) {
        // m_ids, m_works and the model grow together. The first work with an id wins, also within
        // one list, so of several works with an empty id only one is kept.
        if (m_ids.contains(m.id))
            continue;
        m_ids.insert(m.id);
        m_works << m;
        added << QVariant::fromValue(m);
    }
    m_model->append(added);
    return static_cast<int>(added.size());
}

void DesktopArtistDetailScreenState::load()
{
    if (m_closed)
        return;
    m_loading = true;
    Q_EMIT changed();
    runLoad();
}

QCoro::Task<> DesktopArtistDetailScreenState::runLoad()
{
    QPointer<DesktopArtistDetailScreenState> self(this);
    // Copies, so that both reads and the fallback profile use the same inputs even if the
    // properties change while a read is under way.
    const QString termId = m_termId, name = m_name;
    std::optional<ArtistProfile> profile;
    QList<MediaItem> extra;
    std::shared_ptr<ArtistsData> source;
    try {
        source = data();
        std::optional<ArtistProfile> answer = co_await source->artistProfile(termId, name, 1);
        profile = std::move(answer);
    } catch (...) {
        // A failed read counts as no profile, and the name search below still runs. Only when
        // data() itself throws is source null and the search skipped.
        profile.reset();
    }
    // self must be tested first, because m_closed is a member and may not be read once the object
    // is gone.
    if (!self || m_closed)
        co_return;
    // The profile's own name is preferred for the search, the given name is used without one, and
    // a blank result skips the search.
    const QString searchName = (profile && !profile->name.isEmpty() ? profile->name : name).trimmed();
    if (!searchName.isEmpty() && source) {
        try {
            SearchFilters filters { .advorderby = QStringLiteral("new"), .advcast = searchName };
            QList<MediaItem> found = co_await source->browseCatalog(std::move(filters), 1);
            extra = std::move(found);
        } catch (...) {
            extra.clear();
        }
    }
    if (!self || m_closed)
        co_return;
    if (!profile && !extra.isEmpty()) {
        // Works found by name alone: a page with the name and those works, nothing more.
        ArtistProfile made;
        made.name = name;
        profile = made;
    }
    // The old content stays until both reads are done. The filmography goes in before the search
    // results, so a work found in both keeps its filmography entry and place.
    m_profile = profile;
    m_works.clear();
    m_ids.clear();
    m_model->reset({});
    if (m_profile)
        addWorks(m_profile->filmography);
    addWorks(extra);
    m_nextPage = m_profile ? m_profile->page + 1 : 2;
    // Page 1 of 4 gives next page 2 and more to come; without a profile there is nothing further
    // to ask for.
    m_hasMore = m_profile && m_profile->page < m_profile->totalPages;
    m_loading = false;
    Q_EMIT changed();
    Q_EMIT fillCheckRequested();
}

void DesktopArtistDetailScreenState::loadMore()
{
    // A failed page blocks further loads until pillTapped clears the error, so scrolling does not
    // repeat a failing request.
    if (m_closed || m_loading || m_loadingMore || !m_hasMore || m_moreError)
        return;
    m_loadingMore = true;
    Q_EMIT changed();
    runLoadMore();
}

QCoro::Task<> DesktopArtistDetailScreenState::runLoadMore()
{
    QPointer<DesktopArtistDetailScreenState> self(this);
    std::optional<ArtistProfile> result;
    try {
        std::shared_ptr<ArtistsData> source = data();
        std::optional<ArtistProfile> answer = co_await source->artistProfile(m_termId, m_name, m_nextPage);
        result = std::move(answer);
    } catch (...) {
        result.reset();
    }
    if (!self || m_closed)
        co_return;
    m_loadingMore = false;
    if (!result) {
        m_moreError = Texts::artistWorksFailed;
        Q_EMIT changed();
        co_return;
    }
    addWorks(result->filmography);
    m_nextPage = result->page + 1;
    // An empty page ends the list even when totalPages promises more. A page of nothing but known
    // works does not, since the test looks at the answer and not at what addWorks added.
    m_hasMore = result->page < result->totalPages && !result->filmography.isEmpty();
    Q_EMIT changed();
    Q_EMIT fillCheckRequested();
}

void DesktopArtistDetailScreenState::pillTapped()
{
    if (m_loadingMore)
        return;
    // The error has to go first or loadMore would refuse. m_nextPage was not moved by the failure,
    // so the same page is asked for again.
    m_moreError.reset();
    loadMore();
}

void DesktopArtistDetailScreenState::scrolled(double remaining, double maxExtent)
{
    m_maxExtent = maxExtent;
    // Scrolling past the end can give a negative remainder, which counts as 0. With 449 left the
    // next page is requested, with 450 it is not.
    if (std::max(0.0, remaining) < kScrollAhead)
        loadMore();
}

void DesktopArtistDetailScreenState::frameShown(double maxExtent)
{
    m_maxExtent = maxExtent;
    if (m_closed || !m_hasMore || m_loadingMore || m_moreError || m_autoFills >= kAutoFillLimit
        || maxExtent >= kShortGrid) {
        Q_EMIT changed(); // the pill reads the extent
        return;
    }
    // Counted before the answer arrives. If the extent stays at 0, 20 and then 50, three pages are
    // loaded and the next frame only refreshes the pill.
    ++m_autoFills;
    loadMore();
}

SearchFilters DesktopArtistDetailScreenState::archiveFilters(const QString &name)
{
    return SearchFilters { .advorderby = QStringLiteral("new"), .advcast = name };
}

void DesktopArtistDetailScreenState::openArchive() const
{
    AppNavigator::instance()->openPage(AppNavigator::archiveKey,
        { { QStringLiteral("title"), Texts::artistArchiveTitlePrefix + m_name },
            { QStringLiteral("filters"), QVariant::fromValue(archiveFilters(m_name)) },
            { QStringLiteral("showBack"), true } });
}
