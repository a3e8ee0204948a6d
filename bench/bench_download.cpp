// Download manager over loopback: a 1 GiB file served from a thread of this process, fetched by
// the manager and by curl on the same URL. Prints throughput of both and their ratio, the peak
// memory of this process, change notifications per second and task-file saves per minute.
//
//   bench_download [--mib N]

#include "core/platform/preferences_store.h"
#include "core/services/download_manager_service.h"
#include "fake_platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <sys/stat.h>

namespace
{

// Serves N MiB of a repeating pattern to every GET, writing as the socket drains.
class StreamServer : public QObject
{
public:
    // The body is cut from this one 1 MiB block over and over, so the server's memory does not
    // grow with the size of the file.
    explicit StreamServer(qint64 bytes)
        : m_total(bytes)
        , m_block(1 << 20, 'q')
    {
    }
    // Has to run on the thread the server was moved to, since the listening socket and its
    // connections work through that thread's event loop. Port 0 lets the system pick a free port,
    // which is returned.
    quint16 start()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                serve(s);
        });
        return m_server.serverPort();
    }

private:
    void serve(QTcpSocket *s)
    {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // The bytes still to be queued on this connection: -1 until a request has come, then the
        // full size, then down to 0. Both handlers below share it through copies of the pointer,
        // so it lives on the heap and goes when the socket is destroyed.
        auto *left = new qint64(-1);
        connect(s, &QObject::destroyed, s, [left] { delete left; });
        // Tops up the socket's buffer until at least 4 MiB wait in it: with 3.5 MiB waiting, one
        // more block makes 4.5 MiB and the loop stops. Without that bound the whole file would
        // pile up in memory and spoil the peak figure.
        const auto pump = [this, s, left] {
            while (*left > 0 && s->bytesToWrite() < 4 * m_block.size()) {
                const qint64 n = std::min<qint64>(*left, m_block.size());
                s->write(m_block.constData(), n);
                *left -= n;
            }
            // Closes only once everything has been queued and the buffer has drained. Before a
            // request the counter is -1, so neither part of the pump acts.
            if (*left == 0 && s->bytesToWrite() == 0)
                s->disconnectFromHost();
        };
        connect(s, &QTcpSocket::readyRead, s, [this, s, left, pump] {
            // A counter of 0 or more means the answer has begun, so further input on this
            // connection is read and ignored.
            if (!s->readAll().contains("\r\n\r\n") || *left >= 0)
                return;
            *left = m_total;
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                + QByteArray::number(m_total) + "\r\nConnection: close\r\n\r\n");
            pump();
        });
        // The first pump only fills the buffer; from then on each portion the socket writes out
        // calls for the next.
        connect(s, &QTcpSocket::bytesWritten, s, pump);
    }

    qint64 m_total;
    QByteArray m_block;
    QTcpServer m_server { this }; // a child, so that it moves to the server's thread
};

// VmHWM is the peak resident size of the process. The label is 6 characters long, so a line such
// as "VmHWM:  51200 kB" yields 51200. The result is -1 when the file cannot be opened or has no
// such line.
long peakKib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// A file replaced by renaming a new one over it gets a new inode number, which is how the save
// counter in main notices a save. 0 stands for a file that is not there.
ino_t inodeOf(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 mib = 1024;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--mib")); i >= 0 && i + 1 < args.size())
        mib = args[i + 1].toLongLong();
    const qint64 bytes = mib * 1024 * 1024;

    QThread serverThread;
    StreamServer server(bytes);
    server.moveToThread(&serverThread);
    serverThread.start();
    quint16 port = 0;
    // Blocks until the server's thread has run start(), so the port is set before the URL is
    // built. The thread must already be running its event loop, or this call would never return.
    QMetaObject::invokeMethod(
        &server, [&] { port = server.start(); }, Qt::BlockingQueuedConnection);
    const QString url = QStringLiteral("http://127.0.0.1:%1/big.bin").arg(port);

    QTemporaryDir dir;
    PlatformFakes fakes(dir.path());
    QDir().mkpath(fakes.folders.documentsPath);
    const long baseKib = peakKib();

    // The manager.
    DownloadManagerService manager(std::make_shared<InMemoryPreferencesStore>());
    int notices = 0;
    QObject::connect(&manager, &DownloadManagerService::changed, [&notices] { ++notices; });
    int saves = 0;
    const QString taskFile = fakes.folders.documentsPath + QStringLiteral("/download_tasks.json");
    ino_t lastInode = 0;
    QTimer saveWatch;
    // Looks at the task file every 20 ms. The first file seen counts as a save, because lastInode
    // begins at 0; several saves between two looks count as one, so the figure is a lower bound.
    QObject::connect(&saveWatch, &QTimer::timeout, [&] {
        const ino_t now = inodeOf(taskFile);
        if (now != 0 && now != lastInode) {
            ++saves;
            lastInode = now;
        }
    });
    saveWatch.start(20);

    QElapsedTimer clock;
    clock.start();
    manager.enqueue(QStringLiteral("bench"), QStringLiteral("1080p"), QString(), url, QStringLiteral("1"), 0);
    DownloadTaskPtr task;
    while (true) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        if (!task && !manager.tasks().isEmpty())
            task = manager.tasks().first();
        // Both tests are needed: a queued task is not running either, so without the status test
        // the wait could end before the download had begun.
        if (task && !manager.isRunning(task->id) && task->status != DownloadStatus::queued)
            break;
    }
    const double managerSec = clock.nsecsElapsed() / 1e9;
    saveWatch.stop();
    const long managerPeakKib = peakKib();
    // The status alone is not enough; the file on disk must also have exactly the served size.
    const bool ok = task->status == DownloadStatus::completed && QFileInfo(task->localPath).size() == bytes;
    QFile::remove(task->localPath);

    // curl on the same URL, into a file as well.
    const QString curlOut = dir.path() + QStringLiteral("/curl.bin");
    // Stays -1 when curl is not found, and goes back to -1 when its file has the wrong size; both
    // cases print as not available. The time includes starting the curl process.
    double curlSec = -1;
    if (!QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        QProcess curl;
        clock.restart();
        curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-o"), curlOut, url });
        while (curl.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        curlSec = clock.nsecsElapsed() / 1e9;
        if (QFileInfo(curlOut).size() != bytes)
            curlSec = -1;
    }

    const double mibps = double(mib) / managerSec;
    std::printf("download of %lld MiB over loopback%s\n", qlonglong(mib), ok ? "" : " (FAILED)");
    std::printf("  manager: %.2f s, %.0f MiB/s\n", managerSec, mibps);
    // Both moved the same number of bytes, so the ratio of throughputs is the inverse ratio of
    // times: 2.0 s for the manager and 1.5 s for curl give 0.75.
    if (curlSec > 0)
        std::printf("  curl:    %.2f s, %.0f MiB/s; manager/curl throughput %.2f\n", curlSec,
            double(mib) / curlSec, curlSec / managerSec);
    else
        std::printf("  curl:    not available\n");
    std::printf(
        "  peak memory: %ld KiB before, %ld KiB after the manager's download\n", baseKib, managerPeakKib);
    std::printf("  notifications: %d (%.1f per s); task-file saves: %d (%.1f per min)\n", notices,
        notices / managerSec, saves, saves * 60.0 / managerSec);

    // An object can be pushed to another thread only from the one it lives in, so the server is
    // handed back by its own thread, and before quit() stops the loop that runs this call. Its
    // destructor then runs on the main thread, where it lives by then.
    QMetaObject::invokeMethod(
        &server, [&] { server.moveToThread(app.thread()); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return ok ? 0 : 1;
}
