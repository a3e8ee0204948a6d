#include "demo_session.h"
#include "qml_faults.h"
#include "view_geometry.h"
#include "view_items.h"

#include "core/config/app_texts.h"
#include "core/theme/app_theme.h"
#include "features/account/tv_account_screen_state.h"
#include "features/purchase/tv_purchase_screen_state.h"
#include "features/shell/tv_shell_state.h"
#include "site_repository.h"

#include <QTest>

#include <algorithm>

// The account tabs of the real shell against the demo site, with pictures kept as artefacts.
class TestAccountViews : public QObject
{
    Q_OBJECT

    // A site whose QR code never comes (it answers null). Declared first: outlives the pages.
    SiteRepository m_noQr;
    DemoApp m_app;
    QQuickWindow *m_window = nullptr;
    TvShellState *m_shell = nullptr;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    TvAccountScreenState *screen() const
    {
        QQuickItem *page = find(QStringLiteral("tvAccountScreen"));
        return page ? qvariant_cast<TvAccountScreenState *>(page->property("screen")) : nullptr;
    }
    void click(QQuickItem *item) { QVERIFY(m_app.click(item)); }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    void openTab(const QString &key)
    {
        QVERIFY(m_app.openTab(key));
        QTRY_VERIFY(screen());
    }
    void keep(const QString &name) { QVERIFY(m_app.keep(name)); }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        m_window = m_app.window;
        m_shell = m_app.shell;
    }

    // Opened from the account entry at the rail's foot.
    void signInForm()
    {
        QTRY_VERIFY(!m_shell->navigating());
        click(find(QStringLiteral("railAccountAction")));
        QTRY_VERIFY(screen());
        QCOMPARE(m_shell->tabKey(), QStringLiteral("account"));
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::FormView);
        QTRY_VERIFY(find(QStringLiteral("identifierField"))->hasActiveFocus());
        click(find(QStringLiteral("accountSubmit")));
        QTRY_COMPARE(screen()->message(), Texts::accountEnterCredentials);
        keep(QStringLiteral("account_form.png"));
    }

    // Tab walks each pair of buttons the way it reads, from the right: "ورود" before "عضویت",
    // the password reset before the QR sign-in; each pair still stands left to right as drawn.
    void formTabOrderReadsFromTheRight()
    {
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::FormView);
        const std::pair<const char *, const char *> pairs[]
            = { { "modeLogin", "modeRegister" }, { "accountForgot", "accountQrStart" } };
        for (const auto &[right, left] : pairs) {
            QQuickItem *first = find(QLatin1String(right));
            QQuickItem *second = find(QLatin1String(left));
            QVERIFY2(first && second, right);
            QCOMPARE(first->nextItemInFocusChain(true), second);
            QVERIFY2(
                second->mapToScene({ 0, 0 }).x() + second->width() <= first->mapToScene({ 0, 0 }).x(), right);
        }
    }

    void qrTab()
    {
        openTab(QStringLiteral("qr"));
        QTRY_VERIFY_WITH_TIMEOUT(screen()->hasQrSession(), 10000);
        QCOMPARE(screen()->view(), TvAccountScreenState::QrView);
        QVERIFY(find(QStringLiteral("qrCode")));
        keep(QStringLiteral("account_qr.png"));

        // No code from the site: the box says so, with its retry in the box's middle.
        m_noQr.site.route("GET", QStringLiteral("/wp-json/zelvana/v1/auth/qr"),
            FakeSite::Response::raw("null", "application/json"));
        screen()->setData(AccountScreenData::over(m_noQr.repo));
        screen()->startQrLogin();
        QTRY_VERIFY(screen()->qrFailed());
        QQuickItem *retry = find(QStringLiteral("qrRetry"));
        QVERIFY(retry && !find(QStringLiteral("qrCode")));
        const QQuickItem *box = retry->parentItem();
        const QRectF r = retry->mapRectToItem(box, QRectF(0, 0, retry->width(), retry->height()));
        QVERIFY(qAbs(r.center().x() - box->width() / 2) < 1 && qAbs(r.center().y() - box->height() / 2) < 1);
        QVERIFY(r.left() >= 0 && r.right() <= box->width());
        QCOMPARE(find(QStringLiteral("qrCountdown"))->property("text").toString(), QString());
        keep(QStringLiteral("account_qr_failed.png"));
        screen()->setData(AccountScreenData::over(*m_app.demo.repo));
        click(retry);
        QTRY_VERIFY_WITH_TIMEOUT(screen()->hasQrSession(), 10000);
        QTRY_VERIFY(find(QStringLiteral("qrCode")));
    }

    void signInWithTheDemoAccount()
    {
        openTab(QStringLiteral("account"));
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::FormView);
        QQuickItem *identifier = find(QStringLiteral("identifierField"));
        identifier->forceActiveFocus();
        type(QStringLiteral("demo"));
        find(QStringLiteral("passwordField"))->forceActiveFocus();
        type(QStringLiteral("demo1234"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(m_shell->loggedIn(), 10000);
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::SignedInView);
        QTRY_VERIFY(find(QStringLiteral("accountName")));
        QVERIFY(!find(QStringLiteral("accountName"))->property("text").toString().isEmpty());
        keep(QStringLiteral("account_signed_in.png"));
    }

    // Signed in by the test before: plans, the dialog with the demo code, the payment panel.
    void purchase()
    {
        QVERIFY(m_shell->loggedIn());
        QVERIFY(m_app.openTab(QStringLiteral("purchase")));
        QTRY_VERIFY(find(QStringLiteral("tvPurchaseScreen")));
        auto *purchase = qvariant_cast<TvPurchaseScreenState *>(
            find(QStringLiteral("tvPurchaseScreen"))->property("screen"));
        QTRY_VERIFY(purchase->plansLoaded());
        QCOMPARE(purchase->planCards().size(), 3);
        keep(QStringLiteral("purchase_plans.png"));
        // At a width for three columns of at most 300 px the three plans share one row, the
        // first at the right margin, the last at the left one.
        const QSize size = m_window->size();
        m_window->resize(800, 900);
        QQuickItem *grid = find(QStringLiteral("purchasePlans"));
        QVERIFY(grid);
        QTRY_COMPARE(grid->property("columns").toInt(), 3);
        QQuickItem *plans = grid->parentItem();
        const auto rowOfThree = [&] {
            const QList<QQuickItem *> cards = visibleItems(grid, QStringLiteral("planCard"));
            if (cards.size() != 3)
                return false;
            QList<QRectF> at;
            for (QQuickItem *c : cards)
                at << c->mapRectToItem(plans, QRectF(0, 0, c->width(), c->height()));
            std::sort(at.begin(), at.end(), [](const QRectF &a, const QRectF &b) { return a.x() < b.x(); });
            return at[0].y() == at[2].y() && at[1].y() == at[2].y() && at[2].width() <= 300
                && qAbs(at[0].left() - 28) < 1 && qAbs(plans->width() - 28 - at[2].right()) < 1;
        };
        QTRY_VERIFY(rowOfThree());
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        // A card's lines read from its right edge, inside its 16 px margin.
        QQuickItem *card = find(QStringLiteral("planCard"));
        QVERIFY(card);
        for (const QString &name : { QStringLiteral("planTitleRow"), QStringLiteral("planPriceRow"),
                 QStringLiteral("planDuration") }) {
            QQuickItem *line = DemoApp::find(card, name);
            QVERIFY2(line, qPrintable(name));
            QVERIFY2(qAbs(card->width() - 16 - shownRect(line, card).right()) < 1, qPrintable(name));
        }

        purchase->selectPlan(1);
        QTRY_VERIFY(purchase->confirm());
        // While busy: a thin bar, 2 px in all it draws, swept in the accent colour.
        QQuickItem *bar = find(QStringLiteral("purchaseBusy"));
        QVERIFY(bar);
        QCOMPARE(bar->height(), 2.0);
        for (QQuickItem *part : { bar->property("background").value<QQuickItem *>(),
                 bar->property("contentItem").value<QQuickItem *>() })
            QVERIFY(part && part->height() <= 2.0);
        QQuickItem *sweep = find(QStringLiteral("purchaseBusySweep"));
        QVERIFY(sweep);
        QCOMPARE(sweep->height(), 2.0);
        QCOMPARE(sweep->property("color").value<QColor>(), AppTheme::accent());
        QTRY_VERIFY(find(QStringLiteral("purchaseDiscount")));
        // The labels of the gateways and of the code stand at the right edge, over their inputs.
        for (const QString &name :
            { QStringLiteral("purchaseGatewayLabel"), QStringLiteral("purchaseDiscountLabel") }) {
            QQuickItem *label = find(name);
            QVERIFY2(label, qPrintable(name));
            QQuickItem *column = label->parentItem();
            QVERIFY2(column->width() - shownRect(label, column).right() < 1, qPrintable(name));
        }
        // The gateways' drop-down has a frame of its own, apart from the card it stands on.
        QQuickItem *gateways = find(QStringLiteral("purchaseGateways"));
        QVERIFY(gateways);
        const QObject *frame
            = gateways->property("background").value<QQuickItem *>()->property("border").value<QObject *>();
        QVERIFY(frame && frame->property("width").toReal() >= 1);
        QVERIFY(frame->property("color").value<QColor>().alpha() > 0);
        PurchaseConfirmState *dialog = purchase->confirm();
        dialog->setDiscount(QStringLiteral("DEMO20"));
        click(find(QStringLiteral("purchaseCheckCode")));
        QTRY_COMPARE(dialog->validatedCode(), QStringLiteral("DEMO20"));
        keep(QStringLiteral("purchase_dialog.png"));

        click(find(QStringLiteral("purchaseContinue")));
        QTRY_VERIFY_WITH_TIMEOUT(purchase->hasOrder(), 10000);
        QVERIFY(purchase->paymentLink().startsWith(QStringLiteral("https://")));
        QTRY_VERIFY(find(QStringLiteral("purchaseQr")));
        keep(QStringLiteral("purchase_panel.png"));
        // "بازگشت" by the keys: the plans return with the keys on a plan card, where the arrows
        // work again, not on the hidden tile.
        QTRY_VERIFY(find(QStringLiteral("purchasePanelBack"))->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(!purchase->hasOrder());
        QTRY_VERIFY(m_window->activeFocusItem() && m_window->activeFocusItem()->isVisible()
            && m_window->activeFocusItem()->objectName() == QLatin1String("planCard"));
    }
};

QTEST_MAIN(TestAccountViews)
#include "tst_account_views.moc"
