// The window's thread while the client reads a big answer: a 12 MiB JSON answer served from a
// thread of this process, read by ApiClient beside a small answer read the same way, and the
// big one once more decoded on the window's thread (as the client did before). A 1 ms timer on
// that thread stands in for the window; the longest gap between its ticks is the stall a click
// would wait. Prints the longest stall and the read time of each, and the time the window's
// thread then takes to drop the decoded answer, as medians over the runs.
//
//   bench_big_answer [--runs N] [--mib N]

#include "core/api/api_client.h"
#include "core/api/auth_storage.h"
#include "core/platform/protected_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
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
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n");
                    s->write(body);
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

struct Figures {
    qint64 stallUs = 0;
    qint64 readUs = 0;
    qint64 dropUs = 0;
};

// One read with the window's stand-in ticking beside it.
Figures measure(ApiClient &client, const QString &path)
{
    QElapsedTimer clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed() / 1000;
        longest = std::max(longest, now - last);
        last = now;
    });
    bool done = false;
    QString failure;
    std::optional<ApiResponse> kept;
    auto read = [&client, &path, &done, &failure, &kept]() -> QCoro::Task<> {
        try {
            kept = co_await client.get(path);
            if (!kept->data.is_object())
                failure = QStringLiteral("not an object");
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        done = true;
    };
    clock.start();
    tick.start();
    QCoro::Task<> task = read();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const qint64 readUs = clock.nsecsElapsed() / 1000;
    tick.stop();
    longest = std::max(longest, clock.nsecsElapsed() / 1000 - last);
    // Dropping the decoded answer is the reader's own work (a screen maps it, then drops it),
    // timed on its own.
    QElapsedTimer drop;
    drop.start();
    kept.reset();
    const qint64 dropUs = drop.nsecsElapsed() / 1000;
    if (!failure.isEmpty())
        std::fprintf(stderr, "read %s failed: %s\n", qPrintable(path), qPrintable(failure));
    return { longest, readUs, dropUs };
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
        const char *name;
        ApiClient *client;
        QString path;
        QList<qint64> stalls, reads, drops;
    };
    QList<Row> rows { { "small answer", &client, QStringLiteral("/small"), {}, {}, {} },
        { "big answer", &client, QStringLiteral("/big"), {}, {}, {} },
        { "big answer decoded on the window's thread", &onWindowThread, QStringLiteral("/big"), {}, {},
            {} } };
    // A first read of each warms the connection and the allocator.
    for (Row &row : rows)
        measure(*row.client, row.path);
    for (int r = 0; r < runs; ++r) {
        for (Row &row : rows) {
            const Figures f = measure(*row.client, row.path);
            row.stalls << f.stallUs;
            row.reads << f.readUs;
            row.drops << f.dropUs;
        }
    }

    std::printf("answers: small %lld bytes, big %lld bytes (%.1f MiB); %d runs, medians\n",
        qint64(small.size()), qint64(big.size()), double(big.size()) / (1024.0 * 1024.0), runs);
    const double smallStall = double(median(rows[0].stalls));
    std::printf("%-44s %16s %12s %12s %12s\n", "", "longest stall", "stall/small", "read time", "drop");
    for (const Row &row : rows) {
        const qint64 stall = median(row.stalls);
        std::printf("%-44s %13.1f ms %11.2fx %9.1f ms %9.1f ms\n", row.name, double(stall) / 1000.0,
            smallStall > 0 ? double(stall) / smallStall : 0.0, double(median(row.reads)) / 1000.0,
            double(median(row.drops)) / 1000.0);
    }
    std::printf("worst stall of the big answer over the runs: %.1f ms\n",
        double(*std::max_element(rows[1].stalls.cbegin(), rows[1].stalls.cend())) / 1000.0);

    serverThread.quit();
    serverThread.wait();
    return 0;
}
