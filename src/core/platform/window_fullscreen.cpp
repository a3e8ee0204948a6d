/*
 * Switches a window into or out of full screen, bringing back a maximized window as maximized.
 */
#include "core/platform/window_fullscreen.h"

#include <QCoro/QCoroSignal>

QCoro::Task<void> QtWindowFullscreen::setFullscreen(bool on)
{
    QPointer<QWindow> window = m_window;
    if (!window)
        co_return;
    const bool already = window->windowStates().testFlag(Qt::WindowFullScreen);
    if (already == on)
        co_return;
    if (on) {
        m_before = window->windowStates();
        window->showFullScreen();
    } else if (m_before.testFlag(Qt::WindowMaximized)) {
        window->showMaximized();
    } else {
        window->showNormal();
    }
    // The state may have changed during the call above; waiting then would last the whole of
    // m_settle for a signal already sent.
    if (window && window->windowStates().testFlag(Qt::WindowFullScreen) != on)
        co_await qCoro(window.data(), &QWindow::windowStateChanged, m_settle);
}
