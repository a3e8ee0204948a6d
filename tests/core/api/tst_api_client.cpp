/*
 * Runs the API client against servers on the local machine and checks both what reaches them and
 * what the caller gets back, an answer or a RequestFailure. A test scripts the site's answers
 * first, then awaits the client's call, then reads the site's request log, whose arrival times are
 * the basis of the retry and hedging checks. Servers that hang, break off, stall or never accept
 * stand in for bad networks. Time is real until a test creates a ManualClock; from then on retry
 * pauses and hedge delays wait for the test to advance it.
 */
#include "../downloads/fault_server.h"
#include "await_task.h"
#include "core/api/api_client.h"
#include "due_events.h"
#include "fake_site.h"
#include "manual_clock.h"
#include "test_json.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <vector>

using Kind = RequestFailure::Kind;
// Lets the failure kind be a column of test data and be read back with QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(RequestFailure::Kind)

namespace
{

// Shared by three places that must agree: the client's receive time-out, the lateness of a "slow"
// answer, and the share of a request gap that is not a retry pause.
constexpr int receiveMs = 150;
// Added to upper bounds only. Lower bounds are scaled by 0.94 instead, which leaves a little more
// room than the 5% by which a coarse timer may fire early.
constexpr int slack = 600; // timers run late on a loaded machine (and coarse ones up to 5% early) //
                           // scheduling tolerance on a loaded machine

ApiTiming shortTiming()
{
    // The connect time-out is far longer than the receive time-out, so against a local site that
    // accepts but answers late it is the receive time-out that ends an attempt.
    ApiTiming t;
    t.connectTimeoutMs = 3000;
    t.receiveTimeoutMs = receiveMs;
    return t; // retry pauses stay at their real 350 ms
}

// Members are initialised in the order they are declared: the storage needs the store, and the
// client needs the storage and the site's address. Destruction runs the other way, so the client
// goes before the site it talks to. Reordering the members breaks both.
struct Fixture {
    FakeSite site;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    ApiClient client { auth, site.apiBase(), shortTiming() };
};

// A script word per answer: "ok", "slow" (later than the receive time-out), or a status.
QList<FakeSite::Response> script(const QString &words)
{
    // Answers come out in the order of the words. "slow,503" gives a success delayed by 150 + 400
    // = 550 ms, which the client gives up on at 150 ms, and then an immediate 503. A word other
    // than "ok" and "slow" is read as a number, so a misspelt one becomes status 0.
    QList<FakeSite::Response> out;
    for (const QString &w : words.split(u',')) {
        if (w == "ok")
            out << FakeSite::Response::json({ { "success", true } });
        else if (w == "slow")
            out << FakeSite::Response::json({ { "late", true } }).delayed(receiveMs + 400);
        else
            out << FakeSite::Response::json(
                { { "code", "err" }, { "message", "server says no" } }, w.toInt());
    }
    return out;
}

// Turns an expected throw into a value, so that a test can compare its fields afterwards.
// Exceptions of other types pass through to the caller.
template <typename F> RequestFailure failureOf(F &&f)
{
    try {
        f();
    } catch (const RequestFailure &failure) {
        return failure;
    }
    // QFAIL would not compile here, because it returns without a value. qFail only records the
    // failure and execution goes on, so the caller still receives a default failure and runs its
    // own comparisons on it.
    QTest::qFail("expected a request failure", __FILE__, __LINE__);
    return {};
}

// A listener whose queue of finished handshakes is full and that never accepts: the kernel drops
// further connection attempts, so a client's connect hangs until its own time-out.
struct StuckListener {
    // Stays -1 if no socket could be made, which the destructor checks before closing.
    int fd = -1;
    // Doubles as the sign of success: it stays 0 when the socket calls fail or when all 16
    // connects complete, so a test must check it before use.
    quint16 port = 0;
    // Holds the client ends of the connections that fill the queue, so that they stay open for as
    // long as the listener is in use.
    std::vector<std::unique_ptr<QTcpSocket>> fillers;

    StuckListener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port passed to bind is 0 and the kernel picks a free one; getsockname
        // then writes the chosen port back into the same structure.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(fd, 0) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        // Kept apart from the port member, which is set only after a connect has been seen to
        // hang.
        const quint16 bound = ntohs(address.sin_port);
        // Fill the queue until a connect no longer completes.
        for (int i = 0; i < 16; ++i) {
            // How many connections fit in a queue of length 0 is up to the kernel, so the loop
            // finds out by trying. The first connect that does not complete within a second proves
            // the queue full, which means a successful setup takes at least about that second.
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, bound);
            const bool connected = socket->waitForConnected(1000);
            fillers.push_back(std::move(socket));
            if (!connected) {
                port = bound;
                return;
            }
        }
    }
    ~StuckListener()
    {
        // The client sockets are dropped before the listening descriptor is closed.
        fillers.clear();
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// Qt Test treats each private slot as a test and calls it once per row of the slot with the same
// name and "_data". Every run builds its own client and servers, so counts of requests and
// connections start from zero and no row depends on an earlier one.
class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void retries_data()
    {
        // The kind column is compared only in rows that fail; a row that succeeds still has to
        // fill it, and uses Other. "requests" counts the first attempt too, so 3 means two
        // retries.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<Kind>("kind"); // of the failure the caller sees
        QTest::newRow("two time-outs, then an answer")
            << QByteArray("GET") << "slow,slow,ok" << 3 << true << Kind::Other;
        // One scripted word has to serve three requests, so this row relies on the site repeating
        // its last answer.
        QTest::newRow("three time-outs: the first failure")
            << QByteArray("GET") << "slow" << 3 << false << Kind::ReceiveTimeout;
        // The 503 stops the retries at two requests, yet the caller gets the time-out of the first
        // attempt, not the status of the second.
        QTest::newRow("a failed retry keeps the first failure")
            << QByteArray("GET") << "slow,503" << 2 << false << Kind::ReceiveTimeout;
        QTest::newRow("503 is not retried") << QByteArray("GET") << "503" << 1 << false << Kind::BadResponse;
        QTest::newRow("400 is an answer, not a protocol error")
            << QByteArray("GET") << "400" << 1 << false << Kind::BadResponse;
        QTest::newRow("POST is not retried")
            << QByteArray("POST") << "slow" << 1 << false << Kind::ReceiveTimeout;
    }
    void retries()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, answers);
        QFETCH(int, requests);
        QFETCH(bool, succeeds);
        QFETCH(Kind, kind);
        Fixture f;
        // The site is given the full path, while the client is given the part after its API base,
        // which supplies "/wp-json".
        f.site.sequence(method, "/wp-json/site/v1/route/x", script(answers));
        // Tasks are made inside the lambda, so the request starts only when the lambda is called,
        // within failureOf when a failure is expected.
        const auto call = [&] {
            return awaitTask(
                method == "GET" ? f.client.get("/site/v1/route/x") : f.client.post("/site/v1/route/x"));
        };
        if (succeeds) {
            QCOMPARE_JSON(call().data, Json({ { "success", true } }));
        } else {
            const RequestFailure failure = failureOf(call);
            QCOMPARE(failure.kind, kind);
            // Zero marks the failure of the first attempt. A later attempt's failure reaching the
            // caller would show here even where its kind is the same, as in the row with three
            // time-outs.
            QCOMPARE(failure.retryAttempt, 0);
            if (kind == Kind::BadResponse) {
                // The rows that end in a bad answer have a script of a single status, so the whole
                // script converts to the expected number.
                QCOMPARE(failure.status, std::optional<int>(answers.toInt()));
                QCOMPARE(failure.body.value("message", ""), std::string("server says no"));
            }
        }
        // Leaves a moment for a request sent straight after the last one to arrive, so that it
        // would be counted.
        spinFor(50);
        const auto got = f.site.requests();
        QCOMPARE(got.size(), requests);
        // Pauses before the retries: 350 ms, then 700 ms (after each time-out).
        for (int i = 1; i < got.size(); ++i) {
            // A request arrives, is given up after 150 ms, and the next follows after the pause,
            // so the gap minus 150 is the pause. Arrivals at 0 and 500 ms give 350. The first
            // pause may lie between 350 * 0.94 - 60 = 269 and 950 ms, the second between 598 and
            // 1300. Rows with one request skip the loop.
            const qint64 pause = got[i].atMs - got[i - 1].atMs - receiveMs;
            QVERIFY2(
                pause >= i * 350 * 0.94 - 60 && pause <= i * 350 + slack, qPrintable(QString::number(pause)));
        }
    }

    void answersAndBadInput_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // Text is expected as a JSON string, hence the extra quotes and escapes in the rows for
        // html and truncated JSON.
        QTest::addColumn<QByteArray>("expected"); // the decoded body as JSON
        QTest::newRow("object") << QByteArray("{\"a\":7.0,\"b\":[1]}") << QByteArray("application/json")
                                << QByteArray("{\"a\":7.0,\"b\":[1]}");
        QTest::newRow("list") << QByteArray("[1,2]") << QByteArray("application/json; charset=UTF-8")
                              << QByteArray("[1,2]");
        QTest::newRow("html is text")
            << QByteArray("<b>x</b>") << QByteArray("text/html") << QByteArray("\"<b>x</b>\"");
        // A body that claims to be JSON but does not parse falls back to text. It is still a
        // successful answer, not a failure.
        QTest::newRow("truncated json is text")
            << QByteArray("{\"a\":") << QByteArray("application/json") << QByteArray("\"{\\\"a\\\":\"");
        QTest::newRow("empty json body is null")
            << QByteArray() << QByteArray("application/json") << QByteArray("null");
    }
    void answersAndBadInput()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, expected);
        Fixture f;
        f.site.route("GET", "/wp-json/r", FakeSite::Response::raw(body, contentType));
        const ApiResponse r = awaitTask(f.client.get("/r"));
        // Holds for every row: what is wrong with a body does not turn a 200 into an error.
        QCOMPARE(r.status, 200);
        QCOMPARE_JSON(r.data, Json::parse(expected.toStdString()));
        QCOMPARE(f.site.last().header("Accept"), QByteArray("application/json"));
    }

    // Every error status arrives as a bad answer with its status and body, whatever Qt calls it.
    void errorStatusesCarryTheAnswer_data()
    {
        QTest::addColumn<int>("status");
        for (int status : { 400, 401, 403, 404, 405, 409, 422, 429, 500, 502, 503 })
            QTest::newRow(QByteArray::number(status).constData()) << status;
    }
    void errorStatusesCarryTheAnswer()
    {
        QFETCH(int, status);
        Fixture f;
        f.site.json("POST", "/wp-json/e", { { "message", "why" } }, status);
        try {
            awaitTask(f.client.post("/e"));
            QFAIL("no failure");
        } catch (const RequestFailure &failure) {
            QCOMPARE(int(failure.kind), int(RequestFailure::Kind::BadResponse));
            // Tells a server that replied with an error apart from a connection that gave no
            // usable answer; the time-out and broken connection tests expect the opposite value.
            QVERIFY(failure.hasAnswer);
            QCOMPARE(failure.status, std::optional(status));
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QCOMPARE_JSON(failure.body, (Json { { "message", "why" } }));
        }
    }

    void largeBody()
    {
        // No limits are set on this client, so the default ones have to let through an answer of
        // at least 2 MB: 60000 entries of 34 bytes or more.
        Fixture f;
        Json big = Json::array();
        for (int i = 0; i < 60000; ++i)
            big.push_back({ { "id", i }, { "title", "some title text" } });
        f.site.json("GET", "/wp-json/big", big);
        QCOMPARE(awaitTask(f.client.get("/big")).data.size(), size_t(60000));
    }

    // Past a small size the answer is decoded beside the caller's thread, and comes back the same.
    void bigAnswersDecodeBesideTheCaller_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("beside");
        // Two entries come to some 70 bytes, well under the 4096 set below; 2000 entries come to
        // at least 68000, well over it.
        QTest::newRow("small") << 2 << false;
        QTest::newRow("big") << 2000 << true;
    }
    void bigAnswersDecodeBesideTheCaller()
    {
        QFETCH(int, items);
        QFETCH(bool, beside);
        Fixture f;
        Json list = Json::array();
        for (int i = 0; i < items; ++i)
            list.push_back({ { "id", i }, { "title", "some title text" } });
        f.site.json("GET", "/wp-json/list", list);
        ApiLimits limits;
        limits.offThreadBytes = 4096;
        // Atomic because the hook may write it from another thread. It is a local captured by
        // reference, so the call has to be finished before the test returns, which awaiting it
        // ensures.
        std::atomic<QThread *> decodedOn = nullptr;
        limits.decoding = [&decodedOn](qsizetype) { decodedOn = QThread::currentThread(); };
        f.client.setLimits(limits);
        const ApiResponse answer = awaitTask(f.client.get("/list"));
        QCOMPARE_JSON(answer.data, list);
        // Without this check a hook that never ran would leave a null pointer, which also differs
        // from the current thread and would pass for decoding beside the caller.
        QVERIFY(decodedOn.load());
        QCOMPARE(decodedOn.load() != QThread::currentThread(), beside);
    }

    // An answer past the limit fails with its own error, and one whose length is announced as soon
    // as its headers arrive: its 1 GiB is not waited for (the receive time-out would end it).
    void answerPastTheLimitFails_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("announced length") << true;
        QTest::newRow("served in full") << false;
    }
    void answerPastTheLimitFails()
    {
        QFETCH(bool, announced);
        Fixture f;
        Json big = Json::array();
        for (int i = 0; i < 20000; ++i)
            big.push_back({ { "id", i }, { "title", "some title text" } });
        // Each entry takes at least 34 bytes, so the 20000 come to over 680000, well past the
        // limit of 256 * 1024 = 262144 bytes.
        f.site.json("GET", "/wp-json/big", big);
        ApiTiming patient = shortTiming();
        patient.receiveTimeoutMs = 60000; // the answer's size must end it, not the time-out
        // Timing is handed over at construction, so the fixture's client with its 150 ms cannot be
        // used here. The new client shares the fixture's storage and site.
        ApiClient client { f.auth, f.site.apiBase(), patient };
        ApiLimits limits;
        limits.maxAnswerBytes = 256 * 1024;
        client.setLimits(limits);
        RawSite raw { RawSite::Mode::AnnounceHuge };
        // The first form is an absolute address, which the client uses as it is; the second is
        // taken relative to the API base.
        const QString path = announced ? raw.origin() + "/x" : QStringLiteral("/big");
        const RequestFailure failure = failureOf([&] { awaitTask(client.get(path)); });
        QCOMPARE(failure.kind, Kind::BadResponse);
        // The status is the server's own 200: the answer is refused for its size although the
        // server reported success.
        QCOMPARE(failure.status, std::optional<int>(200));
        QVERIFY2(failure.message.value_or(QString()).contains("larger than 262144 bytes"),
            qPrintable(failure.message.value_or(QString())));
        // Asking again would bring the same oversized answer, so the failure must not count as
        // transient. The count of one connection or request below confirms that no retry was made.
        QVERIFY(!ApiClient::isTransient(failure));
        QCOMPARE(announced ? raw.connections() : int(f.site.requests().size()), 1);
    }

    // A big answer cut short by silence or by its token ends as such, not as a broken transfer and
    // not with the part that came; a token cancelled once the whole answer is in changes nothing.
    void bigAnswerEnds_data()
    {
        QTest::addColumn<qint64>("stallAfter"); // body bytes before the answer stalls; -1: none
        QTest::addColumn<QByteArray>("cancelOn"); // the reply's signal that cancels the token
        QTest::addColumn<int>("kind"); // the failure's kind; -1: answered
        QTest::newRow("silence mid answer") << qint64(100000) << QByteArray() << int(Kind::ReceiveTimeout);
        QTest::newRow("cancelled mid answer")
            << qint64(100000) << QByteArray("readyRead") << int(Kind::Cancelled);
        QTest::newRow("cancelled once the answer is in") << qint64(-1) << QByteArray("finished") << -1;
    }
    void bigAnswerEnds()
    {
        QFETCH(qint64, stallAfter);
        QFETCH(QByteArray, cancelOn);
        QFETCH(int, kind);
        Fixture f;
        FaultServer server;
        const QByteArray body(300000, 'b');
        server.route("/big", FaultServer::Route::of(body, FaultServer::Mode::Normal, stallAfter, 1, true));
        // The options hold their own copy of the token, while the test cancels through this one,
        // so the copies have to share their state.
        CancelToken token;
        RequestOptions options;
        // One attempt only, so that the silence is reported by itself and just one reply exists to
        // be found below.
        options.noRetry = true;
        options.cancelToken = token;
        if (!cancelOn.isEmpty())
            options.receiveTimeoutMs = 60000; // the token must end it, not the time-out
        // A QCoro task starts running when it is called, not when it is awaited. That is why the
        // reply can be looked up and hooked before the task is awaited.
        QCoro::Task<ApiResponse> task = f.client.get(server.url("/big"), {}, options);
        QNetworkReply *reply = f.client.transport()->findChild<QNetworkReply *>();
        QVERIFY(reply);
        // Connected after the client's own slots, so each runs once the client has seen the signal.
        const auto cancelAt = [&token](bool now) {
            // Both signals are connected in every row and this flag picks the one that acts; with
            // an empty cancelOn neither does. readyRead can come several times, so cancel may be
            // called more than once.
            if (now)
                token.cancel("user left");
        };
        connect(reply, &QNetworkReply::readyRead, reply,
            [cancelAt, cancelOn] { cancelAt(cancelOn == "readyRead"); });
        connect(reply, &QNetworkReply::finished, reply,
            [cancelAt, cancelOn] { cancelAt(cancelOn == "finished"); });
        if (kind < 0) {
            ApiResponse answer;
            // Caught here so that an unexpected failure is shown with its message.
            try {
                answer = awaitTask(std::move(task));
            } catch (const RequestFailure &failure) {
                QFAIL(qPrintable(failure.message.value_or(QString())));
            }
            QCOMPARE(answer.status, 200);
            QCOMPARE(answer.data.get<std::string>().size(), size_t(body.size()));
        } else {
            const RequestFailure failure = failureOf([&] { awaitTask(std::move(task)); });
            QCOMPARE(int(failure.kind), kind);
            // 100000 of the 300000 bytes had arrived with their headers, yet the failure must not
            // present them as an answer.
            QVERIFY(!failure.hasAnswer);
            if (failure.kind == Kind::Cancelled)
                QCOMPARE(failure.message, std::optional<QString>("user left"));
        }
        // Retried because replies may be deleted through the event loop some time after the task
        // has ended. However the transfer ended, none may stay behind.
        QTRY_COMPARE(f.client.transport()->findChildren<QNetworkReply *>().size(), 0);
    }

    void queryAndBody()
    {
        Fixture f;
        f.site.json("POST", "/wp-json/p", { { "success", true } });
        f.site.json("GET", "/wp-json/q", { { "success", true } });
        awaitTask(
            f.client.get("/q", { { "s", "سلام & دنیا" }, { "paged", 2 }, { "r", 7.0 }, { "t", true } }));
        // The ampersand would start a new parameter if it were not escaped, and the letters
        // outside ASCII have to survive the round trip as UTF-8.
        QCOMPARE(f.site.last().queryValue("s"), QString::fromUtf8("سلام & دنیا"));
        QCOMPARE(f.site.last().queryValue("paged"), QStringLiteral("2"));
        // Numbers are written as their JSON text, so a floating-point 7.0 keeps its decimal and is
        // not sent as 7.
        QCOMPARE(f.site.last().queryValue("r"), QStringLiteral("7.0"));
        QCOMPARE(f.site.last().queryValue("t"), QStringLiteral("true"));
        awaitTask(f.client.post("/p", { { "username", "ali" } }));
        QCOMPARE_JSON(f.site.last().json, Json({ { "username", "ali" } }));
        QVERIFY(f.site.last().header("Content-Type").startsWith("application/json"));
    }

    // A site that never answers ends in a time-out, a cancelled request in a cancellation.
    void timeOutIsNotCancellation()
    {
        Fixture f;
        RawSite hang(RawSite::Mode::Hang);
        RequestOptions noRetry;
        noRetry.noRetry = true;
        const RequestFailure timeout
            = failureOf([&] { awaitTask(f.client.get(hang.origin() + "/x", {}, noRetry)); });
        QCOMPARE(timeout.kind, Kind::ReceiveTimeout);
        QVERIFY(!timeout.hasAnswer);

        // Created only after the time-out part, which runs on real time. It is never advanced, so
        // a retry after the cancellation would stay visible as a waiter.
        ManualClock clock; // a retry's pause would wait on it
        CancelToken token;
        RequestOptions withToken;
        withToken.cancelToken = token;
        // Far longer than the 50 ms after which the token is cancelled, so the time-out cannot end
        // the request first.
        withToken.receiveTimeoutMs = 5000;
        QTimer::singleShot(50, [&] { token.cancel("user left"); });
        const RequestFailure cancelled
            = failureOf([&] { awaitTask(f.client.get(hang.origin() + "/x", {}, withToken)); });
        QCOMPARE(cancelled.kind, Kind::Cancelled);
        QCOMPARE(cancelled.message, std::optional<QString>("user left"));
        // Cancellations are not retried: no retry's pause waits, so no further connection comes.
        // (Under load the cancel can come before the site has taken the second connection.)
        QCOMPARE(cancelled.retryAttempt, 0);
        QCOMPARE(clock.waiting(), 0);
        // Both parts use the same server: one connection from the request that timed out and at
        // most one from the cancelled one.
        QVERIFY2(hang.connections() <= 2, qPrintable(QString::number(hang.connections())));
    }

    // A connection that takes longer to set up than an attempt's receive time-out ends as a
    // connect time-out: the receive time-out only counts once the request is out.
    void slowConnectIsNotAReceiveTimeout_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("GET") << QByteArray("GET");
        QTest::newRow("POST with a body") << QByteArray("POST");
    }
    void slowConnectIsNotAReceiveTimeout()
    {
        QFETCH(QByteArray, method);
        StuckListener stuck;
        QVERIFY2(stuck.port, "could not fill a listen queue");
        std::shared_ptr<AuthStorage> auth
            = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        // The receive time-out is an eighth of the connect time-out. If it ran during connecting,
        // the call would end after about 150 ms with the wrong kind; the elapsed time must instead
        // reach 1200 * 0.94 = 1128 ms.
        ApiTiming timing;
        timing.connectTimeoutMs = 1200;
        timing.receiveTimeoutMs = 150;
        ApiClient client(auth, QStringLiteral("http://127.0.0.1:%1/wp-json").arg(stuck.port), timing);
        RequestOptions once;
        // Keeps the measured time to one attempt, without retry pauses that could make it long
        // enough by themselves.
        once.noRetry = true;
        QElapsedTimer clock;
        clock.start();
        const RequestFailure failure = failureOf([&] {
            awaitTask(method == "GET" ? client.get("/x", Json::object(), once)
                                      : client.post("/x", { { "a", 1 } }, once));
        });
        QCOMPARE(failure.kind, Kind::ConnectTimeout);
        QVERIFY2(clock.elapsed() >= 1200 * 0.94, qPrintable(QString::number(clock.elapsed())));
    }

    void brokenConnections_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("closed at once") << int(RawSite::Mode::CloseAtOnce);
        QTest::newRow("closed mid answer") << int(RawSite::Mode::CloseMidAnswer);
        QTest::newRow("closed mid headers") << int(RawSite::Mode::CloseMidHeaders);
    }
    void brokenConnections()
    {
        QFETCH(int, mode);
        Fixture f;
        RawSite raw { RawSite::Mode(mode) };
        const RequestFailure failure = failureOf([&] { awaitTask(f.client.get(raw.origin() + "/x")); });
        // The exact kind is left open, since where the connection breaks decides how it is
        // reported. What matters is that part of an answer never passes for one and that the
        // failure may be retried.
        QVERIFY(failure.kind != Kind::BadResponse);
        QVERIFY(!failure.hasAnswer);
        QVERIFY(ApiClient::isTransient(failure));
        QVERIFY(raw.connections() >= 3); // transient: tried three times (Qt may resend once more itself)
    }

    void refusedConnectionIsTransient()
    {
        Fixture f;
        // The probe takes a port, notes its number and is destroyed at the end of the block, so
        // nothing listens there when the client connects.
        quint16 freePort;
        {
            RawSite probe(RawSite::Mode::Hang);
            freePort = probe.port();
        }
        RequestOptions noRetry;
        noRetry.noRetry = true;
        const RequestFailure failure = failureOf([&] {
            awaitTask(f.client.get(QStringLiteral("http://127.0.0.1:%1/x").arg(freePort), {}, noRetry));
        });
        QCOMPARE(failure.kind, Kind::ConnectionError);
        QVERIFY(ApiClient::isTransient(failure));
    }

    void authorization_data()
    {
        QTest::addColumn<QString>("path");
        // A session is stored in every row, so only the path and the origin decide whether
        // credentials go out. The sign-in paths and the home page go without them, and an absolute
        // address gets them only when it points to the client's own origin.
        QTest::addColumn<bool>("sent");
        QTest::newRow("qr check") << "/zelvana/v1/auth/qr/check" << false;
        QTest::newRow("qr start") << "/zelvana/v1/auth/qr" << false;
        QTest::newRow("login") << "/zelvana/v1/auth/login" << false;
        QTest::newRow("register") << "/zelvana/v1/auth/register" << false;
        QTest::newRow("account") << "/zelvana/v1/account" << true;
        QTest::newRow("single") << "/site/v1/route/single" << true;
        QTest::newRow("play") << "/site/v1/route/play" << true;
        QTest::newRow("home page") << "/site/v1/route/homePage" << false;
        QTest::newRow("own origin, absolute") << "OWN/wp-json/zelvana/v1/account" << true;
        QTest::newRow("other origin, absolute") << "OTHER/wp-json/zelvana/v1/account" << false;
    }
    void authorization()
    {
        QFETCH(QString, path);
        QFETCH(bool, sent);
        Fixture f;
        FakeSite other;
        awaitTask(f.auth->saveSession("app pw", "n", 3, "ali"));
        path.replace("OWN", f.site.origin()).replace("OTHER", other.origin());
        // The fallbacks answer any path on either site, so each row can use its path without a
        // route of its own.
        f.site.setFallback([](const FakeSite::Request &) {
            return FakeSite::Response::json({ { "success", true } });
        });
        other.setFallback([](const FakeSite::Request &) {
            return FakeSite::Response::json({ { "success", true } });
        });
        awaitTask(f.client.get(path));
        // Just one of the two sites receives the request: the other one only in the row that names
        // its origin.
        const FakeSite::Request got = f.site.count() ? f.site.last() : other.last();
        QCOMPARE(got.authorization,
            sent ? QByteArray("Basic ") + QByteArray("ali:app pw").toBase64() : QByteArray());
    }

    void storeReadFailureSendsWithoutHeader()
    {
        Fixture f;
        f.store->setValue(AuthStorage::usernameKey, "ali");
        f.store->setValue(AuthStorage::appPasswordKey, "pw");
        // Switched on after the values are stored, so credentials exist but cannot be read. The
        // request must still go out, only without the header.
        f.store->setFailing(true);
        f.site.json("GET", "/wp-json/zelvana/v1/account", { { "success", true } });
        QCOMPARE(awaitTask(f.client.get("/zelvana/v1/account")).status, 200);
        QVERIFY(f.site.last().authorization.isEmpty());
    }

    void redirects()
    {
        Fixture f;
        FakeSite other;
        other.json("GET", "/elsewhere", { { "stolen", true } });
        awaitTask(f.auth->saveSession("pw", "n", 1, "ali"));
        f.site.route("GET", "/wp-json/zelvana/v1/away",
            FakeSite::Response::redirect((other.origin() + "/elsewhere").toUtf8()));
        f.site.route(
            "GET", "/wp-json/zelvana/v1/move", FakeSite::Response::redirect("/wp-json/zelvana/v1/here"));
        f.site.json("GET", "/wp-json/zelvana/v1/here", { { "moved", true } });

        const RequestFailure refused = failureOf([&] { awaitTask(f.client.get("/zelvana/v1/away")); });
        // A redirect to another origin is not followed. The 302 itself becomes the failure, and
        // the other site's count of 0 shows that no request was sent there at all.
        QCOMPARE(refused.kind, Kind::BadResponse);
        QCOMPARE(refused.status, std::optional<int>(302));
        QCOMPARE(other.count(), 0);

        // A redirect that stays on the same origin is followed, and the caller sees only the final
        // answer.
        QCOMPARE_JSON(awaitTask(f.client.get("/zelvana/v1/move")).data, Json({ { "moved", true } }));
    }

    void hedged_data()
    {
        QTest::addColumn<QString>("answers"); // per attempt: ok, hang, 404, 500 with "@ms" delay
        QTest::addColumn<int>("maxAttempts");
        // With a hedge delay of 1000 ms, hanging attempts start at 0, 1000 and 2000. A 500 at 100
        // ms starts the second at once, and the third follows 1000 ms after that, at 1100. A 404
        // counts as a final answer and starts nothing.
        QTest::addColumn<QList<int>>("starts"); // expected start of each attempt, ms after the first
        QTest::addColumn<int>("result"); // 200, a status, or 0 for a time-out
        QTest::newRow("404 ends the read") << "404@100" << 3 << QList<int> { 0 } << 404;
        QTest::newRow("hangs are raced, the third answers")
            << "ok@3000,ok@3000,ok" << 3 << QList<int> { 0, 1000, 2000 } << 200;
        QTest::newRow("a failure brings the next forward")
            << "500@100,ok@3000,ok" << 3 << QList<int> { 0, 100, 1100 } << 200;
        QTest::newRow("all fail: the last failure") << "500,502,503" << 3 << QList<int> { 0, 0, 0 } << 503;
        QTest::newRow("one attempt only") << "hang" << 1 << QList<int> { 0 } << 0;
    }
    void hedged()
    {
        QFETCH(QString, answers);
        QFETCH(int, maxAttempts);
        QFETCH(QList<int>, starts);
        QFETCH(int, result);
        Fixture f;
        QList<FakeSite::Response> list;
        for (const QString &word : answers.split(u',')) {
            // "500@100" splits into status 500 and a delay of 100 ms. A word without "@" has an
            // empty second part, which converts to 0.
            const QString kind = word.section(u'@', 0, 0);
            const int delay = word.section(u'@', 1, 1).toInt();
            FakeSite::Response r = kind == "ok" ? FakeSite::Response::json({ { "success", true } })
                : kind == "hang"                ? FakeSite::Response::json({}).delayed(60000)
                                                : FakeSite::Response::json({ { "code", "x" } }, kind.toInt());
            // A delay of 0 leaves the answer as built, so "hang" keeps its 60 seconds.
            list << (delay ? r.delayed(delay) : r);
        }
        f.site.sequence("GET", "/wp-json/site/v1/route/homePage", list);
        HedgeOptions options;
        options.hedgeAfterMs = 1000;
        // Longer than the 3000 ms delays, so a slow attempt is raced and not failed. Ending early,
        // as it would with the client's own 150 ms, it would bring the next attempt forward and
        // shift the expected starts.
        options.attemptTimeoutMs = 4000;
        options.maxAttempts = maxAttempts;
        int got = 0;
        try {
            got = awaitTask(f.client.getHedged("/site/v1/route/homePage", {}, options)).status;
        } catch (const RequestFailure &failure) {
            // 0 stands for a failure without a status, which here may only be a time-out.
            got = failure.status.value_or(0);
            if (!failure.status)
                QCOMPARE(failure.kind, Kind::ReceiveTimeout);
        }
        QCOMPARE(got, result);
        // Settled: the other attempts are cancelled at once, so no reply is left open.
        spinFor(50);
        QCOMPARE(f.client.transport()->findChildren<QNetworkReply *>().size(), 0);
        // Longer than the hedge delay of 1000 ms, so an attempt still scheduled would start within
        // this wait and be counted below.
        spinFor(1200); // and no further attempt starts
        const auto reqs = f.site.requests();
        QCOMPARE(reqs.size(), starts.size());
        for (int i = 0; i < reqs.size(); ++i) {
            // Measured from the first arrival. An expected start of 1000 accepts 910 to 1600 ms,
            // and one of 0 accepts up to 600.
            const qint64 at = reqs[i].atMs - reqs[0].atMs;
            QVERIFY2(at >= starts[i] * 0.94 - 30 && at <= starts[i] + slack, qPrintable(QString::number(at)));
        }
    }

    // The next attempt joins after the pause on the process clock, not on a timer of its own.
    void hedgeWaitsOnTheClock()
    {
        ManualClock clock;
        Fixture f;
        f.site.sequence("GET", "/wp-json/h",
            { FakeSite::Response::json({}).delayed(120000),
                FakeSite::Response::json({ { "success", true } }) });
        HedgeOptions options;
        options.hedgeAfterMs = 30000; // far beyond any wait below: only the clock brings it
        options.attemptTimeoutMs = 60000;
        options.maxAttempts = 2;
        std::optional<int> status;
        // A coroutine lambda reads its captures from the lambda object, so the lambda has to be
        // kept in a variable that outlives the running task; calling a temporary would leave them
        // dangling.
        const auto read
            = [&]() -> QCoro::Task<> { status = (co_await f.client.getHedged("/h", {}, options)).status; };
        auto running = read();
        QTRY_COMPARE(f.site.count(), 1);
        // One millisecond short of the delay: after everything due has run, still only the first
        // attempt is in flight. The next single millisecond brings the second, whose immediate
        // answer ends the read long before the first one's 120 seconds.
        clock.advance(29999);
        runWhatIsDue();
        QCOMPARE(f.client.http()->inFlight(), 1);
        QVERIFY(!status);
        clock.advance(1);
        QTRY_COMPARE(status, std::optional<int>(200));
        QCOMPARE(f.site.count(), 2);
    }

    void hedgedCancellation()
    {
        Fixture f;
        f.site.route("GET", "/wp-json/h", FakeSite::Response::json({}).delayed(5000));
        CancelToken cancelled;
        // Cancelled before the call, so the read must fail without any request reaching the site.
        cancelled.cancel("gone");
        HedgeOptions early;
        early.cancelToken = cancelled;
        QCOMPARE(failureOf([&] { awaitTask(f.client.getHedged("/h", {}, early)); }).kind, Kind::Cancelled);
        QCOMPARE(f.site.count(), 0);

        ManualClock clock; // the hedges and the site's late answers wait on it
        CancelToken later;
        HedgeOptions options;
        options.cancelToken = later;
        options.hedgeAfterMs = 1000;
        std::optional<RequestFailure> failure;
        const auto read = [&]() -> QCoro::Task<> {
            try {
                co_await f.client.getHedged("/h", {}, options);
            } catch (const RequestFailure &e) {
                failure = e;
            }
        };
        auto running = read();
        // The clock may move only once the first request has arrived, and again only after the
        // second, so each attempt is known to be running before the next step.
        QTRY_COMPARE(f.site.count(), 1);
        clock.advance(1000);
        QTRY_COMPARE(f.site.count(), 2);
        // The cancellation comes at 1500 ms, between the second attempt's start at 1000 and the
        // third's at 2000. The later step of 1000 takes the clock to 2500, past the moment when
        // the third would have started.
        clock.advance(500);
        later.cancel("search replaced");
        QTRY_VERIFY(failure);
        QCOMPARE(failure->kind, Kind::Cancelled);
        QCOMPARE(failure->message, std::optional<QString>("search replaced"));
        clock.advance(1000); // the third's time
        QVERIFY(requestsSettled(f.client));
        QCOMPARE(f.site.count(), 2); // the third never starts
    }
};

// Supplies main with an application object, which the network classes need for their events. The
// moc output is included after the class because the class is defined in a source file and the
// generated code needs its full definition.
QTEST_MAIN(TestApiClient)
#include "tst_api_client.moc"
