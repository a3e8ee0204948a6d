/*
 * Tests the state behind the TV account page over a real repository and a fake HTTP site: the
 * form, registration, restored sessions, QR sign-in and password reset. A fixture installs default
 * routes and connects the screen to the repository; a test then replaces the routes it cares
 * about, usually calls begin, and drives the screen through its setters and actions. Results are
 * read from the screen's properties, the requests the site recorded and the loggedInReported
 * signal. Steps that return a task are awaited, while work started in the background is waited for
 * with QTRY checks or a fixed spin.
 */
#include "account_routes.h"
#include "answer_watch.h"
#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/repositories/zelvana_repository.h"
#include "failed_reads.h"
#include "fake_platform.h"
#include "fake_site.h"
#include "features/account/tv_account_screen_state.h"
#include "manual_clock.h"
#include "site_repository.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace
{

const QString api = QStringLiteral("/wp-json/zelvana/v1");
const QString loginRoute = api + QStringLiteral("/auth/login");
const QString registerRoute = api + QStringLiteral("/auth/register");
const QString accountRoute = api + QStringLiteral("/account");
const QString qrRoute = api + QStringLiteral("/auth/qr");
const QString qrCheck = api + QStringLiteral("/auth/qr/check");
const QString ticketsRoute = api + QStringLiteral("/support/tickets");
// The real length of one countdown second in these tests, so a code valid for 300 seconds runs out
// after about 300 × 20 = 6000 ms.
constexpr int tickMs = 20;

// The site's answer to a request for a code. The visible code is built from the token, so t2 shows
// as C-t2 and a test can tell which of two sessions is on screen.
FakeSite::Json qrSession(
    const std::string &token, int expiresIn, const std::string &url = "https://h.example/a")
{
    return { { "success", true },
        { "data",
            { { "token", token }, { "code", "C-" + token }, { "approve_url", url },
                { "expires_in", expiresIn } } } };
}

// The account page's state over a repository on the fake site with the account routes.
struct Fixture : SiteRepository {
    std::shared_ptr<AccountScreenData> data;
    TvAccountScreenState screen;
    // Declared after screen because it connects to it on construction. It records from the start,
    // so a report made during begin is counted too.
    QSignalSpy reported { &screen, &TvAccountScreenState::loggedInReported };

    Fixture()
    {
        // These are defaults: setting a route again later replaces its answer, and installing them
        // again brings them back.
        AccountRoutes::install(site);
        data = AccountScreenData::over(repo);
        screen.setData(data);
        screen.setQrTickMs(tickMs);
    }
    void begin() { screen.begin(); }
    // The reported values in order, so {true, false} is a sign-in followed by a sign-out.
    // Comparing the whole list also catches a report that came twice.
    QList<bool> reports() const
    {
        QList<bool> out;
        for (const auto &args : reported)
            out << args.at(0).toBool();
        return out;
    }
};

// The same over short client time-outs, signed in with the account's stored session, for the
// failed reads.
struct SignedInFixture : SiteRepository {
    TvAccountScreenState screen;
    QSignalSpy reported { &screen, &TvAccountScreenState::loggedInReported };

    // Leaves begin to the test, which can replace a route first and so make the very first read
    // fail.
    SignedInFixture()
        : SiteRepository(ShortTimeouts {})
    {
        AccountRoutes::install(site);
        site.json("GET", ticketsRoute, { { "success", true }, { "data", FakeSite::Json::array() } });
        // The session must be stored before the screen is told it is signed in, because the
        // account read takes its credentials from there.
        awaitTask(auth->saveSession("demo-app-pass-0001", "n", 7, "demo"));
        screen.setData(AccountScreenData::over(repo));
        screen.setIsLoggedIn(true);
    }
};

// The repository's answers; a test overrides the one it changes.
class SiteAnswers : public AccountScreenData
{
public:
    // Holds a data object over the same repository, so a subclass that overrides one call leaves
    // the others going to the fake site.
    explicit SiteAnswers(ZelvanaRepository &repository)
        : m_site(AccountScreenData::over(repository))
    {
    }
    // The forwarders hand back the inner task itself instead of awaiting it, so errors and timing
    // stay those of the wrapped object.
    QCoro::Task<AccountInfo> account(bool forceRefresh) override { return m_site->account(forceRefresh); }
    QCoro::Task<QList<SupportTicket>> supportTickets() override { return m_site->supportTickets(); }
    QCoro::Task<AuthResult> login(QString username, QString password) override
    {
        return m_site->login(std::move(username), std::move(password));
    }
    QCoro::Task<AuthResult> registerAccount(
        QString email, std::optional<QString> mobile, QString password, QString username) override
    {
        return m_site->registerAccount(
            std::move(email), std::move(mobile), std::move(password), std::move(username));
    }
    QCoro::Task<std::optional<QrLoginSession>> createQrLogin() override { return m_site->createQrLogin(); }
    QCoro::Task<std::optional<AuthResult>> pollQrLogin(QString token) override
    {
        return m_site->pollQrLogin(std::move(token));
    }
    QCoro::Task<AuthResult> requestPasswordCode(QString email) override
    {
        return m_site->requestPasswordCode(std::move(email));
    }
    QCoro::Task<PasswordCodeVerification> verifyPasswordCode(QString code, QString email) override
    {
        return m_site->verifyPasswordCode(std::move(code), std::move(email));
    }
    QCoro::Task<AuthResult> resetPasswordWithCode(
        QString email, QString password, QString passwordConfirm, QString resetToken) override
    {
        return m_site->resetPasswordWithCode(
            std::move(email), std::move(password), std::move(passwordConfirm), std::move(resetToken));
    }
    QCoro::Task<> logout() override { return m_site->logout(); }

private:
    std::shared_ptr<AccountScreenData> m_site;
};

// The repository's answers, with one login refusal of its own (a result without a message).
class SilentRefusal : public SiteAnswers
{
public:
    using SiteAnswers::SiteAnswers;
    // Answers without asking the site. A default result counts as a refusal, and as it brings no
    // text the screen has to supply its own.
    QCoro::Task<AuthResult> login(QString, QString) override { co_return AuthResult {}; }
};

} // namespace

class TestAccountScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- the form ----
    void pasteCleansTheCredential_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        // Direction marks, blanks and a line break around ali. The identifier loses them all, but
        // the password keeps the blanks and marks, since what looks like padding may belong to it.
        const QString wrapped = QStringLiteral("\u200F  ali\u200E \r\n");
        QTest::newRow("identifier loses marks, breaks, blanks") << "identifier" << wrapped << "ali";
        QTest::newRow("password loses only the break")
            << "password" << wrapped << QStringLiteral("\u200F  ali\u200E ");
        // These two joiners control how neighbouring letters connect, so they are part of the
        // spelling, unlike the direction marks, and must survive the cleaning.
        QTest::newRow("ZWNJ and ZWJ stay")
            << "identifier" << QStringLiteral("می\u200Cرو\u200Dد") << QStringLiteral("می\u200Cرو\u200Dد");
        // Invisible characters stand before, between and after the four letters, so one that
        // slipped through would make the result longer than abcd.
        QTest::newRow("isolates, overrides, ZWSP, BOM, ALM go")
            << "identifier" << QStringLiteral("\u2066a\u202Eb\u200Bc\uFEFFd\u061C\u2069") << "abcd";
    }
    void pasteCleansTheCredential()
    {
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        PlatformFakes fakes(dir.path());
        // The paste reads the clipboard at the moment of the call, so changing contents later is
        // enough for the second paste below.
        fakes.clipboard.contents = clipboard;
        Fixture f;
        f.begin();
        f.screen.pasteCredential(field);
        QCOMPARE(field == u"identifier" ? f.screen.identifier() : f.screen.password(), expected);
        QVERIFY(!f.screen.hasMessage());

        // An empty clipboard has to be told to the user, whereas the successful paste above left
        // no message.
        fakes.clipboard.contents.clear();
        f.screen.pasteCredential(field);
        QCOMPARE(f.screen.message(), Texts::accountClipboardEmpty);
    }

    // The setters clean their text by the same rules as the paste, so it makes no difference how
    // the text got into the field. The password loses its CR and LF here but keeps the blank on
    // either side and the direction mark.
    void typingDropsWhatPastingDrops()
    {
        Fixture f;
        f.screen.setIdentifier(QStringLiteral("a\u200Bb\uFEFF\u200Cc\n"));
        QCOMPARE(f.screen.identifier(), QStringLiteral("ab\u200Cc"));
        f.screen.setPassword(QStringLiteral(" \u200Fp\r\n "));
        QCOMPARE(f.screen.password(), QStringLiteral(" \u200Fp "));
    }

    void blankCredentialsSendNothing_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // This identifier is not empty as a string, but nothing is left of it after cleaning, so
        // it has to count as missing.
        QTest::newRow("marks and blanks") << false << QStringLiteral("\u200F \u200E ") << ""
                                          << "pw" << Texts::accountEnterCredentials;
        QTest::newRow("no password") << false << "ali"
                                     << ""
                                     << "" << Texts::accountEnterCredentials;
        // Registering needs an e-mail as well, and two blanks count as none. The name and password
        // are filled in, so the e-mail alone causes the refusal.
        QTest::newRow("join without e-mail") << true << "ali"
                                             << "  "
                                             << "pw" << Texts::accountEnterRegistration;
    }
    void blankCredentialsSendNothing()
    {
        QFETCH(bool, registering);
        QFETCH(QString, identifier);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Fixture f;
        f.begin();
        f.screen.setRegisterMode(registering);
        f.screen.setIdentifier(identifier);
        f.screen.setEmail(email);
        f.screen.setPassword(password);
        f.screen.submit();
        // The refusal is decided inside submit: the message is there and busy is off before the
        // event loop has run again.
        QCOMPARE(f.screen.message(), message);
        QVERIFY(!f.screen.busy());
        // Gives a request sent by mistake time to reach the site. The count covers all paths, so
        // it also shows that begin reads nothing while signed out.
        spinFor(50);
        QCOMPARE(f.site.count(), 0);
    }

    // Blanks are dropped from an identifier but count in a password: three spaces pass the check
    // for missing credentials and reach the site unchanged.
    void aBlankPasswordIsNotASpacesPassword()
    {
        Fixture f;
        f.begin();
        f.screen.setIdentifier(QStringLiteral("demo"));
        f.screen.setPassword(QStringLiteral("   "));
        awaitTask(f.screen.login());
        QCOMPARE(f.site.count("POST", loginRoute), 1);
        QCOMPARE(QString::fromStdString(f.site.requests("POST", loginRoute).first().json["password"]),
            QStringLiteral("   "));
    }

    void signInReportsOnceAndReadsTheAccount()
    {
        Fixture f;
        f.begin();
        f.screen.setIdentifier(QStringLiteral("\u200F demo "));
        f.screen.setPassword(QStringLiteral("demo1234"));
        f.screen.submit();
        // busy is raised before submit returns, and that is what makes the second call below do
        // nothing. The single recorded POST confirms it.
        QVERIFY(f.screen.busy());
        f.screen.submit(); // ignored while busy
        QTRY_VERIFY(!f.screen.busy());
        QCOMPARE(f.reports(), QList<bool> { true });
        QCOMPARE(f.site.count("POST", loginRoute), 1);
        // The account read must carry the new session's credentials, so the session has to be in
        // place before the account is asked for.
        QCOMPARE(f.site.requests("GET", accountRoute).first().authorization,
            AccountRoutes::authorization(AccountRoutes::Account()));
        QCOMPARE(f.screen.view(), TvAccountScreenState::SignedInView);
        QCOMPARE(f.screen.accountUsername(), QStringLiteral("demo"));
    }

    // Covers a refusal that comes with a reason and one that comes without, where the screen falls
    // back to its general text. After the wrong password the identifier stays in the field for
    // another try, and no sign-in is reported.
    void refusalsShowTheirText()
    {
        {
            Fixture f;
            f.begin();
            f.screen.setIdentifier(QStringLiteral("demo"));
            f.screen.setPassword(QStringLiteral("wrong"));
            awaitTask(f.screen.login());
            QCOMPARE(f.screen.message(), Texts::loginWrongCredentials);
            QCOMPARE(f.screen.identifier(), QStringLiteral("demo"));
            QVERIFY(f.reports().isEmpty());
        }
        Fixture f;
        // Replaces the data set by the fixture before begin. Just the login differs; the other
        // calls still go to the site through the repository.
        f.screen.setData(std::make_shared<SilentRefusal>(f.repo));
        f.begin();
        f.screen.setIdentifier(QStringLiteral("demo"));
        f.screen.setPassword(QStringLiteral("demo1234"));
        awaitTask(f.screen.login());
        QCOMPARE(f.screen.message(), Texts::accountLoginFailed);
    }

    void aSessionTheStoreRefusesHasItsOwnText()
    {
        Fixture f;
        // The store refuses from the start, so the site accepts the sign-in but the session cannot
        // be kept. The screen must then report no sign-in, become idle again and show a text other
        // than the one for wrong credentials.
        f.store->failAfter(0);
        f.begin();
        f.screen.setIdentifier(QStringLiteral("demo"));
        f.screen.setPassword(QStringLiteral("demo1234"));
        awaitTask(f.screen.login());
        QCOMPARE(f.screen.message(), Texts::accountSessionNotSaved);
        QVERIFY(!f.screen.busy());
        QVERIFY(f.reports().isEmpty());
    }

    // The default register route answers without a session, so the account exists but nobody is
    // signed in. The page goes back to the sign-in form with the name and password still filled
    // in, ready to be submitted.
    void registrationWithoutSessionReturnsToSignIn()
    {
        Fixture f;
        f.begin();
        f.screen.setRegisterMode(true);
        f.screen.setIdentifier(QStringLiteral("newbie"));
        f.screen.setEmail(QStringLiteral(" n@x.example "));
        f.screen.setMobile(QStringLiteral("   "));
        f.screen.setPassword(QStringLiteral("secret12"));
        awaitTask(f.screen.registerAccount());
        const FakeSite::Json sent = f.site.requests("POST", registerRoute).first().json;
        // A mobile number of blanks is left out of the request altogether instead of being sent as
        // an empty string.
        QVERIFY(!sent.contains("mobile"));
        QCOMPARE(QString::fromStdString(sent["email"]), QStringLiteral("n@x.example"));
        QVERIFY(!f.screen.registerMode());
        QCOMPARE(f.screen.message(), Texts::registerDoneSignIn);
        QCOMPARE(f.screen.identifier(), QStringLiteral("newbie"));
        QCOMPARE(f.screen.password(), QStringLiteral("secret12"));
        QCOMPARE(f.screen.view(), TvAccountScreenState::FormView);
        QVERIFY(f.reports().isEmpty());
    }

    void registrationWithSessionSignsIn()
    {
        Fixture f;
        // With a session in the answer, registration has to end as a sign-in does: one true
        // report, register mode off and the signed-in view.
        f.site.json("POST", registerRoute,
            { { "success", true }, { "data", AccountRoutes::sessionPayload(AccountRoutes::Account()) } });
        f.begin();
        f.screen.setRegisterMode(true);
        f.screen.setIdentifier(QStringLiteral("demo"));
        f.screen.setEmail(QStringLiteral("demo@quorvanta.example"));
        f.screen.setMobile(QStringLiteral(" 0912 "));
        f.screen.setPassword(QStringLiteral("demo1234"));
        awaitTask(f.screen.registerAccount());
        // The number travels as text with its blanks trimmed, so the leading zero stays.
        QCOMPARE(QString::fromStdString(f.site.requests("POST", registerRoute).first().json["mobile"]),
            QStringLiteral("0912"));
        QCOMPARE(f.reports(), QList<bool> { true });
        QVERIFY(!f.screen.registerMode());
        QCOMPARE(f.screen.view(), TvAccountScreenState::SignedInView);
    }

    // ---- the builder's flags ----
    void qrStartsOnlyWhenRestoringEndsSignedOut_data()
    {
        QTest::addColumn<bool>("restoring");
        QTest::addColumn<bool>("endsSignedIn");
        // The number of requests for a code that the site should see. A restore that ends signed
        // in must cause none.
        QTest::addColumn<int>("creates");
        QTest::newRow("not restoring") << false << false << 1;
        QTest::newRow("restore ends signed out") << true << false << 1;
        QTest::newRow("restore ends signed in") << true << true << 0;
    }
    void qrStartsOnlyWhenRestoringEndsSignedOut()
    {
        QFETCH(bool, restoring);
        QFETCH(bool, endsSignedIn);
        QFETCH(int, creates);
        Fixture f;
        // Keeps the code pending, so that no poll changes the view while the counts are checked.
        f.site.json("POST", qrCheck, { { "success", true }, { "status", "pending" } });
        f.screen.setStartWithQr(true);
        f.screen.setRestoringSession(restoring);
        f.begin();
        QVERIFY(f.screen.qrMode());
        if (restoring) {
            QCOMPARE(f.screen.view(), TvAccountScreenState::LoadingView);
            // QR mode is already on, but the request is held back while the restore runs, because
            // its outcome decides whether a code is needed.
            spinFor(50);
            QCOMPARE(f.site.count("GET", qrRoute), 0);
            // The shell sets both flags in one step; the page's state sees them one by one.
            f.screen.setRestoringSession(false);
            if (endsSignedIn) {
                awaitTask(f.auth->saveSession("demo-app-pass-0001", "n", 7, "demo"));
                // Between the two flags the screen looks signed out and no longer restoring. A
                // code asked for in that gap would make the count below 1 instead of 0.
                f.screen.setIsLoggedIn(true);
            }
        }
        spinFor(100);
        QCOMPARE(f.site.count("GET", qrRoute), creates);
        QCOMPARE(f.screen.view(),
            endsSignedIn ? TvAccountScreenState::SignedInView : TvAccountScreenState::QrView);
    }

    // Two fixtures separate two cases. In the first the site refuses the credentials, yet the
    // stored name still gives a summary to show. In the second the data says signed out while the
    // flag says signed in, and just this contradiction leads to the retry view.
    void signedInWithoutSummaryOffersARetry()
    {
        Fixture f;
        awaitTask(f.auth->saveSession("stale", "n", 7, "demo")); // the site refuses this password
        f.screen.setIsLoggedIn(true);
        f.begin();
        QTRY_VERIFY(!f.screen.loadingAccount());
        // A refusal of the account read still gives a signed-in summary of the stored name.
        QCOMPARE(f.screen.view(), TvAccountScreenState::SignedInView);
        f.screen.setIsLoggedIn(false);
        QCOMPARE(f.screen.view(), TvAccountScreenState::FormView);

        Fixture g;
        g.site.json("GET", accountRoute, { { "success", true }, { "data", FakeSite::Json::array() } });
        awaitTask(g.auth->saveSession("demo-app-pass-0001", "n", 7, "demo"));
        struct SignedOutSummary : SiteAnswers {
            using SiteAnswers::SiteAnswers;
            // The force argument of the account calls in order: {false, true} means that the first
            // read was a plain one and the retry asked for a refresh.
            QList<bool> forced;
            QCoro::Task<AccountInfo> account(bool force) override
            {
                forced << force;
                co_return AccountInfo::signedOut();
            }
        };
        auto summary = std::make_shared<SignedOutSummary>(g.repo);
        g.screen.setData(summary);
        g.screen.setIsLoggedIn(true);
        g.begin();
        QTRY_VERIFY(!g.screen.loadingAccount());
        QCOMPARE(g.screen.view(), TvAccountScreenState::RetryView);
        g.screen.retryAccount();
        QTRY_COMPARE(summary->forced, (QList<bool> { false, true }));
    }

    // A failed account read is neither "inactive" nor "signed out": the session and what was
    // last read stay, the page says the account could not be read, the retry reads again.
    void aFailedAccountReadKeepsWhatIsKnown_data() { FailedReads::addRows(); }
    void aFailedAccountReadKeepsWhatIsKnown()
    {
        QFETCH(QString, failure);
        {
            SignedInFixture f;
            // First case: the read fails before anything is known. The name then comes from the
            // stored session, and the subscription is marked unknown.
            f.site.route("GET", accountRoute, FailedReads::answer(failure));
            f.screen.begin();
            // Longer than the default wait of QTRY_VERIFY, as some failures may show only after
            // the client's own time-outs have run.
            QTRY_VERIFY_WITH_TIMEOUT(!f.screen.loadingAccount(), 8000);
            QCOMPARE(f.screen.view(), TvAccountScreenState::SignedInView);
            QVERIFY(f.screen.account()->readFailed);
            QVERIFY(f.screen.account()->subscriptionUnknown); // nothing read yet: no "inactive"
            QCOMPARE(f.screen.accountUsername(), QStringLiteral("demo"));
            QCOMPARE(f.reported.count(), 0);
            QVERIFY(awaitTask(f.auth->isLoggedIn()));
        }
        SignedInFixture f;
        // Second case: one good read comes first, so the failure after it has known values to
        // keep. readFailed is then raised beside the old subscription and its 60 percent, without
        // replacing them.
        f.screen.begin();
        QTRY_VERIFY(f.screen.hasAccount() && !f.screen.loadingAccount());
        QVERIFY(f.screen.account()->subscriptionActive && !f.screen.account()->readFailed);
        // The wait below needs this count: loadingAccount being false could also mean that the
        // retry has not sent its request yet.
        const int reads = f.site.count("GET", accountRoute);
        f.site.route("GET", accountRoute, FailedReads::answer(failure));
        f.screen.retryAccount();
        QTRY_VERIFY_WITH_TIMEOUT(
            f.site.count("GET", accountRoute) > reads && !f.screen.loadingAccount(), 8000);
        QVERIFY(f.screen.account()->readFailed);
        QVERIFY(!f.screen.account()->subscriptionUnknown);
        QVERIFY(f.screen.account()->subscriptionActive); // the last known subscription
        QCOMPARE(f.screen.account()->percent, 60);
        // Brings the working answers back, so the next retry succeeds and has to clear readFailed.
        AccountRoutes::install(f.site);
        f.screen.retryAccount();
        QTRY_VERIFY(!f.screen.loadingAccount() && !f.screen.account()->readFailed);
    }

    // The tickets card: a failed read is not "no tickets"; its retry reads again.
    void failedTicketsAreNotNoTickets_data() { FailedReads::addRows(); }
    void failedTicketsAreNotNoTickets()
    {
        QFETCH(QString, failure);
        SignedInFixture f;
        // The account route keeps its normal answer, so the failure must stay with the tickets and
        // not spread to the account.
        f.site.route("GET", ticketsRoute, FailedReads::answer(failure));
        f.screen.begin();
        QTRY_VERIFY_WITH_TIMEOUT(f.screen.hasAccount() && !f.screen.ticketsLoading(), 8000);
        QVERIFY(f.screen.ticketsFailed());
        const int reads = f.site.count("GET", ticketsRoute);
        f.site.json("GET", ticketsRoute,
            { { "success", true }, { "data", { { { "id", 1 }, { "subject", "s" } } } } });
        f.screen.retryTickets();
        // The retry clears the failure and raises the loading flag at once, before an answer
        // arrives, so the card shows one state at a time.
        QVERIFY(f.screen.ticketsLoading() && !f.screen.ticketsFailed());
        QTRY_VERIFY(!f.screen.ticketsLoading());
        QVERIFY(!f.screen.ticketsFailed());
        QCOMPARE(f.screen.ticketCount(), 1);
        QVERIFY(f.site.count("GET", ticketsRoute) > reads);
        // An empty list is a valid answer. It gives the same count of 0 as a failure could, so
        // ticketsFailed is what tells the two apart.
        f.site.json("GET", ticketsRoute, { { "success", true }, { "data", FakeSite::Json::array() } });
        f.screen.retryTickets();
        QTRY_VERIFY(!f.screen.ticketsLoading());
        QVERIFY(!f.screen.ticketsFailed() && f.screen.ticketCount() == 0); // really none
    }

    // A sign-in the site accepts without an application password stores nothing and fails.
    void aSignInWithoutAppPasswordIsAFailure_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("app_password") << "app_password";
        QTest::newRow("app_password empty") << "";
    }
    void aSignInWithoutAppPasswordIsAFailure()
    {
        QFETCH(QString, missing);
        Fixture f;
        FakeSite::Json payload = AccountRoutes::sessionPayload(AccountRoutes::Account());
        // Both rows leave the sign-in without a usable application password: one keeps the field
        // but blanks it, the other removes it from the payload.
        if (missing.isEmpty())
            payload["app_password"] = "";
        else
            payload.erase(missing.toStdString());
        f.site.json("POST", loginRoute, { { "success", true }, { "data", payload } });
        f.begin();
        f.screen.setIdentifier(QStringLiteral("demo"));
        f.screen.setPassword(QStringLiteral("demo1234"));
        awaitTask(f.screen.login());
        QCOMPARE(f.screen.message(), Texts::loginFailedRetry);
        QVERIFY(f.reports().isEmpty());
        QCOMPARE(f.screen.view(), TvAccountScreenState::FormView);
        QVERIFY(!awaitTask(f.auth->isLoggedIn()));
        // No part of the session may be left in the store, where it could pass for a session
        // later. With no session there is no account read either.
        QVERIFY(!f.store->values().contains(AuthStorage::appPasswordKey));
        QCOMPARE(f.site.count("GET", accountRoute), 0);
    }

    // The sign-in is reported once the account is stored: the shell's signed-in flag then finds
    // it, and nothing is read twice.
    void signInIsReportedWithTheAccountInPlace()
    {
        Fixture f;
        f.begin();
        bool accountAtReport = false;
        // This handler runs inside the signal and sets the flag back at once. If the account were
        // not in place by then, the flag would start a read of its own and the count below would
        // be 2.
        QObject::connect(&f.screen, &TvAccountScreenState::loggedInReported, &f.screen, [&](bool in) {
            accountAtReport = in && f.screen.hasAccount();
            f.screen.setIsLoggedIn(in); // as the shell does
        });
        f.screen.setIdentifier(QStringLiteral("demo"));
        f.screen.setPassword(QStringLiteral("demo1234"));
        awaitTask(f.screen.login());
        QVERIFY(accountAtReport);
        QVERIFY(!f.screen.loadingAccount());
        QTRY_VERIFY(!f.screen.ticketsLoading());
        QCOMPARE(f.site.count("GET", accountRoute), 1);
        QCOMPARE(f.site.count("GET", ticketsRoute), 1);
    }

    // The QR box fails visibly (no code, a site that never answers, a failed request) and its
    // retry asks for a new code.
    void aQrCodeThatDoesNotComeFailsWithARetry_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("null") << "null";
        QTest::newRow("hang") << "hang";
        QTest::newRow("500") << "500";
    }
    void aQrCodeThatDoesNotComeFailsWithARetry()
    {
        QFETCH(QString, failure);
        // The start limit, the late answer and the code's poll ticks on a clock of the test's: a
        // tick on the real clock could poll the second code (unknown to the site: it says expired)
        // and end the polling before it is checked.
        ManualClock clock;
        const bool hang = failure == u"hang";
        Fixture f;
        if (failure == u"null")
            f.site.route("GET", qrRoute, FakeSite::Response::raw("null", "application/json"));
        else if (failure == u"hang")
            f.site.route("GET", qrRoute, FakeSite::Response::json(qrSession("late", 300)).delayed(2000));
        else
            f.site.route("GET", qrRoute, FailedReads::answer(failure));
        // Far below the 2000 ms delay of the hang row, so there the limit runs out first and the
        // answer comes late.
        f.screen.setQrStartTimeoutMs(200);
        f.begin();
        f.screen.startQrLogin();
        QVERIFY(!f.screen.qrFailed());
        if (hang) {
            // The request must have reached the site before the clock moves, or the answer's delay
            // would begin later than the start limit.
            QTRY_COMPARE(f.site.count("GET", qrRoute), 1);
            clock.advance(200); // the start limit runs out
        }
        QTRY_VERIFY(f.screen.qrFailed());
        QVERIFY(f.screen.qrMode() && !f.screen.busy() && !f.screen.polling());
        QVERIFY(f.screen.qrCountdownText().isEmpty()); // no "fetching" under the failure
        // A null answer and a failed request both count as no code being available. A start that
        // ran into its limit has a text of its own.
        QCOMPARE(f.screen.qrStatusText(),
            failure == u"null"       ? Texts::qrUnavailable
                : failure == u"hang" ? Texts::qrCreateFailed
                                     : Texts::qrUnavailable);

        // Taken before the retry, so the check below can demand exactly one further request.
        const int asked = f.site.count("GET", qrRoute);
        f.site.json("GET", qrRoute, qrSession("t2", 300));
        // The short limit was for the first try only; a loaded machine may take longer to answer.
        f.screen.setQrStartTimeoutMs(15000);
        // The retry is the same call as the first start and works from the failed state, without
        // going back to the form.
        f.screen.startQrLogin();
        QTRY_COMPARE(f.screen.qrValue(), QStringLiteral("https://h.example/a"));
        QVERIFY(!f.screen.qrFailed() && f.screen.polling());
        QCOMPARE(f.site.count("GET", qrRoute), asked + 1);
        if (hang) { // the late first answer reaches the client and changes nothing
            // Watches the late answer being taken by the client. Without that proof, an unchanged
            // code could just mean that the answer had not arrived yet.
            AnswerWatch answers(f.site, f.client->transport());
            // Together with the 200 ms above this makes 2000 ms, the full delay of the first
            // answer.
            clock.advance(1800);
            QTRY_COMPARE(answers.taken(qrRoute), 1);
            QCOMPARE(f.screen.qrCodeText(), QStringLiteral("C-t2"));
        }
    }

    void signOutReportsFalseAndEmptiesTheForm()
    {
        Fixture f;
        f.begin();
        f.screen.setIdentifier(QStringLiteral("demo"));
        f.screen.setPassword(QStringLiteral("demo1234"));
        awaitTask(f.screen.login());
        awaitTask(f.screen.runSignOut());
        // The sign-out adds exactly one report of its own after that of the sign-in.
        QCOMPARE(f.reports(), (QList<bool> { true, false }));
        QVERIFY(!f.screen.hasAccount());
        QVERIFY(f.screen.identifier().isEmpty() && f.screen.password().isEmpty());
        QVERIFY(!awaitTask(f.auth->isLoggedIn()));
    }

    // ---- QR sign-in ----
    void pollsUntilTheCountdownEnds_data()
    {
        QTest::addColumn<int>("expiresIn");
        QTest::newRow("0") << 0;
        QTest::newRow("10") << 10;
        QTest::newRow("300") << 300;
    }
    void pollsUntilTheCountdownEnds()
    {
        QFETCH(int, expiresIn);
        Fixture f;
        f.site.json("GET", qrRoute, qrSession("t", expiresIn));
        f.site.json("POST", qrCheck, { { "success", true }, { "status", "pending" } });
        f.begin();
        awaitTask(f.screen.runQrStart());
        // The start has finished but no tick has passed, so the countdown still shows the full
        // time, even where that is 0.
        QCOMPARE(f.screen.qrSecondsLeft(), expiresIn);
        QCOMPARE(f.screen.qrCountdownText(),
            Texts::qrExpiresPrefix + QString::number(expiresIn) + Texts::qrExpiresSuffix);
        // The 300 row needs about 6000 ms, more than the default wait of five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(f.screen.message() == Texts::qrTimedOut, 20000);
        // Gives a poll sent after the end time to reach the site, so that the count below would
        // show it.
        spinFor(100);
        // A poll falls on each third second, but not on the end itself. With 10 seconds the polls
        // come at 3, 6 and 9, which is ceil(3.33) - 1 = 3; with 300 there are 99. With 0 the
        // formula gives -1, which max lifts to 0.
        QCOMPARE(f.site.count("POST", qrCheck), std::max(0, int(std::ceil(expiresIn / 3.0)) - 1));
        QVERIFY(!f.screen.hasQrSession());
        // No "fetching" spinner for a code that ended: the box shows why, with its retry.
        QVERIFY(f.screen.qrFailed());
        QCOMPARE(f.screen.qrCountdownText(), QString());
        QCOMPARE(f.screen.qrLinkText(), Texts::qrNoValue);
    }

    void approvalAtTheSecondPollSignsIn()
    {
        Fixture f;
        f.site.json("GET", qrRoute, qrSession("t", 300));
        // The first poll finds the code pending and the second finds it approved. The last answer
        // of a sequence repeats, so polling that went on would be approved again and show in the
        // count below.
        f.site.sequence("POST", qrCheck,
            { FakeSite::Response::json({ { "success", true }, { "status", "pending" } }),
                FakeSite::Response::json({ { "success", true }, { "status", "approved" },
                    { "data", AccountRoutes::sessionPayload(AccountRoutes::Account()) } }) });
        f.screen.setQrTickMs(150); // each answer arrives before the next tick
        f.begin();
        awaitTask(f.screen.runQrStart());
        QTRY_COMPARE(f.reports(), QList<bool> { true });
        // The next poll would be due three ticks later, after 3 × 150 = 450 ms, so this wait is
        // long enough to reveal one.
        spinFor(500);
        QCOMPARE(f.site.count("POST", qrCheck), 2);
        QVERIFY(!f.screen.polling());
        QVERIFY(!f.screen.qrMode());
        QCOMPARE(f.screen.view(), TvAccountScreenState::SignedInView);
        QVERIFY(awaitTask(f.auth->isLoggedIn()));
    }

    // A failed check is not the same as an expired code. Polling and countdown stop, but the
    // session, its link and the seconds left stay as they were, with the status text giving the
    // reason.
    void aFailedPollFreezesTheCode()
    {
        Fixture f;
        f.site.json("GET", qrRoute, qrSession("t", 300));
        f.site.route("POST", qrCheck, FakeSite::Response::raw("oops", "text/plain", 500));
        f.screen.setQrTickMs(150);
        f.begin();
        awaitTask(f.screen.runQrStart());
        QTRY_COMPARE(f.screen.message(), Texts::qrCheckFailed);
        const int left = f.screen.qrSecondsLeft();
        // Longer than the 450 ms between two polls, so both a further check and a running
        // countdown would show.
        spinFor(500);
        QCOMPARE(f.site.count("POST", qrCheck), 1);
        QVERIFY(f.screen.hasQrSession());
        QCOMPARE(f.screen.qrValue(), QStringLiteral("https://h.example/a"));
        QCOMPARE(f.screen.qrSecondsLeft(), left);
        QCOMPARE(f.screen.qrStatusText(), Texts::qrCheckFailed);
    }

    void aLateFailureOfAnOldCodeLeavesTheNewOne()
    {
        Fixture f;
        f.site.sequence("GET", qrRoute,
            { FakeSite::Response::json(qrSession("old", 300)),
                FakeSite::Response::json(qrSession("new", 300)) });
        // Answers by token: the old code is reported expired after 300 ms, by which time the new
        // one should be on screen, and a different token stays pending.
        f.site.handle("POST", qrCheck, [](const FakeSite::Request &r) {
            if (r.json.value("token", "") == "old")
                return FakeSite::Response::json({ { "success", false }, { "status", "expired" } }, 410)
                    .delayed(300);
            return FakeSite::Response::json({ { "success", true }, { "status", "pending" } });
        });
        f.begin();
        awaitTask(f.screen.runQrStart());
        // The old code's check must be under way before the page leaves it, or no late failure
        // would come at all.
        QTRY_VERIFY(f.site.count("POST", qrCheck) >= 1);
        // Going back and starting again replaces the session while the old check is still open.
        // Its answer must then be matched to the old code and dropped.
        f.screen.backToForm();
        awaitTask(f.screen.runQrStart());
        QCOMPARE(f.screen.qrCodeText(), QStringLiteral("C-new"));
        spinFor(500); // the old code's expiry answers meanwhile
        QVERIFY(f.screen.polling());
        QVERIFY(!f.screen.hasMessage());
        QCOMPARE(f.screen.qrStatusText(), Texts::qrWaiting);
    }

    void overlappingApprovalsSignInOnce()
    {
        Fixture f;
        f.site.json("GET", qrRoute, qrSession("t", 300));
        // An answer takes four ticks, 80 ms, while polls go out every three ticks, 60 ms. So the
        // second poll leaves before the first approval arrives, and two approvals come in for one
        // code.
        f.site.route("POST", qrCheck,
            FakeSite::Response::json(
                { { "success", true }, { "status", "approved" },
                    { "data", AccountRoutes::sessionPayload(AccountRoutes::Account()) } })
                .delayed(tickMs * 4));
        f.begin();
        awaitTask(f.screen.runQrStart());
        QTRY_VERIFY(!f.reports().isEmpty());
        // Eight ticks are 160 ms, enough for the second approval to arrive some 60 ms after the
        // first. It must not add a report.
        spinFor(tickMs * 8);
        QVERIFY(f.site.count("POST", qrCheck) >= 2);
        QCOMPARE(f.reports(), QList<bool> { true });
    }

    void aCodeWithoutLinkShowsTheCode()
    {
        Fixture f;
        f.site.json("GET", qrRoute, qrSession("t", 300, ""));
        f.site.json("POST", qrCheck, { { "success", true }, { "status", "pending" } });
        f.begin();
        awaitTask(f.screen.runQrStart());
        // With no link to offer, the code itself becomes the value, and the link text stays empty
        // instead of repeating it.
        QCOMPARE(f.screen.qrValue(), QStringLiteral("C-t"));
        QCOMPARE(f.screen.qrLinkText(), QString());
        QCOMPARE(f.screen.qrCodeText(), QStringLiteral("C-t"));
    }

    void noCodeFromTheSite()
    {
        Fixture f;
        // A well-formed refusal without a session. The page stays in QR mode and shows the reason
        // there instead of returning to the form.
        f.site.json("GET", qrRoute, { { "success", false } });
        f.begin();
        awaitTask(f.screen.runQrStart());
        QCOMPARE(f.screen.message(), Texts::qrUnavailable);
        QVERIFY(f.screen.qrMode());
        QCOMPARE(f.screen.qrStatusText(), Texts::qrUnavailable);
    }

    // ---- password reset ----
    void resetCodeCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("passes");
        QTest::newRow("western") << "12345" << true;
        QTest::newRow("persian") << QStringLiteral("۱۲۳۴۵") << true;
        // The digits are judged one by one, so western and Persian ones may be mixed within a
        // code.
        QTest::newRow("mixed") << QStringLiteral("1۲3۴5") << true;
        QTest::newRow("spaces around") << " 12345 " << true;
        QTest::newRow("four") << "1234" << false;
        QTest::newRow("six") << "123456" << false;
        QTest::newRow("letter") << "12a45" << false;
        // These digits resemble the Persian ones but are different code points, U+0660 onwards
        // instead of U+06F0 onwards, and they are not accepted.
        QTest::newRow("arabic-indic") << QStringLiteral("١٢٣٤٥") << false;
    }
    void resetCodeCheck()
    {
        QFETCH(QString, code);
        QFETCH(bool, passes);
        // checkCode returns the complaint, so an empty optional means that the code passes.
        QCOMPARE(!PasswordResetState::checkCode(code).has_value(), passes);
    }

    void resetPasswordCheck_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        // Blanks count towards the length, as the password is judged untrimmed.
        QTest::newRow("eight spaces") << "        "
                                      << "        " << QString();
        QTest::newRow("seven") << "1234567"
                               << "1234567" << Texts::resetPasswordShort;
        // The length is counted in UTF-16 units. Each of these characters is a surrogate pair, so
        // 4 × 2 = 8 just reaches the minimum.
        QTest::newRow("four astral chars are eight units")
            << QStringLiteral("😀😀😀😀") << QStringLiteral("😀😀😀😀") << QString();
        QTest::newRow("repeat differs") << "12345678"
                                        << "12345679" << Texts::resetPasswordMismatch;
        // Both rules are broken here. The length is checked first, so its message is the one
        // shown.
        QTest::newRow("short wins over differs") << "123"
                                                 << "456" << Texts::resetPasswordShort;
    }
    void resetPasswordCheck()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        // A passing password gives no complaint, which becomes the empty message of the passing
        // rows.
        QCOMPARE(PasswordResetState::checkPassword(password, repeat).value_or(QString()), message);
    }

    // Walks through the three steps of a reset: the e-mail at step 0, the code at step 1 and the
    // new password at step 2. runStep carries out whichever step is current and moves on if it
    // succeeds, so the fields of a step must be set before it is called.
    void theWholeReset()
    {
        Fixture f;
        f.begin();
        f.screen.setIdentifier(QStringLiteral(" demo@quorvanta.example "));
        f.screen.setPassword(QStringLiteral("old"));
        // The form's e-mail is empty here, so the identifier fills the field, trimmed. The
        // identifier in the form itself keeps its blanks, as the end of the test checks.
        PasswordResetState *reset = f.screen.openPasswordReset();
        QCOMPARE(reset->email(), QStringLiteral("demo@quorvanta.example"));
        QCOMPARE(reset->title(), Texts::resetTitleEmail);
        awaitTask(reset->runStep());
        QCOMPARE(reset->step(), 1);
        QVERIFY(!reset->hasMessage());

        // Four digits fail the local check, so the site is not asked to verify them.
        reset->setCode(QStringLiteral("1234"));
        awaitTask(reset->runStep());
        QCOMPARE(reset->message(), Texts::resetCodeInvalid);
        QCOMPARE(f.site.count("POST", api + "/auth/password/verify"), 0);
        // Well formed once trimmed, but not the code the site expects. The refusal comes from the
        // site, and the step stays at 1 for another try.
        reset->setCode(QStringLiteral(" 12346 "));
        awaitTask(reset->runStep());
        QCOMPARE(reset->step(), 1);
        QCOMPARE(reset->message(), Texts::passwordCodeInvalid);
        reset->setCode(QStringLiteral(" 12345 "));
        awaitTask(reset->runStep());
        QCOMPARE(QString::fromStdString(
                     f.site.requests("POST", api + "/auth/password/verify").last().json["code"]),
            QStringLiteral("12345"));
        QCOMPARE(reset->step(), 2);

        reset->setNewPassword(QStringLiteral("newpass12"));
        reset->setRepeatPassword(QStringLiteral("newpass12"));
        // Created after the reset was opened, so the single signal counted below is the one for
        // its closing.
        QSignalSpy closed(&f.screen, &TvAccountScreenState::passwordResetChanged);
        awaitTask(reset->runStep());
        const FakeSite::Json sent = f.site.requests("POST", api + "/auth/password/reset").first().json;
        // The test did not set this token: the state carried it over from the verified code to the
        // last request, along with the e-mail of the first step.
        QCOMPARE(QString::fromStdString(sent["reset_token"]), QStringLiteral("demo-reset-token"));
        QCOMPARE(QString::fromStdString(sent["email"]), QStringLiteral("demo@quorvanta.example"));
        QCOMPARE(closed.count(), 1);
        // The reset is closed from here on, so its pointer must not be used again.
        QVERIFY(!f.screen.passwordReset());
        QCOMPARE(f.screen.message(), Texts::resetDone);
        // The form is left as it was typed. The reset does not sign in, and it does not put the
        // new password into the field.
        QCOMPARE(f.screen.identifier(), QStringLiteral(" demo@quorvanta.example "));
        QCOMPARE(f.screen.password(), QStringLiteral("old"));
    }

    void resetOpensAfreshAndChecksTheEmail()
    {
        Fixture f;
        f.begin();
        PasswordResetState *first = f.screen.openPasswordReset();
        QVERIFY(first->email().isEmpty());
        // With nothing in the form to prefill, the e-mail is empty and is refused before a request
        // is sent.
        awaitTask(first->runStep());
        QCOMPARE(first->message(), Texts::resetEmailInvalid);
        QCOMPARE(f.site.count(), 0);
        // Both fields are filled, to show which one wins: the form's e-mail is taken before the
        // identifier, with its blanks trimmed.
        f.screen.setEmail(QStringLiteral(" a@b "));
        f.screen.setIdentifier(QStringLiteral("other@x"));
        // Opening again gives a fresh state at step 0 without the old message. The first pointer
        // is not used after this call.
        PasswordResetState *second = f.screen.openPasswordReset();
        QCOMPARE(second->email(), QStringLiteral("a@b"));
        QCOMPARE(second->step(), 0);
        QVERIFY(!second->hasMessage());
    }

    void aResetClosedMidRequestShowsNothing()
    {
        Fixture f;
        f.site.route("POST", api + "/auth/password/request",
            FakeSite::Response::json({ { "success", true } }).delayed(150));
        f.begin();
        f.screen.setEmail(QStringLiteral("a@b"));
        PasswordResetState *reset = f.screen.openPasswordReset();
        // Unlike the awaited runStep, submit returns while the request is still open, which lets
        // the reset be closed in the middle of it.
        reset->submit();
        QVERIFY(reset->busy());
        f.screen.closePasswordReset();
        // Twice the answer's delay of 150 ms, so the answer arrives after the close. It must
        // neither open the reset again nor leave a message on the page.
        spinFor(300);
        QVERIFY(!f.screen.passwordReset());
        QVERIFY(!f.screen.hasMessage());
    }
};

// Runs the test slots above and returns the result of qExec, which is 0 when they pass. The caller
// must have created the application object first, as the tests need its event loop.
int runAccountScreenTests(int argc, char **argv)
{
    TestAccountScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_account_screen.moc"
