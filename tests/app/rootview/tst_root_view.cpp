/*
 * Loads the root QML application once and checks its window and its right-to-left behaviour. Qt
 * Test runs initTestCase first, and the engine and window it sets up serve both tests after it.
 * The second test builds a probe page from a QML file inside the root host, then reads from it a
 * popup, a view and a further page to push.
 */
#include "build_tree_views.h"
#include "core/widgets/app_navigator.h"

#include <QFile>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

namespace
{

// True when a row's first child sits right of its second (the row runs right to left).
bool runsRightToLeft(QQuickItem *row)
{
    // With children at x 60 and x 0 this gives true; a row with any other number of children than
    // two counts as not mirrored.
    const QList<QQuickItem *> children = row->childItems();
    return children.size() == 2 && children[0]->x() > children[1]->x();
}

} // namespace

class TestRootView : public QObject
{
    Q_OBJECT

    BuildTreeViews m_views { QStringLiteral(QV_BUILD_QML_DIR) };
    // Declared after m_views, so it is destroyed before it.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Belongs to the engine as its first root object, so it must not be deleted here or used once
    // the engine is gone.
    QQuickWindow *m_window = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        loadRootApp(*m_engine, m_views);
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void windowSettings()
    {
        QCOMPARE(m_window->title(), QStringLiteral("quor vanta"));
        QCOMPARE(m_window->property("locale").value<QLocale>().name(), QStringLiteral("fa_IR"));
        QCOMPARE(m_window->color(), QColor(0x05, 0x06, 0x08));
        QCOMPARE(m_window->property("font").value<QFont>().family(), QStringLiteral("IRANSansX"));
        QVERIFY(AppNavigator::instance()->rootHost());
        QVERIFY(AppNavigator::instance()->contentHost());
    }

    void popupsAndPushedPagesRunRightToLeftWithoutScrollBars()
    {
        QFile file(QStringLiteral(QV_TEST_DATA_DIR "/probe.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QQmlComponent component(m_engine.get());
        // The URL is only nominal: a relative path inside the probe would resolve against it, not
        // against the test data folder.
        component.setData(file.readAll(), QUrl(QStringLiteral("file:///probe.qml")));
        auto *root = qobject_cast<QQuickItem *>(AppNavigator::instance()->rootHost());
        QVERIFY(root);
        // Ownership stays with this pointer; setParentItem below sets the visual parent only.
        std::unique_ptr<QObject> made(component.create(qmlContext(root)));
        auto *probe = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(probe, qPrintable(component.errorString()));
        probe->setParentItem(root);

        QObject *popup = probe->property("popup").value<QObject *>();
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        // The popup reports itself opened only once any enter transition has ended, hence the
        // polling before its row is measured.
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(runsRightToLeft(probe->property("row").value<QQuickItem *>()));

        // Attached properties are not reachable through property(), so an expression in the
        // probe's own context reads the bar. No bar at all passes as well as a hidden one.
        QQmlExpression bar(qmlContext(probe), probe, QStringLiteral("view.ScrollBar.vertical"));
        auto *scrollBar = qvariant_cast<QQuickItem *>(bar.evaluate());
        QVERIFY(!scrollBar || !scrollBar->isVisible());
        QQmlExpression explicitBar(qmlContext(probe), probe,
            QStringLiteral("Qt.createQmlObject('import QtQuick.Controls; ScrollBar {}', view)"));
        auto *asked = qvariant_cast<QQuickItem *>(explicitBar.evaluate());
        QVERIFY(asked);
        QVERIFY(!asked->isVisible()); // even one a view asks for itself

        const QJSValue page = m_engine->toScriptValue(probe->property("page").value<QObject *>());
        QJSValue stack = m_engine->toScriptValue(static_cast<QObject *>(root));
        // Calls push as QML would, with the stack as its this object; a result that is not an item
        // leaves pushed null and fails the next check.
        auto *pushed = qobject_cast<QQuickItem *>(
            stack.property(QStringLiteral("push")).callWithInstance(stack, { page }).toQObject());
        QVERIFY(pushed);
        QVERIFY(runsRightToLeft(pushed->property("row").value<QQuickItem *>()));
    }
};

QTEST_MAIN(TestRootView)
#include "tst_root_view.moc"
