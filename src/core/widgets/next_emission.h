#pragma once

#include <QMetaObject>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <memory>
#include <mutex>

// One wait for the next emission of a signal that may come from another thread (a window's
// render thread), resumed on the application's thread. Awaiting a queued connection directly
// leaves every emission already queued to run after the waiter is gone; here the emitting side
// posts at most one call, and that call finds the wait gone instead of touching it.
class CrossThreadWait
{
    struct Shared {
        std::mutex lock;
        bool open = true;
        bool posted = false;
        CrossThreadWait *owner = nullptr; // read and cleared on the application's thread only
    };

public:
    // What the signal calls, on any thread; safe to outlive the wait.
    struct Trigger {
        std::shared_ptr<Shared> shared;
        void operator()() const;
    };

    CrossThreadWait(const QObject *sender, std::chrono::milliseconds timeout);
    ~CrossThreadWait();
    CrossThreadWait(const CrossThreadWait &) = delete;
    CrossThreadWait &operator=(const CrossThreadWait &) = delete;

    Trigger trigger() const { return Trigger { m_shared }; }
    void watch(QMetaObject::Connection connection) { m_connection = connection; }

    // Awaiting gives true when the signal came, false on the time-out or without a sender.
    struct Awaiter {
        CrossThreadWait *wait;
        bool await_ready() const noexcept { return wait->m_done; }
        void await_suspend(std::coroutine_handle<> waiting) { wait->suspend(waiting); }
        bool await_resume() const noexcept { return wait->m_emitted; }
    };
    Awaiter operator co_await() { return Awaiter { this }; }

private:
    void suspend(std::coroutine_handle<> waiting);
    void finish(bool emitted);

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    QMetaObject::Connection m_connection;
    QTimer m_timer;
    std::coroutine_handle<> m_waiting;
    bool m_done = false;
    bool m_emitted = false;
};

// The next emission of signal by sender, or false after timeout.
template <typename Sender, typename Signal>
QCoro::Task<bool> nextEmission(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
{
    CrossThreadWait wait(sender, timeout);
    if (sender) {
        const CrossThreadWait::Trigger trigger = wait.trigger();
        wait.watch(QObject::connect(sender, signal, trigger));
    }
    const bool emitted = co_await wait;
    co_return emitted;
}

// The end of the window's next frame (signal: afterFrameEnd, frameSwapped, ...).
inline QCoro::Task<bool> nextFrame(
    QQuickWindow *window, void (QQuickWindow::*signal)(), std::chrono::milliseconds timeout)
{
    return nextEmission(window, signal, timeout);
}
