/*
 * Runs Qt Test cases against the TV focus code at two levels: plain calls with tables of inputs
 * and expected results, and real key or mouse events sent to QML scenes. One window, built in
 * initTestCase, is shared by the cases that look elements up by property name, so focus, scroll
 * position and the activation count carry over from one case to the next. Cases therefore set the
 * focus first and compare counts as differences. Popup, button and stack cases build windows of
 * their own. Qt Test runs the slots in declaration order, and the last one deletes an element that
 * an earlier one uses.
 */
#include "core/platform/gamepad_key_source.h"
#include "core/tv/button_keys.h"
#include "core/tv/tv_focus.h"
#include "core/tv/tv_home_dimens.h"
#include "manual_clock.h"
#include "window_frames.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// No header declares this function, so it is declared by hand. The name must follow the module's
// URI: QuorVanta.Core with the dot turned into an underscore.
extern void qml_register_types_QuorVanta_Core();

namespace
{

// A window with TvFocusable elements (data/<name>, focus_scene.qml unless told) from the source tree.
QByteArray sceneSource(const QString &name = QStringLiteral("focus_scene.qml"))
{
    // On failure the result is empty, the component then creates no window, and the caller's
    // QVERIFY2 reports it.
    QFile file(QStringLiteral(QV_TEST_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace("@TV@", QV_SOURCE_DIR "/src/core/tv");
}

} // namespace

// A slot named x_data fills the rows for slot x, which runs once per row and reads the columns
// back with QFETCH by name. The type given to QFETCH must be the one given to addColumn.
class TestTvFocus : public QObject
{
    Q_OBJECT

    QQmlEngine *m_engine = nullptr;
    // Destroyed before the engine: members go first, and the engine is a child object that the
    // QObject base deletes afterwards.
    std::unique_ptr<QQuickWindow> m_window;

    // Looks up a property of the root window, not an objectName. It gives null when the property
    // holds no item, and the callers use the result unchecked, so a property renamed in the scene
    // must be renamed here too.
    QQuickItem *item(const char *name) { return m_window->property(name).value<QQuickItem *>(); }
    // A running total for the shared window. Tests read it before and after their keys and compare
    // the difference.
    int activations() { return m_window->property("activations").toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before the first component is created, because a QML import is resolved
        // against the types registered by then.
        qml_register_types_QuorVanta_Core();
        m_engine = new QQmlEngine(this);
        QQmlComponent component(m_engine);
        component.setData(sceneSource(), QUrl(QStringLiteral("file:///focus_scene.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        m_window->requestActivate();
        // A failure in initTestCase makes Qt Test skip the remaining cases, so they may count on a
        // window that exists and is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void homeDimens_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QList<double>>("expected"); // width gutter posterW posterH wideW wideH
        // The width is raised to 1280 divided by the ratio, here 1280. The gutter is then 1280 *
        // 0.035 = 44.8 and the wide card 1280 * 0.2 = 256, but the poster's 1280 * 0.095 = 121.6
        // falls below its floor of 130.
        QTest::newRow("1000 at 1: the 1280 floor")
            << 1000.0 << 1.0 << QList<double> { 1280, 44.8, 130, 195, 256, 143.36 };
        // Here 1280 / 1.5 is about 853, so 1920 stands and no floor applies: poster 1920 * 0.095 =
        // 182.4, height 1.5 times that, wide card 384 with height 384 * 0.56 = 215.04.
        QTest::newRow("1920 at 1.5") << 1920.0 << 1.5
                                     << QList<double> { 1920, 67.2, 182.4, 273.6, 384, 215.04 };
        // The floor is 1280 / 2 = 640. The shares of it are too small, so fixed floors decide:
        // gutter 22.4 becomes 32, poster 60.8 becomes 130, wide card 128 becomes 250. Heights
        // follow the raised widths: 195 and 140.
        QTest::newRow("small at 2: floors at 1280 physical")
            << 400.0 << 2.0 << QList<double> { 640, 32, 130, 195, 250, 140 };
    }
    void homeDimens()
    {
        QFETCH(double, width);
        QFETCH(double, ratio);
        QFETCH(QList<double>, expected);
        const TvHomeDimens d = TvHomeDimens::from(QSizeF(width, 50), ratio);
        // The order must match the list in the "expected" column, since the loop compares by index
        // and a failure names the value by that index alone.
        const QList<double> actual { d.width, d.gutter, d.posterWidth, d.posterHeight, d.wideWidth,
            d.wideHeight };
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(qAbs(actual[i] - expected[i]) < 1e-9,
                qPrintable(QString::number(i) + ": " + QString::number(actual[i])));
        // These two hold for each row: the gap does not grow with the width, and the hero
        // thumbnail follows the poster, floor included.
        QCOMPARE(d.gap, 12.0);
        QCOMPARE(d.heroThumbWidth, d.posterWidth);
    }

    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("hasSelect");
        QTest::addColumn<int>("keyAnswer"); // -1: no key handler
        QTest::addColumn<int>("outcome");
        const int none = -1;
        QTest::newRow("enter") << int(Qt::Key_Return) << true << true << none << int(TvFocus::Activate);
        QTest::newRow("numpad enter") << int(Qt::Key_Enter) << true << true << none << int(TvFocus::Activate);
        QTest::newRow("select") << int(Qt::Key_Select) << true << true << none << int(TvFocus::Activate);
        QTest::newRow("space") << int(Qt::Key_Space) << true << true << none << int(TvFocus::Activate);
        // Activation belongs to the press. If the release counted too, one push of the key would
        // activate twice.
        QTest::newRow("release") << int(Qt::Key_Return) << false << true << none << int(TvFocus::Pass);
        QTest::newRow("arrow") << int(Qt::Key_Left) << true << true << none << int(TvFocus::Pass);
        QTest::newRow("tab") << int(Qt::Key_Tab) << true << true << none << int(TvFocus::Pass);
        QTest::newRow("no select") << int(Qt::Key_Return) << true << false << none << int(TvFocus::Pass);
        // The element's own handler is asked before the activation keys are looked at, so Handled
        // turns a key that would activate into Consume.
        QTest::newRow("handler takes space")
            << int(Qt::Key_Space) << true << true << int(TvFocus::Handled) << int(TvFocus::Consume);
        // SkipRemainingHandlers also prevents the activation, but the key is passed on instead of
        // consumed. Only Ignored, in the next row, lets the key go on to activate.
        QTest::newRow("handler skips") << int(Qt::Key_Return) << true << true
                                       << int(TvFocus::SkipRemainingHandlers) << int(TvFocus::Pass);
        QTest::newRow("handler ignores")
            << int(Qt::Key_Return) << true << true << int(TvFocus::Ignored) << int(TvFocus::Activate);
    }
    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(bool, down);
        QFETCH(bool, hasSelect);
        QFETCH(int, keyAnswer);
        QFETCH(int, outcome);
        // With -1 the answer is just a filler: decideKey is also told, through keyAnswer >= 0,
        // that there is no handler.
        const auto answer = keyAnswer < 0 ? TvFocus::Ignored : TvFocus::KeyResult(keyAnswer);
        QCOMPARE(int(TvFocus::decideKey(key, down, hasSelect, keyAnswer >= 0, answer)), outcome);
    }

    void heldEnterRepeatsActivation()
    {
        QQuickItem *card = item("repeatable");
        card->forceActiveFocus();
        QVERIFY(card->hasActiveFocus());
        const int before = activations();
        QTest::keyPress(m_window.get(), Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the event as an auto-repeat, which QTest::keyPress does not
            // do, so the event is built by hand and sent to the window.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(m_window.get(), &repeat);
        }
        QTest::keyRelease(m_window.get(), Qt::Key_Return);
        // One first press and three repeats make 4: a held key activates again with each repeat.
        QCOMPARE(activations() - before, 4);
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QCOMPARE(activations() - before, 5); // once per press, not again on release
    }

    void gamepadAActivatesLikeSelect()
    {
        item("repeatable")->forceActiveFocus();
        // Being focused inside the window is not enough here; the test also waits until the
        // application treats this window as its focus window.
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_window.get());
        ManualClock clock;
        // The probe captures this variable by reference, so it must be declared before the source
        // and outlive it. Changing it stands for pressing or letting go of the button.
        bool down = false;
        GamepadKeySource source([&down] { return down; });
        QVERIFY(source.active());
        const int before = activations();
        down = true;
        clock.advance(GamepadKeySource::kPollMs - 1); // not looked at yet
        QCOMPARE(activations(), before);
        // Completes the first full poll interval, so this is the poll that first sees the button
        // down.
        clock.advance(1);
        clock.advance(GamepadKeySource::kPollMs); // still held: no second press
        down = false;
        clock.advance(GamepadKeySource::kPollMs);
        // Three polls saw down, down, up, and that makes one activation. The retrying compare
        // allows for a press that arrives through the event loop.
        QTRY_COMPARE(activations(), before + 1);
        QVERIFY(!GamepadKeySource(GamepadKeySource::Probe()).active()); // no reader: nothing runs
    }

    // Every button kind is pressed by each activation key, once per press and release, after
    // its own key handlers: a button that answers Return itself keeps that answer.
    void buttonsTakeEveryActivationKey_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Return") << "plain" << int(Qt::Key_Return) << none << 1;
        QTest::newRow("numpad Enter") << "plain" << int(Qt::Key_Enter) << keypad << 1;
        QTest::newRow("Select") << "plain" << int(Qt::Key_Select) << none << 1;
        QTest::newRow("Space") << "plain" << int(Qt::Key_Space) << none << 1;
        QTest::newRow("a letter") << "plain" << int(Qt::Key_A) << none << 0;
        QTest::newRow("checkable, Return") << "checkable" << int(Qt::Key_Return) << none << 1;
        // The button's own handler answers Return, so no click follows. The next row sends Enter
        // to the same button, which that handler leaves alone, and gets the normal click.
        QTest::newRow("own Return handler") << "ownReturn" << int(Qt::Key_Return) << none << 0;
        QTest::newRow("own handler, Enter") << "ownReturn" << int(Qt::Key_Enter) << keypad << 1;
        QTest::newRow("handler taking every key") << "eatsKeys" << int(Qt::Key_Return) << none << 0;
    }
    void buttonsTakeEveryActivationKey()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        // Called again for each row as well, and the effect outlasts this test, so repeated calls
        // must stay harmless.
        ButtonKeys::install();
        ButtonKeys::install(); // once only: a second filter would press twice
        // Loaded from its real path, so relative imports work from the data directory and no @TV@
        // replacement is done.
        QQmlComponent component(
            m_engine, QUrl::fromLocalFile(QStringLiteral(QV_TEST_DATA_DIR "/button_scene.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QQuickItem *target = window->property(button.toLatin1()).value<QQuickItem *>();
        target->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(target->hasActiveFocus());
        QTest::keyClick(window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(target->property("clicks").toInt(), clicks);
        // A second click would toggle the button back to unchecked, so this also guards against a
        // double press.
        if (button == u"checkable")
            QVERIFY(target->property("checked").toBool());
        // Zero clicks alone could mean that the key was lost. This proves that the button's own
        // handler received it, and just once.
        if (button == u"ownReturn" && key == Qt::Key_Return)
            QCOMPARE(target->property("ownAnswers").toInt(), 1);
    }

    // A tap on an element of a modal popup is that element's alone: the element under the popup
    // sees none of it, whether the tap closes the popup or not.
    void popupTapStaysInThePopup_data()
    {
        QTest::addColumn<bool>("closes");
        QTest::newRow("popup stays") << false;
        QTest::newRow("tap closes the popup") << true;
    }
    void popupTapStaysInThePopup()
    {
        QFETCH(bool, closes);
        QQmlComponent component(m_engine);
        component.setData(
            sceneSource(QStringLiteral("popup_scene.qml")), QUrl(QStringLiteral("file:///popup_scene.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        window->setProperty("closes", closes);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QObject *popup = window->property("popup").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        // open() may run a transition, so the tap waits until the popup reports itself fully
        // opened.
        QTRY_VERIFY(popup->property("opened").toBool());
        QQuickItem *over = window->property("overElement").value<QQuickItem *>();
        // The point is taken inside the popup's element and mapped to window coordinates, where
        // mouseClick expects it.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, over->mapToScene({ 60, 60 }).toPoint());
        // Waits for the tap to arrive before the element underneath is checked; otherwise a count
        // of 0 there could just mean that nothing had been delivered yet.
        QTRY_COMPARE(window->property("over").toInt(), 1);
        // Waiting for the popup to go lets a tap that leaks through during the closing show up in
        // the count below.
        if (closes)
            QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(window->property("under").toInt(), 0);
    }

    void keyHandlerTakingSpaceStopsActivation()
    {
        item("spaceEater")->forceActiveFocus();
        const int before = activations();
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QCOMPARE(activations(), before);
        // Shows that the element does activate when its handler leaves the key alone, so the
        // unchanged count after Space is the handler's doing.
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(activations(), before + 1);
    }

    void focusOnlyElementIgnoresKeys()
    {
        QQuickItem *element = item("focusOnly");
        element->forceActiveFocus();
        QVERIFY(element->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        // Compared with 0 and not with an earlier reading, so no test that runs before this one
        // may raise the count.
        QCOMPARE(m_window->property("keyAsks").toInt(), 0);
    }

    void arrowsMoveByPlaceOnScreen()
    {
        item("repeatable")->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Right);
        QVERIFY(item("rightOfRepeatable")->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Left);
        QVERIFY(item("repeatable")->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QVERIFY(item("spaceEater")->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Up);
        QVERIFY(item("repeatable")->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Up); // nothing above: stays
        QVERIFY(item("repeatable")->hasActiveFocus());
    }

    void chooseCandidate_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        // From (100,100 50x50); candidates: 0 right same row far, 1 right other row near, 2 left, 3 below.
        QTest::newRow("right keeps the row") << int(TvFocus::Right) << 0;
        QTest::newRow("left") << int(TvFocus::Left) << 2;
        // Candidate 1 is nearer downwards, 50 below the start against 110 for candidate 3, but it
        // spans x 170 to 220 and shares no column with 100 to 150. Candidate 3 lies straight below
        // and wins.
        QTest::newRow("down") << int(TvFocus::Down) << 3;
        // No candidate starts above y 100, so the answer is -1, not the nearest one in another
        // direction.
        QTest::newRow("up: none") << int(TvFocus::Up) << -1;
    }
    void chooseCandidate()
    {
        QFETCH(int, direction);
        QFETCH(int, expected);
        // Going right from the edge at 150, candidate 0 is 150 away and candidate 1 only 20.
        // Candidate 1 covers y 200 to 250, outside the row of 100 to 150, so the farther one is
        // chosen.
        const QList<QRectF> candidates { QRectF(300, 100, 50, 50), QRectF(170, 200, 50, 50),
            QRectF(0, 110, 50, 50), QRectF(100, 260, 50, 50) };
        QCOMPARE(
            TvFocus::chooseCandidate(QRectF(100, 100, 50, 50), candidates, TvFocus::Direction(direction)),
            expected);
    }

    void alignedOffsetClamps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("alignment");
        QTest::addColumn<double>("expected");
        // A 100-wide item in a 300-wide view over 0..2000 of content.
        QTest::newRow("start edge") << 500.0 << 0.0 << 500.0;
        // The free space is 300 - 100 = 200, and the alignment says how much of it goes before the
        // item: 500 - 0.5 * 200 = 400. With 0.35 it is 500 - 70 = 430.
        QTest::newRow("centred") << 500.0 << 0.5 << 400.0;
        QTest::newRow("grid cells") << 500.0 << 0.35 << 430.0;
        // 50 - 100 gives -50, which is raised to the lowest offset, 0.
        QTest::newRow("clamped at the start") << 50.0 << 0.5 << 0.0;
        // The highest offset is 2000 - 300 = 1700, where the end of the content meets the end of
        // the view.
        QTest::newRow("clamped at the end") << 1900.0 << 0.0 << 1700.0;
    }
    void alignedOffsetClamps()
    {
        QFETCH(double, start);
        QFETCH(double, alignment);
        QFETCH(double, expected);
        QCOMPARE(TvFocus::alignedOffset(start, 100, 300, 0, 1700, alignment), expected);
    }

    void focusScrollsTheListIntoView()
    {
        QQuickItem *list = item("list");
        // Undoes scrolling left by earlier tests, so the final position comes from the focus
        // change below.
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtBeginning"));
        QQuickItem *fifth = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, fifth), Q_ARG(int, 4));
        if (!fifth) {
            // A list view creates delegates only near the visible part, so itemAtIndex gives null
            // for one further off. A larger cache makes it build the fifth item without scrolling
            // to it.
            list->setProperty("cacheBuffer", 1000);
            // The call itself succeeds even when it returns no item, hence the extra check of the
            // pointer.
            QTRY_VERIFY(QMetaObject::invokeMethod(
                            list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, fifth), Q_ARG(int, 4))
                && fifth);
        }
        fifth->forceActiveFocus();
        QTRY_COMPARE(list->property("contentX").toDouble(), 400.0);
    }

    void rightToLeftListAlignsAtItsRightEdge()
    {
        QQuickItem *list = item("rtlList");
        QQuickItem *sixth = nullptr;
        // Delegates may be created a little later, so the lookup is repeated until the item at
        // index 5 exists.
        QTRY_VERIFY(
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, sixth), Q_ARG(int, 5))
            && sixth);
        sixth->forceActiveFocus();
        // Alignment 0 is the start edge, which is the right one here.
        QTRY_COMPARE(sixth->mapToItem(list, QPointF(sixth->width(), 0)).x(), list->width());
    }

    void autofocusAfterTheFirstFrame()
    {
        QQmlComponent component(m_engine);
        component.setData(QByteArray("import QtQuick\nimport \"file://" QV_SOURCE_DIR "/src/core/tv\"\n"
                                     "TvFocusable { width: 40; height: 40; y: 290; autofocus: true }\n"),
            QUrl(QStringLiteral("file:///autofocus.qml")));
        // Creation is split so that the element already has its parent, and through it the window,
        // when completeCreate runs its completion step.
        std::unique_ptr<QQuickItem> element(
            qobject_cast<QQuickItem *>(component.beginCreate(qmlContext(m_window->contentItem()))));
        QVERIFY2(element, qPrintable(component.errorString()));
        element->setParentItem(m_window->contentItem());
        component.completeCreate();
        QVERIFY(!element->hasActiveFocus()); // not before the frame
        // The unique_ptr removes the element from the shared window when the test ends, so it
        // cannot hold the focus in later cases.
        QTRY_VERIFY(element->hasActiveFocus());
    }

    // An element focused before that frame keeps the focus; a scope around the element taking it
    // meanwhile (a page being shown) does not stop it.
    void autofocusYieldsToAnElementFocusedMeanwhile()
    {
        const auto make = [this](QQuickItem *parent) {
            QQmlComponent component(m_engine);
            component.setData(QByteArray("import QtQuick\nimport \"file://" QV_SOURCE_DIR "/src/core/tv\"\n"
                                         "TvFocusable { width: 40; height: 40; y: 290; autofocus: true }\n"),
                QUrl(QStringLiteral("file:///autofocus.qml")));
            auto *element
                = qobject_cast<QQuickItem *>(component.beginCreate(qmlContext(m_window->contentItem())));
            // This sets the visual parent only; ownership stays with the returned unique_ptr.
            element->setParentItem(parent);
            component.completeCreate();
            return std::unique_ptr<QQuickItem>(element);
        };
        QQuickItem *other = item("focusOnly");
        const auto element = make(m_window->contentItem());
        QVERIFY(element);
        other->forceActiveFocus(); // before the frame
        // Gives the pending autofocus time to act. Without these frames the checks below would
        // pass before it had its chance.
        QVERIFY(waitForFrames(m_window.get(), 2));
        QVERIFY(other->hasActiveFocus());
        QVERIFY(!element->hasActiveFocus());

        auto scope = std::make_unique<QQuickItem>();
        scope->setFlag(QQuickItem::ItemIsFocusScope);
        scope->setParentItem(m_window->contentItem());
        const auto inner = make(scope.get());
        QVERIFY(inner);
        // The scope has no focused child yet, so the focus rests on the scope itself. The element
        // inside may still take it, unlike in the first half, where another element held it.
        scope->forceActiveFocus();
        QTRY_VERIFY(inner->hasActiveFocus());
    }

    // An autofocus asked for on a page under another (a page still loading its content when the
    // next one was pushed) leaves the keys on the top page, and the element takes them once its
    // page is shown again.
    void autofocusWaitsWhileItsPageIsCovered()
    {
        QQmlComponent component(m_engine);
        // Each change of page is reported to TvFocus with the old page, the new one and whether
        // the stack is deeper than one. The ten-minute pause on the leaving page keeps it visible
        // during the test, and popOver is immediate so that it runs no transition.
        component.setData(
            QByteArray("import QtQuick\nimport QtQuick.Controls\nimport QuorVanta.Core\n"
                       "import \"file://" QV_SOURCE_DIR "/src/core/tv\"\n"
                       "StackView {\n"
                       "  id: stack; width: 600; height: 300\n"
                       "  property Item shown: null\n"
                       "  onCurrentItemChanged: { const previous = shown; shown = currentItem;\n"
                       "    TvFocus.pageShown(previous, currentItem, depth > 1) }\n"
                       "  initialItem: Item { objectName: 'under' }\n"
                       "  Component { id: over; Item { objectName: 'over' } }\n"
                       "  Component { id: late; TvFocusable { width: 40; height: 40; autofocus: "
                       "true } }\n"
                       // The page under stays shown while the push runs.
                       "  pushEnter: Transition {}\n"
                       "  pushExit: Transition { PauseAnimation { duration: 600000 } }\n"
                       "  function pushOver() { push(over) }\n"
                       "  function addLate() { return late.createObject(get(0)) }\n"
                       "  function popOver() { pop(StackView.Immediate) }\n"
                       "}\n"),
            QUrl(QStringLiteral("file:///covered.qml")));
        std::unique_ptr<QQuickItem> stack(
            qobject_cast<QQuickItem *>(component.beginCreate(qmlContext(m_window->contentItem()))));
        QVERIFY2(stack, qPrintable(component.errorString()));
        stack->setParentItem(m_window->contentItem());
        component.completeCreate();
        QVERIFY(QMetaObject::invokeMethod(stack.get(), "pushOver"));
        auto *over = stack->property("currentItem").value<QQuickItem *>();
        QVERIFY(over && over->objectName() == u"over");
        QTRY_VERIFY(over->hasActiveFocus()); // the new page holds the keys while it has no element

        // A QML function without a declared return type hands back a QVariant, so the item has to
        // be unpacked from it.
        QVariant late;
        QVERIFY(QMetaObject::invokeMethod(stack.get(), "addLate", Q_RETURN_ARG(QVariant, late)));
        const QPointer<QQuickItem> element = late.value<QQuickItem *>();
        QVERIFY(element);
        QVERIFY(waitForFrames(m_window.get(), 3));
        // Rules out the simple explanation: the element is visible, so it is the page on top that
        // keeps it from the focus, not being hidden.
        QVERIFY(element->isVisible());
        QVERIFY(over->hasActiveFocus());
        QVERIFY(!element->hasActiveFocus());

        QVERIFY(QMetaObject::invokeMethod(stack.get(), "popOver"));
        QTRY_VERIFY(element && element->hasActiveFocus());
    }

    // The stack moves the keys onto a page it pushes before it reports it: back from that page
    // they return to the element of the page under that had them, not to that page's root.
    void pageUnderGetsTheKeysBack_data()
    {
        QTest::addColumn<bool>("takeFirst");
        QTest::addColumn<QString>("keysOnPage");
        QTest::newRow("first element") << true << "first";
        QTest::newRow("page's choice") << false << "over";
    }
    void pageUnderGetsTheKeysBack()
    {
        QFETCH(bool, takeFirst);
        QFETCH(QString, keysOnPage);
        QQmlComponent component(
            m_engine, QUrl::fromLocalFile(QStringLiteral(QV_TEST_DATA_DIR "/stack_scene.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        // Must be set before the push, as it decides whether the new page's first element or the
        // page's own choice ends up with the keys.
        window->setProperty("takeFirst", takeFirst);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *opener = window->property("opener").value<QQuickItem *>();
        opener->forceActiveFocus();
        QTRY_COMPARE(window->activeFocusItem(), opener);

        QMetaObject::invokeMethod(window.get(), "push");
        // The active focus item can be null for a moment during the change, so its name is read
        // only when there is one.
        QTRY_COMPARE(
            window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString(), keysOnPage);
        QObject *stack = window->property("stack").value<QObject *>();
        // Lets the push transition finish, so the pop starts from a settled stack.
        QTRY_VERIFY(!stack->property("busy").toBool());
        QMetaObject::invokeMethod(window.get(), "pop");
        QTRY_COMPARE(window->activeFocusItem(), opener);
    }

    void restoreAfterTheElementIsGone()
    {
        auto *tracker = ContentFocusTracker::instance();
        QQuickItem *first = item("repeatable");
        first->forceActiveFocus();
        QCOMPARE(tracker->node(), first);
        // This element is not tracked: the tracker still remembers the first one, which is why
        // restore() moves the focus back there.
        item("spaceEater")->forceActiveFocus();
        QVERIFY(tracker->restore());
        QVERIFY(first->hasActiveFocus());

        // Focus a tracked element, remove it, then try to give the focus back.
        QQuickItem *second = item("rightOfRepeatable");
        second->forceActiveFocus();
        QCOMPARE(tracker->node(), second);
        QQuickItem *other = item("focusOnly");
        other->forceActiveFocus();
        // The element is gone from the shared window for good, so tests that use rightOfRepeatable
        // must be declared before this one.
        delete second;
        // With the remembered element deleted, restore() returns false and leaves the focus alone;
        // it does not fall back to the element tracked before.
        QVERIFY(!tracker->restore());
        QVERIFY(other->hasActiveFocus());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included here, after
// the class definition.
QTEST_MAIN(TestTvFocus)
#include "tst_tv_focus.moc"
