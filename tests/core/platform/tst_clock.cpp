#include "core/platform/clock.h"
#include "manual_clock.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QTest>

class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A debounce restarted on every key or mouse move: only the last start counts, and what the
    // earlier ones armed does not stay with the event loop until its time.
    void restartsLeaveNoSpentTimers()
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        const qsizetype before = dispatcher->children().size(); // where Qt keeps its single shots
        ClockTimer timer;
        timer.setSingleShot(true);
        QSignalSpy fired(&timer, &ClockTimer::timeout);
        for (int i = 0; i < 200; ++i)
            timer.start(60000);
        QCOMPARE(dispatcher->children().size(), before);
        timer.stop();
        timer.start(1);
        QVERIFY(fired.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(fired.size(), 1);
        QVERIFY(!timer.isActive());
    }

    // A stopped timer stays silent; a repeating one comes again until stopped.
    void stopAndRepeatOnTheSystemClock()
    {
        ClockTimer stopped;
        QSignalSpy silent(&stopped, &ClockTimer::timeout);
        stopped.start(1);
        stopped.stop();
        ClockTimer repeating;
        QSignalSpy beats(&repeating, &ClockTimer::timeout);
        repeating.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 3, 5000);
        QVERIFY(repeating.isActive());
        repeating.stop();
        QCOMPARE(silent.size(), 0);
    }

    // On a test clock the same rules hold, step by step; a timer armed on the system clock
    // before the clock was replaced does not come as well.
    void theProcessClockIsFollowed()
    {
        ClockTimer timer;
        timer.setSingleShot(true);
        QSignalSpy fired(&timer, &ClockTimer::timeout);
        timer.start(100000);
        ManualClock clock;
        timer.start(50);
        timer.start(50);
        clock.advance(49);
        QCOMPARE(fired.size(), 0);
        clock.advance(1);
        QCOMPARE(fired.size(), 1);
        timer.start(10);
        timer.stop();
        clock.advance(100);
        QCOMPARE(fired.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
