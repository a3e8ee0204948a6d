/*
 * Polls a button probe on a ClockTimer and posts a key event to the focused window when the state
 * changes.
 */
#include "core/platform/gamepad_key_source.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#ifdef Q_OS_WIN
#include "core/platform/gamepad_win.h"
#endif

GamepadKeySource::Probe GamepadKeySource::platformProbe()
{
#ifdef Q_OS_WIN
    return [] { return winplatform::gamepadButtonADown(); };
#else
    return {};
#endif
}

GamepadKeySource::GamepadKeySource(Probe probe, QObject *parent)
    : QObject(parent)
    , m_probe(std::move(probe))
{
    // Without a probe the timer never starts, so active() stays false.
    if (!m_probe)
        return;
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &ClockTimer::timeout, this, &GamepadKeySource::poll);
    m_timer.start();
}

void GamepadKeySource::poll()
{
    if (!m_probe)
        return;
    const bool down = m_probe();
    if (down == m_down)
        return;
    // Recorded even when no window has focus, so that change is dropped rather than delivered
    // late.
    m_down = down;
    QWindow *window = QGuiApplication::focusWindow();
    if (!window)
        return;
    QCoreApplication::postEvent(
        window, new QKeyEvent(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Select, Qt::NoModifier));
}
