// Time from asking a player to open a local HTTP URL to its first playback-restart event (libmpv's
// "the first frame is on its way"), for our player made with the player screen's own options and
// for the mpv command-line player given the same options (those it knows) over its IPC socket.
// Our first drawn frame is printed beside it. Run under a display (xvfb-run -a bench_first_frame); under Xvfb
// both draw with Mesa's software OpenGL (the command-line player needs --gpu-sw for that).
#include "core/platform/mpv_player.h"
#include "core/widgets/mpv_video_surface.h"
#include "features/player/tv_player_screen_state.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QQuickView>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace
{

// One file over HTTP with byte ranges.
class FileServer : public QTcpServer
{
public:
    // The server lives on the main thread, so it answers only while that thread's event loop
    // turns; both measuring functions keep it turning while they wait.
    explicit FileServer(QByteArray data)
        : m_data(std::move(data))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }

private:
    // Both ends of a range are inclusive: "bytes=100-199" sends 100 bytes with status 206, and
    // "bytes=100-" runs to the last byte of the file. A request without a range gets the whole
    // file with status 200.
    void answer(QTcpSocket *s)
    {
        const QByteArray req = s->readAll();
        qint64 from = 0, to = m_data.size() - 1;
        bool range = false;
        const int at = req.indexOf("Range: bytes=");
        if (at >= 0) {
            // 13 is the length of "Range: bytes=", so the slice is what stands between the equals
            // sign and the end of that header line.
            const QList<QByteArray> spec = req.mid(at + 13, req.indexOf("\r\n", at) - at - 13).split('-');
            from = spec.value(0).toLongLong();
            // An end past the file is cut to its last byte, so the announced length matches what
            // is sent.
            if (!spec.value(1).isEmpty())
                to = std::min(to, spec.value(1).toLongLong());
            range = true;
        }
        QByteArray head = range ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
        head += "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: "
            + QByteArray::number(to - from + 1) + "\r\n";
        if (range)
            head += "Content-Range: bytes " + QByteArray::number(from) + "-" + QByteArray::number(to) + "/"
                + QByteArray::number(m_data.size()) + "\r\n";
        s->write(head + "\r\n");
        s->write(m_data.mid(from, to - from + 1));
    }
    QByteArray m_data;
};

// A value still at -1 means the event did not come within the time allowed; main leaves such
// values out of the medians.
struct Timing {
    double restart = -1; // ms to the playback-restart event
    double drawn = -1; // ms to the first drawn frame
};

// Builds a new window, surface and player for each call, so no run starts with a player that has
// already opened the clip. The player is a child of the view and goes with it on return.
Timing ourFirstFrame(const QString &url, const QString &cacheDir)
{
    QQuickView view;
    view.resize(640, 360);
    auto *surface = new MpvVideoSurface(view.contentItem());
    surface->setSize(QSizeF(640, 360));
    MpvPlayer::Options options;
    options.audio = false;
    options.extra = TvPlayerScreenState::playerOptions(cacheDir);
    auto *player = new MpvPlayer(options, &view);
    surface->setPlayer(player);
    view.show();
    QElapsedTimer wait;
    wait.start();
    // Nothing has been opened yet, so this turns the event loop for the full two seconds unless
    // the player is disposed of sooner. The set-up stays outside the measured time.
    while (!player->isDisposed() && wait.elapsed() < 2000) // let the render context come up
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Timing timing;
    QElapsedTimer t;
    // Connected before the file is opened, so the event cannot be missed. Only the first one is
    // kept, because libmpv reports a restart after a seek as well.
    QObject::connect(player, &MpvPlayer::playbackRestarted, player, [&] {
        if (timing.restart < 0)
            timing.restart = t.nsecsElapsed() / 1e6;
    });
    t.start();
    player->open(url);
    player->play();
    // Waits for both the event and a drawn frame, for 20 seconds at most. The clip is served from
    // this same thread, so the loop has to keep turning for the player to get any data.
    while ((surface->framesRendered() == 0 || timing.restart < 0) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (surface->framesRendered())
        timing.drawn = t.nsecsElapsed() / 1e6; // close enough: polled every millisecond
    player->dispose();
    return timing;
}

// The options the command-line player knows (it exits on any other).
QSet<QByteArray> cliOptionNames()
{
    QProcess mpv;
    mpv.start("mpv", { "--list-options" });
    mpv.waitForFinished(10000);
    QSet<QByteArray> names;
    // A line such as " --volume  Float" loses its space and two dashes, then is cut at the next
    // space, leaving "volume", the bare form the player screen's options are compared in. If mpv
    // cannot be started the set is empty, and all those options end up among the ones left out.
    for (const QByteArray &line : mpv.readAllStandardOutput().split('\n'))
        if (line.startsWith(" --"))
            names.insert(line.mid(3).split(' ').value(0));
    return names;
}

// The player screen's options that the command-line player takes; the others are printed once.
QList<QPair<QByteArray, QByteArray>> cliOptions(const QString &cacheDir)
{
    // Static, so mpv is asked for its list once per process, on the first call, and not again in
    // each run.
    static const QSet<QByteArray> known = cliOptionNames();
    static bool told = false;
    QList<QPair<QByteArray, QByteArray>> kept;
    QByteArrayList left;
    for (const auto &option : TvPlayerScreenState::playerOptions(cacheDir)) {
        if (known.contains(option.first))
            kept.append(option);
        else
            left.append(option.first);
    }
    if (!told && !left.isEmpty())
        std::printf("left out for mpv (it does not know them): %s\n", left.join(", ").constData());
    told = true;
    return kept;
}

// Sorts its own copy. An even count takes the mean of the middle two: 10, 20, 30 and 60 give 25.
// The list must not be empty, which main checks before each call.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts mpv idle with its window already open and times only the load command, so process start
// is left out as it is for our player. Returns -1 when no connection is made or no restart event
// arrives in 20 seconds.
double cliFirstFrame(const QString &url, const QString &socketPath, const QString &cacheDir)
{
    // --no-config keeps the user's own mpv settings out of the comparison, --idle keeps the
    // process alive with no file to play, and the null audio output matches our player, which runs
    // without audio.
    QStringList args { "--no-config", "--idle=yes", "--force-window=yes", "--vo=gpu", "--gpu-sw=yes",
        "--ao=null", "--geometry=640x360", "--input-ipc-server=" + socketPath };
    for (const auto &[name, value] : cliOptions(cacheDir))
        args << QStringLiteral("--%1=%2").arg(QString::fromUtf8(name), QString::fromUtf8(value));
    QProcess mpv;
    mpv.start("mpv", args);
    QLocalSocket ipc;
    QElapsedTimer wait;
    wait.start();
    // The socket exists only once mpv has created it, so early attempts fail and are repeated
    // after a short sleep, for up to 10 seconds.
    while (ipc.state() != QLocalSocket::ConnectedState && wait.elapsed() < 10000) {
        ipc.connectToServer(socketPath);
        if (!ipc.waitForConnected(100))
            QThread::msleep(50);
    }
    if (ipc.state() != QLocalSocket::ConnectedState) {
        std::fprintf(stderr, "no IPC connection: %s\n", mpv.readAll().constData());
        return -1;
    }
    QThread::msleep(500); // the window is up
    // Discards whatever mpv has sent so far, so that the search below sees only messages that
    // arrive after this point.
    ipc.readAll();
    QElapsedTimer t;
    t.start();
    // Each command is one line of JSON, and the newline ends it. The URL is put in without
    // escaping, which holds for the plain local address main builds.
    ipc.write(QByteArray(R"({"command":["loadfile",")") + url.toUtf8() + "\"]}\n");
    ipc.flush();
    double ms = -1;
    QByteArray buffer;
    while (t.elapsed() < 20000 && ms < 0) {
        // Our event loop serves the media, so keep it turning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // Input is gathered in one buffer because an event's name may arrive split over two reads.
        buffer += ipc.readAll();
        if (buffer.contains("\"playback-restart\""))
            ms = t.nsecsElapsed() / 1e6;
    }
    if (ms < 0)
        std::fprintf(stderr, "mpv said: %s\n%s\n", buffer.constData(), mpv.readAll().constData());
    // Ends this mpv before the next run, so it does not compete with the player measured then.
    mpv.kill();
    mpv.waitForFinished(3000);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    // The choice of graphics API has to be made before the first Qt Quick window is created.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString clip = dir.path() + "/clip.mp4";
    QProcess ffmpeg;
    // Makes 20 seconds of test pattern at 25 frames a second, 500 frames in all. The faststart
    // flag moves the file's index to the front, so a player can begin without first fetching the
    // end.
    ffmpeg.start("ffmpeg",
        { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=20", "-c:v",
            "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-movflags", "+faststart", clip });
    // waitForFinished() also returns false when the program could not be started, so a missing
    // ffmpeg ends here too.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    QFile f(clip);
    f.open(QIODevice::ReadOnly);
    // The clip is held in memory, so disk reads do not enter either player's time.
    FileServer server(f.readAll());
    const QString url = QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(server.serverPort());

    // BENCH_RUNS=10 gives ten runs; unset, not a number, zero or negative gives five.
    const int runs
        = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 5;
    QList<double> ours, drawn, cli;
    for (int i = 0; i < runs; ++i) {
        // The two players take turns within each run, so a slow change in the machine's load
        // touches both. Each run has its own socket path, so a leftover socket from the last one
        // cannot be joined.
        const Timing a = ourFirstFrame(url, dir.path());
        const double b = cliFirstFrame(url, dir.path() + "/ipc" + QString::number(i), dir.path());
        std::printf("run %d: ours %.1f ms (drawn %.1f ms), mpv %.1f ms\n", i + 1, a.restart, a.drawn, b);
        // Failed measurements are dropped one by one, so the lists may differ in length; the
        // summary prints both counts.
        if (a.restart >= 0)
            ours.append(a.restart);
        if (a.drawn >= 0)
            drawn.append(a.drawn);
        if (b >= 0)
            cli.append(b);
    }
    // Without a value on each side there is no ratio, and median() needs at least one. The exit
    // status is still 0.
    if (ours.isEmpty() || cli.isEmpty()) {
        std::printf("no comparison (ours %d runs, mpv %d runs)\n", int(ours.size()), int(cli.size()));
        return 0;
    }
    // A ratio below 1 means our player was quicker: 80 ms against 100 ms prints 0.80.
    std::printf("playback restart with the player screen's options, medians of %d and %d runs: ours %.1f ms, "
                "mpv %.1f ms, ratio %.2f\n",
        int(ours.size()), int(cli.size()), median(ours), median(cli), median(ours) / median(cli));
    if (!drawn.isEmpty())
        std::printf("our first drawn frame: median %.1f ms\n", median(drawn));
    return 0;
}
