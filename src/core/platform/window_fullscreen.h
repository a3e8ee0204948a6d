#pragma once

#include <QPointer>
#include <QWindow>

#include <QCoro/QCoroTask>

#include <chrono>

// A window's native full-screen mode, entered and left on request. Requests report no failure.
class WindowFullscreen
{
public:
    virtual ~WindowFullscreen() = default;
    virtual QCoro::Task<void> setFullscreen(bool on) = 0;
};

// Over a QWindow: waits until the window reports the new state, or a short time at most (a
// window system may refuse or ignore the request).
class QtWindowFullscreen final : public WindowFullscreen
{
public:
    explicit QtWindowFullscreen(
        QWindow *window, std::chrono::milliseconds settle = std::chrono::milliseconds(700))
        : m_window(window)
        , m_settle(settle)
    {
    }
    QCoro::Task<void> setFullscreen(bool on) override;

private:
    QPointer<QWindow> m_window;
    std::chrono::milliseconds m_settle;
    // What the window was before full screen, to go back to it.
    Qt::WindowStates m_before = Qt::WindowNoState;
};
