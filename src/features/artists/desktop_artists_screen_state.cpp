/*
 * Keeps the artists directory: a new search text, career or gender restarts the list from page 1,
 * while scrolling, short-grid fills and the notice ask for the next page. They all pass through
 * load, which decides whether a request may start and gives runLoad the current token. A restart
 * raises the token, so answers to earlier requests are dropped. m_artists, m_keys and the model
 * are cleared and filled together, so a model row is also an index into m_artists.
 */
#include "features/artists/desktop_artists_screen_state.h"

#include "core/config/app_texts.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/paged_item_model.h"
#include "features/artists/artists_data.h"

#include <QPointer>

namespace
{

QVariantMap choice(const QString &value, const QString &label)
{
    return { { QStringLiteral("value"), value }, { QStringLiteral("label"), label } };
}

QVariantMap rowOf(const ArtistEntry &a)
{
    QString career = a.career;
    // Works on a copy, so the stored entry keeps its commas: "actor,writer" is shown as "actor •
    // writer".
    career.replace(u',', QStringLiteral(" • "));
    return { { QStringLiteral("englishName"), a.englishName },
        { QStringLiteral("persianName"), a.persianName }, { QStringLiteral("career"), career },
        { QStringLiteral("imageUrl"), a.imageUrl } };
}

} // namespace

DesktopArtistsScreenState::DesktopArtistsScreenState(QObject *parent)
    : QObject(parent)
    , m_model(new PagedItemModel(this))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(350);
    // Typing only starts the timer; the list is restarted when it fires, 350 ms later.
    connect(&m_debounce, &ClockTimer::timeout, this, [this] { load(true); });
}

DesktopArtistsScreenState::~DesktopArtistsScreenState()
{
    close();
}

std::shared_ptr<ArtistsData> DesktopArtistsScreenState::data()
{
    if (!m_data)
        m_data = ArtistsData::forView(this);
    return m_data;
}

void DesktopArtistsScreenState::close()
{
    // Stopping the timer drops a pending search, and the flag makes load refuse and a running
    // runLoad discard its answer.
    m_closed = true;
    m_debounce.stop();
}

void DesktopArtistsScreenState::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT searchChanged();
    if (!m_closed)
        m_debounce.start();
}

bool DesktopArtistsScreenState::noticeShown() const
{
    // The last case is a grid still too short to scroll after the automatic fills are used up,
    // where the notice is the way to go on.
    return m_loading || m_error || (m_hasMore && m_autoFills >= kAutoFillLimit && m_maxExtent < kShortGrid);
}

void DesktopArtistsScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    load(false);
}

void DesktopArtistsScreenState::load(bool reset)
{
    if (m_closed)
        return;
    // These limits hold only for a next page. A restart goes through even during a running request
    // or after an error, because the new token retires the old request.
    if (!reset && (m_loading || !m_hasMore || m_error))
        return;
    if (reset) {
        ++m_requestToken;
        m_page = 1;
        // A restarted list gets its full number of automatic fills again.
        m_autoFills = 0;
        m_hasMore = true;
        m_artists.clear();
        m_keys.clear();
        m_model->reset({});
    }
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    runLoad(m_requestToken);
}

QCoro::Task<> DesktopArtistsScreenState::runLoad(int token)
{
    QPointer<DesktopArtistsScreenState> self(this);
    std::optional<PagedResult<ArtistEntry>> result;
    try {
        std::shared_ptr<ArtistsData> source = data();
        const QString search = m_search.trimmed(); // read as the request leaves
        PagedResult<ArtistEntry> answer = co_await source->artists(m_career, m_gender, m_page, search);
        result = std::move(answer);
    } catch (...) {
        result.reset();
    }
    // If a request left with token 4 and a choice of gender raised it to 5, the late answer ends
    // here. It leaves m_loading alone, since that flag now belongs to the newer request.
    if (!self || m_closed || token != m_requestToken)
        co_return;
    m_loading = false;
    // No result means the read threw. An answer that arrived but is not ok is handled below and
    // may bring its own message, with a fixed text when that is missing or empty.
    if (!result) {
        m_error = Texts::archiveLoadFailed;
        Q_EMIT changed();
        co_return;
    }
    if (!result->ok) {
        m_error = result->message && !result->message->isEmpty() ? *result->message : Texts::artistsRefused;
        Q_EMIT changed();
        co_return;
    }
    QVariantList added;
    for (const ArtistEntry &a : result->items) {
        const QString key = keyOf(a);
        // Pages may overlap, for example when the directory shifts between two requests; an entry
        // already listed is skipped.
        if (m_keys.contains(key))
            continue;
        m_keys.insert(key);
        m_artists << a;
        added << rowOf(a);
    }
    m_model->append(added);
    // Counted from the page the answer reports. The failure paths return before this, so a retry
    // asks for the same page.
    m_page = result->page + 1;
    // An empty page ends the list whatever hasMore says, otherwise the fills and scrolling would
    // keep asking.
    m_hasMore = result->hasMore && !result->items.isEmpty();
    Q_EMIT changed();
    Q_EMIT fillCheckRequested();
}

void DesktopArtistsScreenState::noticeTapped()
{
    if (m_loading)
        return;
    // load(false) refuses while an error is set, so it is cleared first. Without an error the tap
    // simply asks for the next page.
    m_error.reset();
    load(false);
}

void DesktopArtistsScreenState::chooseCareer(const QString &value)
{
    m_career = value;
    load(true);
}

void DesktopArtistsScreenState::chooseGender(const QString &value)
{
    m_gender = value;
    load(true);
}

void DesktopArtistsScreenState::scrolled(double offset, double maxExtent)
{
    m_maxExtent = maxExtent;
    if (offset > maxExtent - kScrollAhead)
        load(false);
}

void DesktopArtistsScreenState::frameShown(double maxExtent)
{
    m_maxExtent = maxExtent;
    // Each frame either starts one more fill or only refreshes the notice. The fill's answer asks
    // for another frame, which keeps the loop going until one of these conditions stops it.
    if (m_closed || !m_hasMore || m_loading || m_error || m_autoFills >= kAutoFillLimit
        || maxExtent >= kShortGrid) {
        Q_EMIT changed(); // the notice reads the extent
        return;
    }
    ++m_autoFills;
    load(false);
}

void DesktopArtistsScreenState::openArtist(int row) const
{
    // A row outside the current list is ignored, which includes any row while a restart has left
    // the list empty.
    if (row < 0 || row >= m_artists.size())
        return;
    AppNavigator::instance()->openArchive(
        QString(), QVariant::fromValue(archiveFiltersFor(m_artists.at(row))));
}

QVariantList DesktopArtistsScreenState::careerChoices()
{
    return { choice(QStringLiteral("any"), Texts::artistsCareerAny),
        choice(QStringLiteral("actor"), Texts::artistsCareerActor),
        choice(QStringLiteral("director"), Texts::artistsCareerDirector),
        choice(QStringLiteral("writer"), Texts::artistsCareerWriter) };
}

QVariantList DesktopArtistsScreenState::genderChoices()
{
    return { choice(QStringLiteral("any"), Texts::artistsGenderAny),
        choice(QStringLiteral("male"), Texts::artistsGenderMale),
        choice(QStringLiteral("female"), Texts::artistsGenderFemale) };
}

QString DesktopArtistsScreenState::labelOf(const QString &value, const QVariantList &choices)
{
    for (const QVariant &c : choices) {
        const QVariantMap m = c.toMap();
        if (m.value(QStringLiteral("value")).toString() == value)
            return m.value(QStringLiteral("label")).toString();
    }
    // An unknown value gets the label of the first choice, which is "any" in both lists above.
    // choices must not be empty, as first() needs an element.
    return choices.first().toMap().value(QStringLiteral("label")).toString();
}

SearchFilters DesktopArtistsScreenState::archiveFiltersFor(const ArtistEntry &artist)
{
    // The English name is searched when there is one, otherwise the Persian name.
    return SearchFilters { .advorderby = QStringLiteral("new"),
        .advcast = artist.englishName.isEmpty() ? artist.persianName : artist.englishName };
}

QString DesktopArtistsScreenState::keyOf(const ArtistEntry &artist)
{
    // A termId of 12 gives the key "12"; the entry's id is used only when it has no termId.
    return artist.termId ? QString::number(*artist.termId) : artist.id;
}
