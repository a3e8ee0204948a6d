#pragma once

// A clock that moves only when the test moves it. Made, it becomes the process's clock
// (Platform::setClock); gone, the system clock is back and what still waited on this one never
// comes (a coroutine held there stays suspended rather than waking over freed objects). Timers
// and pauses started meanwhile wait until advance() reaches them, so a test checks a schedule (a
// debounce, a poll, a retry's pause, the fake site's delayed answers) step by step, whatever the
// machine's load. The wall clock starts at the real time unless the test sets it, and moves with
// advance().
//
//     ManualClock clock;
//     state.setSearch(u"a"_qs);
//     clock.advance(59);            // the debounce is still waiting
//     QVERIFY(state.searchPending());
//     clock.advance(1);             // now it fires

#include "core/platform/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <vector>

class ManualClock final : public Clock
{
public:
    ManualClock() { Platform::setClock(this); }
    ~ManualClock() override { Platform::setClock(nullptr); }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    qint64 nowMs() const override { return m_now; }
    qint64 wallClockMs() const override { return m_wallAtZeroMs + m_now; }
    // The wall clock reads at from now on (until advance() moves it).
    void setWallClock(const QDateTime &at) { m_wallAtZeroMs = at.toMSecsSinceEpoch() - m_now; }
    void callAfter(qint64 ms, QObject *context, std::function<void()> fn) override
    {
        m_pending.push_back({ m_now + std::max<qint64>(ms, 0), m_sequence++, context, std::move(fn) });
    }

    // Moves the time on by ms. Every call that falls due runs at its own time, earliest first
    // (those due together in the order they were asked for), with the events it posted handled
    // before the next one.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        for (;;) {
            QCoreApplication::processEvents();
            dropDead();
            auto next
                = std::min_element(m_pending.begin(), m_pending.end(), [](const Call &a, const Call &b) {
                      return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
                  });
            if (next == m_pending.end() || next->due > target)
                break;
            Call call = std::move(*next);
            m_pending.erase(next);
            m_now = call.due;
            if (call.context)
                call.fn();
        }
        m_now = target;
        QCoreApplication::processEvents();
    }

    // Calls still waiting for their time (a stopped ClockTimer's included until it is gone).
    int waiting()
    {
        dropDead();
        return int(m_pending.size());
    }

    // Moves the time on to the earliest call still waiting and runs what falls due then; false
    // when nothing waits.
    bool advanceToNext()
    {
        QCoreApplication::processEvents();
        dropDead();
        if (m_pending.empty())
            return false;
        const auto next = std::min_element(
            m_pending.begin(), m_pending.end(), [](const Call &a, const Call &b) { return a.due < b.due; });
        advance(next->due - m_now);
        return true;
    }

private:
    struct Call {
        qint64 due;
        quint64 sequence;
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    void dropDead()
    {
        std::erase_if(m_pending, [](const Call &c) { return !c.context; });
    }

    qint64 m_now = 0;
    qint64 m_wallAtZeroMs = QDateTime::currentMSecsSinceEpoch();
    quint64 m_sequence = 0;
    std::vector<Call> m_pending;
};
