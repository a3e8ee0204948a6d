/*
 * Drives the purchase screen's state, without any window, against a fake site that answers the
 * plan, gateway, discount, start and status routes. An order goes through one path: plans load, a
 * plan is selected, its dialog may check a discount code, accepting posts to the start route, and
 * the screen then polls the status until a final answer ends the order. Site answers have to be
 * set before the step that requests them, so tests register routes first and then act. Two static
 * helpers, the choice of payment address and the column count, are checked from tables with no
 * site at all.
 */
#include "account_routes.h"
#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"
#include "failed_reads.h"
#include "fake_platform.h"
#include "features/purchase/tv_purchase_screen_state.h"
#include "site_repository.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using Json = FakeSite::Json;
const QString api = QStringLiteral("/wp-json/zelvana/v1/subscription");
// Handed to the screen as its status check period. Waits of checkMs * 4, or 160 ms, give an
// unwanted further check time to show up.
constexpr int checkMs = 40;

// A signed-in repository over the fake site with one plan and its routes.
struct Fixture : SiteRepository {
    // Has to stay above the spy: members are built in declaration order, and the spy connects to
    // this object in its initialiser.
    TvPurchaseScreenState screen;
    QSignalSpy purchased { &screen, &TvPurchaseScreenState::purchaseCompleted };

    // Leaves the screen with its plans loaded, so a test can select at once. The routes come
    // before runLoad, which reads them. A test may register a route again afterwards to replace
    // its answer.
    Fixture()
    {
        awaitTask(auth->saveSession("app-pw", "n", 3, "ali"));
        // The extra pair of braces makes data an array holding one plan; the gateways answer below
        // wraps its array in an object instead.
        site.json("GET", api + "/plans",
            { { "success", true },
                { "data", { { { "id", 7 }, { "title", "ماهانه" }, { "price", "100" } } } } });
        site.json("GET", api + "/gateways",
            { { "success", true },
                { "data", { { "gateways", { { { "id", "g1" }, { "title", "یک" } } } } } } });
        screen.setData(PurchaseScreenData::over(repo));
        screen.setStatusCheckMs(checkMs);
        awaitTask(screen.runLoad());
    }
    // Chooses the plan and answers its dialog with the discount code typed (or none).
    void buy(const QString &typed = {})
    {
        awaitTask(screen.runSelect(0));
        // A failed QVERIFY returns from buy alone, so the calling test would still run its next
        // lines after the failure is recorded.
        PurchaseConfirmState *dialog = screen.confirm();
        QVERIFY(dialog);
        // A typed code blocks the dialog until a check has accepted it, so the check has to finish
        // before accept.
        if (!typed.isEmpty()) {
            dialog->setDiscount(typed);
            awaitTask(dialog->runCheck());
        }
        dialog->accept();
        // Busy ends once the start answer has been handled, so callers can look at the order, or
        // at its failure, straight away.
        QTRY_VERIFY(!screen.busy());
    }
    // Call it before buy, because accepting the dialog posts to this route.
    void startsWith(const Json &answer) { site.json("POST", api + "/start", answer); }
};

} // namespace

// Tests that place an order each build their own Fixture, so routes, request counts and orders do
// not carry over. Qt runs a slot once for each row of the slot with the same name plus _data.
class TestPurchase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty expected value means that no address is usable. The https payment address comes
    // first and the deeplink is the fallback, unless Bale is required, when only the deeplink
    // counts.
    void paymentUri_data()
    {
        QTest::addColumn<QString>("paymentUrl");
        QTest::addColumn<QString>("deeplink");
        QTest::addColumn<bool>("baleRequired");
        QTest::addColumn<QString>("expected");
        QTest::newRow("https with host") << "https://pay.example/o/1"
                                         << "bale://x" << false << "https://pay.example/o/1";
        // A plain http payment address is passed over; the fallback need not be a messenger
        // scheme, as an https deeplink is taken too.
        QTest::newRow("http falls back") << "http://pay.example/o/1"
                                         << "https://m.example/l" << false << "https://m.example/l";
        QTest::newRow("user info refused") << "https://u@h"
                                           << "" << false << "";
        QTest::newRow("user info in the deeplink") << ""
                                                   << "bale://u:p@h/x" << false << "";
        QTest::newRow("bale") << ""
                              << "bale://chat/start" << false << "bale://chat/start";
        // QUrl lower-cases the scheme while parsing, so BLE is matched and comes out as ble.
        QTest::newRow("ble, scheme case") << ""
                                          << "BLE://chat/start" << false << "ble://chat/start";
        QTest::newRow("other messenger") << ""
                                         << "tg://resolve?domain=x" << false << "";
        // Three slashes leave the host empty, so https alone is not enough.
        QTest::newRow("no host") << "https:///o"
                                 << "" << false << "";
        QTest::newRow("bale required takes the deeplink") << "https://pay.example/o"
                                                          << "bale://chat/s" << true << "bale://chat/s";
        // A good https address is no substitute here: with the flag set and no deeplink the result
        // is empty.
        QTest::newRow("bale required without deeplink") << "https://pay.example/o"
                                                        << "" << true << "";
    }
    void paymentUri()
    {
        QFETCH(QString, paymentUrl);
        QFETCH(QString, deeplink);
        QFETCH(bool, baleRequired);
        QFETCH(QString, expected);
        SubscriptionStartResult order;
        order.paymentUrl = paymentUrl;
        order.deeplink = deeplink;
        order.requiresBaleLink = baleRequired;
        const std::optional<QUrl> uri = TvPurchaseScreenState::paymentUri(order);
        // Turns a missing address into an empty string, so that rows with and without a result
        // share one comparison.
        QCOMPARE(uri ? uri->toString() : QString(), expected);
    }

    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 300.0 << 1;
        // At 668 two cards are (668 - 56 - 12) / 2 = 300 wide, exactly the limit. At 669 they
        // would be 300.5, so a third column is added and each card shrinks to about 196.
        QTest::newRow("two just fit") << 56.0 + 612 << 2;
        QTest::newRow("a pixel more") << 56.0 + 613 << 3;
        QTest::newRow("wide") << 1208.0 << 4;
    }
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(TvPurchaseScreenState::columnsFor(width), columns);
        // The width left after 56 and a gap of 12 between neighbouring columns, shared equally.
        // For 1208 and four columns that is (1208 - 56 - 36) / 4 = 279.
        const double card = (width - 56 - (columns - 1) * 12) / columns;
        QVERIFY(card <= 300);
    }

    void planCards()
    {
        Fixture f;
        f.site.json("GET", api + "/plans",
            { { "success", true },
                { "data",
                    { { { "id", 1 }, { "title", "a" }, { "price", "90" }, { "original_price", "90" },
                          { "days", 30 }, { "features", { "1", "2", "3", "4", "5" } } },
                        { { "id", 2 }, { "title", "b" }, { "original_price", "100" }, { "sale_price", "80" },
                            { "currency", "ریال" } } } } });
        // The fixture's own screen already loaded the single default plan, so a new one reads the
        // replaced answer.
        TvPurchaseScreenState screen;
        screen.setData(PurchaseScreenData::over(f.repo));
        awaitTask(screen.runLoad());
        const QVariantMap a = screen.planCards().at(0).toMap();
        const QVariantMap b = screen.planCards().at(1).toMap();
        // The original price equals the price, 90, so there is no reduction to show and the text
        // stays empty.
        QCOMPARE(a["originalPrice"].toString(), QString());
        QCOMPARE(a["currency"].toString(), Texts::planCurrencyDefault);
        // Five features were sent; the card joins just the first three.
        QCOMPARE(a["features"].toString(), QStringLiteral("1 · 2 · 3"));
        QCOMPARE(a["duration"].toString(), QStringLiteral("30") + Texts::purchaseDaysSuffix);
        // This plan has no price field: the sale price becomes the price, and the higher original
        // price is kept beside it.
        QCOMPARE(b["price"].toString(), QStringLiteral("80"));
        QCOMPARE(b["originalPrice"].toString(), QStringLiteral("100"));
        QCOMPARE(b["currency"].toString(), QStringLiteral("ریال"));
    }

    // Plans that could not be read are a failure with a retry, not "no plans".
    void failedPlansShowAFailureAndTheRetryReadsAgain_data() { FailedReads::addRows(); }
    void failedPlansShowAFailureAndTheRetryReadsAgain()
    {
        QFETCH(QString, failure);
        // Fixture is not used because its constructor serves working plans and loads them; here
        // the first read has to fail.
        SiteRepository env { SiteRepository::ShortTimeouts {} };
        env.signIn();
        const QString plans = api + "/plans";
        env.site.route("GET", plans, FailedReads::answer(failure));
        TvPurchaseScreenState screen;
        screen.setData(PurchaseScreenData::over(env.repo));
        screen.load();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.plansError().isEmpty(), 8000);
        // A failed read leaves plansLoaded false, which is what tells it apart from a successful
        // answer with no plans.
        QVERIFY(!screen.plansLoaded() && screen.planCards().isEmpty());
        // For this row the text has to be the refusal message itself; the other rows need only
        // some error text.
        if (failure == u"success false in a 200")
            QCOMPARE(screen.plansError(), FailedReads::refusalMessage);

        // Taken before the retry, so a higher count later proves that load asked the site again.
        const int reads = env.site.count("GET", plans);
        env.site.json("GET", plans,
            { { "success", true }, { "data", { { { "id", 7 }, { "title", "t" }, { "price", "100" } } } } });
        screen.load();
        // No events are processed between load and this line, so the old error must be cleared as
        // the retry starts, not when its answer arrives.
        QVERIFY(screen.plansError().isEmpty());
        QTRY_VERIFY(screen.plansLoaded());
        QCOMPARE(screen.planCards().size(), 1);
        QVERIFY(env.site.count("GET", plans) > reads);

        // A real empty answer is the empty text.
        TvPurchaseScreenState empty;
        env.site.json("GET", plans, { { "success", true }, { "data", Json::array() } });
        empty.setData(PurchaseScreenData::over(env.repo));
        empty.load();
        QTRY_VERIFY(empty.plansLoaded());
        QVERIFY(empty.planCards().isEmpty() && empty.plansError().isEmpty());
    }

    // Follows one code through the dialog: typing blocks the order, an accepted check releases it,
    // and an edit blocks it again.
    void aTypedCodeMustBeValidated()
    {
        Fixture f;
        f.site.json("POST", api + "/discount", { { "success", true }, { "data", { { "code", "SITE20" } } } });
        f.startsWith({ { "success", true },
            { "data", { { "redirect", "https://pay.example/o" }, { "order_code", "O1" } } } });
        awaitTask(f.screen.runSelect(0));
        PurchaseConfirmState *dialog = f.screen.confirm();
        QCOMPARE(dialog->singleGatewayText(), Texts::purchaseGatewayPrefix + QStringLiteral("یک"));
        // With an empty field the order can go on and there is nothing to check; typing a code
        // reverses both.
        QVERIFY(dialog->canContinue() && !dialog->canCheck());
        dialog->setDiscount(QStringLiteral(" demo20 "));
        QVERIFY(!dialog->canContinue() && dialog->canCheck());
        awaitTask(dialog->runCheck());
        // The spaces around the typed code are trimmed before it is sent.
        QCOMPARE(QString::fromStdString(f.site.requests("POST", api + "/discount").first().json["code"]),
            "demo20");
        QVERIFY(dialog->canContinue());
        QCOMPARE(dialog->validationMessage(), Texts::purchaseCodeAccepted);
        // Acceptance belongs to the exact text checked, so removing one character withdraws it.
        dialog->setDiscount(QStringLiteral("demo2"));
        QVERIFY(!dialog->canContinue());
        dialog->setDiscount(QStringLiteral("demo20"));
        awaitTask(dialog->runCheck());
        dialog->accept();
        QTRY_VERIFY(f.screen.hasOrder());
        const Json sent = f.site.requests("POST", api + "/start").first().json;
        QCOMPARE(QString::fromStdString(sent["discount_code"]), QStringLiteral("SITE20")); // the site's code
        QCOMPARE(QString::fromStdString(sent["gateway"]), QStringLiteral("g1"));
        QCOMPARE(f.screen.paymentLink(), QStringLiteral("https://pay.example/o"));
        // The order has a code and would be polled, but this test sets no status answer, so the
        // checks are ended here.
        f.screen.leavePayment();
    }

    void aRefusedCodeAndAnEmptyField()
    {
        Fixture f;
        f.site.json("POST", api + "/discount", { { "success", false } }, 400);
        f.startsWith({ { "success", true }, { "data", { { "redirect", "https://pay.example/o" } } } });
        awaitTask(f.screen.runSelect(0));
        PurchaseConfirmState *dialog = f.screen.confirm();
        dialog->setDiscount(QStringLiteral("bad"));
        awaitTask(dialog->runCheck());
        QCOMPARE(dialog->validationMessage(), Texts::purchaseCodeRefused);
        QVERIFY(!dialog->canContinue());
        // A field of spaces counts as empty: the refusal no longer blocks the order, and the start
        // request leaves discount_code out instead of sending a blank.
        dialog->setDiscount(QStringLiteral("  "));
        QVERIFY(dialog->canContinue());
        dialog->accept();
        QTRY_VERIFY(!f.screen.busy());
        QVERIFY(!f.site.requests("POST", api + "/start").first().json.contains("discount_code"));
    }

    void checksNeverOverlapAndReportOnce()
    {
        Fixture f;
        f.startsWith({ { "success", true },
            { "data", { { "redirect", "https://pay.example/o" }, { "order_code", "O1" } } } });
        // 40 * 3 / 2 = 60 ms. A timer that did not wait for answers would send its second check at
        // 40 ms, while the first was still open.
        const int slowMs = checkMs * 3 / 2; // answers slower than the check period
        // One answer per check, in order: two pending ones keep the polling going and the active
        // one completes the purchase.
        f.site.sequence("GET", api + "/status",
            { FakeSite::Response::json({ { "success", true }, { "data", { { "ui_status", "pending" } } } })
                    .delayed(slowMs),
                FakeSite::Response::json({ { "success", true }, { "data", { { "ui_status", "pending" } } } })
                    .delayed(slowMs),
                FakeSite::Response::json({ { "success", true }, { "data", { { "ui_status", "active" } } } })
                    .delayed(slowMs) });
        f.buy();
        // A check is scheduled once the order starts; on a slow run its short period may already
        // have passed and the first check be on its way, not yet at the site.
        QTRY_VERIFY(f.screen.statusCheckArmed() || !f.site.requests("GET", api + "/status").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(f.purchased.count() == 1, 5000);
        // Stays on for four periods after completion, so that a fourth check or a second signal
        // would be caught by the counts below.
        spinFor(checkMs * 4);
        const QList<FakeSite::Request> checks = f.site.requests("GET", api + "/status");
        QCOMPARE(checks.size(), 3);
        // Each check starts one period after the previous answer, so none overlap.
        for (int i = 1; i < checks.size(); ++i)
            QVERIFY2(checks[i].atMs - checks[i - 1].atMs >= slowMs + checkMs - 5,
                qPrintable(QString::number(checks[i].atMs - checks[i - 1].atMs)));
        QCOMPARE(checks.first().queryValue("order_code"), QStringLiteral("O1"));
        QCOMPARE(f.purchased.count(), 1);
        QVERIFY(f.screen.purchased());
        QCOMPARE(f.screen.statusMessage(), Texts::purchaseActive);
        QVERIFY(!f.screen.hasOrder());
    }

    // A message from the site is shown as sent. When it is blank, the screen picks its own text
    // from the status.
    void terminalTexts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("canceled") << "canceled"
                                  << "" << Texts::purchaseCancelled;
        // Covers the second spelling, and also a message of two spaces, which counts as blank.
        QTest::newRow("cancelled") << "cancelled"
                                   << "  " << Texts::purchaseCancelled;
        QTest::newRow("failed") << "failed"
                                << "" << Texts::purchaseNotConfirmed;
        QTest::newRow("site's message, untrimmed") << "failed"
                                                   << " رد شد " << QStringLiteral(" رد شد ");
    }
    // Each of these statuses closes the order without a purchase, so the signal must not fire.
    void terminalTexts()
    {
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Fixture f;
        f.startsWith({ { "success", true },
            { "data", { { "redirect", "https://pay.example/o" }, { "order_code", "O1" } } } });
        f.site.json("GET", api + "/status",
            { { "success", true },
                { "data",
                    { { "ui_status", status.toStdString() }, { "message", message.toStdString() } } } });
        f.buy();
        QTRY_VERIFY(!f.screen.hasOrder());
        QCOMPARE(f.screen.statusMessage(), shown);
        QVERIFY(!f.screen.purchased());
        QCOMPARE(f.purchased.count(), 0);
    }

    void manualOrdersAreCheckedBaleOnesAreNot()
    {
        {
            // The inner scope destroys this fixture and its running checks before the Bale order
            // starts.
            Fixture f;
            f.startsWith(
                { { "success", true }, { "data", { { "type", "manual" }, { "order_code", "M1" } } } });
            f.site.json(
                "GET", api + "/status", { { "success", true }, { "data", { { "ui_status", "pending" } } } });
            f.buy();
            QVERIFY(f.screen.hasOrder());
            QCOMPARE(f.screen.paymentLink(), QString());
            QCOMPARE(f.screen.panelMessage(), Texts::purchaseManualHint);
            // A second request shows that a pending answer schedules another check, even though a
            // manual order has no link to open.
            QTRY_VERIFY(f.site.count("GET", api + "/status") >= 2);
        }
        Fixture f;
        // The site reports no success, yet this code with a deeplink still opens an order panel.
        // The answer carries no order_code.
        f.startsWith({ { "success", false }, { "code", "bale_not_linked" },
            { "data", { { "deeplink", "bale://link/me" } } } });
        f.buy();
        QVERIFY(f.screen.hasOrder());
        QCOMPARE(f.screen.panelTitle(), Texts::purchaseBaleTitle);
        QCOMPARE(f.screen.paymentLink(), QStringLiteral("bale://link/me"));
        QCOMPARE(f.screen.openLabel(), Texts::purchaseOpenBale);
        QTemporaryDir dir;
        // Created before openPayment so that the fake opener records the link.
        PlatformFakes fakes(dir.path());
        f.screen.openPayment();
        QCOMPARE(fakes.opener.openedUrls, QList<QUrl> { QUrl(QStringLiteral("bale://link/me")) });
        spinFor(checkMs * 4);
        QCOMPARE(f.site.count("GET", api + "/status"), 0);
    }

    // The http redirect is refused as in the paymentUri rows and there is no deeplink to fall back
    // on, so the order is dropped although the site accepted it and gave a code.
    void noUsableLinkIsAFailedOrder()
    {
        Fixture f;
        f.startsWith({ { "success", true },
            { "data", { { "redirect", "http://pay.example/o" }, { "order_code", "O1" } } } });
        f.buy();
        QVERIFY(!f.screen.hasOrder());
        QCOMPARE(f.screen.statusMessage(), Texts::purchaseNoLink);
    }

    void leavingStopsTheChecks()
    {
        Fixture f;
        f.startsWith({ { "success", true },
            { "data", { { "redirect", "https://pay.example/o" }, { "order_code", "O1" } } } });
        // The 400 ms delay keeps the answer open long enough to leave in between. It says active,
        // so handling it late would wrongly complete a purchase.
        f.site.route("GET", api + "/status",
            FakeSite::Response::json({ { "success", true }, { "data", { { "ui_status", "active" } } } })
                .delayed(400));
        f.buy();
        QTRY_COMPARE(f.site.count("GET", api + "/status"), 1); // in flight
        f.screen.leavePayment();
        // Longer than the delay, so the late answer has arrived by now, with several check periods
        // to spare for any further request.
        spinFor(600);
        QCOMPARE(f.site.count("GET", api + "/status"), 1);
        QCOMPARE(f.purchased.count(), 0);
        QVERIFY(!f.screen.hasStatusMessage());
    }

    void aLinkThatWillNotOpen()
    {
        QTemporaryDir dir;
        PlatformFakes fakes(dir.path());
        Fixture f;
        f.startsWith({ { "success", true }, { "data", { { "redirect", "https://pay.example/o" } } } });
        f.buy();
        // The order is already open; only the opening of its link fails. The address still reaches
        // the opener, and the failure is shown as a notice.
        fakes.opener.succeed = false;
        f.screen.openPayment();
        QCOMPARE(fakes.opener.openedUrls, QList<QUrl> { QUrl(QStringLiteral("https://pay.example/o")) });
        QCOMPARE(NoticeHost::instance()->text(), Texts::purchaseOpenFailed);
    }
};

// Runs on a QCoreApplication: the tests need an event loop for requests and timers, but no
// display.
QTEST_GUILESS_MAIN(TestPurchase)
#include "tst_purchase.moc"
