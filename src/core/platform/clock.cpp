/*
 * Tells the time and runs delayed calls, either on Qt's timers or on a replacement clock installed
 * for the process. A ClockTimer picks its route each time it is armed: its own QTimer on the
 * system clock, otherwise a one-off callAfter() guarded by a generation number. Both routes end in
 * fired(), which updates the timer's state and then emits timeout().
 */
#include "core/platform/clock.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

qint64 SystemClock::nowMs() const
{
    // The origin is set by the first call, so that call returns about 0 and later ones count from
    // it.
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}

qint64 SystemClock::wallClockMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::callAfter(qint64 ms, QObject *context, std::function<void()> fn)
{
    QTimer::singleShot(
        std::chrono::milliseconds(std::max<qint64>(ms, 0)), Qt::PreciseTimer, context, std::move(fn));
}

ClockTimer::ClockTimer(QObject *parent)
    : QObject(parent)
    , m_systemTimer(this)
{
    m_systemTimer.setSingleShot(true);
    m_systemTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_systemTimer, &QTimer::timeout, this, &ClockTimer::fired);
}

void ClockTimer::start(int ms)
{
    m_intervalMs = ms;
    start();
}

void ClockTimer::start()
{
    ++m_generation;
    m_active = true;
    arm();
}

void ClockTimer::stop()
{
    ++m_generation;
    m_active = false;
    m_systemTimer.stop();
}

void ClockTimer::arm()
{
    Clock &clock = m_clock ? *m_clock : Platform::clock();
    if (&clock == &Platform::systemClock()) {
        m_systemTimer.start(std::max(m_intervalMs, 0));
        return;
    }
    m_systemTimer.stop(); // armed there before the process's clock was replaced
    // A pending call cannot be withdrawn, so it carries the generation it was armed under. If
    // start() makes it 1 and a restart makes it 2, the first call finds 1 != 2 and does nothing.
    clock.callAfter(m_intervalMs, this, [this, generation = m_generation] {
        if (generation == m_generation && m_active)
            fired();
    });
}

void ClockTimer::fired()
{
    // State is settled before the signal, so a slot that calls stop() or start() has the last
    // word.
    if (m_singleShot)
        m_active = false;
    else
        arm();
    Q_EMIT timeout();
}

namespace
{

SystemClock &qtClock()
{
    static SystemClock instance;
    return instance;
}

Clock *&currentClock()
{
    static Clock *current = nullptr;
    return current;
}

} // namespace

namespace Platform
{

Clock &clock()
{
    // A null replacement brings the system clock back.
    return currentClock() ? *currentClock() : qtClock();
}
Clock &systemClock()
{
    return qtClock();
}
void setClock(Clock *replacement)
{
    currentClock() = replacement;
}

QCoro::Task<> sleepFor(std::chrono::milliseconds pause)
{
    ClockTimer timer;
    timer.setSingleShot(true);
    timer.start(int(pause.count()));
    co_await qCoro(&timer, &ClockTimer::timeout);
}

} // namespace Platform
