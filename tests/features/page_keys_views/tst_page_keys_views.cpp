#include "await_task.h"
#include "demo_session.h"
#include "qml_faults.h"

#include "core/tv/tv_focus.h"
#include "core/widgets/app_navigator.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

// Each page pushed on the shell's stack, opened as a user would: it takes the keys, an arrow
// moves among its own elements, and Escape gives them back where they were on the page under it.
class TestPageKeysViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    static bool within(const QQuickItem *scope, const QQuickItem *item)
    {
        return scope && item && (scope == item || scope->isAncestorOf(item));
    }
    QQuickItem *keys() const { return m_app.window->activeFocusItem(); }
    bool atHome() const
    {
        return m_app.topPage() && m_app.topPage()->objectName() == QLatin1String("homeScreen");
    }

    // The page in front: one over the shell on the window's own stack, else the shell's top page.
    QQuickItem *front() const
    {
        QQuickItem *root = find(QStringLiteral("rootStack"));
        if (!root || root->property("busy").toBool())
            return nullptr;
        if (root->property("depth").toInt() > 1)
            return root->property("currentItem").value<QQuickItem *>();
        return m_app.topPage();
    }
    static bool inPopup(const QQuickItem *item)
    {
        for (const QQuickItem *p = item; p && p->parentItem(); p = p->parentItem()) {
            if (p->parentItem()->inherits("QQuickOverlay"))
                return true;
        }
        return false;
    }
    // Opens `page` from `button` (a click, or Enter on it), checks that the page takes the keys and
    // keeps them, and that Escape gives them back to `keysBefore` on `under` (to `button` itself
    // when it takes the keys and stays: an opener in a menu or a dialog goes with it).
    void openAndStepBack(const QPointer<QQuickItem> &under, const QPointer<QQuickItem> &button,
        QPointer<QQuickItem> keysBefore, bool enter, const QString &page, int arrow)
    {
        // An opener in the focus chain takes the keys on a press (and scrolls into view with
        // them); a mouse-only one leaves them.
        if (enter || button->activeFocusOnTab()) {
            if (!inPopup(button))
                keysBefore = button;
            button->forceActiveFocus();
            QTRY_COMPARE(keys(), button.data());
        }
        QVERIFY(m_app.still(button));
        if (enter)
            QTest::keyClick(m_app.window, Qt::Key_Return);
        else
            QVERIFY(m_app.click(button));

        QTRY_VERIFY_WITH_TIMEOUT(front() && front() != under, 20000);
        const QPointer<QQuickItem> shown = front();
        QCOMPARE(shown->objectName(), page);
        QTRY_VERIFY2_WITH_TIMEOUT(within(shown, keys()), "the keys stayed on the page under", 20000);
        // A page with elements hands them to the first; a mouse-only one holds them itself.
        QTRY_VERIFY_WITH_TIMEOUT(arrow == 0 || keys() != shown, 20000);
        QVERIFY(m_app.still(keys()));
        // The keys stay with the page: an arrow moves among its own elements, never to the page under.
        const QPointer<QQuickItem> first = keys();
        QTest::keyClick(m_app.window, Qt::Key(arrow ? arrow : Qt::Key_Down));
        if (arrow)
            QTRY_VERIFY(keys() != first.data());
        QVERIFY2(within(shown, keys()),
            qPrintable(
                QStringLiteral("the arrow went to %1").arg(keys() ? keys()->objectName() : QString())));

        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(front() == under.data(), 10000);
        QVERIFY(keysBefore);
        QTRY_COMPARE(keys(), keysBefore.data());
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }
    void cleanup()
    {
        for (int i = 0; i < 3 && !atHome(); ++i) {
            QTest::keyClick(m_app.window, Qt::Key_Escape);
            (void)QTest::qWaitFor([this] { return atHome(); }, 3000);
        }
        if (!atHome())
            (void)m_app.openTab(QStringLiteral("home"));
        QTRY_VERIFY_WITH_TIMEOUT(atHome(), 10000);
        if (m_app.window->width() != 1600) {
            m_app.window->resize(1600, 900);
            QTRY_COMPARE(m_app.window->width(), 1600);
        }
        if (m_app.shell->loggedIn()) {
            awaitTask(m_app.demo.repo->logout());
            m_app.shell->setLoggedIn(false);
        }
    }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
        QTRY_COMPARE(m_app.window->width(), 1600);
        QTRY_VERIFY_WITH_TIMEOUT(atHome(), 30000);
        // Home gives its first card the keys, as a remote needs.
        QTRY_VERIFY_WITH_TIMEOUT(within(m_app.topPage(), keys()), 20000);
    }

    void pageTakesTheKeys_data()
    {
        QTest::addColumn<QString>("tab"); // the tab it opens from (home when empty)
        QTest::addColumn<QString>("menu"); // a header button whose menu holds the opener, or none
        QTest::addColumn<QString>("opener"); // none: the element that has the keys
        QTest::addColumn<bool>("enter"); // Enter on the focused opener, else a click
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("arrow"); // an arrow that moves within the page; 0: mouse-only page
        QTest::addColumn<bool>("signedIn");
        const struct {
            const char *name, *tab, *menu, *opener;
            bool enter;
            const char *page;
            int arrow;
            bool signedIn = false;
        } rows[] = {
            { "archive", "", "", "seeAll", false, "archiveScreen", Qt::Key_Right },
            { "title", "", "", "", true, "tvDetailScreen", 0 },
            { "chart", "", "headerCategories", "menuFooter-topChartmovies", false, "topChartScreen", 0 },
            { "faq", "", "headerCategories", "menuFooter-faq", false, "faqScreen", 0 },
            { "artist's archive", "artists", "", "artistCard", false, "archiveScreen", Qt::Key_Right },
            { "history from the account", "account", "", "dashboardMenu-history", false, "historyScreen", 0,
                true },
            { "watchlist from the account", "account", "", "dashboardMenu-bookmarks", false,
                "watchlistScreen", 0, true },
            { "playback settings from the account", "account", "", "dashboardMenu-playset", false,
                "accountDataScreen", Qt::Key_Down, true },
            { "purchase from the account", "account", "", "dashboardMenu-purchase", false, "tvPurchaseScreen",
                Qt::Key_Left, true },
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.tab) << QString::fromLatin1(r.menu)
                                  << QString::fromLatin1(r.opener) << r.enter << QString::fromLatin1(r.page)
                                  << r.arrow << r.signedIn;
    }
    void pageTakesTheKeys()
    {
        QFETCH(QString, tab);
        QFETCH(QString, menu);
        QFETCH(QString, opener);
        QFETCH(bool, enter);
        QFETCH(QString, page);
        QFETCH(int, arrow);
        QFETCH(bool, signedIn);
        if (signedIn) {
            QVERIFY(awaitTask(m_app.demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234")))
                        .success);
            m_app.shell->setLoggedIn(true);
        }
        if (!tab.isEmpty()) {
            QQuickItem *home = m_app.topPage();
            QVERIFY(m_app.openTab(tab));
            QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != home, 20000);
        }
        const QPointer<QQuickItem> under = m_app.topPage();
        // No opener named: the element the page gave the keys.
        QTRY_VERIFY_WITH_TIMEOUT(
            opener.isEmpty() ? within(under, keys()) : find(menu.isEmpty() ? opener : menu) != nullptr,
            20000);
        QPointer<QQuickItem> keysBefore = keys();
        if (!menu.isEmpty()) {
            QVERIFY(m_app.still(find(menu)));
            QVERIFY(m_app.click(find(menu)));
            QTRY_VERIFY_WITH_TIMEOUT(find(opener), 20000);
        }
        const QPointer<QQuickItem> button = opener.isEmpty() ? keys() : find(opener);
        QVERIFY(button);
        openAndStepBack(under, button, keysBefore, enter, page, arrow);
    }

    // Pages opened from a title page, in the window width that shows their opener.
    void pageOverTitleTakesTheKeys_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("opener"); // elements clicked in turn ("a>b"): the last opens the page
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("arrow");
        // Below 900 px the title page is the compact column.
        QTest::newRow("episodes, narrow") << "202" << 880 << "compactEpisodes"
                                          << "episodesScreen" << int(Qt::Key_Down);
        QTest::newRow("cast member's titles, narrow") << "201" << 880 << "castRowItem"
                                                      << "queryGridScreen" << int(Qt::Key_Left);
        QTest::newRow("artist") << "201" << 1600 << "tab2>castTile"
                                << "artistDetailScreen" << int(Qt::Key_Down);
    }
    void pageOverTitleTakesTheKeys()
    {
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(QString, opener);
        QFETCH(QString, page);
        QFETCH(int, arrow);
        m_app.window->resize(width, 900);
        QTRY_COMPARE(m_app.window->width(), width);
        QQuickItem *home = m_app.topPage();
        AppNavigator::instance()->openTitle(title);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != home, 20000);
        const QPointer<QQuickItem> under = m_app.topPage();
        QTRY_VERIFY_WITH_TIMEOUT(within(under, keys()), 20000);
        QStringList steps = opener.split(u'>');
        const QString last = steps.takeLast();
        QVERIFY(m_app.clickInTurn(steps));
        QTRY_VERIFY_WITH_TIMEOUT(find(last), 20000);
        const QPointer<QQuickItem> button = find(last);
        // Scrolled into view as a user would, before the click.
        TvFocus::instance()->ensureVisibleNow(button, 0.5, false);
        openAndStepBack(under, button, keys(), false, page, arrow);
    }

    // A title chosen among the header search's results: back from it, the keys return where they
    // were before the search.
    void titleFromSearchTakesTheKeys()
    {
        const QPointer<QQuickItem> under = m_app.topPage();
        QTRY_VERIFY_WITH_TIMEOUT(within(under, keys()), 20000);
        const QPointer<QQuickItem> keysBefore = keys();
        QVERIFY(m_app.clickInTurn({ QStringLiteral("headerSearch") }));
        QTRY_VERIFY(
            find(QStringLiteral("searchField")) && find(QStringLiteral("searchField"))->hasActiveFocus());
        for (const char c : QByteArrayLiteral("lantern"))
            QTest::keyClick(m_app.window, c);
        const auto result = [this] {
            QQuickItem *dialog = find(QStringLiteral("searchDialogContent"));
            return dialog ? DemoApp::find(dialog, QStringLiteral("gridCell")) : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(m_app.still(result()), 10000);
        openAndStepBack(under, result(), keysBefore, false, QStringLiteral("tvDetailScreen"), 0);
    }
};

QTEST_MAIN(TestPageKeysViews)
#include "tst_page_keys_views.moc"
