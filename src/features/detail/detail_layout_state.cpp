/*
 * Gives a title page layout guarded access to the page state it is bound to, and carries out the
 * watchlist toggle. The page state is held by a weak pointer, so the accessors test it and fall
 * back to an empty value or null once it is gone. Binding copies the watchlist flag out of the
 * detail; a successful toggle then updates that copy and writes the answer back to the page state.
 */
#include "features/detail/detail_layout_state.h"

#include "core/config/app_texts.h"
#include "core/models/player_stream.h"
#include "core/platform/platform.h"
#include "core/widgets/notice_host.h"
#include "features/detail/detail_rules.h"
#include "features/detail/detail_screen_data.h"

#include <QUrl>

void DetailLayoutState::setScreen(TvDetailScreenState *screen)
{
    if (screen == m_screen)
        return;
    m_screen = screen;
    // Must come after m_screen is replaced, because detail() resolves through it.
    m_inWatchlist = detail().inWatchlist;
    screenSet();
    Q_EMIT screenChanged();
}

const MediaDetail &DetailLayoutState::detail() const
{
    // Returned by reference, so the fallback has to outlive the call; a static does.
    static const MediaDetail none;
    return m_screen && m_screen->detail() ? *m_screen->detail() : none;
}

const QList<Season> &DetailLayoutState::seasons() const
{
    static const QList<Season> none;
    return m_screen ? m_screen->seasons() : none;
}

std::shared_ptr<DetailScreenData> DetailLayoutState::data() const
{
    return m_screen ? m_screen->data() : nullptr;
}

std::shared_ptr<DetailNavigator> DetailLayoutState::navigator() const
{
    return m_screen ? m_screen->navigator() : nullptr;
}

PlaybackGate *DetailLayoutState::gate() const
{
    return m_screen ? m_screen->gate() : nullptr;
}

void DetailLayoutState::notice(const QString &text)
{
    NoticeHost::instance()->show(text);
}

bool DetailLayoutState::openInBrowser(const QString &url)
{
    return Platform::urlOpener().openUrl(QUrl(url.trimmed()));
}

PlayerStream DetailLayoutState::trailerStream() const
{
    PlayerStream stream;
    stream.streamUrl = detail().trailerPlayUrl();
    stream.quality = Texts::trailerQuality;
    stream.title = detail().item.title + Texts::trailerTitleSuffix;
    return stream;
}

QCoro::Task<> DetailLayoutState::toggleWatchlistTask()
{
    if (!m_screen || m_toggling)
        co_return;
    QPointer<DetailLayoutState> self(this);
    m_toggling = true;
    // Stays empty when the call throws, so an exception and an answer of none share the failure
    // path below.
    std::optional<bool> member;
    try {
        auto source = data();
        const QString id = detail().item.id;
        member = co_await source->toggleWatchlist(id);
    } catch (...) {
    }
    // The object may have been destroyed during the await, so no member may be touched before this
    // test.
    if (!self)
        co_return;
    m_toggling = false;
    if (member) {
        m_inWatchlist = *member;
        if (m_screen)
            m_screen->setInWatchlist(*member);
    } else
        notice(Texts::watchlistToggleFailed);
    stateChanged();
}
