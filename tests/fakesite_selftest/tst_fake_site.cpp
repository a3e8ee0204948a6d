/*
 * Checks a fake HTTP site and a raw socket site with a real network client, so that tests built on
 * them can rely on their answers. A test sets routes on a site of its own, sends a request through
 * the send coroutine and blocks on it with awaitTask while the event loop runs. It then compares
 * the copied reply with what the site recorded. The cases run from plain recording and byte ranges
 * to late answers, broken connections and a server that stays silent.
 */
#include "await_task.h"
#include "fake_site.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <QCoro/QCoroNetworkReply>

namespace
{

// What remains of a finished request once its QNetworkReply is deleted. A status of 0 means that
// no HTTP status arrived, since an unset attribute converts to 0.
struct Reply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentRange;
};

// Sends a request with a free choice of method and resumes when the reply has finished, failed or
// not. Errors come back as a value to compare. The parameters are taken by value because
// references could dangle while the coroutine is suspended.
QCoro::Task<Reply> send(
    QNetworkAccessManager *nam, QNetworkRequest req, QByteArray method = "GET", QByteArray body = {})
{
    // The coroutine owns the reply and deletes it after the returned values have been read from
    // it.
    std::unique_ptr<QNetworkReply> reply(nam->sendCustomRequest(req, method, body));
    co_await reply.get();
    // An aborted reply is closed: nothing to read.
    co_return Reply { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
        reply->isReadable() ? reply->readAll() : QByteArray(), reply->rawHeader("Content-Range") };
}

} // namespace

class TestFakeSite : public QObject
{
    Q_OBJECT

    QNetworkAccessManager nam;

private Q_SLOTS:
    void recordsEveryRequest()
    {
        FakeSite site;
        QVERIFY(site.isListening());
        QVERIFY(site.port() != 8001 && site.port() != 8002);
        site.json("POST", "/wp-json/zelvana/v1/login", { { "success", true } });

        // The q value is percent-encoded UTF-8, so the comparison below also covers the decoding
        // of the query.
        QNetworkRequest req(QUrl(site.apiBase() + "/zelvana/v1/login?q=%D8%B3%D9%84%D8%A7%D9%85&page=2"));
        req.setRawHeader("Authorization", "Basic dTpw");
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const Reply r = awaitTask(send(&nam, req, "POST", R"({"username":"ali"})"));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray(R"({"success":true})"));

        QCOMPARE(site.count("POST", "/wp-json/zelvana/v1/login"), 1);
        const FakeSite::Request got = site.last();
        QCOMPARE(got.method, QByteArray("POST"));
        QCOMPARE(got.queryValue("q"), QString::fromUtf8("سلام"));
        QCOMPARE(got.queryValue("page"), QStringLiteral("2"));
        QCOMPARE(got.authorization, QByteArray("Basic dTpw"));
        QCOMPARE(got.json.value("username", ""), std::string("ali"));

        // Unrouted paths get the site's 404 and are recorded as well.
        const Reply missing = awaitTask(send(&nam, QNetworkRequest(QUrl(site.origin() + "/nowhere"))));
        QCOMPARE(missing.status, 404);
        QCOMPARE(site.count("/nowhere"), 1);
        // A request without a body is recorded with a null json, not with an empty object.
        QVERIFY(site.last().json.is_null());
    }

    void sequenceRepeatsTheLastAnswer()
    {
        FakeSite site;
        // Two answers serve three requests: 500, then 200, then the 200 again.
        site.sequence("GET", "/a",
            { FakeSite::Response::json({ { "n", 1 } }, 500), FakeSite::Response::json({ { "n", 2 } }) });
        QList<int> statuses;
        for (int i = 0; i < 3; ++i)
            statuses << awaitTask(send(&nam, QNetworkRequest(QUrl(site.origin() + "/a")))).status;
        QCOMPARE(statuses, (QList<int> { 500, 200, 200 }));
    }

    void byteRanges_data()
    {
        // An empty range sends no header. The body has ten bytes, so its last valid index is 9.
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::newRow("none") << QByteArray() << 200 << QByteArray("0123456789") << QByteArray();
        QTest::newRow("closed") << QByteArray("bytes=2-4") << 206 << QByteArray("234")
                                << QByteArray("bytes 2-4/10");
        QTest::newRow("open") << QByteArray("bytes=7-") << 206 << QByteArray("789")
                              << QByteArray("bytes 7-9/10");
        // A suffix counts from the end: the last two of ten bytes start at 10 - 2 = 8.
        QTest::newRow("suffix") << QByteArray("bytes=-2") << 206 << QByteArray("89")
                                << QByteArray("bytes 8-9/10");
        // The start exists, so the end is cut to 9 instead of the range being refused.
        QTest::newRow("end clipped") << QByteArray("bytes=8-99") << 206 << QByteArray("89")
                                     << QByteArray("bytes 8-9/10");
        // A start of 10 is one past the last byte, so the answer gives the total size and no
        // content.
        QTest::newRow("past end") << QByteArray("bytes=10-") << 416 << QByteArray()
                                  << QByteArray("bytes */10");
    }
    void byteRanges()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);
        FakeSite site;
        site.handle("GET", "/media/*", [](const FakeSite::Request &r) {
            return FakeSite::Response::bytesWithRanges(r, "0123456789", "video/mp4");
        });
        QNetworkRequest req(QUrl(site.origin() + "/media/clip.mp4"));
        if (!range.isEmpty())
            req.setRawHeader("Range", range);
        const Reply r = awaitTask(send(&nam, req));
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, body);
        QCOMPARE(r.contentRange, contentRange);
    }

    // A client that gives up before a late answer must not bring the server down.
    void lateAnswerAfterClientGaveUp()
    {
        FakeSite site;
        site.route("GET", "/slow", FakeSite::Response::json({ { "late", true } }).delayed(150));
        site.json("GET", "/fast", { { "ok", true } });
        {
            QNetworkAccessManager own;
            QNetworkReply *reply = own.get(QNetworkRequest(QUrl(site.origin() + "/slow")));
            // The site must hold the request before the abort, or there would be no late answer to
            // drop.
            QTRY_COMPARE(site.count("/slow"), 1);
            reply->abort();
            delete reply;
        }
        // Twice the 150 ms delay, so the answer has come due before the count is read.
        spinFor(300);
        QCOMPARE(site.abandoned(), 1);
        QCOMPARE(awaitTask(send(&nam, QNetworkRequest(QUrl(site.origin() + "/fast")))).status, 200);
        // And a late answer to a client that waits arrives.
        QCOMPARE(awaitTask(send(&nam, QNetworkRequest(QUrl(site.origin() + "/slow")))).body,
            QByteArray(R"({"late":true})"));
    }

    void rawSiteFailures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("closes at once") << int(RawSite::Mode::CloseAtOnce);
        QTest::newRow("closes mid answer") << int(RawSite::Mode::CloseMidAnswer);
        QTest::newRow("closes mid headers") << int(RawSite::Mode::CloseMidHeaders);
    }
    void rawSiteFailures()
    {
        QFETCH(int, mode);
        RawSite raw { RawSite::Mode(mode) };
        QNetworkAccessManager own;
        const Reply r = awaitTask(send(&own, QNetworkRequest(QUrl(raw.origin() + "/x"))));
        QVERIFY(r.error != QNetworkReply::NoError);
        // The client may connect again by itself after an early close, so the count has just a
        // lower bound.
        QVERIFY(raw.connections() >= 1);
    }

    void rawSiteHangs()
    {
        RawSite raw(RawSite::Mode::Hang);
        QNetworkAccessManager own;
        QNetworkRequest req(QUrl(raw.origin() + "/x"));
        // The server stays silent, so this limit is what ends the request. It aborts the reply,
        // which then reports a cancelled operation and no status.
        req.setTransferTimeout(200);
        const Reply r = awaitTask(send(&own, req));
        QCOMPARE(r.error, QNetworkReply::OperationCanceledError);
        QCOMPARE(r.status, 0);
    }
};

QTEST_MAIN(TestFakeSite)
#include "tst_fake_site.moc"
