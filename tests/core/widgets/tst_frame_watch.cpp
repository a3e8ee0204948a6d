// A state change is reported on screen once, with its token, by the first frame taken over after
// it, whether the window came before or after the change; frames with the window's content
// hidden do not count. A wait for the next frame (or any signal from another thread) resumes once
// and leaves no call behind that could reach it after it is gone.
#include "core/widgets/frame_watch.h"
#include "core/widgets/next_emission.h"

#include <QCoro/QCoroTask>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace
{

class Emitter : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void ping();
};

QCoro::Task<void> countWait(Emitter *emitter, std::chrono::milliseconds timeout, int *emitted, int *ended)
{
    const bool came = co_await nextEmission(emitter, &Emitter::ping, timeout);
    *emitted += came ? 1 : 0;
    ++*ended;
}

void emitFromAnotherThread(Emitter *emitter, int times)
{
    std::thread other([emitter, times] {
        for (int i = 0; i < times; ++i)
            Q_EMIT emitter->ping();
    });
    other.join();
}

} // namespace

class TestFrameWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onceAfterArm()
    {
        QQuickWindow window;
        window.resize(64, 64);
        FrameWatch watch;
        watch.setWindow(&window);
        QSignalSpy shown(&watch, &FrameWatch::shown);
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(frames.size() >= 1);
        window.update();
        QTRY_VERIFY(frames.size() >= 2);
        QCOMPARE(shown.size(), 0); // frames without an arm say nothing

        watch.arm(7); // asks for a frame itself
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toInt(), 7);
        const qsizetype seen = frames.size();
        window.update();
        QTRY_VERIFY(frames.size() > seen);
        window.update();
        QTRY_VERIFY(frames.size() > seen + 1); // two more frames, and still one report
        QCOMPARE(shown.size(), 1);
    }

    void armedBeforeTheWindow()
    {
        QQuickWindow window;
        window.resize(64, 64);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FrameWatch watch;
        QSignalSpy shown(&watch, &FrameWatch::shown);
        watch.arm(3);
        watch.setWindow(&window);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toInt(), 3);
    }

    void framesWithTheContentHiddenDoNotCount()
    {
        QQuickWindow window;
        window.resize(64, 64);
        window.contentItem()->setOpacity(0);
        FrameWatch watch;
        watch.setWindow(&window);
        QSignalSpy shown(&watch, &FrameWatch::shown);
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        watch.arm(5);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(frames.size() >= 1);
        window.update();
        QTRY_VERIFY(frames.size() >= 2);
        window.update();
        QTRY_VERIFY(frames.size() >= 3);
        QCOMPARE(shown.size(), 0);

        window.contentItem()->setOpacity(1);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toInt(), 5);
    }

    // Many emissions queued before the first is taken: one resume, and the rest never touch the
    // finished wait (the fault shows under AddressSanitizer as a use after free).
    void oneResumeForManyEmissionsFromAnotherThread()
    {
        Emitter emitter;
        int emitted = 0, ended = 0;
        for (int round = 0; round < 20; ++round) {
            countWait(&emitter, std::chrono::seconds(5), &emitted, &ended);
            emitFromAnotherThread(&emitter, 50);
            QTRY_COMPARE(ended, round + 1);
            QCoreApplication::processEvents();
        }
        QCOMPARE(emitted, 20);
        emitFromAnotherThread(&emitter, 50); // nobody waits
        QCoreApplication::processEvents(); // delivers every emission the thread posted
        QCOMPARE(ended, 20);
    }

    // Ended by its time-out, then the signal: nothing more happens, in either order.
    void timeOutThenEmission()
    {
        Emitter emitter;
        int emitted = 0, ended = 0;
        countWait(&emitter, std::chrono::milliseconds(20), &emitted, &ended);
        QTRY_COMPARE(ended, 1);
        QCOMPARE(emitted, 0);
        emitFromAnotherThread(&emitter, 5);

        countWait(&emitter, std::chrono::milliseconds(1), &emitted, &ended);
        QThread::msleep(10); // the time-out is due when the emissions are posted
        emitFromAnotherThread(&emitter, 5);
        QTRY_COMPARE(ended, 2);
        QCoreApplication::processEvents(); // the rest of the posted emissions
        QCOMPARE(ended, 2);

        countWait(nullptr, std::chrono::seconds(5), &emitted, &ended);
        QCOMPARE(ended, 3);
    }

    // Waits for frames of a window drawing one frame after another.
    void nextFrameInARow()
    {
        QQuickWindow window;
        window.resize(64, 64);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window, &QQuickWindow::update, Qt::QueuedConnection);
        window.update();
        int frames = 0;
        for (int i = 0; i < 30; ++i)
            frames += QCoro::waitFor(nextFrame(&window,
                          i % 2 ? &QQuickWindow::afterFrameEnd : &QQuickWindow::frameSwapped,
                          std::chrono::seconds(5)))
                ? 1
                : 0;
        QCOMPARE(frames, 30);
        // A few frames more, in which no call left behind may reach the ended waits.
        QSignalSpy more(&window, &QQuickWindow::frameSwapped);
        QTRY_VERIFY(more.size() >= 3);
    }
};

QTEST_MAIN(TestFrameWatch)
#include "tst_frame_watch.moc"
