/*
 * Turns user input and screen events into player commands, and works out what the control layer,
 * menus and panels display. It holds the short-lived interface state (visibility, open panel,
 * scrub, volume, fullscreen), while the screen state object supplies the player, sources, tracks
 * and subtitle settings. A change normally sets its fields first and then calls refresh, which
 * announces just the property groups whose values differ. Player commands are coroutines that may
 * outlive this object, so they check a guarded pointer to it after waiting. Closing is one-way:
 * onClosing stops the timers, lets the display sleep and leaves fullscreen, and later actions
 * check closing() first.
 */
#include "features/player/player_controls.h"

#include "core/config/app_texts.h"
#include "core/platform/mpv_names.h"
#include "core/platform/mpv_player.h"
#include "core/platform/platform.h"
#include "core/platform/preferences_store.h"
#include "core/platform/window_fullscreen.h"
#include "core/utils/detached.h"
#include "features/player/playback_support.h"
#include "features/player/subtitle_appearance_panel.h"
#include "features/player/tv_player_screen_state.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace
{

// Pads with a leading zero to two places, so 7 gives "07".
QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QVariantMap row(const QString &label, bool selected)
{
    return { { QStringLiteral("label"), label }, { QStringLiteral("selected"), selected } };
}

// One chip per member, selected when it is the current one.
template <typename Member>
QVariantList chips(std::initializer_list<Member> members, Member current, QString (*label)(Member))
{
    QVariantList out;
    for (Member m : members) {
        QVariantMap chip = row(label(m), m == current);
        // The enum value travels with the chip as an int, and chooseFont or chooseEdge casts it
        // back.
        chip.insert(QStringLiteral("value"), int(m));
        out.append(chip);
    }
    return out;
}

bool isBackKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Back;
}

} // namespace

PlayerControls::PlayerControls(QObject *parent)
    : QObject(parent)
{
    // Sorts the properties by the signal that announces them, so refresh can test a whole group at
    // once. A property added to one of these four signals is picked up without further code;
    // timelineChanged is not in the list because refresh emits it without comparing.
    for (auto notify : { &PlayerControls::layerChanged, &PlayerControls::controlBarChanged,
             &PlayerControls::menusChanged, &PlayerControls::appearanceChanged }) {
        Group group { notify, {}, {} };
        const QMetaMethod signal = QMetaMethod::fromSignal(notify);
        // Starting at propertyOffset leaves out the properties inherited from QObject.
        for (int i = staticMetaObject.propertyOffset(); i < staticMetaObject.propertyCount(); ++i)
            if (staticMetaObject.property(i).notifySignal() == signal)
                group.properties.append(staticMetaObject.property(i));
        m_groups.append(group);
    }
    // Single-shot, because each timer is started again by the event that needs it: a shown control
    // bar, a volume change or an appearance edit.
    for (ClockTimer *t : { &m_hideTimer, &m_volumeTimer, &m_appearanceTimer })
        t->setSingleShot(true);
    setTimings(Timings());
    connect(&m_hideTimer, &ClockTimer::timeout, this, &PlayerControls::hideControls);
    connect(&m_volumeTimer, &ClockTimer::timeout, this, &PlayerControls::applyVolume);
    connect(&m_appearanceTimer, &ClockTimer::timeout, this, [this] { detached(flushSubtitleAppearance()); });
    // Hidden or suspended by the system: pause, and stay paused. A mere loss of focus is not that.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if ((state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) && ready() && !closing())
            if (MpvPlayer *p = player())
                p->pause();
    });
}

PlayerControls::~PlayerControls()
{
    // Releases the display lock and fullscreen even when no close signal came first; after an
    // earlier close this does nothing.
    onClosing();
}

void PlayerControls::setTimings(Timings timings)
{
    m_timings = timings;
    m_hideTimer.setInterval(timings.hide);
    m_volumeTimer.setInterval(timings.volume);
    m_appearanceTimer.setInterval(timings.appearance);
}

// Ties the controls to a screen state. Passing null counts as closing, because closing() is true
// without a screen and onScreenChanged then runs onClosing.
void PlayerControls::setScreen(TvPlayerScreenState *screen)
{
    if (m_screen == screen)
        return;
    // Without this a replaced screen would still drive the panel, the timers and the closing of
    // these controls.
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (screen) {
        // Starts from the screen's volume, so the first key step or mute works from the level
        // already in use.
        m_volume = screen->volume();
        connect(screen, &TvPlayerScreenState::changed, this, &PlayerControls::onScreenChanged);
        connect(screen, &TvPlayerScreenState::positionTicked, this, &PlayerControls::onPositionTick);
        // Several signals can report the same end, and the screen may also vanish without one.
        // They can all lead to onClosing because it acts once.
        connect(screen, &TvPlayerScreenState::closeRequested, this, &PlayerControls::onClosing);
        connect(screen, &TvPlayerScreenState::closeStarted, this, &PlayerControls::onClosing);
        connect(screen, &TvPlayerScreenState::finished, this, &PlayerControls::onClosing);
        connect(screen, &QObject::destroyed, this, &PlayerControls::onClosing);
        // A user's track choice took effect: its panel closes and the controls show.
        connect(screen, &TvPlayerScreenState::panelCloseRequested, this, [this] {
            if (m_panel == PlayerPanel::none)
                return;
            m_panel = PlayerPanel::none;
            refresh();
            Q_EMIT focusScreen();
        });
        connect(screen, &TvPlayerScreenState::showControlsRequested, this, &PlayerControls::showControls);
        connect(screen, &TvPlayerScreenState::scheduleHideRequested, this, &PlayerControls::scheduleHide);
    }
    Q_EMIT screenChanged();
    onScreenChanged();
}

// True implies that m_screen is set, so callers may use the screen after this test without a null
// check of their own.
bool PlayerControls::ready() const
{
    return m_screen && m_screen->ready();
}

// Having no screen counts as closing, so a false result also guarantees that m_screen is set. The
// coroutines rely on this when they use the screen again after a wait.
bool PlayerControls::closing() const
{
    return !m_screen || m_screen->closing() || m_closed;
}

MpvPlayer *PlayerControls::player() const
{
    return m_screen ? m_screen->videoController() : nullptr;
}

// The central reaction to a screen change: it follows a new player, closes the panel when a switch
// begins, then updates the display lock and the announced values.
void PlayerControls::onScreenChanged()
{
    if (closing()) {
        onClosing();
        return;
    }
    MpvPlayer *active = player();
    // Waits for ready() so that a player still being opened is not taken up yet; m_watched keeps
    // its old value, and a later change signal tries again.
    if (active != m_watched && ready()) {
        // A source was opened or switched: a new player with no drag under way.
        watchPlayer(active);
        // The fill choice belongs to these controls, so it has to be sent again to each new
        // player.
        if (m_fill)
            applyFill();
        m_scrub.reset();
        showControls();
    }
    // A switch of source starting closes the open panel.
    const bool switching = ready() && m_screen->loading();
    // Acts just on the step from not switching to switching. Testing the loading state alone would
    // close a panel again on each change signal during the load.
    if (switching && !m_switching)
        m_panel = PlayerPanel::none;
    m_switching = switching;
    updateWakeLock();
    refresh();
}

// Compares the current property values with those last announced and emits a group's signal when
// at least one differs. Call it after the fields are changed, or the old values are compared and
// nothing is announced.
void PlayerControls::refresh()
{
    for (Group &group : m_groups) {
        QVariantList values;
        values.reserve(group.properties.size());
        for (const QMetaProperty &property : std::as_const(group.properties))
            values.append(property.read(this));
        if (values != group.announced) {
            // Stored before the signal goes out, so a handler that calls refresh again finds the
            // group up to date and does not emit it a second time.
            group.announced = values;
            Q_EMIT(this->*group.notify)();
        }
    }
    Q_EMIT timelineChanged();
}

void PlayerControls::onPositionTick()
{
    // Hidden controls are not drawn again for a new position; showing them updates it.
    if (m_controlsVisible && controlLayerShown())
        Q_EMIT timelineChanged();
}

// Moves the pause and end-of-file connections to the given player. The old links are cut first so
// that a replaced player cannot show the controls or change the display lock.
void PlayerControls::watchPlayer(MpvPlayer *p)
{
    for (const auto &c : std::as_const(m_playerLinks))
        disconnect(c);
    m_playerLinks.clear();
    m_watched = p;
    if (!p)
        return;
    // Pausing can stop the automatic hiding and resuming can start it again, so both the countdown
    // and the display lock are worked out anew.
    m_playerLinks << connect(p, &MpvPlayer::pausedChanged, this, [this] {
        scheduleHide();
        updateWakeLock();
    });
    m_playerLinks << connect(p, &MpvPlayer::eofReachedChanged, this, [this, p] {
        if (p->eofReached())
            showControls();
    });
}

void PlayerControls::onClosing()
{
    if (m_closed)
        return;
    // Set before the steps below because updateWakeLock asks closing(): with the flag set the lock
    // is released, whatever the player is doing.
    m_closed = true;
    m_hideTimer.stop();
    m_volumeTimer.stop();
    m_appearanceTimer.stop();
    for (const auto &c : std::as_const(m_playerLinks))
        disconnect(c);
    m_playerLinks.clear();
    updateWakeLock();
    if (m_fullscreen) {
        // Cleared before the window is asked to leave fullscreen, which runs detached because this
        // function cannot wait for it.
        m_fullscreen = false;
        if (WindowFullscreen *w = fullscreenWindow())
            detached(w->setFullscreen(false));
    }
}

// Keeps the display awake while media is really playing, without an error and not closing. m_awake
// remembers the last decision, so acquire and release stay paired however often this is called.
void PlayerControls::updateWakeLock()
{
    MpvPlayer *p = player();
    const bool awake = !closing() && ready() && !m_screen->hasError() && p && p->playing();
    if (awake == m_awake)
        return;
    m_awake = awake;
    if (awake)
        Platform::displayWakeLock().acquire();
    else
        Platform::displayWakeLock().release();
}

// Prefers the window handler that was set, else makes one on first need, since the screen may have
// no window earlier. May return null when there is no window yet, so callers test it.
WindowFullscreen *PlayerControls::fullscreenWindow()
{
    if (m_fullscreenWindow)
        return m_fullscreenWindow;
    if (!m_ownFullscreen && m_screen && m_screen->window())
        m_ownFullscreen = std::make_unique<QtWindowFullscreen>(m_screen->window());
    return m_ownFullscreen.get();
}

// --- what the controls show ---

bool PlayerControls::controlLayerShown() const
{
    // Before the player is ready the layer shows even if the controls are marked hidden; an open
    // panel or an error takes its place.
    return m_panel == PlayerPanel::none && m_screen && !m_screen->hasError()
        && (m_controlsVisible || !ready());
}

// The slider position from 0 to 1. At 30 s of a 120 s video it is 30000 / 120000 = 0.25; during a
// drag the dragged fraction wins over the player's position.
double PlayerControls::seekValue() const
{
    MpvPlayer *p = player();
    const qint64 duration = p ? qint64(p->duration() * 1000) : 0;
    // A duration under one millisecond means it is not known yet, and returning here also avoids a
    // division by zero.
    if (duration < 1)
        return 0;
    if (m_scrub)
        return std::clamp(*m_scrub, 0.0, 1.0);
    return std::clamp(double(qint64(p->position() * 1000)) / double(duration), 0.0, 1.0);
}

bool PlayerControls::seekEnabled() const
{
    MpvPlayer *p = player();
    return ready() && p && qint64(p->duration() * 1000) >= 1;
}

QString PlayerControls::positionText() const
{
    MpvPlayer *p = player();
    if (!p)
        return fmt(std::chrono::milliseconds(0));
    const qint64 duration = qint64(p->duration() * 1000);
    // During a drag the text shows the target instead of the playing position: a fraction of 0.5
    // in 120000 ms gives 60000, shown as "01:00".
    const qint64 position = m_scrub ? qint64(duration * *m_scrub) : qint64(p->position() * 1000);
    return fmt(std::chrono::milliseconds(position));
}

QString PlayerControls::durationText() const
{
    MpvPlayer *p = player();
    return fmt(std::chrono::milliseconds(p ? qint64(p->duration() * 1000) : 0));
}

bool PlayerControls::playingIcon() const
{
    MpvPlayer *p = player();
    return ready() && p && p->playing();
}

double PlayerControls::rate() const
{
    return m_screen ? m_screen->rate() : 1.0;
}

// Tries the open source's label, then the label of the stream source with the matching id, and
// last the stream's raw quality text.
QString PlayerControls::qualityBadge() const
{
    if (!m_screen)
        return {};
    if (const auto source = m_screen->source())
        return source->label;
    // Before the first source is open the stream names its quality by a source's id ("720-0").
    const PlayerStream &stream = m_screen->stream();
    for (const StreamSource &s : stream.sources)
        if (s.id == stream.quality && !s.label.isEmpty())
            return s.label;
    return stream.quality;
}

// There is something to choose when the player has audio tracks or the stream has a source in the
// other language, which audioRows adds as its last row.
bool PlayerControls::languageShown() const
{
    return m_screen
        && (!m_screen->audioTracks().isEmpty()
            || alternateLanguage(m_screen->stream(), m_screen->source()).has_value());
}

// Builds the menu afresh from the screen's state on each call. subtitleRows draws it and
// chooseSubtitleRow resolves an index in it, so both must go through here to agree on the order.
SubtitleMenu PlayerControls::subtitleMenuState() const
{
    if (!m_screen)
        return subtitleMenu({});
    SubtitleMenuInput in;
    in.offered = m_screen->offeredSubtitles(m_screen->source());
    in.local = m_screen->localSubtitles();
    in.embedded = m_screen->subtitleTracks();
    if (const auto external = m_screen->externalSubtitle())
        in.externalUrl = external->url;
    in.embeddedId = m_screen->embeddedSubtitleId();
    in.off = m_screen->subtitlesOff();
    in.busy = m_screen->subtitleBusy();
    return subtitleMenu(in);
}

QVariantList PlayerControls::subtitleRows() const
{
    QVariantList out;
    for (const SubtitleMenuRow &r : subtitleMenuState().rows) {
        QVariantMap m = row(r.label, r.selected);
        m.insert(QStringLiteral("kind"), int(r.kind));
        out.append(m);
    }
    return out;
}

void PlayerControls::chooseSubtitleRow(int index)
{
    if (!m_screen)
        return;
    const auto rows = subtitleMenuState().rows;
    // The index comes from rows drawn earlier, and the list may have become shorter since then.
    if (index < 0 || index >= rows.size())
        return;
    if (rows[index].kind == SubtitleMenuRow::embedded)
        m_screen->chooseEmbeddedSubtitle(rows[index].key);
    else
        m_screen->chooseExternalSubtitle(rows[index].key);
}

void PlayerControls::chooseSubtitlesOff()
{
    if (m_screen)
        m_screen->turnSubtitlesOff();
}

void PlayerControls::addLocalSrt()
{
    // A second request is dropped while an import is still running.
    if (m_screen && !m_screen->importingSrt())
        m_screen->importLocalSrt();
}

double PlayerControls::subtitleLift() const
{
    return m_screen ? m_screen->subtitleLift() : 8.0;
}

double PlayerControls::defaultLift() const
{
    return defaultSubtitleLift(m_screen ? m_screen->playset().spacingSubtitle : 0);
}

// Formats as mm:ss, with hours in front when there are any. 3725000 ms is 3725 s, so h = 1, m =
// 125 / 60 = 2 and s = 5, giving "1:02:05"; 65 s gives "01:05". A negative duration shows as
// "00:00".
QString PlayerControls::fmt(std::chrono::milliseconds duration)
{
    const qint64 total = std::max<qint64>(0, duration.count() / 1000);
    const qint64 h = total / 3600;
    const qint64 m = total % 3600 / 60;
    const qint64 s = total % 60;
    const QString ms = twoDigits(m) + QLatin1Char(':') + twoDigits(s);
    return h > 0 ? QString::number(h) + QLatin1Char(':') + ms : ms;
}

// --- automatic hiding ---

bool PlayerControls::canHideControls() const
{
    MpvPlayer *p = player();
    return ready() && p && (p->playing() || m_fullscreen) && m_panel == PlayerPanel::none && !m_scrub
        && !closing();
}

// Stopping first restarts the full countdown on each call, and leaves it stopped when the controls
// may not hide now.
void PlayerControls::scheduleHide()
{
    m_hideTimer.stop();
    if (m_controlsVisible && canHideControls())
        m_hideTimer.start();
}

void PlayerControls::hideControls()
{
    // Checked again at time-out, because the state may have changed after the countdown began.
    if (m_controlsVisible && canHideControls()) {
        m_controlsVisible = false;
        refresh();
    }
}

// Shows the controls and restarts the hide countdown even when they are already visible. It
// refreshes just when they were hidden, so callers that changed other fields must refresh
// themselves.
void PlayerControls::showControls()
{
    if (closing())
        return;
    if (!m_controlsVisible) {
        m_controlsVisible = true;
        refresh();
    }
    scheduleHide();
}

// --- playback ---

QCoro::Task<void> PlayerControls::togglePlay()
{
    QPointer<PlayerControls> self(this);
    if (!ready() || closing())
        co_return;
    QPointer<MpvPlayer> p = player();
    if (!p)
        co_return;
    try {
        // At the end of the file there is nothing left to play, so it seeks to 0 before the pause
        // state is changed.
        if (p->eofReached()) {
            const QStringList restart { MpvName::seek, QStringLiteral("0"), MpvName::absolute };
            co_await p->command(restart);
            if (!self)
                co_return;
        }
        // The source may have been switched or closed during the seek; the pause command must not
        // go to a player that is no longer the current one.
        if (!closing() && p && p == player()) {
            const bool pause = p->playing();
            co_await p->setPropertyText(MpvName::pause, pause ? MpvName::yes : MpvName::no);
            if (!self)
                co_return;
        }
    } catch (const MpvError &) {
        co_return;
    }
    if (!closing())
        showControls();
}

QCoro::Task<void> PlayerControls::seekBy(int seconds)
{
    if (!ready())
        co_return;
    MpvPlayer *p = player();
    if (!p)
        co_return;
    // Counted from the position the player reports now: at 95 s a step of -10 gives 95000 - 10000
    // = 85000 ms. seekTo keeps the result inside the media.
    co_await seekTo(qint64(p->position() * 1000) + qint64(seconds) * 1000);
}

QCoro::Task<void> PlayerControls::seekTo(qint64 targetMs)
{
    QPointer<PlayerControls> self(this);
    QPointer<MpvPlayer> p = player();
    // Without a known duration there is no upper limit to clamp to, so the request is ignored.
    if (!ready() || closing() || !p || p->duration() <= 0)
        co_return;
    const qint64 clamped = std::clamp<qint64>(targetMs, 0, qint64(p->duration() * 1000));
    // The bucket counts whole ten-second steps, so 125000 ms gives 12. It is set before the
    // command is sent and is not put back if the seek fails.
    m_screen->setSavedBucket(clamped / 10000);
    try {
        // mpv takes seconds; dividing by 1000.0 instead of 1000 keeps the fraction, so 1500 ms
        // becomes 1.5.
        const QStringList seek { MpvName::seek, MpvPlayer::seekTarget(clamped / 1000.0), MpvName::absolute };
        co_await p->command(seek);
    } catch (const MpvError &) {
        co_return;
    }
    if (self && !closing())
        showControls();
}

// Moves just the slider and the time text during a drag; the player seeks once, in finishScrub.
// The countdown is stopped, and a set m_scrub keeps the controls from hiding.
void PlayerControls::previewScrub(double fraction)
{
    m_hideTimer.stop();
    m_scrub = std::clamp(fraction, 0.0, 1.0);
    refresh();
}

void PlayerControls::finishScrub(double fraction)
{
    if (!ready())
        return;
    // Must be cleared before the seek ends, because seekTo then calls showControls, and the hide
    // countdown does not start while a drag is recorded.
    m_scrub.reset();
    refresh();
    MpvPlayer *p = player();
    if (p)
        detached(seekTo(qint64(p->duration() * 1000 * std::clamp(fraction, 0.0, 1.0))));
}

QCoro::Task<void> PlayerControls::toggleFullscreen()
{
    QPointer<PlayerControls> self(this);
    // A window change takes time, so a second request during it is dropped; otherwise both would
    // work from the same old m_fullscreen value.
    if (m_fullscreenBusy || closing())
        co_return;
    m_fullscreenBusy = true;
    const bool target = !m_fullscreen;
    WindowFullscreen *window = fullscreenWindow();
    try {
        if (window) {
            co_await window->setFullscreen(target);
            // onClosing may have run during the wait, when m_fullscreen was still false, and so
            // did not leave fullscreen. This undoes the change it could not see.
            if (self && target && closing())
                co_await window->setFullscreen(false);
        }
    } catch (...) {
    }
    if (!self)
        co_return;
    if (!closing()) {
        m_fullscreen = target;
        refresh();
        showControls();
    }
    m_fullscreenBusy = false;
}

// Shows and records the new level at once but sends it to the player through a timer, so a drag
// does not flood it with commands.
void PlayerControls::setVolume(double value)
{
    if (!ready() || closing())
        return;
    value = std::clamp(value, 0.0, 100.0);
    m_volume = value;
    // Remembers the last audible level so that toggleMute can return to it: 60 goes to 0 and then
    // back to 60.
    if (value > 0)
        m_lastVolume = value;
    m_screen->setVolume(value);
    refresh();
    // A running timer is not restarted, so during a long drag the volume still reaches the player
    // once per interval, each time with the latest value.
    if (!m_volumeTimer.isActive())
        m_volumeTimer.start();
}

void PlayerControls::applyVolume()
{
    if (!ready() || closing())
        return;
    if (MpvPlayer *p = player())
        detached(p->setPropertyText(MpvName::volume, QString::number(m_volume)));
}

void PlayerControls::toggleMute()
{
    setVolume(m_volume != 0 ? 0 : m_lastVolume);
}

void PlayerControls::onVideoTap()
{
    // In fullscreen with hidden controls the first tap just shows them; otherwise a tap plays or
    // pauses.
    if (!m_fullscreen || m_controlsVisible)
        detached(togglePlay());
    else
        showControls();
}

void PlayerControls::onControlHover(double x, double y)
{
    const QPointF at(x, y);
    // A hover event at the same point means the pointer did not move, and reacting to it would
    // keep restarting the hide countdown.
    if (m_lastHover && *m_lastHover == at)
        return;
    m_lastHover = at;
    showControls();
}

void PlayerControls::toggleFill()
{
    m_fill = !m_fill;
    refresh();
    applyFill();
}

void PlayerControls::applyFill()
{
    // libmpv crops the picture to cover the view at a pan-and-scan of 1.
    if (MpvPlayer *p = player())
        detached(p->setPropertyText(MpvName::panscan, m_fill ? QStringLiteral("1") : QStringLiteral("0")));
}

void PlayerControls::requestTogglePlay()
{
    detached(togglePlay());
}

void PlayerControls::requestSeekBy(int seconds)
{
    detached(seekBy(seconds));
}

void PlayerControls::requestToggleFullscreen()
{
    detached(toggleFullscreen());
}

void PlayerControls::exitPlayer()
{
    if (m_screen)
        m_screen->exit();
}

// --- keys ---

bool PlayerControls::onKey(int key, bool press, bool autoRepeat)
{
    if (!press || autoRepeat)
        return false;
    // Back undoes one level at a time: the panel, then fullscreen, then the player itself. It
    // comes before the ready() test so that the user can leave while the media is still opening.
    if (isBackKey(key)) {
        if (m_panel != PlayerPanel::none)
            closePlayerPanel();
        else if (m_fullscreen)
            detached(toggleFullscreen());
        else
            exitPlayer();
        return true;
    }
    if (!ready())
        return false;
    // Read before showControls, which makes the controls visible and would hide the difference
    // that Select and Return depend on below.
    const bool wasVisible = m_controlsVisible;
    showControls();
    // With a panel open the remaining keys belong to the panel, so the arrows do not seek or
    // change the volume.
    if (m_panel != PlayerPanel::none)
        return false;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaTogglePlayPause:
        detached(togglePlay());
        return true;
    case Qt::Key_F:
    case Qt::Key_F11:
        detached(toggleFullscreen());
        return true;
    case Qt::Key_M:
        toggleMute();
        return true;
    case Qt::Key_Up:
        // setVolume limits the result, so a step up from 98 ends at 100.
        setVolume(m_volume + 5);
        return true;
    case Qt::Key_Down:
        setVolume(m_volume - 5);
        return true;
    // Physical meaning in the right-to-left interface: Left goes back.
    case Qt::Key_Left:
        detached(seekBy(-10));
        return true;
    case Qt::Key_Right:
        detached(seekBy(10));
        return true;
    case Qt::Key_MediaPlay:
        if (MpvPlayer *p = player())
            p->play();
        return true;
    case Qt::Key_MediaPause:
    case Qt::Key_MediaStop:
        if (MpvPlayer *p = player())
            p->pause();
        return true;
    case Qt::Key_AudioForward:
    case Qt::Key_MediaNext:
        detached(seekBy(10));
        return true;
    case Qt::Key_AudioRewind:
    case Qt::Key_MediaPrevious:
        detached(seekBy(-10));
        return true;
    case Qt::Key_Select:
    case Qt::Key_Return:
        // With the bar shown, its focused control takes the key.
        if (wasVisible)
            return false;
        detached(togglePlay());
        return true;
    default:
        return false;
    }
}

// --- panels ---

void PlayerControls::openPanel(PlayerPanel panel)
{
    m_panel = panel;
    // Needed even though showControls follows, since that refreshes only when the controls were
    // hidden. With the panel set, showControls also leaves the hide countdown stopped.
    refresh();
    showControls();
}

void PlayerControls::togglePanel(PlayerPanel panel)
{
    m_panel = m_panel == panel ? PlayerPanel::none : panel;
    refresh();
    showControls();
}

void PlayerControls::closePlayerPanel()
{
    if (m_panel == PlayerPanel::none)
        return;
    m_panel = PlayerPanel::none;
    refresh();
    // Sent after the panel is announced as closed, and just when one was open, so the focus is not
    // moved without cause.
    Q_EMIT focusScreen();
    showControls();
}

QVariantMap PlayerControls::placement(int panel, double overlayWidth) const
{
    const PanelPlacement p = placePanel(PlayerPanel(panel), overlayWidth);
    return { { QStringLiteral("corner"), int(p.corner) }, { QStringLiteral("width"), p.width },
        { QStringLiteral("maxHeight"), p.maxHeight } };
}

QVariantList PlayerControls::speedRows() const
{
    QVariantList out;
    // The leading :: picks the free function; without it the name would mean this member.
    for (const SpeedRow &r : ::speedRows(rate()))
        out.append(row(r.label, r.selected));
    return out;
}

// Records the speed and closes the panel only after the player has accepted it. If the command
// fails, the shown rate and the open panel stay as they were.
QCoro::Task<void> PlayerControls::chooseSpeed(double value)
{
    QPointer<PlayerControls> self(this);
    QPointer<MpvPlayer> p = player();
    if (!ready() || m_screen->loading() || closing() || !p)
        co_return;
    try {
        co_await p->setPropertyText(MpvName::speed, QString::number(value));
    } catch (const MpvError &) {
        co_return;
    }
    if (!self || closing())
        co_return;
    m_screen->setRate(value);
    m_panel = PlayerPanel::none;
    refresh();
    showControls();
}

void PlayerControls::chooseSpeedRow(int index)
{
    const auto rows = ::speedRows(rate());
    if (index >= 0 && index < rows.size())
        detached(chooseSpeed(rows[index].value));
}

QVariantList PlayerControls::qualityRows() const
{
    QVariantList out;
    if (!m_screen)
        return out;
    const auto current = m_screen->source();
    // Marked by link, so no row is selected before a source is open.
    for (const StreamSource &s : qualitySources(m_screen->stream(), current))
        out.append(row(s.label, current && s.url == current->url));
    return out;
}

void PlayerControls::chooseQualityRow(int index)
{
    if (!m_screen)
        return;
    const auto sources = qualitySources(m_screen->stream(), m_screen->source());
    if (index < 0 || index >= sources.size())
        return;
    const StreamSource chosen = sources[index];
    const auto current = m_screen->source();
    // Choosing the source already in use just closes the panel, which spares a needless reopening.
    if (current && current->url == chosen.url) {
        closePlayerPanel();
        return;
    }
    m_panel = PlayerPanel::none;
    refresh();
    detached(m_screen->replaceSource(chosen));
}

QVariantList PlayerControls::audioRows() const
{
    QVariantList out;
    if (!m_screen)
        return out;
    const auto selected = m_screen->selectedAudioId();
    for (const QVariant &t : m_screen->audioTracks()) {
        out.append(
            row(playerTrackLabel(t.toMap(), Texts::playerAudioFallback), selected == playerTrackId(t)));
    }
    // The other language version is a different source, not a track, so its row goes last and is
    // never marked as selected.
    if (const auto other = alternateLanguage(m_screen->stream(), m_screen->source()))
        out.append(row(other->dubbed ? Texts::playerDubbedVersion : Texts::playerOriginalVersion, false));
    return out;
}

void PlayerControls::chooseAudioRow(int index)
{
    if (!m_screen || index < 0)
        return;
    const QVariantList tracks = m_screen->audioTracks();
    if (index < tracks.size()) {
        detached(m_screen->selectAudio(playerTrackId(tracks[index])));
        return;
    }
    // The row after the tracks: with two tracks, rows 0 and 1 select audio and row 2 switches to
    // the other language version.
    if (index == tracks.size()) {
        if (const auto other = alternateLanguage(m_screen->stream(), m_screen->source())) {
            m_panel = PlayerPanel::none;
            refresh();
            detached(m_screen->replaceSource(*other, true));
        }
    }
}

// Applies a new lift, limited to 0 to 50, to the screen and the player without storing it.
// saveSubtitleLift stores it separately, so a drag need not write the preferences at each step.
void PlayerControls::changeSubtitleLift(double value)
{
    if (!m_screen)
        return;
    value = std::clamp(value, 0.0, 50.0);
    m_screen->setSubtitleLift(value);
    refresh();
    if (ready() && !closing())
        if (MpvPlayer *p = player())
            detached(p->setPropertyText(MpvName::subPos, subPosForLift(value)));
}

void PlayerControls::saveSubtitleLift(double value)
{
    // The preferences store may be null, and then the lift lasts only as long as the screen state
    // does.
    if (m_screen && m_screen->preferences())
        m_screen->preferences()->setNumber(PlayerPrefs::liftKey, std::clamp(value, 0.0, 50.0));
}

void PlayerControls::resetSubtitleLift()
{
    const double lift = defaultLift();
    changeSubtitleLift(lift);
    saveSubtitleLift(lift);
}

// --- subtitle appearance ---

const SubtitleAppearance &PlayerControls::appearance() const
{
    // The function returns a reference, so the default used without a screen has to be an object
    // that outlives the call.
    static const SubtitleAppearance fallback;
    return m_screen ? m_screen->appearance() : fallback;
}

double PlayerControls::backgroundOpacity() const
{
    return std::clamp(opacityOf(appearance().background), 0.0, 1.0);
}

// Records the edit for display at once and marks it as not yet applied; the timer then starts the
// flush. Saving is left to commitAppearance, so slider steps can be shown without being stored.
void PlayerControls::editSubtitleAppearance(const SubtitleAppearance &appearance)
{
    if (!m_screen)
        return;
    m_screen->setAppearance(appearance);
    m_appearanceDirty = true;
    refresh();
    // Not restarted while it runs, so continuous edits still reach the player at intervals instead
    // of waiting for the last one.
    if (!m_appearanceTimer.isActive() && !m_closed)
        m_appearanceTimer.start();
}

QCoro::Task<void> PlayerControls::flushSubtitleAppearance()
{
    QPointer<PlayerControls> self(this);
    // One flush at a time. A timer that fires during a flush may return here, because the running
    // loop sees the dirty flag and takes up the newer edit itself.
    if (m_appearanceFlushing || !ready() || closing())
        co_return;
    m_appearanceFlushing = true;
    try {
        // self is tested first because after the wait this object may be gone, and reading a
        // member would then be invalid.
        while (self && m_appearanceDirty && !closing()) {
            // Cleared before the wait, so an edit made meanwhile sets it again and causes another
            // round. Clearing it afterwards would lose that edit.
            m_appearanceDirty = false;
            QPointer<MpvPlayer> p = player();
            // With the flag already cleared, this ends the loop unless a new edit has come in.
            if (!p)
                continue;
            const SubtitleAppearance wanted = m_screen->appearance();
            co_await m_screen->applySubtitleAppearance(p, wanted);
            if (self)
                Q_EMIT appearanceApplied();
        }
    } catch (...) {
        // The next edit applies again.
    }
    if (self)
        m_appearanceFlushing = false;
}

void PlayerControls::commitAppearance()
{
    if (m_screen)
        m_screen->saveSubtitleAppearance();
}

QVariantList PlayerControls::presetChips() const
{
    QVariantList out;
    const CaptionPreset current = appearance().preset;
    for (CaptionPreset p : { CaptionPreset::readable, CaptionPreset::cinema, CaptionPreset::contrast,
             CaptionPreset::minimal, CaptionPreset::account, CaptionPreset::custom }) {
        // The custom chip only says that the values were edited.
        if (p == CaptionPreset::custom && current != CaptionPreset::custom)
            continue;
        QVariantMap chip = row(captionPresetLabel(p), p == current);
        chip.insert(QStringLiteral("value"), int(p));
        // The custom chip is for display only, and choosePreset ignores it too, since it has no
        // preset values to apply.
        chip.insert(QStringLiteral("inert"), p == CaptionPreset::custom);
        out.append(chip);
    }
    return out;
}

QVariantList PlayerControls::fontChips() const
{
    return chips({ CaptionFont::iranSans, CaptionFont::iranYekan, CaptionFont::segoe, CaptionFont::tahoma },
        appearance().font, &captionFontLabel);
}

QVariantList PlayerControls::edgeChips() const
{
    return chips({ CaptionEdge::outline, CaptionEdge::shadow, CaptionEdge::both, CaptionEdge::none },
        appearance().edge, &captionEdgeLabel);
}

QVariantList PlayerControls::swatches(bool background) const
{
    QVariantList out;
    const ArgbColor current = background ? appearance().background : appearance().foreground;
    const QString prefix = background ? Texts::playerBackgroundSwatchPrefix : Texts::playerTextSwatchPrefix;
    for (const CaptionSwatch &s : background ? backgroundSwatches() : textSwatches()) {
        out.append(QVariantMap { { QStringLiteral("tooltip"), prefix + s.name },
            { QStringLiteral("color"), QColor::fromRgba(s.color) },
            { QStringLiteral("transparent"), (s.color >> 24) == 0 },
            { QStringLiteral("marked"), swatchMarked(s.color, current) } });
    }
    return out;
}

void PlayerControls::choosePreset(int preset)
{
    if (!m_screen || CaptionPreset(preset) == CaptionPreset::custom)
        return;
    // Builds a complete appearance from the preset and the account's playback settings, so earlier
    // single edits are replaced.
    editSubtitleAppearance(SubtitleAppearance::forPreset(CaptionPreset(preset), m_screen->playset()));
    commitAppearance();
}

void PlayerControls::chooseFont(int font)
{
    editSubtitleAppearance(appearance().copyWith({ .font = CaptionFont(font) }));
    commitAppearance();
}

void PlayerControls::chooseEdge(int edge)
{
    editSubtitleAppearance(appearance().copyWith({ .edge = CaptionEdge(edge) }));
    commitAppearance();
}

void PlayerControls::chooseKeepAssStyle(bool keep)
{
    editSubtitleAppearance(appearance().copyWith({ .keepAssStyle = keep }));
    commitAppearance();
}

// Rounds to whole sizes and limits them to 18 to 72, so 30.4 becomes 30 and 80 becomes 72. Like
// the opacity change below it does not save; commitAppearance does that.
void PlayerControls::changeSize(double size)
{
    editSubtitleAppearance(appearance().copyWith({ .size = std::clamp(std::round(size), 18.0, 72.0) }));
}

void PlayerControls::changeBackgroundOpacity(double opacity)
{
    editSubtitleAppearance(
        appearance().copyWith({ .background = withOpacity(appearance().background, opacity) }));
}

void PlayerControls::chooseColor(const QColor &color, bool background)
{
    // A copy, so the old colours passed on below do not depend on the screen's object, which the
    // edit replaces.
    const SubtitleAppearance a = appearance();
    const ArgbColor picked = color.rgba();
    if (background)
        editSubtitleAppearance(a.copyWith({ .background = chooseCaptionColor(picked, a.background, true) }));
    else
        editSubtitleAppearance(a.copyWith({ .foreground = chooseCaptionColor(picked, a.foreground, false) }));
    commitAppearance();
}
