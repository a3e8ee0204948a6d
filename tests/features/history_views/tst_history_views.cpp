#include "await_task.h"
#include "demo_session.h"

#include "features/history/tv_history_screen.h"

#include <QTest>

// The history and watchlist tabs in the real shell against the demo site, signed in with the
// demo account, with pictures kept as artefacts.
class TestHistoryViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    TvHistoryScreenState *history() const
    {
        QQuickItem *page = find(QStringLiteral("historyScreen"));
        return page ? qvariant_cast<TvHistoryScreenState *>(page->property("screen")) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        ZelvanaRepository &repo = *m_app.demo.repo;
        QVERIFY(awaitTask(repo.login(QStringLiteral("demo"), QStringLiteral("demo1234"))).success);
        m_app.shell->setLoggedIn(true);
        // Something watched: a film half way, two episodes of a series.
        awaitTask(repo.saveProgress(QStringLiteral("201"), 0, 0, 3'000'000, 6'000'000, QString(), QString()));
        awaitTask(repo.saveProgress(QStringLiteral("202"), 1, 2, 600'000, 2'400'000, QString(), QString()));
        awaitTask(repo.saveProgress(QStringLiteral("202"), 1, 1, 2'300'000, 2'400'000, QString(), QString()));
    }

    void historyWide()
    {
        m_app.window->resize(1600, 900);
        QVERIFY(m_app.openTab(QStringLiteral("history")));
        QTRY_VERIFY(history() && history()->loaded());
        QVERIFY(history()->items().size() >= 2);
        QTRY_VERIFY(find(QStringLiteral("desktopHistoryCard")));
        QVERIFY(!find(QStringLiteral("historyCard")));
        QVERIFY(m_app.keep(QStringLiteral("history_wide.png"), 1500));

        // A card's dialog, then its removal question.
        QVERIFY(m_app.click(find(QStringLiteral("desktopHistoryCard"))));
        QTRY_VERIFY(find(QStringLiteral("historyChoiceDialog")));
        QVERIFY(m_app.keep(QStringLiteral("history_entry_dialog.png")));
        QVERIFY(m_app.click(find(QStringLiteral("choice-delete"))));
        QTRY_VERIFY(find(QStringLiteral("choice-one")));
        QVERIFY(m_app.keep(QStringLiteral("history_remove_question.png")));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("historyChoiceDialog")));
    }

    void historyNarrow()
    {
        m_app.window->resize(800, 900);
        QTRY_VERIFY(find(QStringLiteral("historyCard")));
        QVERIFY(!find(QStringLiteral("desktopHistoryCard")));
        QVERIFY(m_app.keep(QStringLiteral("history_narrow.png"), 1500));
        m_app.window->resize(1600, 900);
    }

    void watchlist()
    {
        QVERIFY(m_app.openTab(QStringLiteral("favorites")));
        QTRY_VERIFY(find(QStringLiteral("watchlistCard")));
        QVERIFY(m_app.keep(QStringLiteral("watchlist.png"), 1500));
    }
};

QTEST_MAIN(TestHistoryViews)
#include "tst_history_views.moc"
