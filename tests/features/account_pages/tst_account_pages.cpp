/*
 * Drives the account pages' state objects and the support panel against a fake site, checking the
 * requests they send, the state they expose and the notices they raise. Tests that need a site
 * build an Env, script its answers, wire a page or panel to the Env's repository, then either
 * await a Task method or call the plain method and poll a flag with QTRY. The notice host is the
 * one piece of state shared between tests, so Env dismisses it on construction. Where the order of
 * answers matters, a ManualClock holds delayed ones back until the test advances it, and an
 * AnswerWatch tells when they have been taken.
 */
#include "core/config/app_texts.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "core/widgets/notice_host.h"
#include "features/account/account_lists_page_state.h"
#include "features/account/account_pages_data.h"
#include "features/account/account_payments_page_state.h"
#include "features/account/account_playset_page_state.h"
#include "features/account/account_profile_page_state.h"
#include "features/account/account_requests_page_state.h"
#include "features/account/desktop_support_panel_state.h"
#include "features/account/support_panel_data.h"

#include "answer_watch.h"
#include "await_task.h"
#include "fake_site.h"
#include "manual_clock.h"

#include <QQmlParserStatus>
#include <QTest>

namespace
{

using Json = FakeSite::Json;
using Response = FakeSite::Response;

// Gives the path alone, without host or query, because it serves both to script routes and to
// compare with the path a request was recorded under. Query values are checked separately through
// queryValue.
QString at(const char *path)
{
    return QStringLiteral("/wp-json/zelvana/v1") + QLatin1String(path);
}

// Wraps data in the success envelope. Tests that need a refusal, or an answer without the success
// flag, write the body themselves.
Response ok(const Json &data)
{
    return Response::json({ { "success", true }, { "data", data } });
}

// One repository over a fake site, signed in unless asked otherwise.
struct Env {
    // The order of these members matters: they are initialised from top to bottom, and auth needs
    // store, api needs auth and the site's base address, and repo needs both api and auth.
    // Destruction runs the other way, so the site goes last.
    FakeSite site;
    std::shared_ptr<MemoryProtectedStore> store = std::make_shared<MemoryProtectedStore>();
    std::shared_ptr<AuthStorage> auth = std::make_shared<AuthStorage>(store);
    // The 1 ms retry pause keeps tests with scripted 500 answers quick, since a failed read is
    // tried again before the page hears of it.
    std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>(auth, site.apiBase(),
        ApiTiming { .connectTimeoutMs = 2000, .receiveTimeoutMs = 2000, .retryPauseMs = 1 });
    ZelvanaRepository repo { api, auth };

    // Pass false to leave the store without a session; pages then end their load without sending a
    // request.
    explicit Env(bool signedIn = true)
    {
        // Awaited so that the session is in place before the constructor returns and a page can
        // start its first load.
        if (signedIn)
            awaitTask(auth->saveSession(
                QStringLiteral("app-pw"), QStringLiteral("nonce"), 7, QStringLiteral("demo")));
        // The host outlives each Env. Without this, a notice left by an earlier test could satisfy
        // or spoil a check in the next one.
        NoticeHost::instance()->dismiss();
    }

    // Hands over a page that has its data source but has not loaded yet; the test picks how
    // loading starts. Keep the page in a variable declared after the Env, so that it is destroyed
    // before the site and repository.
    template <typename Page> std::unique_ptr<Page> page()
    {
        auto p = std::make_unique<Page>();
        p->setData(AccountPagesData::over(repo));
        return p;
    }
    // The page by its name in a data table.
    std::unique_ptr<QObject> page(const QString &name)
    {
        if (name == u"payments")
            return page<AccountPaymentsPageState>();
        if (name == u"requests")
            return page<AccountRequestsPageState>();
        if (name == u"lists")
            return page<AccountListsPageState>();
        if (name == u"profile")
            return page<AccountProfilePageState>();
        // Reached by "playset" and by any name not matched above.
        return page<AccountPlaysetPageState>();
    }
};

// Empty when no notice is up, so comparing with QString() checks that nothing was announced.
QString notice()
{
    return NoticeHost::instance()->shown() ? NoticeHost::instance()->text() : QString();
}

// The id goes out as a number, while the page exposes it as a string: 1 here is "1" in selectList
// and selectedList.
Json list(int id, const char *title, bool archived = false)
{
    return { { "id", id }, { "title", title }, { "description", "" }, { "type", "movies" },
        { "archived", archived } };
}

// Unlike a list, a ticket has a string id. Subject and message are the same for each ticket, so
// tests tell tickets apart by id alone.
Json ticket(const char *id, const char *status = "open", Json replies = Json::array())
{
    return { { "id", id }, { "subject", "s" }, { "message", "m" }, { "status", status },
        { "created_at", 1700000000 }, { "replies", replies } };
}

// Dated 100 seconds after the ticket made above. The default sender is the user; pass "admin" for
// the other side.
Json reply(const char *text, const char *from = "user")
{
    return { { "message", text }, { "from", from }, { "created_at", 1700000100 } };
}

// Comparing whole bodies as text catches an extra or missing key and a value of the wrong type,
// such as "1" for 1, and a failure prints both bodies.
QString dumped(const Json &json)
{
    return QString::fromStdString(json.dump());
}

// A key missing from the body reads as an empty string, so a check against a non-empty value also
// proves that the key was sent.
QString field(const FakeSite::Request &r, const char *key)
{
    return QString::fromStdString(r.json.value(key, std::string()));
}

// Keeps the order and any duplicates, which lets one comparison prove both that a reply is there
// and that it appears once.
QStringList replyTexts(const SupportTicket &t)
{
    QStringList out;
    for (const auto &r : t.replies)
        out << r.message;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows that its
// namesake reads with QFETCH, once per row. The class has no fields, so tests pass nothing to each
// other through it.
class TestAccountPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- the page's routes and loading ----

    void pagesReadTheirEndpoints_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("payments") << "payments" << at("/account/transactions");
        QTest::newRow("requests") << "requests" << at("/account/requests");
        QTest::newRow("lists") << "lists" << at("/account/lists");
        QTest::newRow("profile") << "profile" << at("/account/profile");
        QTest::newRow("playset") << "playset" << at("/account/playset");
    }
    // Checks that completing the component is enough to start the load, and that it costs exactly
    // one request.
    void pagesReadTheirEndpoints()
    {
        QFETCH(QString, page);
        QFETCH(QString, endpoint);
        Env env;
        // The fallback answers whatever path is asked, so a wrong endpoint shows up in the path
        // comparison below instead of as a failed load. The empty array does for the profile and
        // playset pages too, as only the end of the load matters here.
        env.site.setFallback([](const FakeSite::Request &) { return ok(Json::array()); });
        std::unique_ptr<QObject> state = env.page(page);
        // The page is held as a QObject, hence the cast. Casting to a reference throws if the page
        // does not implement QQmlParserStatus, so a missing base cannot pass unnoticed.
        dynamic_cast<QQmlParserStatus &>(*state).componentComplete();
        QTRY_VERIFY(!state->property("loading").toBool());
        QCOMPARE(env.site.count(), 1);
        QCOMPARE(env.site.last().path, endpoint);
        // The lists page asks for active lists explicitly: the parameter is sent as 0, not left
        // out.
        if (page == u"lists")
            QCOMPARE(env.site.last().queryValue(QStringLiteral("archived")), QStringLiteral("0"));
    }

    void failedLoadShowsErrorAndRetryLoadsAgain()
    {
        Env env;
        // Both 500s are spent by the first load, whose read is tried twice before it gives up.
        // Only the third answer is left for the page's second load; with a single 500 the first
        // load would succeed and the error check below would fail.
        env.site.sequence("GET", at("/account/transactions"),
            { Response::json({ { "message", "down" } }, 500), Response::json({ { "message", "down" } }, 500),
                ok(Json::array({ { { "order_label", "سه‌ماهه" }, { "amount", 150000 },
                    { "date", "۱۴۰۳/۰۱/۱۵" }, { "status_label", "موفق" } } })) });
        auto page = env.page<AccountPaymentsPageState>();
        awaitTask(page->loadTask());
        QCOMPARE(page->error(), Texts::accountLoadFailed);
        QVERIFY(page->rows().isEmpty());
        // The plain call returns before the answer arrives, yet loading is already set and the old
        // error already cleared. The two checks after it rely on that.
        page->load();
        QVERIFY(page->loading());
        QVERIFY(page->error().isEmpty());
        QTRY_VERIFY(!page->loading());
        QVERIFY(page->error().isEmpty());
        QCOMPARE(page->rows().size(), 1);
        const QVariantMap row = page->rows().first().toMap();
        QCOMPARE(row.value("title").toString(), QStringLiteral("سه‌ماهه"));
        // Amount, date and status label are joined with a spaced bullet, and the amount carries
        // its currency word: 150000 becomes the first of three parts.
        QCOMPARE(row.value("subtitle").toString(), QStringLiteral("150000 تومان  •  ۱۴۰۳/۰۱/۱۵  •  موفق"));
    }

    // Being signed out is not an error: the load ends by itself with an empty error text and
    // nothing reaches the site.
    void signedOutSendsNothing()
    {
        Env env(false);
        for (const char *name : { "payments", "requests", "lists", "profile", "playset" }) {
            std::unique_ptr<QObject> page = env.page(QString::fromLatin1(name));
            // The pages are handled as plain QObjects, so load is called by name. invokeMethod
            // returns false if the page has no such invokable method, which QVERIFY turns into a
            // failure.
            QVERIFY(QMetaObject::invokeMethod(page.get(), "load"));
            QTRY_VERIFY(!page->property("loading").toBool());
            QVERIFY(page->property("error").toString().isEmpty());
        }
        QCOMPARE(env.site.count(), 0);
    }

    // In both rows the status is "x" but the label is what shows. A note follows after a bullet,
    // and an empty note must leave no trailing bullet.
    void requestRows_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("label and note")
            << R"({"title":"t","status":"x","status_label":"در صف","note":"با زیرنویس"})"
            << QStringLiteral("در صف  •  با زیرنویس");
        QTest::newRow("no note") << R"({"title":"t","status":"x","status_label":"در صف","note":""})"
                                 << QStringLiteral("در صف");
    }
    void requestRows()
    {
        QFETCH(QString, body);
        QFETCH(QString, subtitle);
        Env env;
        // The row's text is spliced in as raw JSON inside a one-item data array, then encoded as
        // UTF-8 because the labels are Persian.
        env.site.route("GET", at("/account/requests"),
            Response::raw(("{\"success\":true,\"data\":[" + body + "]}").toUtf8(), "application/json"));
        auto page = env.page<AccountRequestsPageState>();
        awaitTask(page->loadTask());
        QCOMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows().first().toMap().value("subtitle").toString(), subtitle);
    }

    // ---- profile and password ----

    void profileSendsAllThreeTrimmedFields()
    {
        Env env;
        // This answer has no mobile number, and the load still fills the two fields it does carry.
        env.site.json("GET", at("/account/profile"),
            { { "data", { { "display_name", "Ali" }, { "email", "a@b.c" } } } });
        env.site.json("PUT", at("/account/profile"), { { "success", true } });
        auto page = env.page<AccountProfilePageState>();
        awaitTask(page->loadTask());
        QCOMPARE(page->displayNameInput(), QStringLiteral("Ali"));
        QCOMPARE(page->emailInput(), QStringLiteral("a@b.c"));

        // Emptied inputs are sent as empty strings, with all three keys present. Comparing the
        // whole body also proves that no password key slips into a profile save.
        page->setInputs({}, {}, {});
        awaitTask(page->saveProfileTask());
        QCOMPARE(dumped(env.site.requests("PUT", at("/account/profile")).last().json),
            dumped({ { "display_name", "" }, { "email", "" }, { "mobile", "" } }));
        QCOMPARE(notice(), Texts::profileSaved);

        // Trimming happens on the copy that is sent: "  Reza " goes out as "Reza", while the input
        // keeps its blanks.
        page->setInputs(QStringLiteral("  Reza "), QStringLiteral(" r@x.y"), QStringLiteral("0912 "));
        awaitTask(page->saveProfileTask());
        QCOMPARE(dumped(env.site.requests("PUT", at("/account/profile")).last().json),
            dumped({ { "display_name", "Reza" }, { "email", "r@x.y" }, { "mobile", "0912" } }));
        QCOMPARE(page->displayNameInput(), QStringLiteral("  Reza ")); // the inputs keep what was typed
    }

    // Length is judged before equality, so "1234567" with "x" breaks both rules but reports only
    // that it is too short. Eight characters are enough, which is why the "different" row gets as
    // far as the mismatch.
    void passwordRulesSendNothing_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("text");
        QTest::newRow("seven") << "1234567"
                               << "1234567" << Texts::passwordTooShort;
        QTest::newRow("short and different") << "1234567"
                                             << "x" << Texts::passwordTooShort;
        QTest::newRow("different") << "12345678"
                                   << "12345679" << Texts::passwordMismatch;
        // Passwords are not trimmed before they are compared: nine characters with a closing blank
        // differ from the same eight without it.
        QTest::newRow("trailing blank differs") << "12345678 "
                                                << "12345678" << Texts::passwordMismatch;
    }
    void passwordRulesSendNothing()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, text);
        Env env;
        auto page = env.page<AccountProfilePageState>();
        page->setPasswordInputs(password, repeat);
        awaitTask(page->changePasswordTask());
        QCOMPARE(notice(), text);
        QCOMPARE(env.site.count(), 0);
    }

    void passwordSentAsTypedAndClearedOnlyOnSuccess()
    {
        Env env;
        // The 100 ms delay keeps the first change running while the second call is made. There is
        // one answer for the refused attempt and one for the later success, so an unwanted extra
        // request would use up the success too early.
        env.site.sequence("PUT", at("/account/profile"),
            { Response::json({ { "success", false }, { "message", "رمز ضعیف است" } }, 400).delayed(100),
                Response::json({ { "success", true } }) });
        auto page = env.page<AccountProfilePageState>();
        // Seven letters and a blank make exactly eight characters. If the blank were trimmed, the
        // length rule would stop the change and no request would go out.
        const QString typed = QStringLiteral("abcdefg ");
        page->setPasswordInputs(typed, typed);
        page->changePassword();
        QVERIFY(page->changingPassword());
        page->changePassword(); // ignored while running
        QTRY_VERIFY(!page->changingPassword());
        QCOMPARE(env.site.count("PUT", at("/account/profile")), 1);
        QCOMPARE(notice(), QStringLiteral("رمز ضعیف است"));
        // After a refusal both inputs keep their text, which the second attempt below sends again
        // without setting them anew.
        QCOMPARE(page->newPasswordInput(), typed);
        QCOMPARE(page->repeatPasswordInput(), typed);

        awaitTask(page->changePasswordTask());
        QCOMPARE(dumped(env.site.requests("PUT", at("/account/profile")).last().json),
            dumped({ { "password", "abcdefg " }, { "password_confirm", "abcdefg " } }));
        QCOMPARE(notice(), Texts::passwordChanged);
        QVERIFY(page->newPasswordInput().isEmpty() && page->repeatPasswordInput().isEmpty());
    }

    // ---- user lists ----

    void slowFirstListThenSecondShowsSecond()
    {
        // With the manual clock in place, a delayed answer waits until advance() covers its delay,
        // so the test decides which answer lands first.
        ManualClock clock;
        Env env;
        AnswerWatch answers(env.site, env.api->transport());
        env.site.json(
            "GET", at("/account/lists"), { { "data", { { "items", { list(1, "A"), list(2, "B") } } } } });
        env.site.route("GET", at("/account/lists/1"),
            ok({ { "id", 1 }, { "media", { { { "post_id", 11 }, { "title", "of A" } } } } }).delayed(300));
        env.site.json("GET", at("/account/lists/2"),
            { { "data", { { "id", 2 }, { "media", { { { "post_id", 22 }, { "title", "of B" } } } } } } });
        auto page = env.page<AccountListsPageState>();
        awaitTask(page->loadTask());
        page->selectList(QStringLiteral("1"));
        QVERIFY(page->loadingDetail());
        // The second list's answer has no delay, so this await ends while the first list's answer
        // is still held back.
        awaitTask(page->selectListTask(page->lists().at(1)));
        QCOMPARE(page->selectedItems().size(), 1);
        clock.advance(300); // A's late answer arrives and is dropped
        // Waits until the client has really taken the late answer. Without this the checks below
        // could run before it arrived and would prove nothing.
        QTRY_COMPARE(answers.taken(at("/account/lists/1")), 1);
        QCOMPARE(page->selectedList()->id, QStringLiteral("2"));
        QCOMPARE(page->selectedItems().first().toMap().value("title").toString(), QStringLiteral("of B"));
        QVERIFY(!page->loadingDetail());
    }

    void quickArchivedTogglesShowNewestAnswer()
    {
        ManualClock clock;
        Env env;
        AnswerWatch answers(env.site, env.api->transport());
        // Both reads share one path and differ only in the archived parameter, so one handler
        // picks the answer by that value.
        env.site.handle("GET", at("/account/lists"), [](const FakeSite::Request &r) {
            const bool archived = r.queryValue(QStringLiteral("archived")) == u"1";
            // The archived read is slow: its answer lands after the active one.
            return archived ? ok({ { "items", { list(9, "old", true) } } }).delayed(300)
                            : ok({ { "items", { list(1, "A") } } });
        });
        auto page = env.page<AccountListsPageState>();
        // No load comes first: each toggle starts its own read. The first asks for archived lists
        // and the second for active ones, so the second is the newest.
        page->toggleArchivedLists();
        page->toggleArchivedLists();
        // Loading ends with the newest read even though the archived one is still open. The count
        // of one taken answer below shows that the archived answer has not come in yet.
        QTRY_VERIFY(!page->loading());
        QTRY_COMPARE(env.site.count("GET", at("/account/lists")), 2);
        QCOMPARE(answers.taken(at("/account/lists")), 1);
        clock.advance(300); // the archived answer arrives last and is dropped
        QTRY_COMPARE(answers.taken(at("/account/lists")), 2);
        QVERIFY(!page->showArchived());
        QCOMPARE(page->lists().size(), 1);
        QCOMPARE(page->lists().first().id, QStringLiteral("1"));
    }

    void archiveClearsSelectionReloadsAndNotices()
    {
        Env env;
        // The first answer serves the initial load, the second the reload that archiving starts.
        // List 1 is gone from the second, so a page that skipped the reload would still show two
        // lists.
        env.site.sequence("GET", at("/account/lists"),
            { ok({ { "items", { list(1, "A"), list(2, "B") } } }), ok({ { "items", { list(2, "B") } } }) });
        env.site.json(
            "GET", at("/account/lists/1"), { { "data", { { "id", 1 }, { "media", Json::array() } } } });
        env.site.json("POST", at("/account/lists/1/archive"), { { "success", true } });
        auto page = env.page<AccountListsPageState>();
        awaitTask(page->loadTask());
        awaitTask(page->selectListTask(page->lists().first()));
        awaitTask(page->archiveSelectedListTask());
        QCOMPARE(env.site.requests("POST", at("/account/lists/1/archive")).size(), 1);
        QVERIFY(!page->hasSelectedList());
        const auto reads = env.site.requests("GET", at("/account/lists"));
        QCOMPARE(reads.size(), 2);
        // The reload keeps to the active lists, the view the page was in when the list was
        // archived.
        QCOMPARE(reads.last().queryValue(QStringLiteral("archived")), QStringLiteral("0"));
        QCOMPARE(page->lists().size(), 1);
        QCOMPARE(notice(), Texts::listArchived);
    }

    // A change the site refuses says so and leaves the selection and the lists as they were.
    void refusedListChangesKeepTheSelection_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("archive") << "archive" << QByteArray("POST") << at("/account/lists/1/archive")
                                 << Texts::listArchiveFailed;
        // Deleting and editing share one path and are told apart by method alone, so each row
        // carries its method as well.
        QTest::newRow("delete") << "delete" << QByteArray("DELETE") << at("/account/lists/1")
                                << Texts::listDeleteFailed;
        QTest::newRow("edit") << "edit" << QByteArray("PUT") << at("/account/lists/1")
                              << Texts::listEditFailed;
        QTest::newRow("add work") << "add" << QByteArray("POST") << at("/account/lists/1/items")
                                  << Texts::listAddWorkFailed;
        // Only creation shows the site's own message. The other four rows get the same message in
        // the answer but expect the page's fixed text.
        QTest::newRow("create refused")
            << "create" << QByteArray("POST") << at("/account/lists") << QStringLiteral("already taken");
    }

    void refusedListChangesKeepTheSelection()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        Env env;
        env.site.json("GET", at("/account/lists"), { { "data", { { "items", { list(1, "A") } } } } });
        env.site.json(
            "GET", at("/account/lists/1"), { { "data", { { "id", 1 }, { "media", Json::array() } } } });
        // The refusal is the false success flag in the body, so the page must read the body and
        // not go by the status alone.
        env.site.json(method, path, { { "success", false }, { "message", "already taken" } });
        auto page = env.page<AccountListsPageState>();
        awaitTask(page->loadTask());
        awaitTask(page->selectListTask(page->lists().first()));
        // The actions take different arguments, hence a branch for each; "create" is the last one.
        if (action == u"archive")
            awaitTask(page->archiveSelectedListTask());
        else if (action == u"delete")
            awaitTask(page->deleteSelectedListTask());
        else if (action == u"edit")
            awaitTask(page->editSelectedListTask(QStringLiteral("B"), QString(), QString()));
        else if (action == u"add")
            awaitTask(page->addListItemTask(QStringLiteral("77")));
        else
            awaitTask(page->createListTask(QStringLiteral("New"), QString(), QString()));
        QCOMPARE(env.site.requests(method, path).size(), 1);
        QCOMPARE(notice(), expected);
        QVERIFY(page->hasSelectedList());
        // One read of the lists and one of the detail, both from the setup above: a refused change
        // triggers no reload.
        QCOMPARE(env.site.requests("GET", at("/account/lists")).size(), 1);
        QCOMPARE(env.site.requests("GET", at("/account/lists/1")).size(), 1);
    }

    // A page closed while its change is under way neither notices nor reloads.
    void listChangeAfterThePageClosedIsDropped()
    {
        ManualClock clock;
        Env env;
        AnswerWatch answers(env.site, env.api->transport());
        env.site.json("GET", at("/account/lists"), { { "data", { { "items", { list(1, "A") } } } } });
        env.site.json(
            "GET", at("/account/lists/1"), { { "data", { { "id", 1 }, { "media", Json::array() } } } });
        env.site.route(
            "POST", at("/account/lists/1/archive"), Response::json({ { "success", true } }).delayed(150));
        auto page = env.page<AccountListsPageState>();
        awaitTask(page->loadTask());
        awaitTask(page->selectListTask(page->lists().first()));
        // Started without awaiting, then the page is destroyed while the change is under way. The
        // request still has to reach the site.
        page->archiveSelectedList();
        page.reset();
        QTRY_COMPARE(env.site.requests("POST", at("/account/lists/1/archive")).size(), 1);
        clock.advance(150);
        // Once the answer has been taken, a reload or a notice would have had its cause, so the
        // checks that follow mean something.
        QTRY_COMPARE(answers.taken(at("/account/lists/1/archive")), 1);
        QCOMPARE(env.site.requests("POST", at("/account/lists/1/archive")).size(), 1);
        QCOMPARE(env.site.requests("GET", at("/account/lists")).size(), 1);
        QCOMPARE(notice(), QString());
    }

    void createWithoutTypeIsMoviesAndEditWithBlankTitleSendsNothing()
    {
        Env env;
        env.site.json("GET", at("/account/lists"), { { "data", { { "items", { list(1, "A") } } } } });
        env.site.json("POST", at("/account/lists"), { { "success", true }, { "data", { { "id", 5 } } } });
        env.site.json(
            "GET", at("/account/lists/1"), { { "data", { { "id", 1 }, { "media", Json::array() } } } });
        auto page = env.page<AccountListsPageState>();
        awaitTask(page->loadTask());
        awaitTask(page->selectListTask(page->lists().first()));

        // The blanks around the title are dropped before sending, and the empty type goes out as
        // "movies".
        awaitTask(page->createListTask(QStringLiteral(" New "), QString(), QString()));
        const auto created = env.site.requests("POST", at("/account/lists"));
        QCOMPARE(created.size(), 1);
        QCOMPARE(field(created.first(), "type"), QStringLiteral("movies"));
        QCOMPARE(field(created.first(), "title"), QStringLiteral("New"));
        QCOMPARE(notice(), Texts::listCreated);
        QVERIFY(page->hasSelectedList()); // creating keeps the selection

        // Counts requests of all kinds, so the check also rules out a reload after the blank title
        // is turned away. The description "d" alone is not enough to send an edit.
        const int before = env.site.count();
        awaitTask(page->editSelectedListTask(QStringLiteral("   "), QStringLiteral("d"), QString()));
        QCOMPARE(notice(), Texts::listTitleMissing);
        QCOMPARE(env.site.count(), before);

        // The question quotes the title of the selected list, still "A" because the edit never
        // went through.
        QCOMPARE(
            page->deleteQuestion(), Texts::listDeleteQuestionBefore + "A" + Texts::listDeleteQuestionAfter);
    }

    // ---- playback settings ----

    void defaultRecordSelection()
    {
        // Signed out, the load sends nothing and the page keeps its built-in record, whose
        // selected options are what this test reads.
        Env env(false);
        auto page = env.page<AccountPlaysetPageState>();
        awaitTask(page->loadTask());
        // Collects the selected labels of all groups in group order. A value that matches no
        // option in its group leaves a gap, and one that matches two adds a label; either way the
        // list differs from the expected six.
        QStringList selected;
        for (const QVariant &g : page->playsetGroups())
            for (const QVariant &o : g.toMap().value("options").toList())
                if (o.toMap().value("selected").toBool())
                    selected << o.toMap().value("label").toString();
        QCOMPARE(selected,
            (QStringList { QStringLiteral("1080"), Texts::playsetMedium, Texts::playsetWhite,
                Texts::playsetDimBackground, Texts::playsetDefault, Texts::playsetDefault }));
    }

    // Values are compared without regard to blanks or letter case, so differently written forms of
    // one colour still mark the right option.
    void selectionIgnoresBlanksAndCase_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("match");
        QTest::newRow("no blanks") << "rgba(0,0,0,0.5)"
                                   << "rgba(0, 0, 0, 0.5)" << true;
        QTest::newRow("capitals") << "RGBA(0, 0, 0, 0.5)"
                                  << "rgba(0, 0, 0, 0.5)" << true;
        QTest::newRow("colour case") << "#ffffff"
                                     << "#FFFFFF" << true;
        // The whole value has to match: "20" ends in "0" but is a different distance.
        QTest::newRow("distance 20") << "20"
                                     << "0" << false;
    }
    void selectionIgnoresBlanksAndCase()
    {
        QFETCH(QString, current);
        QFETCH(QString, option);
        QFETCH(bool, match);
        QCOMPARE(AccountPlaysetPageState::playsetValueMatches(current, option), match);
    }

    void qualitySavesWholeRecordAndRefusalRollsBack()
    {
        Env env;
        // Quality and spacing are numbers while the size is a string. The save must send each key
        // back with its type intact, as the comparison of whole bodies below checks.
        const Json stored = { { "quality", 0 }, { "size_subtitle", "45" }, { "color_subtitle", "#ffffff" },
            { "bg_subtitle", "none" }, { "spacing_subtitle", 20 }, { "type_subtitle", "outline" } };
        env.site.json("GET", at("/account/playset"), { { "success", true }, { "data", stored } });
        // Refuses one colour after a delay and echoes any other record back as saved, so a single
        // route serves both halves of the test.
        env.site.handle("PUT", at("/account/playset"), [](const FakeSite::Request &r) {
            if (r.json.value("color_subtitle", "") == "#FFFF00")
                return Response::json({ { "success", false }, { "message", "رنگ مجاز نیست" } }, 400)
                    .delayed(150);
            return Response::json({ { "success", true }, { "data", r.json } });
        });
        auto page = env.page<AccountPlaysetPageState>();
        awaitTask(page->loadTask());
        // The value is passed as text but must be sent as the number 1, inside the complete record
        // and not as a lone change.
        awaitTask(page->updatePlaysetTask(QStringLiteral("quality"), QStringLiteral("1")));
        Json sent = stored;
        sent["quality"] = 1;
        QCOMPARE(dumped(env.site.last().json), dumped(sent));
        QCOMPARE(page->playset()->quality, 1);

        // The page's field name differs from the key in the JSON: colorSubtitle here is
        // color_subtitle in the body.
        page->updatePlayset(QStringLiteral("colorSubtitle"), QStringLiteral("#FFFF00"));
        QCOMPARE(page->playset()->colorSubtitle, QStringLiteral("#FFFF00")); // shown at once
        QVERIFY(page->savingPlayset());
        page->updatePlayset(QStringLiteral("quality"), QStringLiteral("2")); // ignored while saving
        QTRY_VERIFY(!page->savingPlayset());
        // The rollback returns to the last saved record, not the one first loaded: the colour is
        // back to "#ffffff" while quality stays at the saved 1, not the original 0.
        QCOMPARE(page->playset()->colorSubtitle, QStringLiteral("#ffffff"));
        QCOMPARE(page->playset()->quality, 1);
        QCOMPARE(notice(), QStringLiteral("رنگ مجاز نیست"));
        // Two saves in all, the accepted quality and the refused colour. The change made during
        // saving was neither sent nor queued for later.
        QCOMPARE(env.site.count("PUT", at("/account/playset")), 2);
    }

    // ---- content requests ----

    void typedEditAfterSuggestionPostsTitleOnly()
    {
        Env env;
        // The second item has no year, type or image, to show how a sparse suggestion is
        // displayed.
        env.site.json("GET", at("/requests/imdb-search"),
            { { "success", true },
                { "data",
                    { { "items",
                        { { { "imdb", "tt01" }, { "title", "Bright Desert" }, { "year", 2020 },
                              { "type", "movie" }, { "image", "https://img.example/p.jpg" } },
                            { { "imdb", "tt02" }, { "title", "Bright" } } } } } } });
        env.site.json("POST", at("/account/requests"), { { "success", true } });
        env.site.json("GET", at("/account/requests"), { { "success", true }, { "data", Json::array() } });
        auto page = env.page<AccountRequestsPageState>();
        page->openRequestDialog();
        awaitTask(page->searchImdbTask(QStringLiteral(" Br ")));
        QCOMPARE(env.site.last().queryValue(QStringLiteral("q")), QStringLiteral("Br"));
        // Both suggestions are kept. In the display line of the sparse one, checked next, the
        // missing year reads as 0 and the missing type takes no place.
        QCOMPARE(page->suggestions().size(), 2);
        QCOMPARE(
            page->suggestionsValue().at(1).toMap().value("line").toString(), QStringLiteral("0  •  tt02"));
        // Choosing returns the title for the input field and remembers the item's id.
        QCOMPARE(page->chooseSuggestion(0), QStringLiteral("Bright Desert"));
        QCOMPARE(page->chosenImdb(), QStringLiteral("tt01"));
        // Editing the title drops the remembered id, as the text may no longer name the chosen
        // work. The request below therefore carries no id.
        page->requestTitleEdited();
        QVERIFY(page->chosenImdb().isEmpty());
        // The first argument says the dialog was accepted. The empty note is left out of the body
        // instead of being sent as an empty string.
        page->closeRequestDialog(true, QStringLiteral("Bright Desert 2"), QString());
        // Closing the dialog does not wait for the request, so the notice is polled for before the
        // sent body is read.
        QTRY_COMPARE(notice(), Texts::requestFiled);
        QCOMPARE(dumped(env.site.requests("POST", at("/account/requests")).first().json),
            dumped({ { "title", "Bright Desert 2" } }));
    }

    void requestTitleAndLookupNotices()
    {
        Env env;
        env.site.json("GET", at("/requests/imdb-search"), { { "success", true }, { "data", Json::array() } });
        auto page = env.page<AccountRequestsPageState>();
        page->openRequestDialog();
        // Length is counted after trimming: " a " has three characters but only one that counts.
        awaitTask(page->searchImdbTask(QStringLiteral(" a ")));
        QCOMPARE(env.site.count(), 0); // one character: no search
        // Two characters are enough to search, and an empty result is announced with a notice.
        awaitTask(page->searchImdbTask(QStringLiteral("ab")));
        QCOMPARE(notice(), Texts::imdbNoResult);
        // The title is trimmed to "x" and turned down on the spot, so the notice can be checked
        // without waiting.
        page->closeRequestDialog(true, QStringLiteral(" x "), QString());
        QCOMPARE(notice(), Texts::requestTitleTooShort);
        QCOMPARE(env.site.count("POST", at("/account/requests")), 0);
    }

    // ---- support tickets ----

    void ticketDerivedValues_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shownId");
        QTest::newRow("12 characters") << "abcdefghijkl"
                                       << "abcdefghijkl";
        // Ids of up to 12 characters are shown whole. A 13th cuts the id to its first 8 characters
        // and an ellipsis.
        QTest::newRow("13 characters") << "abcdefghijklm" << QStringLiteral("abcdefgh…");
    }
    void ticketDerivedValues()
    {
        QFETCH(QString, id);
        QFETCH(QString, shownId);
        QCOMPARE(DesktopSupportPanelState::displayId(id), shownId);
    }

    void ticketRules()
    {
        // Seconds and milliseconds give the same day; 0 gives no date.
        const QString seconds = DesktopSupportPanelState::dateText(1700000000);
        // Checked first, because two empty texts would also compare equal on the next line.
        QVERIFY(!seconds.isEmpty());
        QCOMPARE(DesktopSupportPanelState::dateText(1700000000000), seconds);
        QVERIFY(DesktopSupportPanelState::dateText(0).isEmpty());

        SupportTicket t;
        // Closed is recognised in any letter case and by its Persian word. Whatever else the
        // status holds, even nothing, counts as open, as the next loop shows.
        for (const char *closed : { "closed", "CLOSED", "بسته" }) {
            t.status = QString::fromUtf8(closed);
            QVERIFY(!DesktopSupportPanelState::isOpen(t));
        }
        for (const char *open : { "open", "", "answered" }) {
            t.status = QString::fromUtf8(open);
            QVERIFY(DesktopSupportPanelState::isOpen(t));
        }
        // Known categories match in any letter case, and FINANCIAL is another name for billing. An
        // empty category falls under other, while an unknown one is shown as it came.
        QCOMPARE(DesktopSupportPanelState::categoryLabel(QStringLiteral("FINANCIAL")),
            Texts::ticketCategoryBilling);
        QCOMPARE(DesktopSupportPanelState::categoryLabel(QStringLiteral("technical")),
            Texts::ticketCategoryTechnical);
        QCOMPARE(DesktopSupportPanelState::categoryLabel(QString()), Texts::ticketCategoryOther);
        QCOMPARE(DesktopSupportPanelState::categoryLabel(QStringLiteral("فنی")), QStringLiteral("فنی"));
    }

    void localReplyShownOnceAfterEcho()
    {
        ManualClock clock;
        // Fixes the time that the panel stamps on a reply it adds itself, so the date can be
        // compared exactly further down.
        clock.setWallClock(QDateTime::fromSecsSinceEpoch(1700000500));
        Env env;
        env.site.json("GET", at("/support/tickets"), { { "data", { ticket("1") } } });
        // The reply's answer and the next read do not carry the reply yet; a later read does.
        env.site.sequence("GET", at("/support/tickets/1"),
            { ok(ticket("1")), ok(ticket("1")),
                ok(ticket("1", "open", { reply("hello"), reply("x", "admin") })) });
        env.site.json("POST", at("/support/tickets/1/reply"), { { "data", ticket("1") } });
        DesktopSupportPanelState panel;
        panel.setData(SupportPanelData::over(env.repo));
        awaitTask(panel.loadTicketsTask());
        // Loading the tickets also opens the first one, and its conversation is a separate read.
        // Replying before that read ends could mix its answer with the ones scripted for later.
        QTRY_VERIFY(!panel.loadingConversation());
        panel.setReplyText(QStringLiteral("  hello "));
        awaitTask(panel.sendReplyTask());
        QCOMPARE(field(env.site.requests("POST", at("/support/tickets/1/reply")).first(), "message"),
            QStringLiteral("hello"));
        QVERIFY(panel.replyText().isEmpty());
        // Neither answer so far carries the reply, so this one is the panel's own copy. It must
        // survive a read without it and appear both in the open ticket and in the ticket list.
        QCOMPARE(replyTexts(*panel.selected()), QStringList { QStringLiteral("hello") });
        QCOMPARE(panel.selected()->replies.last().date, 1700000500);
        QCOMPARE(replyTexts(panel.tickets().first()), QStringList { QStringLiteral("hello") });

        // This read brings the reply back from the site. It takes the place of the local copy, so
        // "hello" stands once, followed by the admin's "x".
        awaitTask(panel.selectTicketTask(panel.tickets().first()));
        QCOMPARE(
            replyTexts(*panel.selected()), (QStringList { QStringLiteral("hello"), QStringLiteral("x") }));

        // Blanks only: nothing goes out.
        panel.setReplyText(QStringLiteral("   "));
        const int before = env.site.count();
        awaitTask(panel.sendReplyTask());
        QCOMPARE(env.site.count(), before);
    }

    // A reply the site refuses inside a 200 is not sent: its text stays, the site's message shows.
    void aRefusedReplyKeepsItsText()
    {
        Env env;
        env.site.json("GET", at("/support/tickets"), { { "data", { ticket("1") } } });
        env.site.route("GET", at("/support/tickets/1"), ok(ticket("1")));
        // The refusal still carries a ticket under data, so the presence of a ticket must not be
        // taken as a sign that the reply was accepted.
        env.site.json("POST", at("/support/tickets/1/reply"),
            { { "success", false }, { "message", "تیکت بسته شده است" }, { "data", ticket("1") } });
        DesktopSupportPanelState panel;
        panel.setData(SupportPanelData::over(env.repo));
        awaitTask(panel.loadTicketsTask());
        QTRY_VERIFY(!panel.loadingConversation());
        panel.setReplyText(QStringLiteral("hello"));
        awaitTask(panel.sendReplyTask());
        QCOMPARE(panel.replyText(), QStringLiteral("hello"));
        // The refused text must not be added as a local reply either, or it would look sent.
        QVERIFY(replyTexts(*panel.selected()).isEmpty());
        QCOMPARE(NoticeHost::instance()->text(), QStringLiteral("تیکت بسته شده است"));
        QVERIFY(!panel.sending());
    }

    void createSelectsFirstTicketAndKeepsSelectionOnReload()
    {
        Env env;
        // Four loads share these five answers: the first load, a failing one that spends both
        // 500s, the retry, and the reload after creation, where the new ticket 3 comes first.
        env.site.sequence("GET", at("/support/tickets"),
            { ok({ ticket("1"), ticket("2") }), Response::json({ { "message", "down" } }, 500),
                Response::json({ { "message", "down" } }, 500), ok({ ticket("1"), ticket("2") }),
                ok({ ticket("3"), ticket("1"), ticket("2") }) });
        // One handler serves each ticket by taking the id from the last part of the path. The
        // temporary bytes last until the whole return expression is done, long enough for ticket()
        // to copy them.
        env.site.handle("GET", at("/support/tickets/*"), [](const FakeSite::Request &r) {
            return ok(ticket(r.path.section(u'/', -1).toUtf8().constData()));
        });
        env.site.json("POST", at("/support/tickets"), { { "success", true } });
        DesktopSupportPanelState panel;
        panel.setData(SupportPanelData::over(env.repo));
        awaitTask(panel.loadTicketsTask());
        // With nothing selected before, the first ticket is opened.
        QCOMPARE(panel.selected()->id, QStringLiteral("1"));
        awaitTask(panel.selectTicketTask(panel.tickets().at(1)));

        awaitTask(panel.loadTicketsTask()); // fails: list and selection stay
        QVERIFY(panel.loadFailed());
        QCOMPARE(panel.tickets().size(), 2);
        awaitTask(panel.loadTicketsTask()); // the retry keeps ticket 2
        QCOMPARE(panel.selected()->id, QStringLiteral("2"));

        // A subject of blanks only is turned down at once: the call returns false and the notice
        // is already up, with no answer to wait for.
        QVERIFY(!panel.submitTicket(QStringLiteral(" "), QStringLiteral("m"), QStringLiteral("technical")));
        QCOMPARE(notice(), Texts::ticketFieldsMissing);
        awaitTask(
            panel.createTicketTask(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("billing")));
        QCOMPARE(field(env.site.requests("POST", at("/support/tickets")).first(), "category"),
            QStringLiteral("billing"));
        // After a creation the selection moves to the first ticket of the reloaded list, although
        // ticket 2 was selected and is still there. An ordinary reload keeps the selection
        // instead.
        QCOMPARE(panel.selected()->id, QStringLiteral("3"));
    }

    // A reply whose answer lands after the user moved to another ticket leaves that ticket and
    // the text typed for it alone.
    void replyDuringSelectionChangeKeepsNewSelection()
    {
        Env env;
        env.site.json("GET", at("/support/tickets"), { { "data", { ticket("1"), ticket("2") } } });
        env.site.handle("GET", at("/support/tickets/*"), [](const FakeSite::Request &r) {
            return ok(ticket(r.path.section(u'/', -1).toUtf8().constData()));
        });
        // The delay leaves time to change ticket and type new text while the reply is still under
        // way.
        env.site.route("POST", at("/support/tickets/1/reply"), ok(ticket("1")).delayed(300));
        DesktopSupportPanelState panel;
        panel.setData(SupportPanelData::over(env.repo));
        awaitTask(panel.loadTicketsTask());
        QTRY_VERIFY(!panel.loadingConversation());
        panel.setReplyText(QStringLiteral("for one"));
        panel.sendReply();
        panel.selectTicket(QStringLiteral("2"));
        panel.setReplyText(QStringLiteral("typed for two"));
        // Sending ends only when the delayed answer has been handled, so the checks below see the
        // state after it.
        QTRY_VERIFY(!panel.sending());
        QCOMPARE(panel.selected()->id, QStringLiteral("2"));
        QVERIFY(panel.selected()->replies.isEmpty());
        QCOMPARE(panel.replyText(), QStringLiteral("typed for two"));
        // The reply belongs to the ticket it was sent from, so it is kept on ticket 1 in the list
        // although ticket 2 is open.
        QCOMPARE(replyTexts(panel.tickets().first()), QStringList { QStringLiteral("for one") });
        // Reopening ticket 1 reads it again, and the site's answer still has no replies. The local
        // copy must outlast that read.
        awaitTask(panel.selectTicketTask(panel.tickets().first()));
        QCOMPARE(replyTexts(*panel.selected()), QStringList { QStringLiteral("for one") });
    }
};

// Runs on a core application without a GUI; the tests still get the event loop that the tasks and
// QTRY waits need. The moc file is included below because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_GUILESS_MAIN(TestAccountPages)
#include "tst_account_pages.moc"
