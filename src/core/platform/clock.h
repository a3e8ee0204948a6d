#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

// Time as the states and services see it: debounces, time-outs, polls and retry pauses all wait
// on this clock. The system clock is Qt's timers; tests put in a clock of their own and move it on
// by hand, so they check a schedule without waiting for it.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale with an arbitrary start.
    virtual qint64 nowMs() const = 0;
    // Milliseconds since the Unix epoch (UTC): the date a record is stamped with or aged by.
    virtual qint64 wallClockMs() const = 0;
    // Calls fn once, ms from now, unless context is gone by then.
    virtual void callAfter(qint64 ms, QObject *context, std::function<void()> fn) = 0;
};

class SystemClock final : public Clock
{
public:
    qint64 nowMs() const override;
    qint64 wallClockMs() const override;
    void callAfter(qint64 ms, QObject *context, std::function<void()> fn) override;
};

// QTimer's single-shot and repeating timer over the process's clock (Platform::clock()), with
// the part of QTimer's interface the states use.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit ClockTimer(QObject *parent = nullptr);

    void setInterval(int ms) { m_intervalMs = ms; }
    void setInterval(std::chrono::milliseconds ms) { m_intervalMs = int(ms.count()); }
    int interval() const { return m_intervalMs; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    // The clock it waits on; null (the default) is the process's clock.
    void setClock(Clock *clock) { m_clock = clock; }
    bool isActive() const { return m_active; }
    // Starts or restarts: the timeout comes interval() from now.
    void start();
    void start(int ms);
    void start(std::chrono::milliseconds ms) { start(int(ms.count())); }
    void stop();

Q_SIGNALS:
    void timeout();

private:
    void arm();
    void fired();

    Clock *m_clock = nullptr;
    // On the system clock the timer is Qt's own, which a restart moves: a single-shot call per
    // start stayed registered until its time, hundreds of them under a restarted debounce.
    QTimer m_systemTimer;
    int m_intervalMs = 0;
    bool m_singleShot = false;
    bool m_active = false;
    // A start or stop makes every earlier arming stale.
    quint64 m_generation = 0;
};

namespace Platform
{

Clock &clock();
void setClock(Clock *replacement);
// Qt's timers, whatever clock the process has.
Clock &systemClock();

// A pause on the process's clock, for coroutines (a retry's wait, a poll's spacing).
QCoro::Task<> sleepFor(std::chrono::milliseconds pause);

} // namespace Platform
