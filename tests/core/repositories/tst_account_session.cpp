/*
 * Drives the repository's account work against a local fake site: reading the account, sign-in,
 * registration, QR sign-in, sign-out and password reset. A Fixture joins an in-memory store,
 * AuthStorage, ApiClient and ZelvanaRepository; a test sets the site's answers, awaits a
 * repository call, then checks the result, the recorded requests, the stored session and the
 * caches. Session and caches are state shared by the calls of one test, so signIn() and
 * fillCaches() must come before the call they prepare. Errors reach the caller in different ways:
 * login() lets type and store errors through as exceptions, while registerAccount() turns them
 * into a failed result.
 */
#include "account_routes.h"
#include "await_task.h"
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_texts.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"
#include "test_json.h"

#include <QTest>

using Values = QHash<QString, QString>;
// The comma in QHash<QString, QString> would split the macro argument, so the alias is needed
// here. login_data() uses the type for its "stored" column.
Q_DECLARE_METATYPE(Values)

namespace
{

const QString loginRoute = QStringLiteral("/wp-json/zelvana/v1/auth/login");
const QString registerRoute = QStringLiteral("/wp-json/zelvana/v1/auth/register");
const QString accountRoute = QStringLiteral("/wp-json/zelvana/v1/account");
const QString qr = QStringLiteral("/wp-json/zelvana/v1/auth/qr");
const QString qrCheck = QStringLiteral("/wp-json/zelvana/v1/auth/qr/check");
// Both the client's time-out in Fixture and the delay of a "slow" answer come from this number, so
// the delay stays above the limit when it is changed.
constexpr int receiveMs = 300;

// Members are built from top to bottom and destroyed in reverse, so the repository and the client
// go before the site they talk to. The store is kept beside AuthStorage so that a test can read
// its raw values or make it fail.
struct Fixture {
    FakeSite site;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<ZelvanaRepository> repo;

    // An empty apiBase means the fixture's own site. With another base the site still exists, but
    // routes set on it are not reached.
    explicit Fixture(const QString &apiBase = {})
    {
        ApiTiming timing;
        timing.receiveTimeoutMs = receiveMs;
        timing.retryPauseMs = 10;
        api = std::make_shared<ApiClient>(auth, apiBase.isEmpty() ? site.apiBase() : apiBase, timing);
        repo = std::make_unique<ZelvanaRepository>(api, auth);
    }
    // Writes the session straight into storage without a request, so the site's request count is
    // still zero afterwards. The name and "app-pw" later form the Basic header.
    void signIn(const QString &name = "ali") { awaitTask(auth->saveSession("app-pw", "n", 3, name)); }
    // Puts a recognisable entry in each of three caches. Tests then check which ones a call
    // emptied, so the contents matter less than their presence.
    void fillCaches()
    {
        repo->postCache.insert("5", Json { { "id", 5 } });
        repo->accountCache = AccountInfo::siteUnreachable("old");
        repo->homeCache = HomePageData {};
    }
};

// A site body from compact JSON text; "slow" answers after the receive time-out.
FakeSite::Response answer(int status, const QByteArray &body)
{
    // The status argument is ignored here. The answer comes after 300 + 300 = 600 ms, while the
    // client stops waiting at 300 ms.
    if (body == "slow")
        return FakeSite::Response::json({ { "success", true } }).delayed(receiveMs + 300);
    // The body goes out byte for byte, so a row can send "<html>" or a top-level list and still
    // have it labelled as JSON.
    return FakeSite::Response::raw(body, "application/json", status);
}

// Gives an address with nobody listening: the probe takes a port, and the returned text is made
// before its destructor gives the port up. Connecting there then fails at once instead of running
// into the time-out.
QString deadOrigin()
{
    RawSite probe(RawSite::Mode::Hang);
    return probe.origin(); // closed again when probe goes
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". Tests that
// need a repository build a new Fixture, so no session or cache passes from one row to the next.
class TestAccountSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- account ----
    void accountWithoutSessionAsksNobody()
    {
        Fixture f;
        // The route would answer properly, so a request sent by mistake shows up in the count
        // below instead of being hidden by an error.
        f.site.json("GET", accountRoute, { { "data", { { "username", "x" } } } });
        QCOMPARE(awaitTask(f.repo->account()), AccountInfo::signedOut());
        QCOMPARE(awaitTask(f.repo->account()), AccountInfo::signedOut());
        QCOMPARE(f.site.count(), 0);
        // A signed-out result must stay out of the cache, or it would still be given back after a
        // later sign-in.
        QVERIFY(!f.repo->accountCache);
    }

    // Follows the request count through three reads: 1 after the first, still 1 after the second,
    // which the cache answers, and 2 after the forced one.
    void accountIsCachedUntilForced()
    {
        Fixture f;
        f.signIn();
        f.site.json("GET", accountRoute, { { "data", { { "username", "ali" } } } });
        const AccountInfo first = awaitTask(f.repo->account());
        QVERIFY(first.loggedIn);
        QCOMPARE(first.displayName, QStringLiteral("ali"));
        // The user name comes first, then a colon and the application password, and the whole
        // "ali:app-pw" is encoded as Base64.
        QCOMPARE(f.site.last().authorization, QByteArray("Basic ") + QByteArray("ali:app-pw").toBase64());
        awaitTask(f.repo->account());
        QCOMPARE(f.site.count(), 1);
        awaitTask(f.repo->account(true));
        QCOMPARE(f.site.count(), 2);
    }

    void accountMapping()
    {
        // One answer holds many variants at once: other key names (displayName, title for label,
        // screen or link for route), nulls, entries of the wrong type and a second notification
        // list that must lose.
        const Json data = { { "username", "ali" }, { "email", "a@b.c" }, { "displayName", "Ali R" },
            { "subscription", { { "active", true }, { "percent", 150 }, { "expires_label", "x" } } },
            { "social", nullptr },
            { "menu",
                { { { "title", "History" }, { "screen", "/account/history" }, { "key", "h" } },
                    { { "label", "" }, { "route", "/x" } }, { { "label", "No route" } }, "not an object",
                    { { "label", "Link" }, { "route", nullptr }, { "link", "https://x" }, { "icon", 5 } } } },
            { "notifications_list",
                { { { "title", "  Hi " }, { "value", " there " } },
                    { { "title", "  " }, { "body", " " } } } },
            { "notifications", { { "items", { { { "title", "ignored" } } } } } } };
        const AccountInfo a = ZelvanaMappers::accountFromApi(data);
        QCOMPARE(a.displayName, QStringLiteral("Ali R"));
        // 150 comes through as it is; the mapper does not cut the value to 100, so code that draws
        // it has to expect more.
        QCOMPARE(a.percent, 150);
        QVERIFY(a.subscriptionActive);
        // Two of the five entries remain. The one with an empty label, the one without a route and
        // the plain string are dropped; a null route falls back to link, and the numeric icon 5
        // becomes the text "5".
        QCOMPARE(a.menu,
            (QList<DashboardMenuItem> {
                { "h", "History", "/account/history", "" }, { "", "Link", "https://x", "5" } }));
        // Title and text are trimmed, and an entry with both blank is dropped. As
        // notifications_list is present, the "ignored" item under notifications is not read.
        QCOMPARE(a.notifications, (QList<AccountNotificationItem> { { "Hi", "there" } }));
        // "notifications" alone: an object with items, or a list.
        QCOMPARE(
            ZelvanaMappers::accountFromApi({ { "notifications", { { "items", { { { "label", "L" } } } } } } })
                .notifications.size(),
            1);
        // Here the list stands directly under "notifications", and "text" alone is enough to make
        // an entry.
        QCOMPARE(ZelvanaMappers::accountFromApi({ { "notifications", { { { "text", "T" } } } } })
                     .notifications.size(),
            1);
        // display name: a present empty one stays empty; none at all gives the user name.
        QCOMPARE(ZelvanaMappers::accountFromApi({ { "display_name", "" }, { "username", "u" } }).displayName,
            QString());
        // Only a missing key leads to the user name; the empty string in the check above counts as
        // a given name.
        QCOMPARE(ZelvanaMappers::accountFromApi({ { "username", "u" } }).displayName, QStringLiteral("u"));
    }

    // Each row breaks one field: a fraction where a whole number is needed, a number in place of a
    // name, and a list in place of an object.
    void accountWrongTypes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("percent 45.5") << QByteArray("{\"subscription\":{\"percent\":45.5}}");
        QTest::newRow("numeric display name") << QByteArray("{\"display_name\":5}");
        QTest::newRow("subscription a list") << QByteArray("{\"subscription\":[]}");
    }
    void accountWrongTypes()
    {
        QFETCH(QByteArray, data);
        Fixture f;
        f.signIn();
        // The row's text is pasted into the "data" envelope, so the answer is valid JSON with
        // status 200 and fails on its types alone.
        f.site.route("GET", accountRoute, answer(200, "{\"data\":" + data + "}"));
        // An answer of the wrong shape is a failed read, not a signed-out account.
        const AccountInfo read = awaitTask(f.repo->account());
        // The flags belong together: the user stays signed in, the read is marked as failed, and
        // the subscription is reported as unknown instead of inactive.
        QVERIFY(read.loggedIn && read.readFailed && read.subscriptionUnknown);
        QVERIFY(!f.repo->accountCache);
    }

    // Status 0 is this table's own mark for "no answer at all"; it is not sent by the site.
    void accountFailureKeepsSignedIn_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("revoked password") << 401;
        QTest::newRow("server error") << 503;
        QTest::newRow("no connection") << 0;
    }
    void accountFailureKeepsSignedIn()
    {
        QFETCH(int, status);
        // A null QString picks the fixture's site. For status 0 the client gets the dead address,
        // and the route set below is then not used.
        Fixture f(status ? QString() : deadOrigin() + "/wp-json");
        // A name outside ASCII shows that the stored name comes back unchanged in the result,
        // although the site gave no account data.
        f.signIn("علی");
        f.site.route("GET", accountRoute, answer(status, "{\"message\":\"no\"}"));
        QCOMPARE(awaitTask(f.repo->account()), AccountInfo::siteUnreachable(QString::fromUtf8("علی")));
        QVERIFY(!f.repo->accountCache); // asked again next time
    }

    void accountWithoutDataIsEmptyButCached()
    {
        Fixture f;
        f.signIn();
        // An object without "data" is a valid but empty account. It is cached, unlike the wrong
        // shapes in accountWrongTypes().
        f.site.route("GET", accountRoute, answer(200, "{}"));
        AccountInfo expected;
        expected.loggedIn = true;
        QCOMPARE(awaitTask(f.repo->account()), expected);
        QVERIFY(f.repo->accountCache);
        // A later unreadable answer keeps what was read, marked as not read now.
        f.site.route("GET", accountRoute, answer(200, "[]"));
        // With an earlier account in the cache, a failed forced read returns that account and
        // changes just this flag. Without one, as in accountFailureKeepsSignedIn(), the result is
        // siteUnreachable().
        expected.readFailed = true;
        QCOMPARE(awaitTask(f.repo->account(true)), expected);
        f.site.route("GET", accountRoute, answer(500, "{}"));
        // An error status is handled like the unreadable body before it, so the result is the same
        // for both.
        QCOMPARE(awaitTask(f.repo->account(true)), expected);
    }

    // ---- login ----
    void login_data()
    {
        // A row gives the site's status and body, then the expected outcome. The message column is
        // not compared in rows that succeed, and "stored" is the complete content of the store
        // afterwards.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Values>("stored");
        const QString wrong = Texts::loginWrongCredentials;
        QTest::newRow("401 with message") << 401 << QByteArray("{\"message\":\"رمز اشتباه\"}") << false
                                          << QString::fromUtf8("رمز اشتباه") << Values {};
        // Without a usable message, an error status at sign-in gives the wrong-credentials text,
        // even for a 500.
        QTest::newRow("500 without message") << 500 << QByteArray("{}") << false << wrong << Values {};
        QTest::newRow("500 not json") << 500 << QByteArray("<html>") << false << wrong << Values {};
        QTest::newRow("time-out") << 200 << QByteArray("slow") << false << Texts::failureTimeout << Values {};
        // An empty message sent by the site is kept as it is. The next row has no message at all
        // and gets the fallback text, and its "true" in quotes does not count as success.
        QTest::newRow("refused, empty message")
            << 200 << QByteArray("{\"success\":false,\"message\":\"\"}") << false << QString() << Values {};
        QTest::newRow("refused, no message")
            << 200 << QByteArray("{\"success\":\"true\"}") << false << wrong << Values {};
        // A missing user id is stored as "0", and the stored name is the site's "Ali", not the
        // "typed" name that was sent.
        QTest::newRow("accepted without user id")
            << 200
            << QByteArray(
                   "{\"success\":true,\"data\":{\"username\":\"Ali\",\"app_password\":\"p\",\"rest_nonce\":\"r\"}}")
            << true << QString()
            << Values { { "zelvana_username", "Ali" }, { "zelvana_app_password", "p" },
                   { "zelvana_rest_nonce", "r" }, { "zelvana_user_id", "0" } };
        // Accepted without an application password: no session to store, so a failed sign-in.
        QTest::newRow("accepted without name or password")
            << 200 << QByteArray("{\"success\":true,\"data\":{\"user_id\":9}}") << false
            << Texts::loginFailedRetry << Values {};
        // An empty password is treated like a missing one: there is nothing to sign later requests
        // with, so nothing may be stored.
        QTest::newRow("accepted with an empty password")
            << 200 << QByteArray("{\"success\":true,\"data\":{\"username\":\"Ali\",\"app_password\":\"\"}}")
            << false << Texts::loginFailedRetry << Values {};
    }
    void login()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(Values, stored);
        Fixture f;
        f.site.route("POST", loginRoute, answer(status, body));
        // Served in failing rows too, so a count of zero below shows that the repository did not
        // ask.
        f.site.json("GET", accountRoute, { { "data", { { "username", "Ali" } } } });
        const AuthResult r = awaitTask(f.repo->login("typed", "secret pw"));
        QCOMPARE(r.success, success);
        // The "(none)" text keeps a missing message apart from an empty one. Comparing with an
        // empty default would let the "refused, empty message" row pass in both cases.
        QCOMPARE(r.message.value_or("(none)"), success ? QStringLiteral("(none)") : message);
        QCOMPARE(f.store->values(), stored);
        // This holds for the 500 and time-out rows as well, so one login() call sends the
        // credentials once.
        QCOMPARE(f.site.count("POST", loginRoute), 1); // never retried
        QCOMPARE_JSON(f.site.requests("POST", loginRoute).first().json,
            (Json { { "username", "typed" }, { "password", "secret pw" } }));
        // The account is read only after a session was stored.
        QCOMPARE(f.site.count("GET", accountRoute), success ? 1 : 0);
        if (success)
            QVERIFY(r.account->loggedIn);
    }

    void loginConnectionError()
    {
        Fixture f(deadOrigin() + "/wp-json");
        // A refused connection is an ordinary failed result with its own text, so the caller needs
        // no exception handler for it.
        const AuthResult r = awaitTask(f.repo->login("a", "b"));
        QCOMPARE(r.message, std::optional<QString>(Texts::failureConnection));
    }

    // A wrong type passes through login() as an exception. The types must be checked before
    // anything is written, or a half-read answer could replace a working session.
    void loginWrongTypeStoresNothing()
    {
        Fixture f;
        f.fillCaches();
        f.site.route("POST", loginRoute,
            answer(200,
                "{\"success\":true,\"data\":{\"username\":\"a\",\"app_password\":\"p\",\"user_id\":\"5\"}}"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(f.repo->login("a", "b")));
        QVERIFY(f.store->values().isEmpty());
        // The filled caches are still there, so they are dropped only once a session has been
        // accepted.
        QVERIFY(f.repo->accountCache && !f.repo->postCache.isEmpty());
        // The same error is expected one level up, for "data" as a list, and then for the whole
        // body as a list.
        f.site.route("POST", loginRoute, answer(200, "{\"success\":true,\"data\":[]}"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(f.repo->login("a", "b")));
        f.site.route("POST", loginRoute, answer(200, "[1]"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(f.repo->login("a", "b")));
    }

    // Starts with another user's session and filled caches, so anything left from that user after
    // the sign-in would show.
    void signInReplacesSessionAndDropsCaches()
    {
        Fixture f;
        AccountRoutes::install(f.site);
        f.signIn("someone else");
        f.fillCaches();
        const AuthResult r = awaitTask(f.repo->login("demo", "demo1234"));
        QVERIFY(r.success);
        QVERIFY(r.account->loggedIn);
        QCOMPARE(r.account->username, QStringLiteral("demo"));
        QCOMPARE(r.account->menu.size(), 3);
        QVERIFY(f.repo->postCache.isEmpty());
        // Home page data survives a change of user, while posts and the account do not.
        QVERIFY(f.repo->homeCache); // the home page stays
        // The account in the result is also the cached one, and it has replaced the "old" entry
        // from fillCaches().
        QCOMPARE(f.repo->accountCache, r.account);
        // A session is stored at this point, yet the login request must go out without its header.
        // The account read that follows carries the new session.
        QVERIFY(f.site.requests("POST", loginRoute).first().authorization.isEmpty());
        QCOMPARE(f.site.last().authorization, AccountRoutes::authorization({}));
    }

    // The site accepts the sign-in, but saving fails, and login() passes that error on.
    // registerAccount() reports the same trouble as a message, see registrationBody().
    void storeErrorReachesTheCaller()
    {
        Fixture f;
        AccountRoutes::install(f.site);
        f.store->setFailing(true);
        QVERIFY_THROWS_EXCEPTION(ProtectedStoreError, awaitTask(f.repo->login("demo", "demo1234")));
    }

    // ---- registration ----
    void registration_data()
    {
        // "success" and "stored" are separate columns because a registration can succeed without
        // giving a session.
        QTest::addColumn<QByteArray>("body"); // "slow": a time-out
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stored");
        QTest::newRow("accepted without data")
            << QByteArray("{\"success\":true}") << 200 << true << Texts::registerDoneSignIn << false;
        // The account exists but there is no password to store, so the result is a success that
        // tells the user to sign in. login() treats the same data as a failure.
        QTest::newRow("accepted, data without password")
            << QByteArray("{\"success\":true,\"data\":{\"username\":\"n\",\"app_password\":\"\"}}") << 200
            << true << Texts::registerDoneSignIn << false;
        // The answer has no user name; the store must then hold "new", the name given to
        // registerAccount().
        QTest::newRow("accepted with a session")
            << QByteArray("{\"success\":true,\"data\":{\"app_password\":\"p\",\"user_id\":4}}") << 200 << true
            << QString() << true;
        QTest::newRow("refused with message")
            << QByteArray("{\"success\":false,\"message\":\"taken\"}") << 200 << false << "taken" << false;
        QTest::newRow("refused without message")
            << QByteArray("{\"success\":false}") << 200 << false << Texts::registerFailed << false;
        QTest::newRow("error status with message")
            << QByteArray("{\"message\":\"bad email\"}") << 400 << false << "bad email" << false;
        // Both a 503 and a time-out give the general registration text, where login() has a
        // separate text for the time-out.
        QTest::newRow("server error: no status text")
            << QByteArray("{}") << 503 << false << Texts::registerFailed << false;
        QTest::newRow("time-out") << QByteArray("slow") << 200 << false << Texts::registerFailed << false;
        QTest::newRow("not an object")
            << QByteArray("[]") << 200 << false << Texts::registerErrorPrefix + "TypeError" << false;
        // The user id is a quoted "4". The type error is caught and its name is added to the
        // message, and nothing is stored.
        QTest::newRow("wrong type in the session")
            << QByteArray("{\"success\":true,\"data\":{\"app_password\":\"p\",\"user_id\":\"4\"}}") << 200
            << false << Texts::registerErrorPrefix + "TypeError" << false;
    }
    void registration()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(bool, stored);
        Fixture f;
        f.site.route("POST", registerRoute, answer(status, body));
        f.site.json("GET", accountRoute, { { "data", { { "username", "new" } } } });
        const AuthResult r = awaitTask(f.repo->registerAccount("e@x", std::nullopt, "pw", "new"));
        QCOMPARE(r.success, success);
        // A missing and an empty message look the same here, so this table cannot tell them apart,
        // unlike login().
        QCOMPARE(r.message.value_or(QString()), message);
        QCOMPARE(!f.store->values().isEmpty(), stored);
        if (stored)
            QCOMPARE(f.store->values().value("zelvana_username"), QStringLiteral("new"));
    }

    void registrationBody()
    {
        Fixture f;
        f.site.json("POST", registerRoute, { { "success", true } });
        // No value and an empty value both leave "mobile" out of the body. Three spaces are
        // neither, and are sent untrimmed.
        for (const std::optional<QString> &mobile :
            { std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("   ") })
            awaitTask(f.repo->registerAccount("e@x", mobile, "pw", "u"));
        // Requests are kept in the order they were sent, so the indexes below match the three
        // values in the loop.
        const auto sent = f.site.requests("POST", registerRoute);
        QCOMPARE_JSON(sent[0].json, (Json { { "username", "u" }, { "email", "e@x" }, { "password", "pw" } }));
        QCOMPARE_JSON(sent[1].json, sent[0].json);
        QCOMPARE_JSON(sent[2].json,
            (Json { { "username", "u" }, { "email", "e@x" }, { "password", "pw" }, { "mobile", "   " } }));
        // A store that fails while saving is a failure result, never an error.
        f.site.json("POST", registerRoute, { { "success", true }, { "data", { { "app_password", "p" } } } });
        f.store->setFailing(true);
        QCOMPARE(awaitTask(f.repo->registerAccount("e", {}, "p", "u")).message,
            std::optional<QString>(Texts::registerErrorPrefix + "ProtectedStoreError"));
    }

    // ---- QR sign-in ----
    void qrStart_data()
    {
        // The lifetime may be a whole number or text with spaces around it. When it is missing or
        // a fraction such as 90.5, 300 is used and nothing is rounded.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("expiresIn"); // -1: no session
        QTest::newRow("integer") << QByteArray(
            "{\"success\":true,\"data\":{\"token\":\"t\",\"expires_in\":120}}")
                                 << qint64(120);
        QTest::newRow("text") << QByteArray(
            "{\"success\":true,\"data\":{\"token\":\"t\",\"expires_in\":\" 120 \"}}")
                              << qint64(120);
        QTest::newRow("absent") << QByteArray("{\"success\":true,\"data\":{\"token\":\"t\"}}") << qint64(300);
        QTest::newRow("real") << QByteArray(
            "{\"success\":true,\"data\":{\"token\":\"t\",\"expires_in\":90.5}}")
                              << qint64(300);
        QTest::newRow("no token") << QByteArray("{\"success\":true,\"data\":{\"token\":\"\"}}") << qint64(-1);
        QTest::newRow("not accepted")
            << QByteArray("{\"success\":1,\"data\":{\"token\":\"t\"}}") << qint64(-1);
        // A null body counts as an empty object and gives no session, while the list in
        // qrStartFailures() throws.
        QTest::newRow("null body") << QByteArray("null") << qint64(-1);
    }
    void qrStart()
    {
        QFETCH(QByteArray, body);
        QFETCH(qint64, expiresIn);
        Fixture f;
        f.signIn();
        f.site.route("GET", qr, answer(200, body));
        const auto session = awaitTask(f.repo->createQrLogin());
        QCOMPARE(session.has_value(), expiresIn >= 0);
        if (session)
            QCOMPARE(session->expiresIn, expiresIn);
        // The fixture is signed in, so the empty header shows that the stored session is left out
        // of this request.
        QVERIFY(f.site.last().authorization.isEmpty());
    }

    // The two failures differ: an error status gives an empty result, a body of the wrong shape
    // raises a TypeError.
    void qrStartFailures()
    {
        Fixture f;
        f.site.route("GET", qr, answer(503, "{}"));
        QVERIFY(!awaitTask(f.repo->createQrLogin()));
        f.site.route("GET", qr, answer(200, "[]"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(f.repo->createQrLogin()));
    }

    void qrPoll_data()
    {
        // A poll has three outcomes: an empty optional means ask again, "ok" means a session was
        // stored, and any other text is the expected failure message.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result"); // "pending", "ok" or the failure message
        QTest::newRow("pending") << 200 << QByteArray("{\"status\":\"pending\"}") << "pending";
        // Approval without data holds no session to store, so it counts as still pending and the
        // caller goes on polling.
        QTest::newRow("approved without data") << 200 << QByteArray("{\"status\":\"approved\"}") << "pending";
        QTest::newRow("approved")
            << 200
            << QByteArray("{\"status\":\"approved\",\"data\":{\"username\":\"q\",\"app_password\":\"p\"}}")
            << "ok";
        QTest::newRow("expired") << 200 << QByteArray("{\"status\":\"expired\"}") << Texts::qrExpired;
        QTest::newRow("expired with message")
            << 200 << QByteArray("{\"status\":\"expired\",\"message\":\"m\"}") << "m";
        // The body is read on an error status too, so 410 with "expired" gives the same text as a
        // 200 with it.
        QTest::newRow("error status, expired")
            << 410 << QByteArray("{\"status\":\"expired\"}") << Texts::qrExpired;
        QTest::newRow("error status, other")
            << 500 << QByteArray("{\"status\":\"x\"}") << Texts::qrCheckFailed;
        QTest::newRow("error status with message") << 403 << QByteArray("{\"message\":\"no\"}") << "no";
    }
    void qrPoll()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        Fixture f;
        f.site.route("POST", qrCheck, answer(status, body));
        f.site.json("GET", accountRoute, { { "data", { { "username", "q" } } } });
        const auto r = awaitTask(f.repo->pollQrLogin("tok"));
        QCOMPARE_JSON(f.site.requests("POST", qrCheck).first().json, (Json { { "token", "tok" } }));
        if (result == "pending") {
            QVERIFY(!r);
            // The optional is empty in this case, so the checks below must not be reached.
            return;
        }
        QVERIFY(r);
        QCOMPARE(r->success, result == "ok");
        if (result == "ok")
            QCOMPARE(f.store->values().value("zelvana_username"), QStringLiteral("q"));
        else
            QCOMPARE(r->message, std::optional<QString>(result));
    }

    // ---- sign-out ----
    void logoutWhileTheSiteIsDown()
    {
        // The site cannot be told about the sign-out, but the session and the user's caches still
        // have to go.
        Fixture f(deadOrigin() + "/wp-json");
        f.signIn();
        f.fillCaches();
        awaitTask(f.repo->logout());
        QVERIFY(f.store->values().isEmpty());
        QVERIFY(!f.repo->accountCache && f.repo->postCache.isEmpty());
        QVERIFY(f.repo->homeCache);
    }

    void logoutCarriesTheSession()
    {
        Fixture f;
        f.site.route("POST", "/wp-json/zelvana/v1/auth/logout", answer(500, "oops"));
        f.signIn();
        awaitTask(f.repo->logout());
        // The header is built from the stored session, so the request must be sent before the
        // session is cleared. The site's 500 does not stop the clearing.
        QCOMPARE(f.site.last().authorization, QByteArray("Basic ") + QByteArray("ali:app-pw").toBase64());
        QVERIFY(!awaitTask(f.auth->isLoggedIn()));
        // A store error is the one error that passes.
        f.store->setFailing(true);
        // If the store cannot be changed the user may still be signed in, so the caller has to
        // hear of it.
        QVERIFY_THROWS_EXCEPTION(ProtectedStoreError, awaitTask(f.repo->logout()));
    }

    // ---- password reset ----
    void passwordSteps()
    {
        Fixture f;
        // The three steps share this prefix. Setting a route again later in the test replaces its
        // earlier answer.
        const QString base = "/wp-json/zelvana/v1/auth/password/";
        f.site.route("POST", base + "request", answer(200, "{\"success\":true,\"message\":\"sent\"}"));
        f.site.route(
            "POST", base + "verify", answer(200, "{\"success\":true,\"data\":{\"reset_token\":\"rt\"}}"));
        f.site.route("POST", base + "reset", answer(200, "{\"success\":false}"));
        const AuthResult requested = awaitTask(f.repo->requestPasswordCode("e@x"));
        QVERIFY(requested.success);
        QCOMPARE(requested.message, std::optional<QString>("sent"));
        // The code comes before the address here, while the next call takes the address first.
        // Both are strings, so a swap would compile; the body checks below catch it.
        const PasswordCodeVerification v = awaitTask(f.repo->verifyPasswordCode("123", "e@x"));
        QCOMPARE(v.resetToken, QStringLiteral("rt"));
        QCOMPARE(v.message, QString());
        const AuthResult reset = awaitTask(f.repo->resetPasswordWithCode("e@x", "n1", "n2", "rt"));
        // A refusal without a message leaves the message empty here, with no fallback text.
        QVERIFY(!reset.success && !reset.message);
        const auto sent = f.site.requests();
        QCOMPARE_JSON(sent[1].json, (Json { { "email", "e@x" }, { "code", "123" } }));
        // The two passwords differ and are still sent as given, so comparing them is not done by
        // this call.
        QCOMPARE_JSON(sent[2].json,
            (Json { { "email", "e@x" }, { "reset_token", "rt" }, { "password", "n1" },
                { "password_confirm", "n2" } }));
        // Refusals and failures.
        f.site.route(
            "POST", base + "verify", answer(200, "{\"success\":false,\"data\":{\"reset_token\":\"rt\"}}"));
        const PasswordCodeVerification refused = awaitTask(f.repo->verifyPasswordCode("1", "e"));
        // The refused answer does contain a token, but it must not be handed on, or the next step
        // could start after a rejected code.
        QCOMPARE(refused.resetToken, QString());
        QCOMPARE(refused.message, Texts::passwordCodeInvalid);
        f.site.route("POST", base + "verify", answer(500, "{}"));
        // An error status gets a different text from a refused code, so the user is not told that
        // the code was wrong.
        QCOMPARE(awaitTask(f.repo->verifyPasswordCode("1", "e")).message, Texts::passwordCodeVerifyFailed);
        f.site.route("POST", base + "request", answer(429, "{}"));
        QCOMPARE(awaitTask(f.repo->requestPasswordCode("e")).message,
            std::optional<QString>(Texts::passwordCodeRequestFailed));
        f.site.route("POST", base + "reset", answer(400, "{\"message\":\"weak\"}"));
        QCOMPARE(awaitTask(f.repo->resetPasswordWithCode("e", "a", "a", "t")).message,
            std::optional<QString>("weak"));
    }
};

// The class with Q_OBJECT sits in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestAccountSession)
#include "tst_account_session.moc"
