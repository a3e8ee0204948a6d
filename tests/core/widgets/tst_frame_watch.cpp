// A state change is reported on screen once, with its token, by the first frame taken over after
// it, whether the window came before or after the change; frames with the window's content
// hidden do not count.
#include "core/widgets/frame_watch.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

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
        QTest::qWait(50);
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
        QTest::qWait(50);
        QCOMPARE(shown.size(), 0);

        window.contentItem()->setOpacity(1);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toInt(), 5);
    }
};

QTEST_MAIN(TestFrameWatch)
#include "tst_frame_watch.moc"
