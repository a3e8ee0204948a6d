// The start-up capture on a window like the root view (page background, one accent block),
// rendered on xcb inside the test's own Xvfb.
#include "await_task.h"
#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_capture.h"
#include "manual_clock.h"

#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

class TestStartupCapture : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    QString logText()
    {
        // Awaiting a line of its own makes the earlier ones reach the file before it is read. Each
        // call therefore makes the log longer.
        awaitTask(DiagnosticsLog::log("test", "flush"));
        QFile f(DiagnosticsLog::sink().filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The start-up lines go to a log of this test's own.
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        // The size, position and colours are repeated as numbers in the pixel checks, so they have
        // to be changed together.
        engine.loadData("import QtQuick\nWindow { width: 640; height: 360; visible: true; color: \"#050608\";"
                        " Rectangle { x: 100; y: 50; width: 40; height: 40; color: \"#F5AD11\" } }");
        QVERIFY(!engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void capturesTheFirstHomeFrameOnce()
    {
        const QString path = dir.filePath("home.png");
        StartupCaptureRun run(path);
        // wrap() marks the item to capture and hands the same one back, so it can stand in place
        // of the item.
        QCOMPARE(run.wrap(window->contentItem()), window->contentItem());
        ManualClock clock;
        // The task starts running at the call and stops at the settling delay, so the manual clock
        // has to exist before it.
        QCoro::Task<> ready = run.homeReady();
        clock.advance(StartupCaptureRun::settleDelayMs - 1); // the page is still settling
        QVERIFY(!QFile::exists(path));
        clock.advance(1);
        awaitTask(std::move(ready));

        const QImage image(path);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(window->width(), window->height())); // one pixel per logical pixel
        QCOMPARE(image.pixelColor(4, 4), QColor(0x05, 0x06, 0x08));
        // The block covers 100 to 139 across and 50 to 89 down, so (120, 70) lies well inside it,
        // away from the edges.
        QCOMPARE(image.pixelColor(120, 70), QColor(0xF5, 0xAD, 0x11));
        QVERIFY(logText().contains("[startup] home screenshot saved"));

        // The file is removed first, so a second capture would show by bringing it back.
        QVERIFY(QFile::remove(path));
        awaitTask(run.homeReady()); // a second call does nothing
        QVERIFY(!QFile::exists(path));
    }

    void folderThatDoesNotExist()
    {
        StartupCaptureRun run(dir.filePath("missing/folder/home.png"));
        run.wrap(window->contentItem());
        ManualClock clock;
        QCoro::Task<> ready = run.homeReady();
        clock.advance(StartupCaptureRun::settleDelayMs);
        awaitTask(std::move(ready));
        QVERIFY(logText().contains("[startup] home screenshot failed: FileError"));
        // A failed save also counts as captured, so the run is over and is not tried again.
        QVERIFY(run.captured());
    }

    void withoutAPathNothingHappens()
    {
        // The shared run depends on this variable, so the test means something only when it is not
        // set.
        QVERIFY(!qEnvironmentVariableIsSet("QUORVANTA_STARTUP_CAPTURE"));
        QCOMPARE(StartupCapture::wrap(window->contentItem()), window->contentItem());
        QVERIFY(!StartupCapture::run().hasBoundary());
        // Only text added after this point is searched, because the earlier tests have already
        // logged screenshot lines.
        const int before = logText().size();
        awaitTask(StartupCapture::homeReady());
        QVERIFY(!logText().mid(before).contains("screenshot"));
        QVERIFY(!StartupCapture::run().captured());
    }
};

QTEST_MAIN(TestStartupCapture)
#include "tst_startup_capture.moc"
