#include "demo_session.h"

#include "core/config/app_texts.h"

#include "features/account/desktop_account_data_screen.h"
#include "features/account/tv_account_screen_state.h"
#include "features/shell/tv_shell_state.h"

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

private Q_SLOTS:
    void initTestCase()
    {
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
        QTRY_COMPARE(subscription->mapToScene({0, 0}).y(), tickets->mapToScene({0, 0}).y());
        QVERIFY(subscription->mapToScene({0, 0}).x() > tickets->mapToScene({0, 0}).x());
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_1600.png")));

        m_app.window->resize(700, 900);
        QTRY_VERIFY(tickets->mapToScene({0, 0}).y() > subscription->mapToScene({0, 0}).y());
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_700.png")));
        m_app.window->resize(1600, 900);
    }

    // "See all" opens the support tab; every change of tab builds its page anew.
    void tabsEmbedFreshPages()
    {
        QVERIFY(m_app.click(find(QStringLiteral("dashboardSeeAllTickets"))));
        QTRY_COMPARE(screen()->dashboardTab(), QStringLiteral("support"));
        QTRY_VERIFY(find(QStringLiteral("supportPanel")));
        QVERIFY(m_app.click(find(QStringLiteral("dashboardTab-transactions"))));
        QQuickItem *page = nullptr;
        QTRY_VERIFY((page = find(QStringLiteral("dashboardPage-transactions"))));
        auto *state = qvariant_cast<DesktopAccountDataScreenState *>(page->property("state"));
        QVERIFY(state);
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->rows().size(), 2);
        QVERIFY(m_app.keep(QStringLiteral("account_dashboard_transactions.png")));
        QVERIFY(m_app.click(find(QStringLiteral("dashboardTab-overview"))));
        QTRY_VERIFY(find(QStringLiteral("dashboardOverview")));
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
        QTRY_VERIFY((page = find(QStringLiteral("accountDataScreen"))) && page->property("title") == Texts::playsetTitle);
        QTRY_VERIFY(find(QStringLiteral("playset-0")));
        QVERIFY(m_app.keep(QStringLiteral("account_playset_tab.png")));
    }
};

QTEST_MAIN(TestAccountDashboardViews)
#include "tst_account_dashboard_views.moc"
