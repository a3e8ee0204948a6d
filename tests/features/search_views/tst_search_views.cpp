/*
 * Runs the search page and the search dialog in a real window, with clicks and key presses, up to
 * the title page a result opens. One DemoApp serves all tests, so each test closes the title page
 * it opened before it ends. Items are found by object name and polled for, because pages and
 * answers appear some time after the input.
 */
#include "demo_session.h"
#include "qml_faults.h"

#include "features/search/desktop_search_dialog_state.h"
#include "features/search/tv_search_screen_state.h"

#include <QTest>

#include <algorithm>
#include <cmath>

// Both ways to search, in the real shell against the demo site, with pictures kept as artefacts.
class TestSearchViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    // The page on top of the shell's stack: the title page, or the pending page for its key.
    bool titlePageShown() const
    {
        // A missing stack or an empty one gives a null top, which counts as no title page.
        QQuickItem *stack = find(QStringLiteral("shellStack"));
        QQuickItem *top = stack ? qvariant_cast<QQuickItem *>(stack->property("currentItem")) : nullptr;
        return top
            && (top->objectName() == u"tvDetailScreen" || top->property("pageKey").toString() == u"title");
    }
    void backToTab()
    {
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!titlePageShown());
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    // QtTest runs this before the first init(), so faults while the app starts need their own
    // call.
    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
    }

    void keyboardPageFindsAndOpens()
    {
        QVERIFY(m_app.openTab(QStringLiteral("search")));
        QTRY_VERIFY(find(QStringLiteral("searchScreen")));
        QTRY_VERIFY(find(QStringLiteral("layoutToggle"))->hasActiveFocus());
        // The page exposes its state as a property. The test reads the query and count there but
        // types through the keys on the screen.
        auto *search
            = qvariant_cast<TvSearchScreenState *>(find(QStringLiteral("searchScreen"))->property("screen"));
        QVERIFY(search);
        // "فانوس", key by key as a user clicks them.
        for (const QString &key : { u"ف"_qs, u"ا"_qs, u"ن"_qs, u"و"_qs, u"س"_qs })
            QVERIFY(m_app.click(find(QStringLiteral("key-") + key)));
        QCOMPARE(search->query(), u"فانوس"_qs);
        // The query goes through the typing wait and the demo site, hence the longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(search->resultCount() >= 2, 10000);
        QTRY_VERIFY(find(QStringLiteral("gridCell")));
        QVERIFY(m_app.keep(QStringLiteral("search_keyboard.png")));

        QVERIFY(m_app.click(find(QStringLiteral("gridCell"))));
        QTRY_VERIFY(titlePageShown());
        backToTab();
    }

    void dialogFindsAndOpens()
    {
        QVERIFY(m_app.click(find(QStringLiteral("headerSearch"))));
        QTRY_VERIFY(find(QStringLiteral("searchDialogContent")));
        // Later lookups start from this item, because the search page uses the name "gridCell"
        // too.
        QQuickItem *dialog = find(QStringLiteral("searchDialogContent"));
        QTRY_VERIFY(DemoApp::find(dialog, QStringLiteral("searchField"))->hasActiveFocus());
        for (const char c : QByteArrayLiteral("lantern"))
            QTest::keyClick(m_app.window, c);
        QTRY_VERIFY_WITH_TIMEOUT(DemoApp::find(dialog, QStringLiteral("gridCell")), 10000);
        QVERIFY(m_app.keep(QStringLiteral("search_dialog.png")));
        // Down from the field: the keys on the first result, at the row's start (the right).
        const QList<QQuickItem *> cells = DemoApp::findAll(dialog, QStringLiteral("gridCell"));
        QVERIFY(cells.size() >= 2);
        QVERIFY(m_app.still(cells.first()));
        // Finds the cell that is topmost, then rightmost: a lower cell counts as less, and so does
        // one further left in the same row. Of (900,100), (700,100) and (900,400) it picks
        // (900,100). Tops within one pixel count as the same row.
        QQuickItem *first = *std::max_element(cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) {
            const QPointF pa = a->mapToScene({}), pb = b->mapToScene({});
            return pa.y() > pb.y() + 1 || (std::abs(pa.y() - pb.y()) <= 1 && pa.x() < pb.x());
        });
        QTest::keyClick(m_app.window, Qt::Key_Down);
        QTRY_COMPARE(m_app.window->activeFocusItem(), first);
        QTest::keyClick(m_app.window, Qt::Key_Up);
        QTRY_VERIFY(DemoApp::find(dialog, QStringLiteral("searchField"))->hasActiveFocus());

        QVERIFY(m_app.click(DemoApp::find(dialog, QStringLiteral("gridCell"))));
        // Opening a result must also close the dialog, which would otherwise cover the title page.
        QTRY_VERIFY(!find(QStringLiteral("searchDialogContent")));
        QTRY_VERIFY(titlePageShown());
        backToTab();
    }
};

QTEST_MAIN(TestSearchViews)
#include "tst_search_views.moc"
