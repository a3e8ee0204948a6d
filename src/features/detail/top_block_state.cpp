/*
 * Runs the top block's actions: playing the title, an episode or the trailer, toggling the
 * watchlist, and opening actor, related and user list pages. Slow actions start as detached
 * coroutines, so their callers return without waiting for the result. Since the object may be
 * destroyed during an await, those coroutines test a QPointer to it before going on.
 */
#include "features/detail/top_block_state.h"

#include "core/config/app_texts.h"
#include "core/utils/detached.h"
#include "core/utils/web_link.h"
#include "core/widgets/playback_gate.h"
#include "features/detail/detail_navigator.h"
#include "features/detail/detail_screen_data.h"

void TopBlockState::screenSet()
{
    Q_EMIT changed();
}

void TopBlockState::play()
{
    detached(playTask(false));
}

void TopBlockState::playTrailer()
{
    detached(playTask(true));
}

void TopBlockState::playEpisode(int season, int episode)
{
    detached(playTask(false, season, episode));
}

void TopBlockState::toggleWatchlist()
{
    detached(toggleWatchlistTask());
}

QCoro::Task<> TopBlockState::playTask(bool trailer, int season, int episode)
{
    if (m_busy || !m_screen)
        co_return;
    QPointer<TopBlockState> self(this);
    // Raised before the first await, so a second play request returns at the top until this one
    // has finished.
    m_busy = true;
    Q_EMIT changed();
    // A copy, because detail() refers into the page state, which may change or vanish while the
    // task is suspended.
    const MediaDetail title = detail();
    auto nav = navigator();
    try {
        std::optional<PlayerStream> stream;
        if (trailer && title.trailerNeedsBrowser()) {
            openInBrowser(title.trailerPlayUrl()); // this layout says nothing when it does not open
        } else if (trailer) {
            // Any other address leaves the stream empty, so the player does not open.
            if (isWebLink(title.trailerPlayUrl()))
                stream = trailerStream();
        } else {
            PlaybackGate *playback = gate();
            QPointer<QObject> caller(this);
            stream = co_await playback->requestPlayback(caller, title.item.id, season, episode, false);
        }
        if (stream && self) {
            const std::optional<QString> postId
                = trailer ? std::nullopt : std::optional<QString>(title.item.id);
            // Completes once the player has closed, so the busy flag stays up throughout playback.
            co_await nav->openPlayer(*stream, postId);
        }
    } catch (...) {
        if (self)
            notice(Texts::playStartFailed);
    }
    if (!self)
        co_return;
    // Reached after success, no stream or an exception alike, so a failed start does not block the
    // next one.
    m_busy = false;
    Q_EMIT changed();
}

void TopBlockState::openActorGrid(int actorIndex)
{
    const auto &actors = detail().actors;
    if (actorIndex >= 0 && actorIndex < actors.size() && navigator())
        navigator()->openActorGrid(actors.at(actorIndex).name);
}

void TopBlockState::openRelated(int index)
{
    const auto &related = detail().related;
    // Replaces the current title page instead of stacking another; no card is passed along.
    if (index >= 0 && index < related.size() && navigator())
        navigator()->openTitle(related.at(index).id, std::nullopt, true);
}

void TopBlockState::openUserList(int listIndex)
{
    const auto &lists = detail().relatedLists;
    // The preview is passed by value, so the task keeps its own copy while the page's lists may
    // change.
    if (listIndex >= 0 && listIndex < lists.size())
        detached(openUserListTask(lists.at(listIndex)));
}

QCoro::Task<> TopBlockState::openUserListTask(RelatedListPreview list)
{
    if (!m_screen)
        co_return;
    QPointer<TopBlockState> self(this);
    auto nav = navigator();
    std::optional<UserListDetail> answer;
    try {
        auto source = data();
        answer = co_await source->userListDetail(list.id);
    } catch (...) {
    }
    // A failed request still opens the page, under the list's title but with no items.
    if (self)
        nav->openListItems(list.title, answer ? answer->items : QList<MediaItem>(), true);
}
