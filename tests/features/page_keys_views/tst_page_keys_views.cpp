#include "await_task.h"
#include "demo_session.h"
#include "qml_faults.h"

#include "core/tv/tv_focus.h"
#include "core/widgets/app_navigator.h"

#include <QColor>
#include <QKeySequence>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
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
    bool signIn() const
    {
        if (!awaitTask(m_app.demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234"))).success)
            return false;
        m_app.shell->setLoggedIn(true);
        return true;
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
        QTest::addColumn<QString>("keysOn");
        const struct {
            const char *name, *tab, *menu, *opener;
            bool enter;
            const char *page;
            int arrow;
            bool signedIn = false;
            const char *keysOn = ""; // an element given the keys first, as the arrows would
        } rows[] = {
            { "archive", "", "", "seeAll", false, "archiveScreen", Qt::Key_Left },
            { "title", "", "", "", true, "tvDetailScreen", 0 },
            { "chart", "", "headerCategories", "menuFooter-topChartmovies", false, "topChartScreen", 0 },
            { "faq", "", "headerCategories", "menuFooter-faq", false, "faqScreen", 0 },
            { "faq with the keys on see all", "", "headerCategories", "menuFooter-faq", false, "faqScreen", 0,
                false, "seeAll" },
            { "artist's archive", "artists", "", "artistCard", false, "archiveScreen", Qt::Key_Left },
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
                                  << r.arrow << r.signedIn << QString::fromLatin1(r.keysOn);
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
        QFETCH(QString, keysOn);
        if (signedIn)
            QVERIFY(signIn());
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
        if (!keysOn.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(keysOn)), 20000);
            find(keysOn)->forceActiveFocus();
            QTRY_COMPARE(keys(), find(keysOn));
        }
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

    // The element of `page` an arrow can take the keys to: shown, in the focus chain, on screen.
    QQuickItem *shownElement(QQuickItem *item, QQuickItem *page) const
    {
        if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
            return nullptr;
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item != page && item->activeFocusOnTab() && !r.isEmpty()
            && QRectF(QPointF(), m_app.window->size()).intersects(r))
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = shownElement(child, page))
                return found;
        }
        return nullptr;
    }
    static bool onElement(const QQuickItem *page, const QQuickItem *item)
    {
        for (const QQuickItem *p = item; p && p != page; p = p->parentItem()) {
            if (p->activeFocusOnTab())
                return true;
        }
        return false;
    }

    // Each tab opened from the rail, which takes no keys: whatever the page did with them, an
    // arrow then puts them on one of its elements.
    void tabGivesAnArrowTheKeys_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("signedIn");
        const struct {
            const char *tab;
            bool signedIn;
        } rows[] = {
            { "home", false },
            { "categories", false },
            { "artists", false },
            { "history", true },
            { "favorites", true },
            { "downloads", false },
            { "account", false },
            { "account", true },
            { "qr", false },
            { "playset", true },
            { "purchase", true },
            { "search", false },
        };
        for (const auto &r : rows)
            QTest::addRow("%s%s", r.tab, r.signedIn ? ", signed in" : "")
                << QString::fromLatin1(r.tab) << r.signedIn;
    }
    void tabGivesAnArrowTheKeys()
    {
        QFETCH(QString, tab);
        QFETCH(bool, signedIn);
        if (signedIn)
            QVERIFY(signIn());
        // Home is shown already: opened again from another tab.
        if (tab == QLatin1String("home")) {
            QQuickItem *home = m_app.topPage();
            QVERIFY(m_app.openTab(QStringLiteral("artists")));
            QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != home, 20000);
        }
        QQuickItem *before = m_app.topPage();
        QVERIFY(m_app.openTab(tab));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != before, 20000);
        const QPointer<QQuickItem> shown = m_app.topPage();
        QTRY_VERIFY_WITH_TIMEOUT(m_app.still(shownElement(shown, shown)), 20000);
        QTest::keyClick(m_app.window, Qt::Key_Down);
        QTRY_VERIFY2_WITH_TIMEOUT(within(shown, keys()) && onElement(shown, keys()),
            qPrintable(QStringLiteral("the keys are on %1")
                           .arg(keys() ? QString::fromLatin1(keys()->metaObject()->className()) + u' '
                                       + keys()->objectName()
                                       : QStringLiteral("nothing"))),
            5000);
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
        QTest::newRow("related title") << "201" << 1600 << "tab1>relatedCard0"
                                       << "tvDetailScreen" << 0;
        QTest::newRow("users' list") << "201" << 1600 << "tab3>userListCard"
                                     << "listItemsScreen" << 0;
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
    void titleFromSearchTakesTheKeys_data()
    {
        QTest::addColumn<QString>("keysOn"); // an element given the keys first, else home's choice
        QTest::newRow("home's first card") << QString();
        QTest::newRow("see all") << QStringLiteral("seeAll");
    }
    void titleFromSearchTakesTheKeys()
    {
        QFETCH(QString, keysOn);
        const QPointer<QQuickItem> under = m_app.topPage();
        QTRY_VERIFY_WITH_TIMEOUT(within(under, keys()), 20000);
        if (!keysOn.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(keysOn)), 20000);
            find(keysOn)->forceActiveFocus();
            QTRY_COMPARE(keys(), find(keysOn));
        }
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

    // A page's own content reached with the keys alone: from the element the page gave the keys,
    // each step is an arrow that moves them ("Left>name": to another element of that name, on
    // that side of the last one on screen; "Right=": nowhere, at the page's edge) or a select key
    // ("Return!name": the page or item of that name shows). The keys never leave the page.
    void contentTakesTheKeys_data()
    {
        // "title:<id>"; "<menu button>/<menu entry>"; "popup:<button>", whose popup holds the keys;
        // "tab:<key>", whose page is given the keys on its first element.
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("page"); // or the popup's content
        QTest::addColumn<QString>("first"); // the element that takes the keys first
        QTest::addColumn<QStringList>("steps");
        // Right to left: the first of a row is at its right end, Left goes on along it.
        const struct {
            const char *name, *open, *page, *first, *steps;
        } rows[] = {
            { "title actions", "title:201", "tvDetailScreen", "playAction",
                "Left>downloadAction Left>trailerAction Right>downloadAction Return!downloadsTab Up>dislikePill" },
            { "title bookmark", "title:201", "tvDetailScreen", "playAction",
                "Down>tab3 Down>filmDownload0 Up>bookmarkButton Up= Return!noticeCard" },
            { "title tabs", "title:201", "tvDetailScreen", "playAction",
                "Down>tab3 Right>tab2 Right>tab1 Return!relatedCard0 Down>relatedCard0 Left>relatedCard1 "
                "Return!tvDetailScreen" },
            // Signed out, a vote is refused with a notice.
            { "title votes", "title:201", "tvDetailScreen", "playAction",
                "Up>likePill Left>dislikePill Return!noticeCard" },
            { "title people", "title:201", "tvDetailScreen", "playAction",
                "Up>likePill Up>detailPersonPill Up>detailPersonPill Up>detailPersonPill Up>detailActorPill "
                "Left>detailActorPill Return!artistDetailScreen" },
            { "title cast", "title:201", "tvDetailScreen", "playAction",
                "Down>tab3 Right>tab2 Return!castTile Down>infoLink Down>infoLink Down>genreLink Down>infoLink "
                "Down>castTile Right>castTile Return!artistDetailScreen" },
            { "title comments", "title:201", "tvDetailScreen", "playAction",
                "Down>tab3 Left>tab4 Return!commentReply Down>commentBox Down>commentSend Down>commentSort-helpful "
                "Right>commentSort-old Right>commentSort-new Down>commentReply Down>commentVote-like Return!noticeCard" },
            { "title info links", "title:201", "tvDetailScreen", "playAction",
                "Down>tab3 Right>tab2 Return!genreLink Down>infoLink Down>infoLink Down>genreLink "
                "Left>genreLink Down>infoLink Return!archiveScreen" },
            { "title lists", "title:201", "tvDetailScreen", "playAction",
                "Down>tab3 Return!userListCard Down>userListCard Return!listItemsScreen" },
            { "series episodes", "title:202", "tvDetailScreen", "playAction",
                "Left>downloadAction Left>trailerAction Left>showEpisodesAction Return!episodesScreen" },
            // Signed out, a download asks for a subscription in a notice.
            { "film downloads", "title:201", "tvDetailScreen", "playAction",
                "Down>tab3 Down>filmDownload0 Down>filmDownload1 Return!noticeCard" },
            { "series downloads", "title:202", "tvDetailScreen", "playAction",
                "Down>tab3 Down>downloadSeason1 Return!downloadGroup0_0 Down>downloadGroup0_0 "
                "Return!downloadEpisode0_0_0 Down>downloadEpisode0_0_1 Right>downloadEpisode0_0_0 "
                "Down>downloadEpisode0_0_4 Down>copyAll0_0 Right>downloadAll0_0 Return!noticeCard" },
            { "chart cards", "headerCategories/menuFooter-topChartmovies", "topChartScreen", "topChartCard",
                "Up= Right= Left>topChartCard Down>topChartCard Return!tvDetailScreen" },
            // 24 cards in 8 rows, then the button under them.
            { "chart more", "headerCategories/menuFooter-topChartmovies", "topChartScreen", "topChartCard",
                "Down>topChartCard Down>topChartCard Down>topChartCard Down>topChartCard Down>topChartCard "
                "Down>topChartCard Down>topChartCard Down>topChartMore Return!topChartSpinner" },
            { "faq cards", "headerCategories/menuFooter-faq", "faqScreen", "faqBack",
                "Up= Down>faqCard Down>faqCard Return!faqAnswer Up>faqCard Up>faqBack" },
            { "categories menu", "popup:headerCategories", "categoriesMenuContent", "menuTab0",
                "Left>menuItem Left>menuItem Down>menuItem Down>menuItem Down>menuFooter-topChartseries "
                "Left>menuFooter-faq Return!faqScreen" },
            { "categories menu tabs", "popup:headerCategories", "categoriesMenuContent", "menuTab0",
                "Down>menuTab1 Return!menuTab1 Left>menuItem Up>menuItem Return!archiveScreen" },
            // The films of the first category: seven cells in the first row, the first at the left.
            { "archive pills", "headerCategories/menuItem", "archiveScreen", "archiveCategory",
                "Left>archiveCategory Right>archiveCategory Down>gridCell Left>gridCell Left>gridCell Left>gridCell "
                "Left>gridCell Left>gridCell Left>gridCell Up>archiveSortPill Right>archiveImdbPill "
                "Right>archiveAdvanced Return!archiveApply" },
            { "artists", "tab:artists", "artistsScreen", "artistsSearch",
                "Left>artistsCareer Left>artistsGender Return!artistsChoice-any Return!artistCard Down>artistCard "
                "Right>artistCard Return!archiveScreen" },
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.open) << QString::fromLatin1(r.page)
                                  << QString::fromLatin1(r.first) << QString::fromLatin1(r.steps).split(u' ');
    }
    void contentTakesTheKeys()
    {
        QFETCH(QString, open);
        QFETCH(QString, page);
        QFETCH(QString, first);
        QFETCH(QStringList, steps);
        const QPointer<QQuickItem> under = m_app.topPage();
        QVERIFY(under);
        QPointer<QQuickItem> shown;
        if (open.startsWith(QLatin1String("title:"))) {
            AppNavigator::instance()->openTitle(open.mid(6));
        } else if (open.startsWith(QLatin1String("popup:"))) {
            QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(open.mid(6))), 20000);
            QVERIFY(m_app.click(find(open.mid(6))));
            QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(page)), 20000);
            shown = find(page);
        } else if (open.startsWith(QLatin1String("tab:"))) {
            QVERIFY(m_app.openTab(open.mid(4)));
            QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != under, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(first)), 20000);
            find(first)->forceActiveFocus(Qt::TabFocusReason); // a tab's page leaves the keys on the rail
        } else {
            const QString menu = open.section(u'/', 0, 0), entry = open.section(u'/', 1);
            QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(menu)), 20000);
            QVERIFY(m_app.click(find(menu)));
            QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(entry)), 20000);
            QVERIFY(m_app.click(find(entry)));
        }
        if (!shown) {
            QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != under, 20000);
            shown = m_app.topPage();
        }
        QCOMPARE(shown->objectName(), page);
        // The pointer out of the way, over the header's empty middle: only the keys light an element.
        QTest::mouseMove(m_app.window, QPoint(m_app.window->width() / 2, 20));
        QTRY_VERIFY2_WITH_TIMEOUT(keys() && keys()->objectName() == first,
            qPrintable(QStringLiteral("the keys are on %1").arg(keys() ? keys()->objectName() : QString())),
            20000);
        QVERIFY(within(shown, keys()));

        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        int shot = 0;
        QVERIFY(m_app.keep(QStringLiteral("page_keys_%1_%2.png").arg(row).arg(shot)));
        for (const QString &step : steps) {
            const qsizetype mark = step.indexOf(QRegularExpression(QStringLiteral("[>=!]")));
            QVERIFY2(mark > 0, qPrintable(step));
            const QString keyName = step.left(mark), target = step.mid(mark + 1);
            const int key = QKeySequence::fromString(keyName)[0].key();
            const QPointer<QQuickItem> before = keys();
            QVERIFY(m_app.still(before));
            const QPointF from = before->mapToScene(QPointF(before->width() / 2, before->height() / 2));
            if (step.at(mark) == u'!') {
                QVERIFY(m_app.keep(QStringLiteral("page_keys_%1_%2.png").arg(row).arg(++shot)));
                QTest::keyClick(m_app.window, Qt::Key(key));
                QTRY_VERIFY2_WITH_TIMEOUT(find(target)
                        || (m_app.topPage() && m_app.topPage() != shown
                            && m_app.topPage()->objectName() == target),
                    qPrintable(step), 20000);
                continue;
            }
            QTest::keyClick(m_app.window, Qt::Key(key));
            if (step.at(mark) == u'=') {
                QTest::qWait(0); // the arrow is handled as it arrives
                QVERIFY2(keys() == before.data(),
                    qPrintable(QStringLiteral("%1: the keys went to %2")
                                   .arg(step, keys() ? keys()->objectName() : QStringLiteral("nothing"))));
                continue;
            }
            QTRY_VERIFY2_WITH_TIMEOUT(keys() != before.data() && keys() && keys()->objectName() == target,
                qPrintable(QStringLiteral("%1: the keys are on %2")
                               .arg(step, keys() ? keys()->objectName() : QStringLiteral("nothing"))),
                5000);
            QVERIFY2(within(shown, keys()), qPrintable(step));
            QVERIFY(m_app.still(keys()));
            // Seen on screen once it has scrolled into view (the element left scrolls along):
            // Right goes towards the row's start, the right end.
            const QPointF to = keys()->mapToScene(QPointF(keys()->width() / 2, keys()->height() / 2));
            const QPointF was
                = before ? before->mapToScene(QPointF(before->width() / 2, before->height() / 2)) : from;
            const bool onItsSide = key == Qt::Key_Left ? to.x() < was.x()
                : key == Qt::Key_Right                 ? to.x() > was.x()
                : key == Qt::Key_Up                    ? to.y() < was.y()
                                                       : to.y() > was.y();
            QVERIFY2(onItsSide, qPrintable(step));
            // A Controls button or field shows the keys in its accent outline.
            if (auto *face = keys()->property("background").value<QQuickItem *>()) {
                const QObject *border = face->property("border").value<QObject *>();
                QVERIFY2(border && border->property("color").value<QColor>() == QColor(0xF5, 0xAD, 0x11),
                    qPrintable(step + QStringLiteral(": no outline")));
            }
            QVERIFY2(QRectF(QPointF(), m_app.window->size()).contains(to), qPrintable(step));
        }
    }

    // A download link clicked with the mouse keeps the page where the user was: once the method
    // sheet has closed, the keys are back on that link, still in view (they went back to the
    // title's download button, and the page scrolled up to it).
    void downloadLinkClickKeepsThePage()
    {
        QVERIFY(signIn());
        const QPointer<QQuickItem> under = m_app.topPage();
        AppNavigator::instance()->openTitle(QStringLiteral("201"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() && m_app.topPage() != under
                && m_app.topPage()->objectName() == QLatin1String("tvDetailScreen"),
            20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(QStringLiteral("downloadAction"))), 20000);
        QVERIFY(m_app.click(find(QStringLiteral("downloadAction"))));
        const QPointer<QQuickItem> link = find(QStringLiteral("filmDownload1"));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.still(link), 20000);
        QVERIFY(m_app.click(link));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.still(find(QStringLiteral("methodCopy"))), 20000);
        QVERIFY(m_app.click(find(QStringLiteral("methodCopy"))));
        QTRY_VERIFY(!find(QStringLiteral("methodCopy")));
        QTRY_COMPARE(keys(), link.data());
        QVERIFY(m_app.still(link));
        const QRectF r = link->mapRectToScene(QRectF(0, 0, link->width(), link->height()));
        QVERIFY2(r.top() >= 0 && r.bottom() <= m_app.window->height(), qPrintable(QString::number(r.top())));
    }
};

QTEST_MAIN(TestPageKeysViews)
#include "tst_page_keys_views.moc"
