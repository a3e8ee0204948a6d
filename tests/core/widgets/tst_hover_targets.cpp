// With the pointer resting over a window whose content keeps changing, every frame sends a hover
// to the handlers under it, and each of them joins Qt Quick's list of the delivery's targets:
// the list is emptied after each frame, however many frames go by.
#include "core/widgets/hover_targets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestHoverTargets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptiedAfterEachFrame()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
Window {
    width: 200; height: 200; visible: true
    property alias hovered: first.hovered
    Rectangle {
        anchors.fill: parent
        HoverHandler { id: first }
        HoverHandler { }
        // Something under the pointer changes on every frame.
        Rectangle {
            width: 20; height: 20
            NumberAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
        }
    }
}
)",
            QUrl(QStringLiteral("file:///hover.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        HoverTargets::emptyAfterFrames(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseMove(window, QPoint(100, 100)); // then the pointer rests there
        QTRY_VERIFY(window->property("hovered").toBool());

        QSignalSpy frames(window, &QQuickWindow::afterAnimating);
        QTRY_VERIFY(frames.size() >= 30);
        QVERIFY(window->property("hovered").toBool()); // the frames' hovers reached the handlers
        QCOMPARE_LE(HoverTargets::count(), 2);
    }
};

QTEST_MAIN(TestHoverTargets)
#include "tst_hover_targets.moc"
