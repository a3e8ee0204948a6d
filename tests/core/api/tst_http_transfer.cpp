/*
 * Runs HttpTransfer against local servers that redirect, stall, trickle or stay silent, and checks
 * why each transfer stopped, with which status and how much body was taken. Two coroutines stand
 * in for callers: both start a transfer and await its head, then one streams the body to the end
 * and the other drops the transfer. The main test is driven by a table whose rows describe the
 * server, the limits of the request, the sink and the expected outcome. Two of the tests also wait
 * until the client's network manager holds no reply, so that nothing stays open.
 */
#include "../downloads/fault_server.h"
#include "await_task.h"
#include "core/api/http_transfer.h"
#include "fake_site.h"

#include <QRegularExpression>
#include <QTest>

using Stop = HttpTransfer::Stop;
using Mode = FaultServer::Mode;
Q_DECLARE_METATYPE(HttpTransfer::Stop)
Q_DECLARE_METATYPE(FaultServer::Mode)
Q_DECLARE_METATYPE(RedirectRule)

namespace
{

// What is kept of a transfer once run() has destroyed it. A status of 0 means that no head
// arrived.
struct Outcome {
    Stop stop = Stop::None;
    int status = 0;
    QByteArray body;
    qint64 largestPiece = 0;
};

// The transfer as its callers drive it: the head first, then the body into a sink that takes at
// most sinkPieces pieces (-1: all) and cancels the token after the first when asked.
QCoro::Task<Outcome> run(HttpClient *client, HttpRequest request, int sinkPieces, bool cancelInBody)
{
    // Copied before the request is moved away. The sink cancels this copy and the transfer has to
    // notice, so copies of a token must share one state.
    std::optional<CancelToken> token = request.cancelToken;
    std::unique_ptr<HttpTransfer> transfer = client->start(std::move(request));
    co_await transfer->headers();
    Outcome out;
    // The sink may refer to out because run() does not return before finished(). It is mutable
    // because it counts down its own copy of sinkPieces.
    transfer->stream([&out, sinkPieces, cancelInBody, token](const QByteArray &piece) mutable {
        out.body += piece;
        out.largestPiece = std::max(out.largestPiece, qint64(piece.size()));
        if (cancelInBody && token)
            token->cancel();
        // With 1, the count drops to 0 and the first piece is also the last; with 3, the third
        // piece ends it. A negative value is never counted down, so the sink takes everything.
        return sinkPieces < 0 || --sinkPieces > 0;
    });
    co_await transfer->finished();
    out.stop = transfer->stop();
    out.status = transfer->status().value_or(0);
    co_return out;
}

// Reads the head only, then drops the transfer.
QCoro::Task<int> headOnly(HttpClient *client, HttpRequest request)
{
    std::unique_ptr<HttpTransfer> transfer = client->start(std::move(request));
    co_await transfer->headers();
    // The status is read before the transfer is destroyed on leaving the coroutine, which happens
    // without waiting for the answer to end.
    co_return transfer->status().value_or(0);
}

} // namespace

class TestHttpTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transfer_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("redirectTo"); // "", "here" (same server) or "there" (another one)
        QTest::addColumn<qint64>("cutAfter"); // body bytes sent before the answer stalls; -1: none
        QTest::addColumn<qint64>("trickle"); // after the stall, bytes every 100 ms
        QTest::addColumn<RedirectRule>("rule");
        QTest::addColumn<int>("receiveMs");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("sinkPieces");
        QTest::addColumn<bool>("cancelInBody");
        QTest::addColumn<Stop>("stop");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("bodyBytes"); // taken by the sink; -1: the whole file
        QTest::addColumn<int>("thereRequests");

        const auto V = RedirectRule::Verified;
        QTest::newRow("streamed to the sink in bounded pieces")
            << Mode::Normal << "" << qint64(-1) << qint64(0) << V << 2000 << 0 << qint64(-1) << -1 << false
            << Stop::None << 200 << qint64(-1) << 0;
        QTest::newRow("redirect within the origin followed")
            << Mode::Redirect << "here" << qint64(-1) << qint64(0) << V << 2000 << 0 << qint64(-1) << -1
            << false << Stop::None << 200 << qint64(-1) << 0;
        // The other server differs in port and so in origin. The refusal must come before any
        // contact, hence zero requests there, and the 302 itself remains as the status.
        QTest::newRow("redirect to another origin refused")
            << Mode::Redirect << "there" << qint64(-1) << qint64(0) << V << 2000 << 0 << qint64(-1) << -1
            << false << Stop::RedirectRefused << 302 << qint64(0) << 0;
        // allowRedirect would refuse this target, as in the row above, but under this rule the
        // redirect is followed all the same and the other server gets one request.
        QTest::newRow("redirect followed as the browser does")
            << Mode::Redirect << "there" << qint64(-1) << qint64(0) << RedirectRule::NoLessSafe << 2000 << 0
            << qint64(-1) << -1 << false << Stop::None << 200 << qint64(-1) << 1;
        // Status and body match the refused redirect; only the stop reason tells them apart, since
        // here the 302 is what the caller asked for.
        QTest::newRow("redirect as the answer")
            << Mode::Redirect << "there" << qint64(-1) << qint64(0) << RedirectRule::Answer << 2000 << 0
            << qint64(-1) << -1 << false << Stop::None << 302 << qint64(0) << 0;
        QTest::newRow("silence after the first bytes: receive time-out")
            << Mode::Normal << "" << qint64(1000) << qint64(0) << V << 300 << 0 << qint64(-1) << -1 << false
            << Stop::ReceiveTimeout << 200 << qint64(1000) << 0;
        // Bytes arrive every 100 ms, so the 2000 ms receive limit never runs out and only the 700
        // ms total can end it. The stop reason is still ReceiveTimeout. How much arrives depends
        // on timing, so -2 asks for some of the body but not all.
        QTest::newRow("a trickle is cut by the total time-out")
            << Mode::Normal << "" << qint64(1000) << qint64(100) << V << 2000 << 700 << qint64(-1) << -1
            << false << Stop::ReceiveTimeout << 200 << qint64(-2) << 0;
        QTest::newRow("announced size past the limit: nothing taken")
            << Mode::Normal << "" << qint64(-1) << qint64(0) << V << 2000 << 0 << qint64(1000) << -1 << false
            << Stop::TooLarge << 200 << qint64(0) << 0;
        // Without an announced size the limit of 100000 can only be noticed while reading, so the
        // sink has already taken part of the 300003 bytes.
        QTest::newRow("unannounced size past the limit while it arrives")
            << Mode::UnknownTotal << "" << qint64(-1) << qint64(0) << V << 2000 << 0 << qint64(100000) << -1
            << false << Stop::TooLarge << 200 << qint64(-2) << 0;
        // The server stalls after 1000 bytes and the receive limit is a distant 5000 ms, so the
        // cancel in the sink is what ends the transfer.
        QTest::newRow("cancelled in the body")
            << Mode::Normal << "" << qint64(1000) << qint64(0) << V << 5000 << 0 << qint64(-1) << -1 << true
            << Stop::Cancelled << 200 << qint64(-2) << 0;
        QTest::newRow("the sink stops it")
            << Mode::Normal << "" << qint64(-1) << qint64(0) << V << 2000 << 0 << qint64(-1) << 1 << false
            << Stop::SinkRefused << 200 << qint64(-2) << 0;
    }

    void transfer()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, redirectTo);
        QFETCH(qint64, cutAfter);
        QFETCH(qint64, trickle);
        QFETCH(qint64, bodyBytes);
        constexpr qint64 piece = 16 * 1024;
        // At 16 KiB a piece these 300003 bytes need at least 19 pieces, so a full transfer has to
        // call the sink repeatedly.
        const QByteArray file = QByteArray(300000, 'f') + QByteArray("end");
        FaultServer here;
        FaultServer there;
        FaultServer::Route route = FaultServer::Route::of(file, mode, cutAfter, cutAfter >= 0 ? 1 : 0, true);
        route.trickle = trickle;
        if (mode == Mode::Redirect) {
            route.location = (redirectTo == "here" ? here.url("/file") : there.url("/file")).toLatin1();
            here.route("/file", FaultServer::Route::of(file));
            there.route("/file", FaultServer::Route::of(file));
        }
        here.route("/start", route);

        HttpClient client;
        HttpRequest request;
        request.url = QUrl(here.url("/start"));
        QFETCH(RedirectRule, rule);
        request.redirects = rule;
        // Without the path, /start and /file on one server compare equal, while the second
        // server's port keeps its address different.
        const QUrl origin = request.url.adjusted(QUrl::RemovePath);
        request.allowRedirect = [origin](const QUrl &to) { return to.adjusted(QUrl::RemovePath) == origin; };
        request.connectTimeoutMs = 5000;
        QFETCH(int, receiveMs);
        request.receiveTimeoutMs = receiveMs;
        QFETCH(int, totalMs);
        // 0 sets no total limit, and -1 for maxBytes below sets no size limit; the rows that need
        // neither use these values.
        request.totalTimeoutMs = totalMs;
        QFETCH(qint64, maxBytes);
        request.maxBytes = maxBytes;
        request.readBufferBytes = piece;
        QFETCH(bool, cancelInBody);
        if (cancelInBody)
            request.cancelToken = CancelToken();
        QFETCH(int, sinkPieces);

        const Outcome out = awaitTask(run(&client, std::move(request), sinkPieces, cancelInBody));
        QTEST(out.stop, "stop");
        QTEST(out.status, "status");
        QVERIFY(out.largestPiece <= piece);
        if (bodyBytes == -1)
            QCOMPARE(out.body, file);
        else if (bodyBytes == -2) // some, not all
            QVERIFY(out.body.size() > 0 && out.body.size() < file.size());
        else
            QCOMPARE(out.body.size(), bodyBytes);
        QTEST(int(there.requests.size()), "thereRequests");
        // Replies are children of the manager and may be deleted only once the event loop runs, so
        // the count is retried instead of read once.
        QTRY_COMPARE(client.manager()->findChildren<QNetworkReply *>().size(), 0); // none left open
    }

    // No answer at all is the receive time-out's once the request is out; a token cancelled
    // before the start ends the transfer at once.
    void beforeTheAnswer()
    {
        RawSite hang(RawSite::Mode::Hang);
        HttpClient client;
        HttpRequest request;
        request.url = QUrl(hang.origin() + "/x");
        request.connectTimeoutMs = 5000;
        request.receiveTimeoutMs = 200;
        // The request is passed as a copy, because it is used again below with a cancelled token.
        QCOMPARE(awaitTask(run(&client, request, -1, false)).stop, Stop::ReceiveTimeout);

        CancelToken cancelled;
        cancelled.cancel();
        request.cancelToken = cancelled;
        // Removes the limit that ended the first run. The server still never answers, so the end
        // has to come from the token.
        request.receiveTimeoutMs = 0;
        const Outcome out = awaitTask(run(&client, request, -1, false));
        QCOMPARE(out.stop, Stop::Cancelled);
        QCOMPARE(out.status, 0);
    }

    // A caller that reads a refused head drops the transfer before the answer ends, while Qt
    // may already have queued the end of that answer: the reply is not ended a second time.
    void droppedAfterARefusedHead()
    {
        // Qt only prints this warning when a reply is ended twice. Without this line the test
        // would pass even if that happened.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
        FaultServer server;
        FaultServer::Route route = FaultServer::Route::of({}, Mode::Status);
        route.status = 404;
        server.route("/missing", route);
        HttpClient client;
        HttpRequest request;
        request.url = QUrl(server.url("/missing"));
        // The race with Qt's own end is narrow: rounds over one kept-alive connection.
        for (int round = 0; round < 50; ++round) {
            // Each round drops its transfer as soon as the head is read, giving the race a fresh
            // chance; the request is copied and stays usable.
            QCOMPARE(awaitTask(headOnly(&client, request)), 404);
        }
        QTRY_COMPARE(client.manager()->findChildren<QNetworkReply *>().size(), 0);
    }
};

QTEST_MAIN(TestHttpTransfer)
#include "tst_http_transfer.moc"
