/*
 * Generates a short two-colour clip with ffmpeg, plays it through a video surface in a real
 * window, and reads pixels back from the grabbed window to prove the picture arrives and is the
 * right way up. The same surface is then handed a second player, which must draw too before both
 * are disposed. The clip is made once, ahead of the test, and the graphics API is fixed in main
 * before any window exists.
 */
#include "core/platform/mpv_player.h"
#include "core/widgets/mpv_video_surface.h"
#include "window_frames.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Real rendering through libmpv's render API into the Quick scene.
class TstVideoSurface : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString clip; // red top half, blue bottom half

private Q_SLOTS:
    void initTestCase()
    {
        clip = dir.path() + "/halves.mp4";
        QProcess ffmpeg;
        // drawbox paints rows 120 to 239 blue over the red 320x240 picture, so a vertical flip
        // would swap the colours.
        ffmpeg.start("ffmpeg",
            { "-v", "error", "-y", "-f", "lavfi", "-i",
                "color=c=red:s=320x240:d=3,drawbox=y=120:h=120:w=320:color=blue:t=fill", "-c:v", "libx264",
                "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip });
        QVERIFY(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    }

    void drawsFramesUprightAndSwapsPlayers()
    {
        QQuickView view;
        view.resize(320, 240);
        auto *surface = new MpvVideoSurface(view.contentItem());
        surface->setSize(QSizeF(320, 240));
        MpvPlayer::Options options;
        options.audio = false;
        auto *player = new MpvPlayer(options, &view);
        surface->setPlayer(player);
        player->open(clip);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(surface->framesRendered() > 0 && player->videoWidth() == 320, 15000);
        QVERIFY(waitForFrames(&view, 2)); // the video's frame is in the window's
        const QImage image = view.grabWindow();
        // Positions are fractions of the grabbed image, so they hold at any device pixel ratio: in
        // a 240-row grab, rows 60 and 180, each mid-half.
        const QColor top = image.pixelColor(image.width() / 2, image.height() / 4);
        const QColor bottom = image.pixelColor(image.width() / 2, image.height() * 3 / 4);
        // Loose limits, since H.264 and the YUV conversion shift pure colours slightly.
        QVERIFY2(top.red() > 180 && top.blue() < 80, qPrintable(top.name()));
        QVERIFY2(bottom.blue() > 180 && bottom.red() < 80, qPrintable(bottom.name()));

        // A second player on the same surface: the first one's context goes, the second draws.
        auto *second = new MpvPlayer(options, &view);
        // The count runs on across players, so only growth beyond this value counts.
        const int before = surface->framesRendered();
        surface->setPlayer(second);
        second->open(clip);
        QTRY_VERIFY_WITH_TIMEOUT(surface->framesRendered() > before && second->videoWidth() == 320, 15000);
        player->dispose();
        delete player;
        second->dispose();
        QVERIFY(waitForFrames(&view, 2)); // the render thread lets go of both contexts
    }
};

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    TstVideoSurface test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_video_surface.moc"
