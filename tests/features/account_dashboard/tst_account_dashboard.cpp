/*
 * Checks the account dashboard's state without any view: first the static rules that turn an
 * account or a width into names, links and column counts, then the state an instance keeps after
 * setAccount, and last a whole sign-in and sign-out against a fake site. In most tests the account
 * is built by hand with named and passed in directly; in the sign-out test it reaches the
 * dashboard through the screen it is bound to. The URL opener and the notice host are shared by
 * the whole process, so the test that uses them sets them up itself.
 */
#include "account_routes.h"
#include "await_task.h"
#include "core/config/app_config.h"
#include "core/config/app_texts.h"
#include "core/widgets/notice_host.h"
#include "fake_platform.h"
#include "features/account/account_dashboard_state.h"
#include "features/account/account_screen_data.h"
#include "features/account/tv_account_screen_state.h"
#include "site_repository.h"

#include <QTest>

// Lets the test tables hold an AccountInfo as a column, since Qt Test keeps and fetches cells by
// meta type. It has to stand outside the namespaces and before the first use.
Q_DECLARE_METATYPE(AccountInfo)

namespace
{

// A signed-in account with just these three texts set; the other fields keep their defaults, and
// tests add what they need afterwards.
AccountInfo named(const char *email, const char *display, const char *user)
{
    AccountInfo a;
    a.loggedIn = true;
    a.email = QString::fromUtf8(email);
    a.displayName = QString::fromUtf8(display);
    a.username = QString::fromUtf8(user);
    return a;
}

// Keeps the order of the links, so a comparison checks order as well as content. A link without a
// title gives an empty entry and is not dropped.
QStringList titles(const QVariantList &links)
{
    QStringList out;
    for (const QVariant &l : links)
        out << l.toMap().value("title").toString();
    return out;
}

} // namespace

class TestAccountDashboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the function of the same name without "_data" once for each row here. The rows
    // step down the order of preference: e-mail, display name, user name, then the default texts.
    // The initial is the first letter of the chosen name in upper case, so "reza" gives "R".
    void shownNameAndInitial_data()
    {
        QTest::addColumn<AccountInfo>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("e-mail first") << named("ali@x.io", "Ali", "ali") << "ali@x.io"
                                      << "A";
        QTest::newRow("display name") << named("", "reza", "r1") << "reza"
                                      << "R";
        QTest::newRow("user name only") << named("", "", "sara") << "sara"
                                        << "S";
        QTest::newRow("none") << named("", "", "") << Texts::dashboardDefaultName
                              << Texts::dashboardNoInitial;
    }
    void shownNameAndInitial()
    {
        QFETCH(AccountInfo, account);
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(AccountDashboardState::shownNameOf(account), name);
        QCOMPARE(AccountDashboardState::initialOf(account), initial);
    }

    // The rows come in pairs on both sides of a limit, which itself belongs to the wider layout.
    // At 580 the social links go from one column to two, at 760 the panels move side by side and
    // the menu gets a third column, and at 960 the social links get their third.
    void breakpoints_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<int>("menuColumns");
        QTest::addColumn<int>("socialColumns");
        QTest::newRow("579") << 579.0 << false << 2 << 1;
        QTest::newRow("580") << 580.0 << false << 2 << 2;
        QTest::newRow("759") << 759.0 << false << 2 << 2;
        QTest::newRow("760") << 760.0 << true << 3 << 2;
        QTest::newRow("959") << 959.0 << true << 3 << 2;
        QTest::newRow("960") << 960.0 << true << 3 << 3;
    }
    void breakpoints()
    {
        QFETCH(double, width);
        QFETCH(bool, sideBySide);
        QFETCH(int, menuColumns);
        QFETCH(int, socialColumns);
        QCOMPARE(AccountDashboardState::panelsSideBySide(width), sideBySide);
        QCOMPARE(AccountDashboardState::menuColumns(width), menuColumns);
        QCOMPARE(AccountDashboardState::socialColumns(width), socialColumns);
    }

    void socialPanels_data()
    {
        QTest::addColumn<QString>("telegram");
        QTest::addColumn<bool>("third");
        const QString bot = QStringLiteral("https://") + AppConfig::telegramShortHost() + u'/';
        QTest::newRow("none") << "" << false;
        QTest::newRow("the bot") << bot + AppConfig::telegramBotHandle() << false;
        // Scheme, host and handle are all in capitals here, so the match with the bot's own link
        // has to ignore case.
        QTest::newRow("the bot in capitals")
            << bot.toUpper() + AppConfig::telegramBotHandle().toUpper() << false;
        QTest::newRow("another channel") << bot + "quorvanta_news" << true;
        // A link without a scheme still gets its panel; whether it can be opened is decided later,
        // in openSocial.
        QTest::newRow("no scheme") << AppConfig::telegramShortHost() + "/quorvanta_news" << true;
    }
    void socialPanels()
    {
        QFETCH(QString, telegram);
        QFETCH(bool, third);
        AccountInfo a = named("", "", "u");
        a.telegram = telegram;
        const QVariantList links = AccountDashboardState::socialLinksOf(a);
        // The bot and Instagram are expected for every account. The account's own Telegram link
        // comes last, and only when it is set and is not the bot again.
        QStringList expected { Texts::dashboardBotTitle, Texts::dashboardInstagramTitle };
        if (third)
            expected << Texts::dashboardTelegramTitle;
        QCOMPARE(titles(links), expected);
    }

    // Only web links leave the app; a link without a scheme, or another scheme, does nothing.
    void socialLinksOpenOnlyOverTheWeb()
    {
        FakeUrlOpener opener;
        Platform::setUrlOpener(&opener);
        AccountDashboardState dashboard;
        // A notice left from earlier would make the check that none is shown fail.
        NoticeHost::instance()->dismiss();
        for (const char *inert : { "t.me/quorvanta_news", "file:///etc/passwd", "javascript:alert(1)", "" })
            dashboard.openSocial(QString::fromLatin1(inert));
        QVERIFY(opener.openedUrls.isEmpty());
        QVERIFY(!NoticeHost::instance()->shown());
        dashboard.openSocial(QStringLiteral("https://instagram.example/quorvanta"));
        // The count is exactly one because the four inert links before it never reached the
        // opener.
        QCOMPARE(opener.openedUrls.size(), 1);
        // From here the fake reports failure. The next link uses plain http, so the failure notice
        // also proves that http is let through to the opener.
        opener.succeed = false;
        dashboard.openSocial(QStringLiteral("http://instagram.example/quorvanta"));
        QCOMPARE(NoticeHost::instance()->text(), Texts::dashboardLinkFailed);
        // The opener is a local object, and the platform's pointer to it must not outlive this
        // function.
        Platform::setUrlOpener(nullptr);

        AccountInfo a = named("", "", "u");
        a.avatarUrl = QStringLiteral("file:///home/u/.ssh/id_rsa");
        dashboard.setAccount(a);
        QVERIFY(dashboard.avatar().isEmpty());
        a.avatarUrl = QStringLiteral("https://img.example/a.png");
        // The same dashboard takes the new account, so the refused link before it leaves nothing
        // behind that blocks a good one.
        dashboard.setAccount(a);
        QCOMPARE(dashboard.avatar(), QUrl(a.avatarUrl));
    }

    // The avatar takes the shared rule of site images: upload paths on the origin, web links only.
    void avatarOnlyOverTheWeb_data()
    {
        QTest::addColumn<QString>("link");
        // An empty cell means that no avatar is expected.
        QTest::addColumn<QString>("shown");
        QTest::newRow("upload path") << "/wp-content/uploads/a.png"
                                     << AppConfig::baseUrl() + "/wp-content/uploads/a.png";
        // The blanks around the link are part of the test: they are trimmed before the link is
        // judged.
        QTest::newRow("web") << " https://img.example/a.png "
                             << "https://img.example/a.png";
        QTest::newRow("qrc") << "qrc:/assets/branding/header_logo.png"
                             << "";
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo="
                              << "";
        QTest::newRow("unc") << "\\\\fileserver\\share\\a.png"
                             << "";
        QTest::newRow("file on a host") << "file://fileserver/share/a.png"
                                        << "";
        QTest::newRow("relative") << "a.png"
                                  << "";
    }
    void avatarOnlyOverTheWeb()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        AccountInfo a = named("", "", "u");
        a.avatarUrl = link;
        AccountDashboardState dashboard;
        dashboard.setAccount(a);
        QCOMPARE(dashboard.avatar(), shown.isEmpty() ? QUrl() : QUrl(shown));
    }

    void menuRoutes()
    {
        AccountDashboardState dashboard;
        dashboard.setAccount(named("a@b.c", "", ""));
        QCOMPARE(dashboard.menu().size(), 9);
        QCOMPARE(dashboard.tabForRoute(QStringLiteral("support"), QStringLiteral("/account/support")),
            QStringLiteral("support"));
        // An empty answer means that the dashboard has no tab for the entry. pageForRoute below
        // names the page for three of these four, and the page's name can differ from the key:
        // "bookmarks" gives "favorites".
        for (const char *key : { "purchase", "history", "bookmarks", "playset" })
            QVERIFY(
                dashboard.tabForRoute(QString::fromLatin1(key), QStringLiteral("/account/") + key).isEmpty());
        QCOMPARE(AccountDashboardState::pageForRoute(
                     QStringLiteral("history"), QStringLiteral("/account/history")),
            QStringLiteral("history"));
        QCOMPARE(AccountDashboardState::pageForRoute(
                     QStringLiteral("bookmarks"), QStringLiteral("/account/bookmarks")),
            QStringLiteral("favorites"));
        QCOMPARE(AccountDashboardState::pageForRoute(QStringLiteral("purchase"), QStringLiteral("/purchase")),
            QStringLiteral("purchase"));
        QCOMPARE(AccountDashboardState::iconForMenu(QStringLiteral("history")),
            QStringLiteral("assets/icons/ic_panel_notification.svg"));
        // named sets no expiry, and an account without one reads as unlimited, not as expired.
        AccountInfo withExpiry = named("a@b.c", "", "");
        dashboard.setAccount(withExpiry);
        QCOMPARE(dashboard.expiryLine(), Texts::dashboardExpiryPrefix + Texts::dashboardUnlimited);
    }

    // The site's failure to sign out does not keep the user signed in.
    // A summary that could not be read is no inactive subscription: without anything read before
    // it shows none, and says it could not be read; what was read before stays shown.
    void anUnreadAccountIsNoInactiveSubscription()
    {
        AccountDashboardState dashboard;
        // Nothing was read before, so the failure is reported and the subscription counts as
        // unknown, not as inactive.
        dashboard.setAccount(AccountInfo::siteUnreachable(QStringLiteral("ali")));
        QVERIFY(dashboard.readFailed());
        QVERIFY(!dashboard.subscriptionKnown());
        AccountInfo known = named("a@b.c", "", "");
        known.subscriptionActive = true;
        known.percent = 60;
        // The flag together with filled-in values stands for a read that failed after an earlier
        // one had succeeded: failed and known hold at the same time, and the 60 percent stays.
        known.readFailed = true;
        dashboard.setAccount(known);
        QVERIFY(dashboard.readFailed() && dashboard.subscriptionKnown());
        QVERIFY(dashboard.subscriptionActive());
        QCOMPARE(dashboard.percent(), 60);
        known.readFailed = false;
        dashboard.setAccount(known);
        QVERIFY(!dashboard.readFailed());
    }

    void signOutWithAFailingSiteStillSignsOut()
    {
        SiteRepository env;
        AccountRoutes::install(env.site);
        // Only the logout request is made to answer with status 500; signing in goes through the
        // installed routes and succeeds.
        env.site.json(
            "POST", QStringLiteral("/wp-json/zelvana/v1/auth/logout"), { { "message", "down" } }, 500);
        TvAccountScreenState screen;
        screen.setData(AccountScreenData::over(env.repo));
        AccountDashboardState dashboard;
        // Bound before begin and login. setAccount is not called in this test, so the names
        // compared below come to the dashboard through the screen.
        dashboard.setScreen(&screen);
        screen.begin();
        screen.setIdentifier(QStringLiteral("demo"));
        screen.setPassword(QStringLiteral("demo1234"));
        // login returns a task, and the name can be compared only once it has finished. The name
        // shown is the e-mail from the site's answer, not the identifier typed in.
        awaitTask(screen.login());
        QCOMPARE(dashboard.shownName(), QStringLiteral("demo@quorvanta.example"));
        awaitTask(screen.runSignOut());
        QVERIFY(!screen.hasAccount());
        QCOMPARE(dashboard.shownName(), Texts::dashboardDefaultName);
        // Asks the auth object as well, since a cleared screen alone would not show that the
        // session has ended.
        QVERIFY(!awaitTask(env.auth->isLoggedIn()));
    }
};

// Runs with a core application only, so tests added here cannot create windows or visual items.
QTEST_GUILESS_MAIN(TestAccountDashboard)
#include "tst_account_dashboard.moc"
