/*
 * Tests the parts that the repository's calls have in common: turning a failed request into a
 * message, reading the usual answer fields, catching errors, and repeating a slow read. Most
 * checks call the static helpers directly with a built RequestFailure, JSON value or throwing
 * coroutine, so no site is involved; the shared read runs against a fake one. The last test
 * follows the repository through the QML engine: it is installed on the engine first and then
 * found again from QML and from C++.
 */
#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

// The name follows from the QML module's URI, with the dot turned into an underscore. It must
// change together with the URI.
extern void qml_register_types_QuorVanta_Core();

using Kind = RequestFailure::Kind;
Q_DECLARE_METATYPE(RequestFailure::Kind)

namespace
{

// Without a body, hasAnswer keeps its default, which is how a time-out or lost connection differs
// from an answer with an error status.
RequestFailure failure(Kind kind, std::optional<int> status = std::nullopt, const char *body = nullptr)
{
    RequestFailure f;
    f.kind = kind;
    f.status = status;
    if (body) {
        f.hasAnswer = true;
        f.body = Json::parse(body);
    }
    return f;
}

QCoro::Task<ApiResponse> failing()
{
    throw failure(Kind::BadResponse, 404);
    // Unreachable, but the co_return makes this function a coroutine. Without it the exception
    // would leave at the call, before the task reaches the catching helper.
    co_return {};
}

QCoro::Task<ApiResponse> wrongType()
{
    throw json::TypeError("percent", "integer", "number");
    co_return {};
}

} // namespace

class TestRepositoryFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the module's types before a test runs; the QML text in the provider test imports
    // them.
    void initTestCase() { qml_register_types_QuorVanta_Core(); }

    void failureMessage_data()
    {
        // The kind is passed as a plain number and turned back in the test. Status 0 and an empty
        // body stand for "not there".
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QString fallback = QStringLiteral("FALLBACK");
        // A message from the site goes before the text for the status, so the 500 here gives "x"
        // once the spaces are trimmed.
        QTest::newRow("site message wins, trimmed")
            << int(Kind::BadResponse) << 500 << QByteArray("{\"message\":\"  x \"}") << QStringLiteral("x");
        QTest::newRow("401 with a blank message")
            << int(Kind::BadResponse) << 401 << QByteArray("{\"message\":\"   \"}")
            << Texts::failureSessionExpired;
        QTest::newRow("403") << int(Kind::BadResponse) << 403 << QByteArray("{}") << Texts::failureForbidden;
        // The body is a JSON string instead of an object. It has no message field to read, so the
        // status decides.
        QTest::newRow("429") << int(Kind::BadResponse) << 429 << QByteArray("\"busy\"")
                             << Texts::failureTooManyRequests;
        QTest::newRow("503") << int(Kind::BadResponse) << 503 << QByteArray("null") << Texts::failureServer;
        // A status without a text of its own gives the caller's fallback, and so does a cancelled
        // request.
        QTest::newRow("404 without message") << int(Kind::BadResponse) << 404 << QByteArray("{}") << fallback;
        QTest::newRow("receive time-out")
            << int(Kind::ReceiveTimeout) << 0 << QByteArray() << Texts::failureTimeout;
        QTest::newRow("connect time-out")
            << int(Kind::ConnectTimeout) << 0 << QByteArray() << Texts::failureTimeout;
        QTest::newRow("connection error")
            << int(Kind::ConnectionError) << 0 << QByteArray() << Texts::failureConnection;
        QTest::newRow("cancelled") << int(Kind::Cancelled) << 0 << QByteArray() << fallback;
        QTest::newRow("numeric message")
            << int(Kind::BadResponse) << 400 << QByteArray("{\"message\":12}") << QStringLiteral("12");
    }
    void failureMessage()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const RequestFailure f = failure(Kind(kind), status ? std::optional<int>(status) : std::nullopt,
            body.isEmpty() ? nullptr : body.constData());
        QCOMPARE(ZelvanaRepository::_failureMessage(f, QStringLiteral("FALLBACK")), expected);
    }

    void extractApiMessage()
    {
        QCOMPARE(
            ZelvanaRepository::_extractApiMessage(Json { { "message", 12 } }), std::optional<QString>("12"));
        // An empty message is still a message at this level, whereas null or a body that is no
        // object gives none.
        QCOMPARE(
            ZelvanaRepository::_extractApiMessage(Json { { "message", "" } }), std::optional<QString>(""));
        QCOMPARE(
            ZelvanaRepository::_extractApiMessage(Json { { "message", nullptr } }), std::optional<QString>());
        QCOMPARE(ZelvanaRepository::_extractApiMessage(Json::array({ 1 })), std::optional<QString>());
    }

    void answerRules()
    {
        QVERIFY(ZelvanaRepository::_succeeded(Json { { "success", true } }));
        // Only a real JSON true counts; neither the text "true" nor the number 1 is converted.
        QVERIFY(!ZelvanaRepository::_succeeded(Json { { "success", "true" } }));
        QVERIFY(!ZelvanaRepository::_succeeded(Json { { "success", 1 } }));
        // One listed field holding a real false is enough for a refusal. The 0 and the null in the
        // next check are not false, so they refuse nothing.
        QVERIFY(ZelvanaRepository::_refusedByFalse(Json { { "flag", false } }, { "success", "flag" }));
        QVERIFY(!ZelvanaRepository::_refusedByFalse(
            Json { { "success", 0 }, { "flag", nullptr } }, { "success", "flag" }));
        QVERIFY(ZelvanaRepository::_dataObject(Json { { "data", { { "a", 1 } } } }));
        QVERIFY(!ZelvanaRepository::_dataObject(Json { { "data", { 1, 2 } } }));
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaRepository::_object(ApiResponse { 200, Json::array() }));
        // Null is accepted as an empty object, but text still throws, so a wrong answer is not
        // taken for an empty one.
        QVERIFY(ZelvanaRepository::_objectOrEmpty(ApiResponse { 200, nullptr }).empty());
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaRepository::_objectOrEmpty(ApiResponse { 200, "text" }));
    }

    // Request failures are caught by default; other errors pass, or are handed back by _catchAll.
    void catchPolicy()
    {
        const auto caught = awaitTask(ZelvanaRepository::_catchRequestFailure(failing()));
        QVERIFY(!caught.ok());
        QCOMPARE(caught.failure->status, std::optional<int>(404));
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, awaitTask(ZelvanaRepository::_catchRequestFailure(wrongType())));
        const auto all = awaitTask(ZelvanaRepository::_catchAll(wrongType()));
        // The two fields exclude each other here: an error that is no RequestFailure is kept as an
        // exception, and failure stays empty.
        QVERIFY(all.error && !all.failure);
        QCOMPARE(ZelvanaRepository::_errorTypeName(all.error), QStringLiteral("TypeError"));
    }

    void sharedReadIsHedgedTwice()
    {
        FakeSite site;
        auto auth = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        auto api = std::make_shared<ApiClient>(auth, site.apiBase());
        ZelvanaRepository::Timing timing;
        // The second request goes out at about 100 ms, while the first is still waiting. With 400
        // ms for an attempt, both end long before the site's answer at 3000 ms.
        timing.readHedgeAfterMs = 100;
        timing.readAttemptTimeoutMs = 400;
        ZelvanaRepository repo(api, auth, timing);
        site.route("GET", "/wp-json/zelvana/v1/tickets", FakeSite::Response::json({}).delayed(3000));
        try {
            awaitTask(repo._read("/zelvana/v1/tickets", Json { { "page", 1 } }));
            // Without this line, a read that returned normally would pass the test.
            QFAIL("expected a time-out");
        } catch (const RequestFailure &f) {
            QCOMPARE(f.kind, Kind::ReceiveTimeout);
        }
        // Exactly two requests: the slow read is repeated once and not again after the time-out.
        // The last one still carries the page parameter.
        QCOMPARE(site.count(), 2);
        QCOMPARE(site.last().queryValue("page"), QStringLiteral("1"));
        QVERIFY(!awaitTask(repo._hasSession()));
        awaitTask(auth->saveSession("pw", "n", 1, "ali"));
        QVERIFY(awaitTask(repo._hasSession()));
    }

    void providerHandsTheOneRepositoryDown()
    {
        auto auth = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        ZelvanaRepository repo(std::make_shared<ApiClient>(auth, "http://127.0.0.1:9"), auth);
        QQmlEngine bare;
        // An engine without an installed repository raises an error instead of giving back a null
        // reference.
        QVERIFY_THROWS_EXCEPTION(RepositoryProvider::Missing, RepositoryProvider::of(&bare));

        QQmlEngine engine;
        RepositoryProvider::install(&engine, &repo);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport QuorVanta.Core\nQtObject { property var repo: RepositoryProvider.repository }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // Comparing addresses shows that QML gets the same object and no copy. The next check
        // finds it from an object the engine created.
        QCOMPARE(object->property("repo").value<QObject *>(), &repo);
        QCOMPARE(&RepositoryProvider::of(object.get()), &repo);
    }
};

QTEST_MAIN(TestRepositoryFrame)
#include "tst_repository_frame.moc"
