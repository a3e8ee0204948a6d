#include "demo_session.h"
#include "qml_faults.h"
#include "view_geometry.h"
#include "view_items.h"

#include "core/config/app_texts.h"

#include "features/account/account_lists_page_state.h"
#include "features/account/account_payments_page_state.h"
#include "features/account/account_playset_page_state.h"
#include "features/account/account_profile_page_state.h"
#include "features/account/account_requests_page_state.h"
#include "features/account/desktop_support_panel_state.h"
#include "features/account/tv_account_screen_state.h"
#include "features/shell/tv_shell_state.h"

#include <QSignalSpy>
#include <QTest>

// The signed-in account tab of the real shell against the demo site: the dashboard's overview at
// two widths, and a tab that embeds an account data page.
class TestAccountDashboardViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    TvAccountScreenState *screen() const
    {
        QQuickItem *page = find(QStringLiteral("tvAccountScreen"));
        return page ? qvariant_cast<TvAccountScreenState *>(page->property("screen")) : nullptr;
    }

    QQuickWindow *window() const { return m_app.window; }
    QQuickItem *focused() const { return window()->activeFocusItem(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    // Presses Tab until the focus is on an item whose name starts with `prefix`.
    bool tabTo(const QString &prefix, int limit = 150)
    {
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            if (focusedName().startsWith(prefix))
                return true;
        }
        qWarning().noquote() << "Tab never reached" << prefix << "- the focus is on" << focusedName();
        return false;
    }
    void pressReturn() { QTest::keyClick(window(), Qt::Key_Return); }

    // How far what the item shows stands from the right edge of the column that holds it.
    static double rightGap(QQuickItem *item)
    {
        if (!item)
            return qInf();
        QQuickItem *column = item->parentItem();
        return column->width() - shownRect(item, column).right();
    }
    static bool ringShown(QQuickItem *item)
    {
        for (QQuickItem *child : item->childItems())
            if (child->objectName() == u"focusRing")
                return child->isVisible();
        return false;
    }
    // The element's own look: its background's fill and border.
    static QString look(QQuickItem *control)
    {
        auto *background = control->property("background").value<QQuickItem *>();
        if (!background)
            return {};
        return background->property("color").value<QColor>().name() + u'/'
            + background->property("border").value<QObject *>()->property("color").value<QColor>().name();
    }
    // A focused element that is not selected against the selected one that has no focus: only
    // the focused one shows the ring, and their own looks differ.
    static void focusAndSelectionDiffer(QQuickItem *focusedItem, QQuickItem *selectedItem)
    {
        QVERIFY(focusedItem && selectedItem && focusedItem != selectedItem);
        QVERIFY(focusedItem->hasActiveFocus());
        QVERIFY(ringShown(focusedItem));
        QVERIFY(!ringShown(selectedItem));
        QVERIFY(look(focusedItem) != look(selectedItem));
    }
    // A click on `name` once it keeps its place: the tab strip scrolls to the selected tab a turn
    // after a change of tab or of the window's width, and a click before that lands beside it.
    bool clickWhereStill(const QString &name) const
    {
        QQuickItem *item = find(name);
        return m_app.still(item) && m_app.click(item);
    }
    QQuickItem *tabButton(const QString &key) const { return find(QStringLiteral("dashboardTab-") + key); }
    // The visible part of the tab strip holds the whole button.
    static bool inStrip(QQuickItem *strip, QQuickItem *button)
    {
        const QRectF at = button->mapRectToItem(strip, QRectF(0, 0, button->width(), button->height()));
        return at.left() >= -0.5 && at.right() <= strip->width() + 0.5;
    }
    // Selects a dashboard tab by the keyboard: Tab to its button, then Return.
    void openTabByKeys(const QString &key)
    {
        QVERIFY(tabTo(QStringLiteral("dashboardTab-") + key));
        pressReturn();
        QTRY_COMPARE(screen()->dashboardTab(), key);
    }

    // The same for a tab with an account data page; `page` and `state` once it has loaded.
    template <typename State> void openDataTabByKeysTo(const QString &key, QQuickItem *&page, State *&state)
    {
        openTabByKeys(key);
        QTRY_VERIFY((page = find(QStringLiteral("dashboardPage-") + key)));
        QTRY_VERIFY((state = pageState<State>(page)));
        QTRY_VERIFY(!state->loading());
    }
    // False, with the test failed, when the page did not open.
    template <typename State> bool openDataTabByKeys(const QString &key, QQuickItem *&page, State *&state)
    {
        openDataTabByKeysTo(key, page, state);
        return state && !QTest::currentTestFailed();
    }
    // The state of the account data page `page` shows, when it is a State.
    template <typename State> static State *pageState(QQuickItem *page)
    {
        return qobject_cast<State *>(page->property("state").value<QObject *>());
    }

    // Return on the button `button` (reached by Tab) opens the dialog `name` of `owner`.
    QObject *openDialogByKeys(const QString &button, QQuickItem *owner, const QString &name)
    {
        if (!tabTo(button))
            return nullptr;
        pressReturn();
        auto *dialog = owner->findChild<QObject *>(name);
        return dialog && QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }) ? dialog
                                                                                                   : nullptr;
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        QVERIFY(m_app.openTab(QStringLiteral("account")));
        QTRY_VERIFY(screen());
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::FormView);
        screen()->setIdentifier(QStringLiteral("demo"));
        screen()->setPassword(QStringLiteral("demo1234"));
        screen()->submit();
        QTRY_VERIFY_WITH_TIMEOUT(screen()->view() == TvAccountScreenState::SignedInView, 10000);
        QTRY_VERIFY(find(QStringLiteral("dashboardOverview")));
    }

    void overviewWideAndNarrow()
    {
        m_app.window->resize(1600, 900);
        QTRY_VERIFY(!screen()->ticketsLoading());
        QVERIFY(find(QStringLiteral("subscriptionGauge")));
        QQuickItem *subscription = find(QStringLiteral("subscriptionPanel"));
        QQuickItem *tickets = find(QStringLiteral("ticketsPanel"));
        QVERIFY(subscription && tickets);
        // Side by side, the subscription panel on the right.
        QTRY_COMPARE(subscription->mapToScene({ 0, 0 }).y(), tickets->mapToScene({ 0, 0 }).y());
        QVERIFY(subscription->mapToScene({ 0, 0 }).x() > tickets->mapToScene({ 0, 0 }).x());
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_1600.png")));

        m_app.window->resize(700, 900);
        QTRY_VERIFY(tickets->mapToScene({ 0, 0 }).y() > subscription->mapToScene({ 0, 0 }).y());
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_700.png")));
        m_app.window->resize(1600, 900);
        QTRY_COMPARE(m_app.window->width(), 1600);
    }

    // "See all" opens the support tab; every change of tab builds its page anew.
    void tabsEmbedFreshPages()
    {
        QVERIFY(clickWhereStill(QStringLiteral("dashboardSeeAllTickets")));
        QTRY_COMPARE(screen()->dashboardTab(), QStringLiteral("support"));
        QTRY_VERIFY(find(QStringLiteral("supportPanel")));
        QVERIFY(clickWhereStill(QStringLiteral("dashboardTab-transactions")));
        QTRY_COMPARE(screen()->dashboardTab(), QStringLiteral("transactions"));
        QQuickItem *page = nullptr;
        QTRY_VERIFY((page = find(QStringLiteral("dashboardPage-transactions"))));
        AccountPaymentsPageState *state = nullptr;
        QTRY_VERIFY((state = pageState<AccountPaymentsPageState>(page)));
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->rows().size(), 2);
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_transactions.png")));
        QVERIFY(clickWhereStill(QStringLiteral("dashboardTab-overview")));
        QTRY_VERIFY(find(QStringLiteral("dashboardOverview")));
    }

    // From the window's start Tab reaches the tab buttons, which show the focus ring; Return
    // presses a tab button, "see all" and a menu cell alike.
    void dashboardByKeys()
    {
        window()->resize(1600, 900);
        screen()->setDashboardTab(QStringLiteral("overview"));
        QTRY_VERIFY(find(QStringLiteral("dashboardOverview")));
        QVERIFY(tabTo(QStringLiteral("dashboardTab-support")));
        focusAndSelectionDiffer(focused(), tabButton(QStringLiteral("overview")));
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_tab_focus.png")));
        pressReturn();
        QTRY_COMPARE(screen()->dashboardTab(), QStringLiteral("support"));
        QVERIFY(ringShown(tabButton(QStringLiteral("support")))); // selected and focused: both
        openTabByKeys(QStringLiteral("overview"));
        QVERIFY(tabTo(QStringLiteral("dashboardSeeAllTickets")));
        QVERIFY(ringShown(focused()));
        pressReturn();
        QTRY_COMPARE(screen()->dashboardTab(), QStringLiteral("support"));
        openTabByKeys(QStringLiteral("overview"));
        QVERIFY(tabTo(QStringLiteral("dashboardMenu-lists")));
        QQuickItem *board = find(QStringLiteral("accountDashboard"));
        QQuickItem *cell = focused();
        QTRY_VERIFY(
            cell->mapToItem(board, QPointF(0, cell->height())).y() <= board->height()); // scrolled into view
        // The purchase cell keeps its highlight; the focused cell is told apart by the ring.
        focusAndSelectionDiffer(focused(), find(QStringLiteral("dashboardMenu-purchase")));
        pressReturn();
        QTRY_COMPARE(screen()->dashboardTab(), QStringLiteral("lists"));
    }

    // The support tab by keys: a ticket card, the new-ticket button, a department tile and the
    // dialog's close button.
    void supportByKeys()
    {
        openTabByKeys(QStringLiteral("support"));
        QQuickItem *panel = nullptr;
        QTRY_VERIFY((panel = find(QStringLiteral("supportPanel"))));
        auto *support = panel->property("state").value<DesktopSupportPanelState *>();
        QTRY_VERIFY(!support->loading() && support->hasSelected() && support->tickets().size() >= 2);
        QObject *dialog
            = openDialogByKeys(QStringLiteral("ticketNew"), panel, QStringLiteral("ticketDialog"));
        QVERIFY(dialog);
        // The department's label and the dialog's buttons start at the right edge, as its fields do.
        for (const QString &name :
            { QStringLiteral("ticketDepartmentLabel"), QStringLiteral("ticketDialogActions") })
            QVERIFY2(rightGap(find(name)) < 1, qPrintable(name));
        QVERIFY(tabTo(QStringLiteral("ticketCategory-billing")));
        pressReturn();
        QCOMPARE(dialog->property("category").toString(), QStringLiteral("billing"));
        QVERIFY(tabTo(QStringLiteral("ticketDialogClose")));
        pressReturn();
        QTRY_VERIFY(!dialog->property("visible").toBool());

        const QString first = support->selected()->id;
        QVERIFY(tabTo(QStringLiteral("ticketCard-")));
        if (focusedName() == QStringLiteral("ticketCard-") + first)
            QVERIFY(tabTo(QStringLiteral("ticketCard-")));
        const QString other = focusedName();
        focusAndSelectionDiffer(focused(), find(QStringLiteral("ticketCard-") + first));
        pressReturn();
        QTRY_COMPARE(QStringLiteral("ticketCard-") + support->selected()->id, other);
        QTRY_VERIFY(!support->loadingConversation());
        QTRY_COMPARE(focusedName(), other); // the rebuilt card keeps the focus
        QVERIFY(ringShown(focused()));
        QVERIFY(m_app.keep(QStringLiteral("account_support_ticket.png")));
    }

    // The lists tab by keys: the new-list button, a type tile and "ساخت لیست" make a second
    // list; then list tiles, whose focus and selection look apart.
    void listsByKeys()
    {
        QQuickItem *page = nullptr;
        AccountListsPageState *state = nullptr;
        if (!openDataTabByKeys(QStringLiteral("lists"), page, state))
            return;
        const auto before = state->lists().size();
        QObject *dialog
            = openDialogByKeys(QStringLiteral("listsCreate"), page, QStringLiteral("listCreateDialog"));
        QVERIFY(dialog);
        QVERIFY(tabTo(QStringLiteral("listNewTitle")));
        for (char c : QByteArrayLiteral("Keys"))
            QTest::keyClick(window(), c);
        QVERIFY(tabTo(QStringLiteral("listType-series")));
        pressReturn();
        QCOMPARE(dialog->property("type").toString(), QStringLiteral("series"));
        QVERIFY(rightGap(find(QStringLiteral("listTypeLabel"))) < 1);
        // "ساخت لیست" stands left of "انصراف".
        QQuickItem *create = find(QStringLiteral("listCreateConfirm"));
        QQuickItem *cancel = find(QStringLiteral("listCreateCancel"));
        QVERIFY(create && cancel);
        QVERIFY(create->mapToScene({ 0, 0 }).x() + create->width() <= cancel->mapToScene({ 0, 0 }).x());
        QVERIFY(m_app.keep(QStringLiteral("account_list_dialog.png")));
        QVERIFY(tabTo(QStringLiteral("listCreateConfirm")));
        pressReturn();
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_COMPARE(state->lists().size(), before + 1);
        QTRY_VERIFY(!state->loading());

        QVERIFY(tabTo(QStringLiteral("listTile-")));
        const QString tile = focusedName();
        pressReturn();
        QTRY_VERIFY(state->hasSelectedList() && !state->loadingDetail());
        QCOMPARE(QStringLiteral("listTile-") + state->selectedList()->id, tile);
        QTRY_COMPARE(focusedName(), tile); // the rebuilt tile keeps the focus
        QVERIFY(tabTo(QStringLiteral("listTile-")));
        focusAndSelectionDiffer(focused(), find(tile));
        // Every tile's title ("Keys" too) and type stand at its right, 14 px in.
        const QList<QQuickItem *> texts = visibleItems(page, QStringLiteral("listTileText"));
        QCOMPARE(texts.size(), 2 * (before + 1));
        for (QQuickItem *text : texts) {
            QQuickItem *tileItem = text->parentItem()->parentItem();
            QVERIFY2(qAbs(shownRect(text, tileItem).right() - (tileItem->width() - 14)) <= 1,
                qPrintable(text->property("text").toString()));
        }
        QVERIFY(m_app.keep(QStringLiteral("account_lists_keys.png")));
    }

    // A click focuses a button without the ring; Tab back to it shows the ring.
    void clickedButtonShowsNoRing()
    {
        QQuickItem *page = nullptr;
        AccountListsPageState *state = nullptr;
        if (!openDataTabByKeys(QStringLiteral("lists"), page, state))
            return;
        QQuickItem *archive = find(QStringLiteral("listsArchiveView"));
        QVERIFY(m_app.click(archive));
        QTRY_VERIFY(state->showArchived());
        QVERIFY(archive->hasActiveFocus());
        QVERIFY(!ringShown(archive));
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(!archive->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Backtab);
        QVERIFY(archive->hasActiveFocus());
        QVERIFY(ringShown(archive));
        pressReturn();
        QTRY_VERIFY(!state->showArchived());
    }

    // The requests tab by keys: "add new" opens the dialog, Return runs the IMDb search; the
    // search button stands at the right and the dialog stays within 520 px.
    void requestsByKeys()
    {
        QQuickItem *page = nullptr;
        AccountRequestsPageState *state = nullptr;
        if (!openDataTabByKeys(QStringLiteral("requests"), page, state))
            return;
        QObject *dialog
            = openDialogByKeys(QStringLiteral("requestAddNew"), page, QStringLiteral("requestDialog"));
        QVERIFY(dialog);
        QVERIFY(tabTo(QStringLiteral("requestTitle")));
        for (char c : QByteArrayLiteral("Sand"))
            QTest::keyClick(window(), c);
        QVERIFY(tabTo(QStringLiteral("requestSearch")));
        pressReturn();
        QTRY_VERIFY(!state->suggestions().isEmpty() && !state->searchingImdb());
        QQuickItem *search = find(QStringLiteral("requestSearch"));
        QQuickItem *titleField = find(QStringLiteral("requestTitle"));
        const QRectF field
            = titleField->mapRectToScene(QRectF(0, 0, titleField->width(), titleField->height()));
        const QRectF button = search->mapRectToScene(QRectF(0, 0, search->width(), search->height()));
        QCOMPARE(button.right(), field.right());
        QQuickItem *heading = find(QStringLiteral("requestDialogTitle"));
        QVERIFY(heading);
        const qreal headingRight = heading->mapToScene(QPointF(heading->width(), 0)).x();
        QCOMPARE(int(heading->property("effectiveHorizontalAlignment").toInt()), int(Qt::AlignRight));
        QCOMPARE(headingRight, field.right());
        // Each suggestion reads from the right, its Latin title and its year line too.
        const QList<QQuickItem *> lines
            = visibleItems(page->window()->contentItem(), QStringLiteral("requestSuggestionText"));
        QCOMPARE(lines.size(), 2 * state->suggestions().size());
        for (QQuickItem *line : lines)
            QVERIFY2(rightGap(line) < 1, qPrintable(line->property("text").toString()));
        QTRY_VERIFY(dialog->property("height").toReal() <= 520);
        QVERIFY(m_app.keep(QStringLiteral("account_request_dialog.png")));
        // A suggestion is reached by Tab and chosen by Return; the keys go on to the note.
        const QString first = state->suggestions().first().title;
        QVERIFY(tabTo(QStringLiteral("requestSuggestion-0")));
        pressReturn();
        QTRY_VERIFY(!state->chosenImdb().isEmpty());
        QCOMPARE(titleField->property("text").toString(), first);
        QTRY_COMPARE(
            focused(), find(QStringLiteral("requestNote"))->property("textArea").value<QQuickItem *>());
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // The edit tab by keys: each field and button that Tab reaches down the form is scrolled into
    // view; a click on a field leaves the page where it is.
    void editByKeys()
    {
        window()->resize(1600, 900);
        QQuickItem *page = nullptr;
        AccountProfilePageState *state = nullptr;
        if (!openDataTabByKeys(QStringLiteral("edit"), page, state))
            return;
        QQuickItem *board = find(QStringLiteral("accountDashboard"));
        QVERIFY(board);
        const auto inView = [board](QQuickItem *item) {
            const QRectF at = item->mapRectToItem(board, QRectF(0, 0, item->width(), item->height()));
            return at.top() >= -0.5 && at.bottom() <= board->height() + 0.5;
        };
        const auto scrolling
            = [board] { return board->findChild<QObject *>(QStringLiteral("tvFocusScroll_contentY")); };
        QTRY_VERIFY(!scrolling());
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = find(QStringLiteral("profileChangePassword"))));
        QVERIFY(m_app.still(button)); // the form laid out
        board->setProperty("contentY", 0);
        QVERIFY(!inView(button)); // below the fold at the top of the page
        for (const QString &name : { QStringLiteral("profileNewPassword"),
                 QStringLiteral("profileRepeatPassword"), QStringLiteral("profileChangePassword") }) {
            QVERIFY(tabTo(name));
            QTRY_VERIFY2(inView(focused()), qPrintable(name));
        }
        QTRY_VERIFY(!scrolling());
        const qreal scrolled = board->property("contentY").toReal();
        // The highest field in view, which a scroll to its middle would move.
        QQuickItem *field = nullptr;
        for (const QString &name : { QStringLiteral("profileDisplayName"), QStringLiteral("profileEmail"),
                 QStringLiteral("profileMobile") })
            if (!field && inView(find(name)))
                field = find(name);
        QVERIFY(field);
        QVERIFY(m_app.click(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QSignalSpy frames(window(), &QQuickWindow::frameSwapped);
        window()->update();
        QTRY_VERIFY(frames.count() >= 2); // a scroll, were there one, would have begun
        QVERIFY(!scrolling());
        QCOMPARE(board->property("contentY").toReal(), scrolled);
        QVERIFY(m_app.keep(QStringLiteral("account_edit_keys.png")));
    }

    // At a narrow width the row of tab buttons does not fit: it starts at its right end, with
    // the overview in view, and scrolls to show whichever tab is selected.
    void tabRowAtANarrowWidth()
    {
        screen()->setDashboardTab(QStringLiteral("overview"));
        window()->resize(1000, 900);
        QQuickItem *strip = find(QStringLiteral("dashboardTabStrip"));
        QVERIFY(strip);
        QTRY_VERIFY(strip->property("contentWidth").toReal() > strip->width());
        QTRY_VERIFY(inStrip(strip, tabButton(QStringLiteral("overview"))));
        QCOMPARE(
            strip->property("contentX").toReal(), strip->property("contentWidth").toReal() - strip->width());
        QVERIFY(!inStrip(strip, tabButton(QStringLiteral("logout"))));
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_1000.png")));
        screen()->setDashboardTab(QStringLiteral("edit"));
        QTRY_VERIFY(inStrip(strip, tabButton(QStringLiteral("edit"))));
        screen()->setDashboardTab(QStringLiteral("support"));
        QTRY_VERIFY(inStrip(strip, tabButton(QStringLiteral("support"))));
        window()->resize(1600, 900);
        screen()->setDashboardTab(QStringLiteral("overview"));
    }

    // The playback settings cell pushes its own page; the shell's "playset" tab shows the same page.
    void playbackSettingsPages()
    {
        QTRY_VERIFY(find(QStringLiteral("dashboardMenu-playset")));
        // The cell lies below the fold: activate it as a key press would.
        QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("dashboardMenu-playset")), "clicked"));
        QQuickItem *page = nullptr;
        QTRY_VERIFY((page = find(QStringLiteral("accountDataScreen"))));
        QCOMPARE(page->property("title").toString(), Texts::dashboardMenuPlayset);
        QCOMPARE(page->property("route").toString(), QStringLiteral("/account/playset"));
        QTRY_VERIFY(find(QStringLiteral("playset-0")));
        QVERIFY(m_app.openTab(QStringLiteral("playset")));
        QTRY_VERIFY((page = find(QStringLiteral("accountDataScreen")))
            && page->property("title") == Texts::playsetTitle);
        QTRY_VERIFY(find(QStringLiteral("playset-0")));
        QVERIFY(m_app.keep(QStringLiteral("account_playset_tab.png")));
    }

    // A playback tile pressed by Return saves, and keeps the focus through the save.
    void playsetByKeys()
    {
        QQuickItem *page = nullptr;
        QTRY_VERIFY((page = find(QStringLiteral("accountDataScreen"))) && find(QStringLiteral("playset-1")));
        auto *state = pageState<AccountPlaysetPageState>(page);
        QVERIFY(state);
        QVERIFY(tabTo(QStringLiteral("playset-1")));
        QVERIFY(ringShown(focused()));
        pressReturn();
        QTRY_VERIFY(!state->savingPlayset());
        QTRY_COMPARE(focusedName(), QStringLiteral("playset-1"));
        QVERIFY(ringShown(focused()));
    }
};

QTEST_MAIN(TestAccountDashboardViews)
#include "tst_account_dashboard_views.moc"
