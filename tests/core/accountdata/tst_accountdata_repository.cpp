/*
 * Runs a ZelvanaRepository against a scripted HTTP site and checks both ends of an exchange: the
 * request that left, and the value, empty result, error text or exception that came back. A
 * typical test builds its own Env, scripts answers for a route or as a fallback, awaits the
 * repository's task, then reads the recorded requests. Later answers for the same method and path
 * replace earlier ones, so script, call and check have to stay in that order. Slots ending in
 * _data supply the rows for the slot of the same name. The boundary under test is mostly how
 * tolerant each reader is: which odd answers are skipped, which become a text and which throw.
 */
#include "core/config/app_texts.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"

#include "await_task.h"
#include "fake_site.h"

#include <QTest>

namespace
{

// Path prefix as the site sees it. Expected paths are built from it, so they must match what the
// client makes from the site's API base.
const QString kApi = QStringLiteral("/wp-json/zelvana/v1");

// Gives the full path of an endpoint, so "/account" becomes "/wp-json/zelvana/v1/account". The
// text is read as Latin-1, so pass plain ASCII paths only.
QString at(const char *path)
{
    return kApi + QLatin1String(path);
}

// One repository over a fake site and an in-memory session store.
struct Env {
    // Members are built in declaration order and each later one uses earlier ones: auth needs
    // store, api needs auth and the site's address, repo needs api and auth. Moving one up would
    // hand an unbuilt object to another.
    FakeSite site;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    // Two-second timeouts and a one-millisecond retry pause keep a failing exchange from holding
    // up the run.
    std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>(auth, site.apiBase(),
        ApiTiming { .connectTimeoutMs = 2000, .receiveTimeoutMs = 2000, .retryPauseMs = 1 });
    ZelvanaRepository repo { api, auth };

    // The session save is awaited inside the constructor, so a test's first call already finds the
    // user signed in. Pass false to leave the session store empty.
    explicit Env(bool signedIn = true)
    {
        if (signedIn)
            awaitTask(auth->saveSession(
                QStringLiteral("app-pw"), QStringLiteral("nonce"), 7, QStringLiteral("demo")));
    }
};

// Takes the body as raw text instead of a JSON value, so a test can send something unparsable such
// as "<html>" while the content type still claims JSON. The body ends at the first NUL character.
FakeSite::Response answer(const char *body, int status = 200)
{
    return FakeSite::Response::raw(QByteArray(body), "application/json", status);
}

// Bodies are compared as text, which makes the check strict about types: a post id sent as "5"
// does not equal the number 5. Key order counts too, because the keys appear in the text in the
// order they are held.
QByteArray dumped(const FakeSite::Json &body)
{
    return QByteArray::fromStdString(body.dump());
}

// Lists the keys in the order the body holds them. Use it when the presence or order of fields
// matters and the values do not.
QStringList keysOf(const FakeSite::Json &body)
{
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data partner once per row. Nothing
// is carried from one test or row to the next, because each run creates its own Env. Helpers must
// stay outside the slots section, as statusText does, or they would be taken for tests.
class TestAccountDataRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Covers the two ways of acting without a session: calls that answer locally, and calls that
    // go out and let the site refuse them.
    void signedOutGivesNeutralValuesWithoutRequests()
    {
        Env env(false);
        QCOMPARE(awaitTask(env.repo.userProfile()), UserProfile {});
        QVERIFY(awaitTask(env.repo.userLists(QStringLiteral("0"))).isEmpty());
        QVERIFY(awaitTask(env.repo.contentRequests()).isEmpty());
        QVERIFY(awaitTask(env.repo.myComments()).isEmpty());
        QVERIFY(awaitTask(env.repo.transactions()).isEmpty());
        QVERIFY(awaitTask(env.repo.supportTickets()).isEmpty());
        // Creations return an optional text in which a value means failure, so the login hint here
        // is the refusal and an empty optional would mean success.
        QCOMPARE(awaitTask(env.repo.createContentRequest({ .title = QStringLiteral("x") })),
            std::optional(Texts::contentRequestNeedsLogin));
        QCOMPARE(awaitTask(env.repo.createSupportTicket(QStringLiteral("m"), QStringLiteral("s"))),
            std::optional(Texts::ticketNeedsLogin));
        // Starting a subscription reports the missing login through an ordinary result object,
        // with the hint in its message and the link fields left empty, so a caller must read the
        // message and not just test for a value.
        const auto start = awaitTask(env.repo.startSubscription(QStringLiteral("1"), {}, {}));
        QVERIFY(start.has_value());
        QCOMPARE(start->type, QStringLiteral("redirect"));
        QCOMPARE(start->message, Texts::subscriptionNeedsLogin);
        QVERIFY(start->paymentUrl.isEmpty() && start->orderCode.isEmpty() && !start->requiresBaleLink);
        QVERIFY(!awaitTask(env.repo.subscriptionStatus(QStringLiteral("A1"))).has_value());
        // Proves that the calls above were answered locally. It has to run before the second half,
        // which does send requests.
        QCOMPARE(env.site.count(), 0);

        // The others go out regardless and the site's refusal decides.
        env.site.setFallback(
            [](const FakeSite::Request &) { return answer(R"({"code":"rest_forbidden"})", 401); });
        // A refusal becomes false for a deletion and an empty optional for a reply, while the
        // three calls after them throw.
        QVERIFY(!awaitTask(env.repo.deleteUserList(QStringLiteral("3"))));
        QVERIFY(
            !awaitTask(env.repo.replySupportTicket(QStringLiteral("9"), QStringLiteral("hi"))).has_value());
        // The plans read lets the raw RequestFailure through; the title search and the profile
        // update turn the same 401 into a StateError carrying a text.
        QVERIFY_THROWS_EXCEPTION(RequestFailure, awaitTask(env.repo.subscriptionPlans()));
        QVERIFY_THROWS_EXCEPTION(StateError, awaitTask(env.repo.searchImdbTitles(QStringLiteral("ab"))));
        QVERIFY_THROWS_EXCEPTION(
            StateError, awaitTask(env.repo.updateProfile({ .password = QStringLiteral("p") })));
        // Five calls gave five requests, so a 401 is not tried again.
        QCOMPARE(env.site.count(), 5);
        // With no session stored, the requests must carry no authorization header at all.
        for (const auto &r : env.site.requests())
            QVERIFY(r.authorization.isEmpty());
    }

    // Ids from the site or the user stay one path segment.
    void idsStayOneSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("segment"); // empty: no request at all
        QTest::newRow("plain") << "12"
                               << "12";
        // The slashes are encoded, so the id cannot climb out of its place in the path. The dots
        // may stay, since between encoded slashes they no longer form a segment of their own.
        QTest::newRow("slash and dots") << "1/../../auth"
                                        << "1%2F..%2F..%2Fauth";
        QTest::newRow("query") << "5?post_id=9"
                               << "5%3Fpost_id%3D9";
        QTest::newRow("fragment") << "5#x"
                                  << "5%23x";
        // An id is treated as plain text, never as something already encoded: the percent sign
        // itself becomes %25, so "a%2Fb" turns into "a%252Fb".
        QTest::newRow("percent") << "a%2Fb"
                                 << "a%252Fb";
        // Four letters become eight encoded bytes, because the id is turned into UTF-8 before it
        // is percent encoded.
        QTest::newRow("persian") << QStringLiteral("لیست") << "%D9%84%DB%8C%D8%B3%D8%AA";
        // Encoding does not help here, because dots are left as they are and a segment of only
        // ".." or "." has a meaning of its own in a path. Such ids are refused before a request is
        // made, like the empty one.
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void idsStayOneSegment()
    {
        QFETCH(QString, id);
        QFETCH(QString, segment);
        Env env;
        // One answer has to satisfy eight different calls: "success" feeds the ones returning a
        // truth value, and the object under "data" feeds the list detail, the ticket and the
        // reply.
        env.site.setFallback(
            [](const FakeSite::Request &) { return answer(R"({"success":true,"data":{"id":1}})"); });
        // For an id that can be sent the call succeeds; for one that cannot, the method must
        // report its own kind of failure, false or an empty optional, without throwing.
        QCOMPARE(awaitTask(env.repo.updateUserList(id, QStringLiteral("t"), QStringLiteral("movies"), {})),
            !segment.isEmpty());
        QCOMPARE(awaitTask(env.repo.deleteUserList(id)), !segment.isEmpty());
        QCOMPARE(awaitTask(env.repo.archiveUserList(id, true)), !segment.isEmpty());
        QCOMPARE(awaitTask(env.repo.addToUserList(id, QStringLiteral("7"))), !segment.isEmpty());
        QCOMPARE(awaitTask(env.repo.removeFromUserList(id, QStringLiteral("7"))), !segment.isEmpty());
        QCOMPARE(awaitTask(env.repo.userListDetail(id)).has_value(), !segment.isEmpty());
        QCOMPARE(awaitTask(env.repo.supportTicket(id)).has_value(), !segment.isEmpty());
        QCOMPARE(
            awaitTask(env.repo.replySupportTicket(id, QStringLiteral("m"))).has_value(), !segment.isEmpty());
        // The refused ids must have been stopped by the repository itself, so the site saw nothing
        // from any of the eight calls.
        if (segment.isEmpty()) {
            QCOMPARE(env.site.count(), 0);
            return;
        }
        const QString list = kApi + QStringLiteral("/account/lists/") + segment;
        const QString ticket = kApi + QStringLiteral("/support/tickets/") + segment;
        // The raw path is used because a decoded one would show "1%2F..%2F..%2Fauth" as
        // "1/../../auth" and hide whether the encoding took place.
        QStringList got;
        for (const auto &r : env.site.requests())
            got << QString::fromLatin1(r.method) + u' ' + r.rawPath;
        // The expected entries follow the order of the calls above, so adding or moving a call
        // means changing this list and the index used below it. Index 4 is the fifth request, the
        // DELETE on "/items".
        QCOMPARE(got,
            (QStringList { "PUT " + list, "DELETE " + list, "POST " + list + "/archive",
                "POST " + list + "/items", "DELETE " + list + "/items", "GET " + list, "GET " + ticket,
                "POST " + ticket + "/reply" }));
        // The post id of a removal travels in the query, as given.
        QCOMPARE(env.site.requests()[4].queryValue(QStringLiteral("post_id")), QStringLiteral("7"));
    }

    // The truth-value changes: only "success" exactly true counts; add and remove insist on an object.
    void listChangeAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("addThrows");
        // The "changed" column is shared by the five calls, while "addThrows" splits off add and
        // remove, which differ from the other three when the body is not an object.
        QTest::newRow("true") << QByteArray(R"({"success":true})") << 200 << true << false;
        QTest::newRow("text true") << QByteArray(R"({"success":"true"})") << 200 << false << false;
        QTest::newRow("one") << QByteArray(R"({"success":1})") << 200 << false << false;
        QTest::newRow("no success") << QByteArray(R"({"data":{}})") << 200 << false << false;
        // A valid JSON array under status 200: update, delete and archive read it as "not
        // changed", whereas add and remove throw json::TypeError.
        QTest::newRow("array") << QByteArray("[true]") << 200 << false << true;
        // The status outranks the body: "success" is true, yet the 403 makes the result false.
        QTest::newRow("refused") << QByteArray(R"({"success":true})") << 403 << false << false;
    }
    void listChangeAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, changed);
        QFETCH(bool, addThrows);
        Env env;
        // The lambda captures by value, so it owns its copy of the body and the pointer from
        // constData stays valid whenever the site calls it.
        env.site.setFallback([=](const FakeSite::Request &) { return answer(body.constData(), status); });
        QCOMPARE(awaitTask(env.repo.updateUserList(QStringLiteral("1"), {}, {}, {})), changed);
        QCOMPARE(awaitTask(env.repo.deleteUserList(QStringLiteral("1"))), changed);
        QCOMPARE(awaitTask(env.repo.archiveUserList(QStringLiteral("1"), false)), changed);
        // The throwing row passes an empty post id, which is why the body of the add request is
        // compared only in the other rows.
        if (addThrows) {
            QVERIFY_THROWS_EXCEPTION(
                json::TypeError, awaitTask(env.repo.addToUserList(QStringLiteral("1"), {})));
            QVERIFY_THROWS_EXCEPTION(
                json::TypeError, awaitTask(env.repo.removeFromUserList(QStringLiteral("1"), {})));
        } else {
            QCOMPARE(awaitTask(env.repo.addToUserList(QStringLiteral("1"), QStringLiteral("5"))), changed);
            QCOMPARE(
                awaitTask(env.repo.removeFromUserList(QStringLiteral("1"), QStringLiteral("5"))), changed);
        }
        const auto requests = env.site.requests();
        // Index 2 is the archive call, the third one made. The flag travels as a JSON boolean, and
        // false is sent explicitly instead of being left out.
        QCOMPARE(dumped(requests[2].json), dumped(FakeSite::Json { { "archived", false } }));
        // Index 3 is the add call. The post id goes out as text, "5", even though it looks like a
        // number.
        if (!addThrows)
            QCOMPARE(dumped(requests[3].json), dumped(FakeSite::Json { { "post_id", "5" } }));
    }

    // The three creations that turn failures into texts, and how each reads a refusal.
    void creationTexts_data()
    {
        // The three text columns hold short forms that creationTexts expands: empty means success,
        // "FALLBACK" the method's own failure text, a key such as "403" a fixed text, and anything
        // else stands for itself.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("listText"); // createUserList; "FALLBACK" for its own text
        QTest::addColumn<QString>("requestText"); // createContentRequest
        QTest::addColumn<QString>("ticketText"); // createSupportTicket
        QTest::newRow("created") << QByteArray(R"({"success":true})") << 201 << ""
                                 << ""
                                 << "";
        QTest::newRow("refused with message")
            << QByteArray(R"({"success":false,"message":"تکراری"})") << 200 << "تکراری"
            << "تکراری"
            << "تکراری";
        // A numeric message is still shown, turned into text. "12" is not a key of statusText, so
        // the row expects it literally.
        QTest::newRow("refused, message a number")
            << QByteArray(R"({"success":false,"message":12})") << 200 << "12"
            << "12"
            << "12";
        // The text "true" is not the boolean true, so this counts as a refusal, and with no
        // message to show each method uses its own text.
        QTest::newRow("refused without message") << QByteArray(R"({"success":"true"})") << 200 << "FALLBACK"
                                                 << "FALLBACK"
                                                 << "FALLBACK";
        // A message from the site beats the fixed text for the status, and the spaces around it
        // are trimmed.
        QTest::newRow("error status, message wins")
            << QByteArray(R"({"message":" نام تکراری است "})") << 409 << "نام تکراری است"
            << "نام تکراری است"
            << "نام تکراری است";
        // After trimming nothing is left of the message, so it counts as missing and the text for
        // the status takes over.
        QTest::newRow("403 with blank message") << QByteArray(R"({"message":"   "})") << 403 << "403"
                                                << "403"
                                                << "403";
        QTest::newRow("401") << QByteArray("{}") << 401 << "401"
                             << "401"
                             << "401";
        QTest::newRow("429") << QByteArray("{}") << 429 << "429"
                             << "429"
                             << "429";
        // A 503 shares the general server text, which statusText keeps under the key "500". The
        // unparsable body must not cause an error of its own.
        QTest::newRow("503 not json") << QByteArray("<html>") << 503 << "500"
                                      << "500"
                                      << "500";
        // There is no fixed text for 404, so the choice ends at the last step, the method's own
        // text.
        QTest::newRow("404 falls back") << QByteArray("{}") << 404 << "FALLBACK"
                                        << "FALLBACK"
                                        << "FALLBACK";
    }
    void creationTexts()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, listText);
        QFETCH(QString, requestText);
        QFETCH(QString, ticketText);
        // Turns a column's short form into the expected result. The fallback differs per method,
        // so it is passed in instead of being stored in the row.
        const auto expect = [](const QString &text, const QString &fallback) -> std::optional<QString> {
            if (text.isEmpty())
                return std::nullopt;
            if (text == QLatin1String("FALLBACK"))
                return fallback;
            // "403" becomes the forbidden text, while "12" or a site message is not found in the
            // table and is returned unchanged. A literal message equal to one of the table's keys
            // could therefore not be tested this way.
            return statusText(text).value_or(text);
        };
        Env env;
        env.site.setFallback([=](const FakeSite::Request &) { return answer(body.constData(), status); });
        QCOMPARE(awaitTask(env.repo.createUserList(QStringLiteral("t"), QStringLiteral("series"), {})),
            expect(listText, Texts::userListCreateFailed));
        QCOMPARE(awaitTask(env.repo.createContentRequest({ .title = QStringLiteral("t") })),
            expect(requestText, Texts::contentRequestFailed));
        QCOMPARE(awaitTask(env.repo.createSupportTicket(QStringLiteral("m"), QStringLiteral("s"))),
            expect(ticketText, Texts::ticketSendFailed));
    }

    // Covers a connection that is dropped without any HTTP answer, where there is neither a status
    // nor a message to read.
    void creationsWithoutAnAnswer()
    {
        Env env;
        RawSite closed(RawSite::Mode::CloseAtOnce);
        // A second client is pointed at the closing server but shares the Env's auth, so the calls
        // pass the login check and really reach the network step.
        auto api = std::make_shared<ApiClient>(
            env.auth, closed.origin() + QStringLiteral("/wp-json"), ApiTiming { .retryPauseMs = 1 });
        ZelvanaRepository repo(api, env.auth);
        // The dereference relies on "connection" being a key in statusText; removing that entry
        // would make it undefined behaviour.
        const QString connection = *statusText(QStringLiteral("connection"));
        QCOMPARE(awaitTask(repo.createUserList(QStringLiteral("t"), {}, {})), std::optional(connection));
        QCOMPARE(awaitTask(repo.createSupportTicket(QStringLiteral("m"), QStringLiteral("s"))),
            std::optional(connection));
        // Starting a subscription does not use the shared connection text. It returns a result of
        // type "redirect" with its own message and no links, so nothing can be opened by mistake.
        const auto start = awaitTask(repo.startSubscription(QStringLiteral("1"), {}, {}));
        QCOMPARE(start->message, Texts::subscriptionNoAnswer);
        QCOMPARE(start->type, QStringLiteral("redirect"));
        QVERIFY(start->orderCode.isEmpty() && start->paymentUrl.isEmpty());
    }

    // Pins which fields each creation sends. The checks address requests by index, 0 to 4, in the
    // order of the five calls.
    void creationBodies()
    {
        Env env;
        env.site.setFallback([](const FakeSite::Request &) { return answer(R"({"success":true})"); });
        // The title goes out with its spaces, so the repository does not trim it, and the omitted
        // description is still sent as an empty text.
        awaitTask(env.repo.createUserList(QStringLiteral(" t "), QStringLiteral("series"), {}));
        // Fields that were not given must be missing from the body, not sent as null or empty; the
        // full request that follows shows the same fields when they are set.
        awaitTask(env.repo.createContentRequest({ .title = QStringLiteral("Heat") }));
        awaitTask(env.repo.createContentRequest({ .title = QStringLiteral("Heat"),
            .imdb = QStringLiteral("tt1"),
            .year = 1999,
            .type = QStringLiteral("movie"),
            .image = QStringLiteral("i.jpg"),
            .note = QStringLiteral("n") }));
        awaitTask(env.repo.createSupportTicket(QStringLiteral("m"), QStringLiteral("s")));
        // Differs from the call before it only in passing a category that is a null string. Giving
        // it at all adds "category": "" to the body, while leaving the argument out drops the key.
        awaitTask(env.repo.createSupportTicket(QStringLiteral("m"), QStringLiteral("s"), QString()));
        const auto r = env.site.requests();
        QCOMPARE(dumped(r[0].json),
            dumped(FakeSite::Json { { "title", " t " }, { "type", "series" }, { "description", "" } }));
        QCOMPARE(dumped(r[1].json), dumped(FakeSite::Json { { "title", "Heat" } }));
        // The year is given as the number 1999 but sent as the text "1999".
        QCOMPARE(dumped(r[2].json),
            dumped(FakeSite::Json { { "title", "Heat" }, { "imdb", "tt1" }, { "year", "1999" },
                { "type", "movie" }, { "image", "i.jpg" }, { "note", "n" } }));
        QCOMPARE(keysOf(r[3].json), (QStringList { "subject", "message" }));
        QCOMPARE(dumped(r[4].json),
            dumped(FakeSite::Json { { "subject", "s" }, { "message", "m" }, { "category", "" } }));
        QCOMPARE(r[1].path, at("/account/requests"));
        QCOMPARE(r[3].path, at("/support/tickets"));
    }

    // A 2xx answer that is not an object counts as an ordinary failure for a content request, so
    // the user gets a text where the list creation throws.
    void contentRequestReadsAnyAnswer()
    {
        Env env;
        env.site.json("POST", at("/account/requests"), FakeSite::Json::array({ true }));
        QCOMPARE(awaitTask(env.repo.createContentRequest({ .title = QStringLiteral("t") })),
            std::optional(Texts::contentRequestFailed));
        // Replaces the array answer scripted above for the same route. Here the whole body is a
        // single JSON text.
        env.site.json("POST", at("/account/requests"), FakeSite::Json("ok"));
        QCOMPARE(awaitTask(env.repo.createContentRequest({ .title = QStringLiteral("t") })),
            std::optional(Texts::contentRequestFailed));
        // The list and ticket creations insist on an object.
        env.site.json("POST", at("/account/lists"), FakeSite::Json::array());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.createUserList({}, {}, {})));
    }

    void profile()
    {
        Env env;
        // A null field and a missing one both read as empty: display_name is null and mobile is
        // absent, and neither is an error.
        env.site.json("GET", at("/account/profile"),
            { { "success", true }, { "data", { { "display_name", nullptr }, { "email", "a@b.c" } } } });
        QCOMPARE(awaitTask(env.repo.userProfile()),
            (UserProfile { .displayName = {}, .email = "a@b.c", .mobile = {} }));
        QVERIFY(!env.site.last().authorization.isEmpty());

        // Tolerance ends at null and missing. A mobile number sent as the number 912 is not
        // converted but throws.
        env.site.json("GET", at("/account/profile"), { { "data", { { "mobile", 912 } } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.userProfile()));
        // A failing status is not turned into an empty profile; the caller has to handle
        // RequestFailure.
        env.site.json("GET", at("/account/profile"), { { "message", "down" } }, 500);
        QVERIFY_THROWS_EXCEPTION(RequestFailure, awaitTask(env.repo.userProfile()));
    }

    void updateProfile_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // empty: the fresh summary comes back
        QTest::newRow("saved") << QByteArray(R"({"success":true})") << 200 << "";
        QTest::newRow("refused with message")
            << QByteArray(R"({"success":false,"message":"ایمیل تکراری"})") << 200 << "ایمیل تکراری";
        // The number 1 is not true, so this is a refusal, and its null message gives way to the
        // text for a refused save.
        QTest::newRow("refused, null message")
            << QByteArray(R"({"success":1,"message":null})") << 200 << Texts::profileSaveRefused;
        QTest::newRow("failure with message")
            << QByteArray(R"({"message":"رمز کوتاه است"})") << 400 << "رمز کوتاه است";
        // A failing status without a message has a different text from a refusal under 200:
        // profileSaveFailed, not profileSaveRefused.
        QTest::newRow("failure 404") << QByteArray("{}") << 404 << Texts::profileSaveFailed;
    }
    void updateProfile()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        Env env;
        env.site.route("PUT", at("/account/profile"), answer(body.constData(), status));
        // After a successful save the repository reads the account again, and the returned info
        // comes from this answer, not from the values that were sent.
        env.site.json(
            "GET", at("/account"), { { "success", true }, { "data", { { "display_name", "تازه" } } } });
        // Both outcomes are checked. If no exception comes although the row expects one, the check
        // for an empty error fails; if one comes unexpectedly, its message is compared with an
        // empty text and fails there.
        try {
            const AccountInfo info = awaitTask(env.repo.updateProfile({ .displayName = QString(),
                .email = QStringLiteral("e"),
                .mobile = QStringLiteral("0912") }));
            QVERIFY(error.isEmpty());
            QCOMPARE(info.displayName, QStringLiteral("تازه"));
            QCOMPARE(env.site.count("GET", at("/account")), 1);
        } catch (const StateError &e) {
            QCOMPARE(e.message(), error);
            // A refused save must stop before the account is read again.
            QCOMPARE(env.site.count("GET", at("/account")), 0);
        }
        // Stands after the try block so that the body is checked for saved and refused rows alike.
        // The display name was given as a null string and is sent as "", because a field that is
        // set counts even when empty.
        QCOMPARE(dumped(env.site.requests("PUT", at("/account/profile"))[0].json),
            dumped(FakeSite::Json { { "display_name", "" }, { "email", "e" }, { "mobile", "0912" } }));
    }

    void updateProfileSendsOnlyGivenFields()
    {
        Env env;
        // The array makes the call throw after the request has gone out, so the recorded body can
        // still be examined.
        env.site.json("PUT", at("/account/profile"), FakeSite::Json::array());
        QVERIFY_THROWS_EXCEPTION(json::TypeError,
            awaitTask(env.repo.updateProfile(
                { .password = QStringLiteral("p1"), .passwordConfirm = QStringLiteral("p2") })));
        // Only the two password fields appear. Sending the untouched ones as empty texts would
        // look like a request to clear them, as the test above shows for display_name.
        QCOMPARE(dumped(env.site.last().json),
            dumped(FakeSite::Json { { "password", "p1" }, { "password_confirm", "p2" } }));
    }

    void userLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        // The numeric id 5 is read as the text "5", and the entry 7 is skipped because it is not
        // an object.
        QTest::newRow("items in data")
            << QByteArray(R"({"data":{"items":[{"id":5,"title":"A"},7]}})") << QStringList { "5" };
        QTest::newRow("bare list") << QByteArray(R"({"data":[{"id":"a"},{"id":"b"}]})")
                                   << QStringList { "a", "b" };
        // Here and in the next two rows an unexpected or missing "data" gives an empty list, not
        // an exception.
        QTest::newRow("data a text") << QByteArray(R"({"data":"none"})") << QStringList {};
        QTest::newRow("items not a list") << QByteArray(R"({"data":{"items":{}}})") << QStringList {};
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << QStringList {};
    }
    void userLists()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        Env env;
        env.site.route("GET", at("/account/lists"), answer(body.constData()));
        QStringList got;
        for (const auto &l : awaitTask(env.repo.userLists(QStringLiteral("1"))))
            got << l.id;
        QCOMPARE(got, ids);
        // The filter is passed on unchanged as the "archived" query value.
        QCOMPARE(env.site.last().queryValue(QStringLiteral("archived")), QStringLiteral("1"));
    }

    void userListDetail()
    {
        Env env;
        const QString path = at("/account/lists/4");
        // Without "data" there is no list to show, so the result is empty; the next answer has
        // "data" with an empty "media" and gives a list with no items. Callers can tell the two
        // apart.
        env.site.json("GET", path, { { "success", true } });
        QVERIFY(!awaitTask(env.repo.userListDetail(QStringLiteral("4"))).has_value());
        env.site.json("GET", path, { { "data", { { "media", FakeSite::Json::array() } } } });
        QCOMPARE(awaitTask(env.repo.userListDetail(QStringLiteral("4")))->items.size(), 0);
        // Of three entries one survives: the number 3 is not an object, and the last has no
        // post_id to open it by. The id 42 comes back as the text "42".
        env.site.json("GET", path,
            { { "data",
                { { "media",
                    { { { "post_id", 42 }, { "title", "Heat" } }, 3, { { "title", "no id" } } } } } } });
        const auto detail = awaitTask(env.repo.userListDetail(QStringLiteral("4")));
        QCOMPARE(detail->items.size(), 1);
        QCOMPARE(detail->items[0].id, QStringLiteral("42"));
        // Odd entries inside "media" are skipped, but "media" itself must be a list.
        env.site.json("GET", path, { { "data", { { "media", "x" } } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.userListDetail(QStringLiteral("4"))));
        // A 404 gives the same empty result as a missing "data", not an exception.
        env.site.json("GET", path, { { "message", "gone" } }, 404);
        QVERIFY(!awaitTask(env.repo.userListDetail(QStringLiteral("4"))).has_value());
    }

    void tickets()
    {
        Env env;
        // The text "skip" is dropped, while the second ticket is kept although it has nothing but
        // an id, so two remain.
        env.site.json("GET", at("/support/tickets"),
            { { "data",
                { { { "id", 1 }, { "subject", "s" }, { "created_at", 1710936000 } }, "skip",
                    { { "id", 2 } } } } });
        const auto list = awaitTask(env.repo.supportTickets());
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].createdAt, 1710936000);
        // Times must be numbers. The text "1000" is not converted and fails the whole list, unlike
        // a stray entry, which is skipped.
        env.site.json("GET", at("/support/tickets"), { { "data", { { { "created_at", "1000" } } } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.supportTickets()));

        // One ticket and a reply are decided by "data", whatever "success" says.
        env.site.json("GET", at("/support/tickets/1"),
            { { "success", false }, { "data", { { "id", 1 }, { "replies", { { { "message", "a" } } } } } } });
        const auto one = awaitTask(env.repo.supportTicket(QStringLiteral("1")));
        QCOMPARE(one->replies.size(), 1);
        // The mirror image of the ticket above: "success" is true, but without "data" there is no
        // ticket to return, so the reply reads as failed.
        env.site.json("POST", at("/support/tickets/1/reply"), { { "success", true } });
        QVERIFY(
            !awaitTask(env.repo.replySupportTicket(QStringLiteral("1"), QStringLiteral("hi"))).has_value());
        QCOMPARE(dumped(env.site.last().json), dumped(FakeSite::Json { { "message", "hi" } }));
        env.site.json(
            "POST", at("/support/tickets/1/reply"), { { "data", { { "id", 1 }, { "status", "open" } } } });
        QCOMPARE(awaitTask(env.repo.replySupportTicket(QStringLiteral("1"), QStringLiteral("hi")))->status,
            QStringLiteral("open"));
        env.site.json("POST", at("/support/tickets/1/reply"), FakeSite::Json::array());
        QVERIFY_THROWS_EXCEPTION(json::TypeError,
            awaitTask(env.repo.replySupportTicket(QStringLiteral("1"), QStringLiteral("hi"))));
    }

    void plansAndGateways()
    {
        Env env;
        // The sale price replaces the regular one when present: 500 with a sale price of "450"
        // gives "450". The second plan has no price and is still kept.
        env.site.json("GET", at("/subscription/plans"),
            { { "data",
                { { { "id", 1 }, { "price", 500 }, { "sale_price", "450" } },
                    { { "id", 2 }, { "days", 30 } } } } });
        const auto plans = awaitTask(env.repo.subscriptionPlans());
        QCOMPARE(plans.size(), 2);
        QCOMPARE(plans[0].price, QStringLiteral("450"));
        env.site.json("GET", at("/subscription/plans"), { { "data", { { { "days", "30" } } } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.subscriptionPlans()));
        // Plans are stricter than the other lists: an entry that is not an object, here 5, throws
        // instead of being skipped.
        env.site.json("GET", at("/subscription/plans"), { { "data", { { { "id", 1 } }, 5 } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.subscriptionPlans()));

        // The list nested in "data" is empty, so the one at the top level is used. Of its three
        // entries the one without an id is dropped and the numeric id 2 becomes "2", which leaves
        // two.
        env.site.json("GET", at("/subscription/gateways"),
            { { "data", { { "gateways", FakeSite::Json::array() } } },
                { "gateways",
                    { { { "id", "a" }, { "isDefault", true } }, { { "title", "no id" } },
                        { { "id", 2 } } } } });
        const auto gateways = awaitTask(env.repo.subscriptionGateways());
        QCOMPARE(gateways.size(), 2);
        QCOMPARE(gateways[0].id, QStringLiteral("a"));
        QVERIFY(gateways[0].isDefault);
        QCOMPARE(gateways[1].id, QStringLiteral("2"));
        // A third accepted shape: "data" is itself the list.
        env.site.json("GET", at("/subscription/gateways"), { { "data", { { { "id", "b" } } } } });
        QCOMPARE(awaitTask(env.repo.subscriptionGateways()).size(), 1);
        // An entry without an id is dropped, but one that is not an object throws.
        env.site.json("GET", at("/subscription/gateways"), { { "data", { { "gateways", { 7 } } } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.subscriptionGateways()));
        // A failing status yields an empty list here, whereas the plans read throws, so an outage
        // looks the same as having no gateways.
        env.site.json("GET", at("/subscription/gateways"), { { "message", "down" } }, 502);
        QVERIFY(awaitTask(env.repo.subscriptionGateways()).isEmpty());
    }

    void discount_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("confirmed code")
            << QByteArray(R"({"success":true,"data":{"code":"OFF20","message":"۲۰٪"}})") << 200 << true
            << "OFF20"
            << "۲۰٪";
        // When the site does not confirm a code, the result keeps the one that was sent, including
        // its trailing space.
        QTest::newRow("code as sent")
            << QByteArray(R"({"success":true,"data":{"code":null}})") << 200 << true << "off20 "
            << "";
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << 200 << true << "off20 "
                                 << "";
        QTest::newRow("not exactly true")
            << QByteArray(R"({"success":"true","data":{}})") << 200 << false << ""
            << "";
        // The site's explanation is lost: a refusal gives an empty optional, which has no room for
        // the message. The code and message columns go unread in such rows.
        QTest::newRow("refused with words")
            << QByteArray(R"({"success":false,"message":"نامعتبر"})") << 400 << false << ""
            << "";
    }
    void discount()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, valid);
        QFETCH(QString, code);
        QFETCH(QString, message);
        Env env;
        env.site.route("POST", at("/subscription/discount"), answer(body.constData(), status));
        const auto result
            = awaitTask(env.repo.validateDiscount(QStringLiteral("off20 "), QStringLiteral("3")));
        QCOMPARE(result.has_value(), valid);
        if (valid)
            QCOMPARE(*result, (DiscountValidation { .code = code, .message = message }));
        // The code is sent exactly as typed, space included, so any trimming is left to the site.
        QCOMPARE(
            dumped(env.site.last().json), dumped(FakeSite::Json { { "plan", "3" }, { "code", "off20 " } }));
    }

    void startAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("paymentUrl");
        QTest::addColumn<QString>("orderCode");
        QTest::addColumn<QString>("deeplink");
        QTest::addColumn<bool>("bale");
        QTest::addColumn<QString>("message");
        // The link is trimmed and its JSON-escaped slashes are read as plain ones.
        QTest::newRow("redirect trimmed, order code") << QByteArray(
            R"({"success":true,"data":{"redirect_url":"  https:\/\/pay/x  ","order_code":"A1"}})")
                                                      << 200 << true << "redirect"
                                                      << "https://pay/x"
                                                      << "A1"
                                                      << "" << false << "";
        // Three candidates compete. The blank "redirect" does not qualify, "payment_url" in "data"
        // does, and it comes before the "url" at the top level.
        QTest::newRow("first qualifying link, data before body") << QByteArray(
            R"({"success":true,"url":"https:\/\/body","data":{"redirect":" ","payment_url":"https:\/\/data"}})")
                                                                 << 200 << true << "redirect"
                                                                 << "https://data"
                                                                 << ""
                                                                 << "" << false << "";
        // Only texts are accepted here: the order code 55 is dropped instead of becoming "55", and
        // the type 7 is passed over in favour of "manual" from the top level.
        QTest::newRow("numeric order code, type from body") << QByteArray(
            R"({"success":true,"type":"manual","message":"ok","data":{"order_code":55,"type":7}})")
                                                            << 200 << true << "manual"
                                                            << ""
                                                            << ""
                                                            << "" << false << "ok";
        // Without a true success the payment link is withheld, yet a result is still returned so
        // that the message can be shown.
        QTest::newRow("success needs exactly true")
            << QByteArray(R"({"success":"true","data":{"redirect_url":"https:\/\/pay"},"message":"نه"})")
            << 200 << true << "redirect"
            << ""
            << ""
            << "" << false << "نه";
        QTest::newRow("deeplink kept on success")
            << QByteArray(R"({"success":true,"data":{"type":"deeplink","deep_link":"app:\/\/pay"}})") << 200
            << true << "deeplink"
            << ""
            << ""
            << "app://pay" << false << "";
        // The code in a 403 body marks a demand, not a plain failure: the deeplink is kept and the
        // flag is set, but the order code "A" is dropped.
        QTest::newRow("messenger link demanded under 403") << QByteArray(
            R"({"code":"bale_not_linked","message":"اتصال","data":{"deeplink":"app:\/\/link","order_code":"A"}})")
                                                           << 403 << true << "deeplink"
                                                           << ""
                                                           << ""
                                                           << "app://link" << true << "اتصال";
        // The demand is checked before success, so the payment link is left out and the type
        // becomes "deeplink" even though no deeplink was supplied.
        QTest::newRow("messenger flag wins over success") << QByteArray(
            R"({"success":true,"requires_bale_link":true,"data":{"redirect_url":"https:\/\/pay"}})")
                                                          << 200 << true << "deeplink"
                                                          << ""
                                                          << ""
                                                          << "" << true << "";
        QTest::newRow("flag must be exactly true")
            << QByteArray(R"({"success":true,"data":{"requires_bale_link":1,"url":"https:\/\/p"}})") << 200
            << true << "redirect"
            << "https://p"
            << ""
            << "" << false << "";
        QTest::newRow("gateway disabled")
            << QByteArray(R"({"code":"gateway_disabled"})") << 400 << true << "redirect"
            << ""
            << ""
            << "" << false << Texts::subscriptionGatewayUnavailable;
        // The refusal code is also found inside "data". The deeplink next to it is ignored, since
        // this code does not ask for one.
        QTest::newRow("invalid gateway in data")
            << QByteArray(R"({"data":{"code":"invalid_gateway","deeplink":"app:\/\/x"}})") << 400 << true
            << "redirect"
            << ""
            << ""
            << "" << false << Texts::subscriptionGatewayUnavailable;
        QTest::newRow("gateway refusal keeps its own words")
            << QByteArray(R"({"code":"gateway_disabled","message":"بسته است"})") << 400 << true << "redirect"
            << ""
            << ""
            << "" << false << "بسته است";
        // An unknown code without a message leaves the message empty, so the caller needs wording
        // of its own for that case.
        QTest::newRow("other refusal without message")
            << QByteArray(R"({"code":"plan_missing"})") << 400 << true << "redirect"
            << ""
            << ""
            << "" << false << "";
        // The error status outweighs "success", so the link must not come through.
        QTest::newRow("success under error status refused")
            << QByteArray(R"({"success":true,"data":{"redirect_url":"https:\/\/pay"}})") << 409 << true
            << "redirect"
            << ""
            << ""
            << "" << false << "";
        // A 401 is settled before the body is read: the code that demands a messenger link under
        // 403 has no effect here.
        QTest::newRow("401 whatever the body")
            << QByteArray(R"({"code":"bale_not_linked"})") << 401 << true << "redirect"
            << ""
            << ""
            << "" << false << Texts::subscriptionNeedsLogin;
        // A 2xx body that is not an object gives no result at all, where several other methods
        // would throw json::TypeError.
        QTest::newRow("2xx array") << QByteArray("[1]") << 200 << false << ""
                                   << ""
                                   << ""
                                   << "" << false << "";
        QTest::newRow("2xx text") << QByteArray(R"("ok")") << 200 << false << ""
                                  << ""
                                  << ""
                                  << "" << false << "";
        QTest::newRow("502 not an object") << QByteArray("<html>") << 502 << false << ""
                                           << ""
                                           << ""
                                           << "" << false << "";
    }
    void startAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, present);
        Env env;
        env.site.route("POST", at("/subscription/start"), answer(body.constData(), status));
        const auto result = awaitTask(env.repo.startSubscription(QStringLiteral("3"), {}, {}));
        QCOMPARE(result.has_value(), present);
        // Rows without a result end here, so their remaining columns are never fetched and their
        // values do not matter.
        if (!present)
            return;
        QFETCH(QString, type);
        QFETCH(QString, paymentUrl);
        QFETCH(QString, orderCode);
        QFETCH(QString, deeplink);
        QFETCH(bool, bale);
        QFETCH(QString, message);
        // Comparing the whole struct also catches fields that should have stayed empty, such as a
        // link left behind after a refusal.
        QCOMPARE(*result,
            (SubscriptionStartResult { .paymentUrl = paymentUrl,
                .deeplink = deeplink,
                .orderCode = orderCode,
                .type = type,
                .requiresBaleLink = bale,
                .message = message }));
    }

    void startBody()
    {
        Env env;
        env.site.json("POST", at("/subscription/start"), { { "success", true } });
        // An empty discount code and gateway are left out of the body entirely, leaving just the
        // plan.
        awaitTask(env.repo.startSubscription(QStringLiteral("3"), {}, {}));
        QCOMPARE(dumped(env.site.last().json), dumped(FakeSite::Json { { "plan", "3" } }));
        awaitTask(
            env.repo.startSubscription(QStringLiteral("3"), QStringLiteral("OFF"), QStringLiteral("gw")));
        QCOMPARE(dumped(env.site.last().json),
            dumped(FakeSite::Json { { "plan", "3" }, { "discount_code", "OFF" }, { "gateway", "gw" } }));
        // Two calls, two requests: a start must not be sent a second time on its own, because a
        // repeat could begin another order.
        QCOMPARE(env.site.count("POST", at("/subscription/start")), 2);
    }

    void status()
    {
        Env env;
        // The site spells the state "canceled"; it must be recognised as cancelled, and being
        // terminal tells a polling caller to stop.
        env.site.json("GET", at("/subscription/status"),
            { { "success", true }, { "data", { { "ui_status", "canceled" }, { "message", "لغو شد" } } } });
        const auto cancelled = awaitTask(env.repo.subscriptionStatus(QStringLiteral("A 1&x")));
        QVERIFY(cancelled->isCancelled() && cancelled->isTerminal());
        // The space and the ampersand come back intact, so the order code was encoded and did not
        // split the query into two parameters.
        QCOMPARE(env.site.last().queryValue(QStringLiteral("order_code")), QStringLiteral("A 1&x"));
        // Success without "data" still gives a status, just not a terminal one, so it cannot be
        // mistaken for the end of the payment.
        env.site.json("GET", at("/subscription/status"), { { "success", true } });
        QVERIFY(!awaitTask(env.repo.subscriptionStatus(QStringLiteral("A")))->isTerminal());
        // With 1 in place of true the answer is no status at all, even though "active" is there to
        // read.
        env.site.json("GET", at("/subscription/status"),
            { { "success", 1 }, { "data", { { "ui_status", "active" } } } });
        QVERIFY(!awaitTask(env.repo.subscriptionStatus(QStringLiteral("A"))).has_value());
        env.site.json("GET", at("/subscription/status"), { { "message", "no" } }, 404);
        QVERIFY(!awaitTask(env.repo.subscriptionStatus(QStringLiteral("A"))).has_value());
        env.site.json("GET", at("/subscription/status"), FakeSite::Json::array());
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, awaitTask(env.repo.subscriptionStatus(QStringLiteral("A"))));
    }

    void imdbSearch()
    {
        Env env;
        env.site.json("GET", at("/requests/imdb-search"),
            { { "success", true },
                { "data",
                    { { "items",
                        { { { "title", "no imdb" } },
                            { { "imdb", "tt1" }, { "title", "Heat" }, { "year", "1995" } }, 4 } } } } });
        // The length is judged after trimming: " a " leaves one character and sends nothing, while
        // " ab " below leaves two and is sent as "ab".
        QVERIFY(awaitTask(env.repo.searchImdbTitles(QStringLiteral(" a "))).isEmpty());
        QCOMPARE(env.site.count(), 0);
        const auto found = awaitTask(env.repo.searchImdbTitles(QStringLiteral(" ab ")));
        // The entry without an imdb value and the number 4 are dropped, which leaves one of three.
        // Its year arrives as the text "1995" and is read as a number.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].imdb, QStringLiteral("tt1"));
        QCOMPARE(found[0].year, 1995);
        QCOMPARE(env.site.last().queryValue(QStringLiteral("q")), QStringLiteral("ab"));

        // Four malformed answers that must read as no hits instead of throwing: success as a text,
        // a bare list under "data", "items" as an object, and an array as the whole body.
        for (const char *body : { R"({"success":"true","data":{"items":[{"imdb":"a","title":"b"}]}})",
                 R"({"success":true,"data":[{"imdb":"a","title":"b"}]})",
                 R"({"success":true,"data":{"items":{}}})", "[1]" }) {
            env.site.route("GET", at("/requests/imdb-search"), answer(body));
            // The body serves as the failure message, so a failing run shows which of the four
            // answers was at fault.
            QVERIFY2(awaitTask(env.repo.searchImdbTitles(QStringLiteral("ab"))).isEmpty(), body);
        }
        // A failed search does throw, with a text ready to show: the blank message is discarded
        // and the one for 429 is used.
        env.site.json("GET", at("/requests/imdb-search"), { { "message", "  " } }, 429);
        try {
            awaitTask(env.repo.searchImdbTitles(QStringLiteral("ab")));
            // Without this line the test would pass when nothing is thrown, since the only
            // comparison sits in the catch block.
            QFAIL("no error");
        } catch (const StateError &e) {
            QCOMPARE(e.message(), *statusText(QStringLiteral("429")));
        }
    }

    void accountReads()
    {
        Env env;
        // The blank label counts as missing, so the text is chosen from the status "rejected". The
        // number 1 in the list is skipped.
        env.site.json("GET", at("/account/requests"),
            { { "data", { { { "title", "a" }, { "status", "rejected" }, { "status_label", " " } }, 1 } } });
        const auto requests = awaitTask(env.repo.contentRequests());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].statusLabel, Texts::requestStatusRejected);
        // A status that is not a text cannot be mapped and throws, instead of falling back to some
        // label.
        env.site.json("GET", at("/account/requests"), { { "data", { { { "status", 3 } } } } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.contentRequests()));

        // The numeric post title 5 is read as "5", and the text "x" is skipped.
        env.site.json("GET", at("/account/comments"),
            { { "data", { { "items", { { { "content", "c" }, { "post_title", 5 } }, "x" } } } } });
        const auto comments = awaitTask(env.repo.myComments());
        QCOMPARE(comments.size(), 1);
        QCOMPARE(comments[0].postTitle, QStringLiteral("5"));
        // The call takes no paging arguments here, so these are its defaults: the first page with
        // thirty entries.
        QCOMPARE(env.site.last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(env.site.last().queryValue(QStringLiteral("per_page")), QStringLiteral("30"));
        // Comments must sit in an object under "data"; a bare list, which userLists accepts,
        // throws here.
        env.site.json("GET", at("/account/comments"), { { "data", FakeSite::Json::array() } });
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.myComments()));

        env.site.json(
            "GET", at("/account/transactions"), { { "data", { { { "id", 42 }, { "amount", 150000 } } } } });
        const auto payments = awaitTask(env.repo.transactions());
        QCOMPARE(payments.size(), 1);
        // With only an id to go by, the label is built from it, so 42 shows as "#42".
        QCOMPARE(payments[0].orderLabel, QStringLiteral("#42"));
        // An object without "data" means no payments, but an array as the whole body, tested next,
        // is an error.
        env.site.json("GET", at("/account/transactions"), { { "success", true } });
        QVERIFY(awaitTask(env.repo.transactions()).isEmpty());
        env.site.json("GET", at("/account/transactions"), FakeSite::Json::array());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, awaitTask(env.repo.transactions()));
        // The reads leave failures to the page.
        env.site.json("GET", at("/account/transactions"), { { "message", "no" } }, 403);
        QVERIFY_THROWS_EXCEPTION(RequestFailure, awaitTask(env.repo.transactions()));
    }

private:
    // The fixed texts of a failure, by status or kind.
    static std::optional<QString> statusText(const QString &key);
};

// Looks up the expected fixed text for a key. An unknown key gives an empty optional, which
// creationTexts relies on to tell a key from a literal message.
std::optional<QString> TestAccountDataRepository::statusText(const QString &key)
{
    // Built on the first call and then kept. Statuses that share a text need one entry only, which
    // is why the 503 row names "500".
    static const QHash<QString, QString> texts {
        { QStringLiteral("401"), Texts::failureSessionExpired },
        { QStringLiteral("403"), Texts::failureForbidden },
        { QStringLiteral("429"), Texts::failureTooManyRequests },
        { QStringLiteral("500"), Texts::failureServer },
        { QStringLiteral("connection"), Texts::failureConnection },
    };
    if (const auto it = texts.find(key); it != texts.end())
        return *it;
    return std::nullopt;
}

// Lets a main function elsewhere run this class together with others. The result is that of qExec,
// which is 0 when no test failed, so the caller should pass a non-zero value on.
int runRepositoryTests(int argc, char **argv)
{
    TestAccountDataRepository tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_accountdata_repository.moc"
