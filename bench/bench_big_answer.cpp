// The window's thread while the client reads a big answer: a 12 MiB JSON answer served from a
// thread of this process, read by ApiClient beside a small answer read the same way, and the
// big one once more decoded on the window's thread (as the client did before). A heartbeat on
// that thread beats at every turn of its event loop (a zero-interval timer, so its resolution is
// one turn, not a timer step); the longest gap between beats while an answer is read is the
// stall a click would wait. The same heartbeat with nothing read, for as long as the big answer
// takes, shows the machine's own gaps. Prints the median and the worst of the longest stall over
// the runs, the read time, and the time the window's thread then takes to drop the decoded
// answer.
//
//   bench_big_answer [--runs N] [--mib N]

#include "core/api/api_client.h"
#include "core/api/auth_storage.h"
#include "core/platform/protected_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>

namespace
{

// An archive-like answer of about the given size: a list of title records.
QByteArray archiveAnswer(qint64 bytes)
{
    Json items = Json::array();
    qint64 size = 0;
    for (int i = 0; size < bytes; ++i) {
        Json item = { { "post_id", i }, { "title", "The Long Harbor " + std::to_string(i) },
            { "fa_title", "\xd8\xa8\xd9\x86\xd8\xaf\xd8\xb1 \xd8\xaf\xd9\x88\xd8\xb1" },
            { "thumbnail", "https://img.example.org/wp-content/uploads/" + std::to_string(i) + ".jpg" },
            { "imdb_rate", 7.4 }, { "release_year", "2019" }, { "genres", { "Drama", "Crime" } } };
        size += qint64(item.dump().size()) + 1;
        items.push_back(std::move(item));
    }
    return QByteArray::fromStdString(Json({ { "success", true }, { "items", items } }).dump());
}

// Serves /big and /small with their lengths, writing as the socket drains.
class AnswerServer : public QObject
{
public:
    AnswerServer(QByteArray big, QByteArray small)
        : m_big(std::move(big))
        , m_small(std::move(small))
    {
    }
    quint16 start()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                auto request = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, request] {
                    request->append(s->readAll());
                    if (!request->contains("\r\n\r\n"))
                        return;
                    const QByteArray &body = request->contains("GET /big") ? m_big : m_small;
                    request->clear();
                    // One write: a head and a body written apart wait out Nagle's delay.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                });
            }
        });
        return m_server.serverPort();
    }

private:
    QByteArray m_big;
    QByteArray m_small;
    QTcpServer m_server { this }; // a child, so that it moves to the server's thread
};

qint64 threadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Figures {
    qint64 stallUs = 0;
    qint64 cpuUs = 0;
    qint64 stallCpuUs = 0; // the thread's own time within the longest stall
    bool stallPreempted = false; // the system took the processor from it within the longest stall
    bool stallBlocked = false; // it waited (a lock, a system call) within the longest stall
    qint64 readUs = 0;
    qint64 dropUs = 0;
};

// The window's stand-in: beats at every turn of the thread's event loop and keeps the longest
// gap between two beats.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_beat.setInterval(0);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { mark(); });
    }
    void start()
    {
        m_longest = {};
        m_longestCpu = 0;
        m_clock.start();
        m_last = now();
        m_beat.start();
    }
    // The longest gap in microseconds, the one still open at the stop included.
    qint64 stop()
    {
        mark();
        m_beat.stop();
        return m_longest.wallNs / 1000;
    }
    // Of all the gaps, the most time the thread itself ran within one, in microseconds: the
    // thread's own work, whatever the other programs on the machine took from it.
    qint64 longestCpuUs() const { return m_longestCpu / 1000; }
    // Within the longest gap: the thread's own time, and how often the system took the processor
    // from it (preempted) or it waited (blocked).
    qint64 longestGapCpuUs() const { return m_longest.cpuNs / 1000; }
    long longestGapPreempted() const { return m_longest.preempted; }
    long longestGapBlocked() const { return m_longest.blocked; }
    qint64 elapsedUs() const { return m_clock.nsecsElapsed() / 1000; }

private:
    struct Sample {
        qint64 wallNs = 0;
        qint64 cpuNs = 0;
        long preempted = 0;
        long blocked = 0;
    };
    Sample now() const
    {
        rusage use {};
        getrusage(RUSAGE_THREAD, &use);
        return { m_clock.nsecsElapsed(), threadCpuNs(), use.ru_nivcsw, use.ru_nvcsw };
    }
    void mark()
    {
        const Sample n = now();
        const Sample gap { n.wallNs - m_last.wallNs, n.cpuNs - m_last.cpuNs, n.preempted - m_last.preempted,
            n.blocked - m_last.blocked };
        if (gap.wallNs > m_longest.wallNs)
            m_longest = gap;
        m_longestCpu = std::max(m_longestCpu, gap.cpuNs);
        m_last = n;
    }

    QTimer m_beat;
    QElapsedTimer m_clock;
    Sample m_last;
    Sample m_longest;
    qint64 m_longestCpu = 0;
};

// One read with the heartbeat beside it; an empty path reads nothing for idleUs.
Figures measure(ApiClient &client, const QString &path, qint64 idleUs = 0)
{
    Heartbeat heart;
    QEventLoop loop;
    bool done = false;
    QString failure;
    std::optional<ApiResponse> kept;
    auto read = [&client, &path, &done, &failure, &kept, &loop]() -> QCoro::Task<> {
        try {
            kept = co_await client.get(path);
            if (!kept->data.is_object())
                failure = QStringLiteral("not an object");
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        done = true;
        loop.quit();
    };
    heart.start();
    std::optional<QCoro::Task<>> task;
    if (path.isEmpty())
        QTimer::singleShot(std::chrono::milliseconds(idleUs / 1000), &loop, &QEventLoop::quit);
    else
        task.emplace(read());
    if (!done)
        loop.exec();
    const qint64 readUs = heart.elapsedUs();
    const qint64 stallUs = heart.stop();
    // Dropping the decoded answer is the reader's own work (a screen maps it, then drops it),
    // timed on its own.
    QElapsedTimer drop;
    drop.start();
    kept.reset();
    const qint64 dropUs = drop.nsecsElapsed() / 1000;
    if (!failure.isEmpty())
        std::fprintf(stderr, "read %s failed: %s\n", qPrintable(path), qPrintable(failure));
    return { stallUs, heart.longestCpuUs(), heart.longestGapCpuUs(), heart.longestGapPreempted() > 0,
        heart.longestGapBlocked() > 0, readUs, dropUs };
}

qint64 median(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 7;
    qint64 mib = 12;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size())
        runs = std::max(1, args[i + 1].toInt());
    if (const qsizetype i = args.indexOf(QStringLiteral("--mib")); i >= 0 && i + 1 < args.size())
        mib = std::max<qint64>(1, args[i + 1].toLongLong());

    const QByteArray big = archiveAnswer(mib * 1024 * 1024);
    const QByteArray small = archiveAnswer(4 * 1024);
    QThread serverThread;
    AnswerServer server(big, small);
    server.moveToThread(&serverThread);
    serverThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &server, [&] { port = server.start(); }, Qt::BlockingQueuedConnection);
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);

    auto storage = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
    ApiClient client(storage, origin);
    ApiClient onWindowThread(storage, origin);
    ApiLimits before;
    before.offThreadBytes = std::numeric_limits<qint64>::max();
    onWindowThread.setLimits(before);

    struct Row {
        Row(const char *n, ApiClient *c, QString p)
            : name(n)
            , client(c)
            , path(std::move(p))
        {
        }
        const char *name;
        ApiClient *client;
        QString path;
        QList<qint64> stalls, cpus, stallCpus, reads, drops;
        int preempted = 0;
        int blocked = 0;
    };
    QList<Row> rows { { "nothing read (the machine's own gaps)", &client, QString() },
        { "small answer", &client, QStringLiteral("/small") },
        { "big answer", &client, QStringLiteral("/big") },
        { "big answer decoded on the window's thread", &onWindowThread, QStringLiteral("/big") } };
    // A first read of each warms the connection and the allocator; the idle row lasts as long as
    // that first big read.
    qint64 idleUs = 0;
    for (Row &row : rows) {
        const Figures f = measure(*row.client, row.path, idleUs);
        if (row.path == QLatin1String("/big") && !idleUs)
            idleUs = f.readUs;
    }
    for (int r = 0; r < runs; ++r) {
        for (Row &row : rows) {
            const Figures f = measure(*row.client, row.path, idleUs);
            row.stalls << f.stallUs;
            row.cpus << f.cpuUs;
            row.stallCpus << f.stallCpuUs;
            row.preempted += f.stallPreempted ? 1 : 0;
            row.blocked += f.stallBlocked ? 1 : 0;
            row.reads << f.readUs;
            row.drops << f.dropUs;
        }
    }

    std::printf("answers: small %lld bytes, big %lld bytes (%.1f MiB); %d runs\n", qint64(small.size()),
        qint64(big.size()), double(big.size()) / (1024.0 * 1024.0), runs);
    const auto ms = [](qint64 us) { return double(us) / 1000.0; };
    const auto worst = [](const QList<qint64> &v) { return *std::max_element(v.cbegin(), v.cend()); };
    // Each figure: median and worst over the runs, and both against the small answer's.
    const auto table = [&](const char *title, QList<qint64> Row::*figure) {
        const double smallMedian = double(median(rows[1].*figure));
        const double smallWorst = double(worst(rows[1].*figure));
        std::printf("\n%-42s %11s %11s %16s\n", title, "median", "worst", "x small (m / w)");
        for (const Row &row : rows) {
            const qint64 m = median(row.*figure);
            const qint64 w = worst(row.*figure);
            std::printf("%-42s %8.2f ms %8.2f ms %7.2f / %6.2f\n", row.name, ms(m), ms(w),
                smallMedian > 0 ? double(m) / smallMedian : 0.0,
                smallWorst > 0 ? double(w) / smallWorst : 0.0);
        }
    };
    table("longest stall (gap between beats)", &Row::stalls);
    table("own work within the longest stall", &Row::stallCpus);
    table("most own work in one gap (thread CPU time)", &Row::cpus);
    std::printf("\n%-42s %s\n", "", "runs whose longest stall had the thread preempted / waiting");
    for (const Row &row : rows)
        std::printf("%-42s %d / %d of %d\n", row.name, row.preempted, row.blocked, runs);
    std::printf("\n%-42s %11s %11s\n", "", "read time", "drop");
    for (const Row &row : rows)
        std::printf("%-42s %8.1f ms %8.1f ms\n", row.name, ms(median(row.reads)), ms(median(row.drops)));

    serverThread.quit();
    serverThread.wait();
    return 0;
}
