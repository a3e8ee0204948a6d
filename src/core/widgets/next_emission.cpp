/*
 * Carries one signal emission from any thread to a coroutine waiting on the application's thread.
 * The trigger posts a queued call, and finish() resumes the waiter on that call or on the
 * time-out, whichever is first.
 */
#include "core/widgets/next_emission.h"

#include <QCoreApplication>

void CrossThreadWait::Trigger::operator()() const
{
    const std::lock_guard guard(shared->lock);
    // The lock makes test and set one step, so two emissions at once post a single call.
    if (!shared->open || shared->posted)
        return;
    shared->posted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared = shared] {
            if (CrossThreadWait *owner = shared->owner)
                owner->finish(true);
        },
        Qt::QueuedConnection);
}

CrossThreadWait::CrossThreadWait(const QObject *sender, std::chrono::milliseconds timeout)
{
    m_shared->owner = this;
    if (!sender) {
        m_done = true;
        return;
    }
    m_timer.setSingleShot(true);
    m_timer.setInterval(timeout);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { finish(false); });
}

CrossThreadWait::~CrossThreadWait()
{
    {
        const std::lock_guard guard(m_shared->lock);
        m_shared->open = false;
        m_shared->owner = nullptr;
    }
    QObject::disconnect(m_connection);
}

void CrossThreadWait::suspend(std::coroutine_handle<> waiting)
{
    m_waiting = waiting;
    // The time-out counts from the await, not from construction.
    m_timer.start();
}

void CrossThreadWait::finish(bool emitted)
{
    if (m_done)
        return;
    m_done = true;
    m_emitted = emitted;
    m_timer.stop();
    QObject::disconnect(m_connection);
    {
        const std::lock_guard guard(m_shared->lock);
        m_shared->open = false;
    }
    // Comes last, because the resumed coroutine may destroy this wait.
    if (m_waiting)
        std::exchange(m_waiting, {}).resume();
}
