// The client's log lines, with the log switched on for this process (the runner's variable is
// removed and the application-support folder points at a temporary one).
#include "await_task.h"
#include "core/api/api_client.h"
#include "core/debug/diagnostics_log.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The store, the client and the site live for the whole run, so a session or a route left by one
// test is still there in the next, and tests whose result depends on the session set or clear it
// first. The log file is shared too: tests that look for the lines of one request note the log's
// length beforehand and read only what came after it, while the two secrecy tests search the whole
// log.
class TestApiClientLog : public QObject
{
    Q_OBJECT

    QTemporaryDir dataHome;
    FakeSite site;
    // Kept beside auth so that a test can make reads fail underneath the AuthStorage the client
    // already holds.
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    std::unique_ptr<ApiClient> client;

    // Gives the whole log as text, or an empty string if the file cannot be opened. Each call
    // first writes a [test] line of its own, so text cut at an earlier call's length still holds
    // the later call's line. Lengths count QString characters, not bytes, so they fit mid() on a
    // later result even after a line with "…" in it.
    QString logText()
    {
        awaitTask(DiagnosticsLog::log("test", "flush")); // waits for every earlier line
        QFile f(DiagnosticsLog::sink().filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before this code first asks for the sink; a failed check below ends the run rather
        // than letting the log land outside the temporary folder.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        QVERIFY(DiagnosticsLog::sink().filePath().startsWith(dataHome.path()));
        ApiTiming timing;
        timing.receiveTimeoutMs = 300;
        timing.retryPauseMs = 10;
        client = std::make_unique<ApiClient>(auth, site.apiBase(), timing);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("session");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected"); // regular expressions, one per line, in order
        // Two sources give sources=2, and the stream address loses its inner path and its query,
        // token included. Of three download rows one counts as having a url: the second's is empty
        // and the third is a plain number. The null trailer_url leaves nothing in the line.
        QTest::newRow("tracked, session sent")
            << "/site/v1/route/single" << true
            << QByteArray(
                   "{\"success\":true,\"data\":{\"sources\":[1,2],\"stream_url\":\"https://cdn.example/a/v.m3u8?token=T\",\"can_play\":true,\"download_rows\":[{\"url\":\"u\"},{\"url\":\"\"},3],\"trailer_url\":null}}")
            << 200
            << QStringList {
                   "\\[api\\] -> GET /site/v1/route/single \\{id: 5, q: a b\\} session=sent$",
                   "\\[api\\] <- /site/v1/route/single 200 in \\d+ms success=true sources=2 stream=https://cdn.example/…/v.m3u8 can_play=true download_rows=3 \\(with url: 1\\)$"
               };
        // The message holds a line break that must be logged as a space. Left as it is, it would
        // split the entry and give three lines where two are expected.
        QTest::newRow("tracked, nothing stored")
            << "/zelvana/v1/account/playset" << false
            << QByteArray("{\"code\":\"rest_forbidden\",\"message\":\"no\\nway\"}") << 401
            << QStringList {
                   "\\[api\\] -> GET /zelvana/v1/account/playset \\{id: 5, q: a b\\} session=MISSING$",
                   "\\[api\\] <- /zelvana/v1/account/playset 401 in \\d+ms code=rest_forbidden message=no way$"
               };
        // The same id and q are sent as in the other rows, but this path's line shows only paged,
        // null here because the request has none. An answer that is not an object is logged as its
        // JSON.
        QTest::newRow("advanced search")
            << "/site/v1/route/advancedsearch" << true << QByteArray("[1]") << 200
            << QStringList { "\\[api\\] -> GET /site/v1/route/advancedsearch paged=null$",
                   "\\[api\\] <- /site/v1/route/advancedsearch 200 in \\d+ms \\[1\\]$" };
        // An empty list means that no line may appear, so the size comparison in lines() is the
        // whole check.
        QTest::newRow("untracked") << "/zelvana/v1/account" << true << QByteArray("{}") << 200
                                   << QStringList {};
    }
    void lines()
    {
        QFETCH(QString, path);
        QFETCH(bool, session);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        if (session)
            awaitTask(auth->saveSession("app-secret-99", "n", 1, "ali"));
        else
            awaitTask(auth->clear());
        site.route("GET", "/wp-json" + path, FakeSite::Response::raw(answer, "application/json", status));
        // Noted after the session is saved or cleared, so that only what the request itself logs
        // is compared.
        const int before = logText().size();
        try {
            awaitTask(client->get(path, { { "id", 5 }, { "q", "a b" } }));
        } catch (const RequestFailure &) {
        }
        QStringList lines = logText().mid(before).split('\n', Qt::SkipEmptyParts);
        lines.removeIf([](const QString &l) { return l.contains("[test]"); });
        // QCOMPARE leaves the test on a mismatch, which keeps expected[i] within range in the
        // loop.
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(QRegularExpression(expected[i]).match(lines[i]).hasMatch(), qPrintable(lines[i]));
    }

    void failureWithoutAnswerNamesItsKind()
    {
        // This server accepts the request and stays silent, so the 300 ms receive limit from
        // initTestCase ends it. The line then carries the failure's kind where a status would
        // stand, and null in place of an answer.
        RawSite hang(RawSite::Mode::Hang);
        RequestOptions once;
        once.noRetry = true;
        const int before = logText().size();
        try {
            awaitTask(client->get(hang.origin() + "/x/progress/resume", {}, once));
        } catch (const RequestFailure &) {
        }
        QVERIFY(QRegularExpression("\\[api\\] <- \\S+/progress/resume receiveTimeout in \\d+ms null")
                    .match(logText().mid(before))
                    .hasMatch());
    }

    // A link on another origin never gets the header, and its line says so.
    void headerWithheldFromAnotherOrigin()
    {
        FakeSite other;
        other.json("GET", "/zelvana/v1/x/progress/resume", { { "ok", true } });
        // With no session stored the header would be empty anyway, and the test would prove
        // nothing about the other origin.
        awaitTask(auth->saveSession("app-secret-99", "n", 1, "ali"));
        const int before = logText().size();
        awaitTask(client->get(other.origin() + "/zelvana/v1/x/progress/resume"));
        QVERIFY(other.last().header("Authorization").isEmpty());
        QVERIFY2(QRegularExpression("\\[api\\] -> GET \\S+/progress/resume \\{\\} session=withheld\n")
                     .match(logText().mid(before))
                     .hasMatch(),
            qPrintable(logText().mid(before)));
    }

    void storeReadFailureIsLogged()
    {
        store->setFailing(true);
        site.json("GET", "/wp-json/zelvana/v1/account", {});
        const int before = logText().size();
        // Not wrapped in a try block: an unreadable session must not fail the request, only leave
        // a line in the log.
        awaitTask(client->get("/zelvana/v1/account"));
        // Restored before the check, because a failed QVERIFY returns at once and would leave the
        // shared store failing for the tests that follow.
        store->setFailing(false);
        QVERIFY(logText().mid(before).contains(
            "[auth] session read failed for /zelvana/v1/account: protected store unavailable"));
    }

    // The session's secret never reaches the log, in any form.
    void secretsNeverLogged()
    {
        const QString secret = QStringLiteral("Xy7-app-password-Q");
        awaitTask(auth->saveSession(secret, "nonce-1", 9, "ali"));
        site.route("GET", "/wp-json/site/v1/route/play",
            FakeSite::Response::json({ { "success", false }, { "message", "x" } }, 403));
        site.json("GET", "/wp-json/site/v1/route/single", { { "success", true } });
        // Covers a refusal with 403, a success, and a path for which this test sets no route.
        for (const char *p :
            { "/site/v1/route/play", "/site/v1/route/single", "/zelvana/v1/x/progress/resume" }) {
            try {
                awaitTask(client->get(p, { { "post_id", 1 } }));
            } catch (const RequestFailure &) {
            }
        }
        const QString log = logText();
        // Shows that requests with a session were logged at all; an empty log would pass the
        // search below.
        QVERIFY(log.contains("session=sent"));
        // The Basic header carries name:password in Base64, so the secret could leak in a form
        // that a search for the plain text would miss.
        const QByteArray pair = ("ali:" + secret).toUtf8();
        for (const QString &needle :
            { secret, QString::fromLatin1(pair.toBase64()), QStringLiteral("Basic ") })
            QVERIFY2(!log.contains(needle), qPrintable(needle));
    }

    // Signing in and registering, then tracked requests with the new session: neither the typed
    // password nor the application password the site issued reaches the log.
    void signInSecretsNeverLogged()
    {
        const QString typed = QStringLiteral("typed-Pw-9876");
        const QString issued = QStringLiteral("issued-App-555");
        awaitTask(auth->clear());
        // The repository wants a shared_ptr, but the client belongs to this object's unique_ptr.
        // The empty deleter only lends it; with the default one the client would be deleted twice.
        ZelvanaRepository repo(std::shared_ptr<ApiClient>(client.get(), [](ApiClient *) {}), auth);
        const Json session
            = { { "username", "ali" }, { "app_password", json::toStd(issued) }, { "user_id", 2 } };
        site.json("POST", "/wp-json/zelvana/v1/auth/login", { { "success", true }, { "data", session } });
        site.json("POST", "/wp-json/zelvana/v1/auth/register", { { "success", true }, { "data", session } });
        site.json("GET", "/wp-json/zelvana/v1/account", { { "data", { { "username", "ali" } } } });
        site.route(
            "GET", "/wp-json/site/v1/route/play", FakeSite::Response::json({ { "success", false } }, 401));
        QVERIFY(awaitTask(repo.login("ali", typed)).success);
        QVERIFY(awaitTask(repo.registerAccount("a@b.c", std::nullopt, typed, "ali")).success);
        try {
            awaitTask(client->get("/site/v1/route/play", { { "post_id", 3 } }));
        } catch (const RequestFailure &) {
        }
        const QString log = logText();
        QVERIFY(log.contains("/site/v1/route/play"));
        // Built from the issued password, not the typed one, since that is what the site hands out
        // for the session.
        const QByteArray pair = ("ali:" + issued).toUtf8();
        for (const QString &needle : { typed, issued, QString::fromLatin1(pair.toBase64()) })
            QVERIFY2(!log.contains(needle), qPrintable(needle));
    }
};

QTEST_MAIN(TestApiClientLog)
#include "tst_api_client_log.moc"
