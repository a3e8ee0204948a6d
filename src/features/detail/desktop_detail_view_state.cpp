/*
 * Runs the title page's votes, playback and navigation, and prepares its texts for the view.
 * Invokable calls start coroutines that take what they need from the current detail, wait for the
 * data source or the navigator, and then store the result and raise changed. Votes and playback
 * each have a flag that is set before the first wait and turns away a second call. Since the page
 * can close during a wait, the coroutines hold a QPointer to it and check that before touching
 * members again.
 */
#include "features/detail/desktop_detail_view_state.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/utils/detached.h"
#include "core/utils/web_link.h"
#include "core/widgets/playback_gate.h"
#include "features/detail/detail_navigator.h"
#include "features/detail/detail_screen_data.h"

#include "core/utils/type_name.h"

DesktopDetailViewState::DesktopDetailViewState(QObject *parent)
    : DetailLayoutState(parent)
{
    // A trailer opened in the browser gives no sign of its end, so this timer is what lets go of
    // the playing flag in that case.
    m_trailerLock.setSingleShot(true);
    connect(&m_trailerLock, &ClockTimer::timeout, this, [this] {
        m_playing = false;
        Q_EMIT changed();
    });
}

DesktopDetailViewState::~DesktopDetailViewState() = default;

void DesktopDetailViewState::screenSet()
{
    Q_EMIT changed();
}

DetailRules::VoteFigures DesktopDetailViewState::voteFigures() const
{
    // Until a vote has been accepted m_lastVote is empty, and the figures can rest on the loaded
    // title alone.
    return DetailRules::voteFigures(m_lastVote, detail().voteCount, detail().item.satisfaction);
}

namespace
{
// An unknown count is shown as a placeholder text, so it can't be mistaken for zero.
QString countText(const std::optional<qint64> &count)
{
    return count ? QString::number(*count) : Texts::detailNoCount;
}
} // namespace

QString DesktopDetailViewState::likesText() const
{
    return countText(voteFigures().likes) + Texts::detailLikeSuffix;
}

QString DesktopDetailViewState::dislikesText() const
{
    return countText(voteFigures().dislikes) + Texts::detailDislikeSuffix;
}

QString DesktopDetailViewState::satisfactionText() const
{
    const DetailRules::VoteFigures f = voteFigures();
    // Without a known percentage the whole line is left empty, the vote count included.
    if (!f.satisfaction)
        return {};
    return QString::number(*f.satisfaction) + Texts::detailSatisfactionMiddle + QString::number(f.count)
        + Texts::detailSatisfactionSuffix;
}

double DesktopDetailViewState::headerHeight(double width) const
{
    // The last argument tells the rules whether the title has seasons, which is not part of the
    // detail passed beside it.
    return DetailRules::headerHeight(width, detail(), !seasons().isEmpty());
}

void DesktopDetailViewState::selectTab(int tab)
{
    m_selectedTab = tab;
    Q_EMIT changed();
    // Comments are loaded when their tab is first opened. A failed first load leaves m_comments
    // empty, so choosing the tab again makes another try.
    if (tab == 4 && !m_comments)
        loadComments(false);
}

void DesktopDetailViewState::detachedPlay(bool trailer, int season, int episode)
{
    detached(playTask(trailer, season, episode));
}

void DesktopDetailViewState::playLatestEpisode()
{
    const auto chosen = DetailRules::latestEpisode(detail().extraMeta, seasons());
    // When no latest episode can be worked out, the view is asked to open the episodes dialog and
    // the user chooses.
    if (!chosen) {
        Q_EMIT episodesRequested();
        return;
    }
    playEpisode(chosen->first, chosen->second);
}

void DesktopDetailViewState::showDownloads()
{
    // The tab is switched before downloadsShown, so the downloads are already selected when the
    // view scrolls to the tab bar.
    m_selectedTab = 0;
    Q_EMIT changed();
    Q_EMIT downloadsShown();
}

QCoro::Task<> DesktopDetailViewState::playTask(bool trailer, int season, int episode)
{
    // All play actions share this one guard, so a trailer can't start while an episode is being
    // opened, nor the other way round.
    if (m_playing || !m_screen)
        co_return;
    QPointer<DesktopDetailViewState> self(this);
    // A full copy, because the detail is still needed after the waits, when this object may be
    // gone.
    const MediaDetail title = detail();
    auto nav = navigator();
    if (trailer && title.trailerNeedsBrowser()) {
        // The flag is held for the lock time, 2000 ms by default, and a second tap within it is
        // ignored. The early return below must leave the flag set.
        m_playing = true;
        m_trailerLock.start(m_timing.trailerLock);
        Q_EMIT changed();
        DiagnosticsLog::log(QStringLiteral("trailer"),
            QStringLiteral("open in browser ") + DiagnosticsLog::safeUrl(title.trailerPlayUrl()));
        if (!openInBrowser(title.trailerPlayUrl()))
            notice(Texts::trailerOpenFailed);
        co_return; // the lock clears the flag
    }
    m_playing = true;
    Q_EMIT changed();
    try {
        std::optional<PlayerStream> stream;
        if (!trailer) {
            PlaybackGate *playback = gate();
            QPointer<QObject> caller(this);
            stream = co_await playback->requestPlayback(caller, title.item.id, season, episode, true);
        } else if (isWebLink(title.trailerPlayUrl()))
            stream = trailerStream();
        else
            notice(Texts::trailerOpenFailed);
        // An empty stream means there is nothing to play, so no player opens and the flag is
        // cleared below. The page may also have closed while the gate was working.
        if (stream && self) {
            // A trailer is opened without a post id, so the player is not told it is playing the
            // title itself.
            const std::optional<QString> postId
                = trailer ? std::nullopt : std::optional<QString>(title.item.id);
            co_await nav->openPlayer(*stream, postId);
        }
    } catch (const std::exception &error) {
        DiagnosticsLog::log(QStringLiteral("play"),
            QStringLiteral("unexpected: ") + QString::fromStdString(exceptionTypeName(error)));
        if (self)
            notice(Texts::playStartFailed);
    } catch (...) {
        DiagnosticsLog::log(QStringLiteral("play"), QStringLiteral("unexpected: unknown"));
        if (self)
            notice(Texts::playStartFailed);
    }
    // Reached after success, refusal and error alike, so the flag can't stay set while the page
    // lives.
    if (!self)
        co_return;
    m_playing = false;
    Q_EMIT changed();
}

void DesktopDetailViewState::toggleBookmark()
{
    detached(toggleWatchlistTask());
}

void DesktopDetailViewState::vote(const QString &type)
{
    detached(voteTask(type));
}

QCoro::Task<> DesktopDetailViewState::voteTask(QString type)
{
    const QString id = detail().item.id;
    if (m_voting || id.isEmpty() || !m_screen)
        co_return;
    QPointer<DesktopDetailViewState> self(this);
    m_voting = true;
    Q_EMIT changed();
    try {
        // The vote before this one is kept, since it goes with the request and also decides below
        // whether a repeat took the vote back.
        const QString previous = m_myVote;
        auto source = data();
        std::optional<PostVoteResult> result = co_await source->ratePost(id, previous, type);
        if (!self)
            co_return;
        if (!result) {
            notice(Texts::voteRefused);
        } else {
            // The old total has to be read before m_lastVote is replaced, or the comparison below
            // would set the new total against itself.
            const qint64 before = m_lastVote ? m_lastVote->total : detail().voteCount;
            m_lastVote = result;
            // The site's own word on the user's vote comes first. Without it, a repeat of the same
            // vote is judged by the total: from 10 to 9 means it was withdrawn and the vote is
            // cleared, while 10 or more keeps it. A different vote is simply taken over.
            if (result->userVote)
                m_myVote = *result->userVote;
            else if (previous == type)
                m_myVote = result->total < before ? QString() : type;
            else
                m_myVote = type;
        }
    } catch (...) {
        if (!self)
            co_return;
        notice(Texts::voteFailed);
    }
    m_voting = false;
    Q_EMIT changed();
}

void DesktopDetailViewState::openActor(int index)
{
    const auto &actors = detail().actors;
    if (index < 0 || index >= actors.size() || !navigator())
        return;
    navigator()->openArtist(actors.at(index).termId, actors.at(index).name);
}

void DesktopDetailViewState::openArchive(const QString &kind, const QString &value)
{
    if (auto nav = navigator())
        nav->openArchive(DetailRules::archiveTitle(kind, value), SearchFilters::fromArchiveChip(kind, value));
}

void DesktopDetailViewState::openRelated(int index)
{
    const auto &related = detail().related;
    if (index < 0 || index >= related.size() || !navigator())
        return;
    navigator()->openTitle(related.at(index).id, std::nullopt, false);
}

QVariantList DesktopDetailViewState::openSeasons() const
{
    QVariantList out;
    // The order is that of the set and not by season number, so the view should test for
    // membership.
    for (int s : m_openSeasons)
        out << s;
    return out;
}

QVariantList DesktopDetailViewState::moreInfoRows() const
{
    QVariantList out;
    for (const DetailInfoRow &row : DetailRules::moreInfoTableRows(detail())) {
        // The genre row also carries the genres one by one, so the view can treat them separately;
        // other rows get an empty list. A row is a link only if it is clickable and has an archive
        // key.
        const bool genre = row.label == Texts::infoRowGenre;
        out << QVariantMap { { QStringLiteral("label"), row.label }, { QStringLiteral("value"), row.value },
            { QStringLiteral("link"), row.clickable && row.archiveKey.has_value() },
            { QStringLiteral("kind"), row.archiveKey.value_or(QString()) },
            { QStringLiteral("genres"), genre ? detail().item.genres : QStringList() } };
    }
    return out;
}
