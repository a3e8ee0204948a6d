#include "demo_session.h"

#include "features/taxtv/desktop_archive_screen.h"

#include <QTest>

// The categories tab's archive in the real shell against the demo site, with pictures kept.
class TestArchiveViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    DesktopArchiveScreenState *archive() const
    {
        QQuickItem *page = find(QStringLiteral("archiveScreen"));
        return page ? qvariant_cast<DesktopArchiveScreenState *>(page->property("screen")) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
    }

    void categoriesTab()
    {
        QVERIFY(m_app.openTab(QStringLiteral("categories")));
        QTRY_VERIFY(archive());
        QTRY_VERIFY_WITH_TIMEOUT(archive()->itemCount() > 0 && !archive()->loading(), 10000);
        QVERIFY(!find(QStringLiteral("archiveBack"))); // the tab's own page has nothing to pop
        QTRY_VERIFY(find(QStringLiteral("gridCell")));
        QVERIFY(m_app.keep(QStringLiteral("archive_categories_tab.png"), 1500));
    }

    void advancedSheet()
    {
        QVERIFY(m_app.click(find(QStringLiteral("archiveAdvanced"))));
        QTRY_VERIFY(find(QStringLiteral("archiveApply")));
        QVERIFY(m_app.keep(QStringLiteral("archive_sheet.png")));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("archiveApply")));
    }

    void categoriesMenuOpensAnArchive()
    {
        QVERIFY(m_app.click(find(QStringLiteral("headerCategories"))));
        QTRY_VERIFY(find(QStringLiteral("categoriesMenuContent")));
        QTRY_VERIFY(find(QStringLiteral("menuItem")));
        QVERIFY(m_app.keep(QStringLiteral("categories_menu.png")));
        QVERIFY(m_app.click(find(QStringLiteral("menuItem"))));
        QTRY_VERIFY(!find(QStringLiteral("categoriesMenuContent")));
        QQuickItem *stack = find(QStringLiteral("shellStack"));
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QQuickItem *page = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
        QCOMPARE(page->objectName(), u"archiveScreen"_qs);
        QVERIFY(!page->property("title").toString().isEmpty());
    }
};

QTEST_MAIN(TestArchiveViews)
#include "tst_archive_views.moc"
