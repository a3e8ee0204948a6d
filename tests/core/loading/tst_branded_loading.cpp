/*
 * Checks the loading clip from its size arithmetic up to its picture on the screen. Most tests
 * drive a BrandedLoadingState directly: they give it a logger and a player factory, call start()
 * and then read the log lines, the player pointer and the readyChanged count, which together tell
 * success, failure and silence apart. The logger and factory go in first, because start() asks the
 * factory for a player before it returns. The last two tests load the real view in a window and
 * find its state or its surface through the object tree.
 */
#include "build_tree_views.h"
#include "core/platform/mpv_player.h"
#include "core/widgets/branded_loading_state.h"
#include "core/widgets/mpv_video_surface.h"
#include "manual_clock.h"
#include "window_frames.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Defined outside this file and declared by hand, so that initTestCase can register the module's
// types before an engine needs them.
extern void qml_register_types_QuorVanta_Core();

namespace
{

// Keeps each log call as one string, tag and message joined by a space, so a test can compare the
// whole log at once. The logger holds the address of this object, which must not move while a
// state logs into it.
struct Logged {
    QStringList lines;
    BrandedLoadingState::Logger logger()
    {
        return [this](const QString &tag, const QString &message) {
            lines.append(tag + QLatin1Char(' ') + message);
        };
    }
};

// The loading view alone in a window, from the build tree's views.
struct LoadingScene {
    // Members are destroyed in reverse order, so the window goes before the interceptor and the
    // engine it was built with.
    QQmlEngine engine;
    BuildTreeViews views { QStringLiteral(QV_BUILD_QML_DIR) };
    std::unique_ptr<QQuickWindow> window;
    QString error;
    LoadingScene()
    {
        // The macro has to be a string literal: it is joined to the file name at compile time.
        QFile file(QStringLiteral(QV_TEST_DATA_DIR "/loading_scene.qml"));
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return;
        }
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The engine keeps only the address of views, so a LoadingScene has to stay where it was
        // built.
        engine.addUrlInterceptor(&views);
        QQmlComponent component(&engine);
        // The URL gives the in-memory text a base for relative names and a file name for error
        // messages.
        component.setData(file.readAll(), QUrl(QStringLiteral("file:///loading_scene.qml")));
        // A component with errors creates nothing; window then stays null, and the tests print
        // error instead of going on.
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            error = component.errorString();
    }
};

// A player with neither picture nor sound output, so the clip is decoded without a display or an
// audio device. The signature is that of a player factory, so the function is handed to
// setPlayerFactory as it is.
MpvPlayer *headlessPlayer(QObject *parent)
{
    MpvPlayer::Options options;
    options.video = MpvPlayer::VideoOutput::None;
    options.audio = false;
    return new MpvPlayer(options, parent);
}

// The state started on a player without outputs, logging into log.
void startHeadless(BrandedLoadingState &state, Logged &log)
{
    state.setLogger(log.logger());
    state.setPlayerFactory(headlessPlayer);
    state.start();
}

} // namespace

class TestBrandedLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Sends the standard paths to test folders, away from the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        qml_register_types_QuorVanta_Core();
    }

    void clipBox_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<QSizeF>("expected");
        // The margins take 48: 200 leaves 152, and 1000 leaves 952, which the limit cuts to 300. A
        // width of 30 would leave less than nothing and gives an empty box, not a negative one.
        QTest::newRow("200 before the clip")
            << 200.0 << BrandedLoadingState::kDefaultAspect << QSizeF(152, 152 * 31.0 / 127.0);
        QTest::newRow("1000: at most 300")
            << 1000.0 << BrandedLoadingState::kDefaultAspect << QSizeF(300, 300 * 31.0 / 127.0);
        QTest::newRow("narrower than the margins")
            << 30.0 << BrandedLoadingState::kDefaultAspect << QSizeF(0, 0);
        // A different aspect changes the height only: 300 * 9 / 16 = 168.75.
        QTest::newRow("the clip's own 16:9") << 1000.0 << 16.0 / 9.0 << QSizeF(300, 168.75);
    }
    void clipBox()
    {
        QFETCH(double, available);
        QFETCH(double, aspect);
        QFETCH(QSizeF, expected);
        const QSizeF box = BrandedLoadingState::clipBox(available, aspect);
        QCOMPARE(box.width(), expected.width());
        // An absolute tolerance also suits the row whose expected height is 0.
        QVERIFY(qAbs(box.height() - expected.height()) < 1e-9);
        // A plain number beside the computed ones, so a wrong default aspect cannot hide in both
        // sides: 152 * 31 / 127 is about 37.10.
        QVERIFY(qAbs(BrandedLoadingState::clipBox(200, BrandedLoadingState::kDefaultAspect).height() - 37.1)
            < 0.01);
    }

    void noPlayerLeavesTheStillLookAndSaysWhy()
    {
        BrandedLoadingState state;
        Logged log;
        state.setLogger(log.logger());
        int made = 0;
        state.setPlayerFactory([&made](QObject *) -> MpvPlayer * {
            ++made;
            return nullptr;
        });
        // A failed attempt counts as the start too: the second call neither asks the factory again
        // nor logs a second line.
        state.start();
        state.start(); // once only
        QCOMPARE(made, 1);
        QVERIFY(!state.player());
        QVERIFY(!state.ready());
        QCOMPARE(
            log.lines, QStringList { QStringLiteral("loader video failed: player could not be created") });
    }

    void everyNewStateTakesTheDefaultFactory()
    {
        int made = 0;
        BrandedLoadingState::setDefaultPlayerFactory([&made](QObject *) -> MpvPlayer * {
            ++made;
            return nullptr;
        });
        // Runs even when a comparison below returns early. Declared after made, it clears the
        // factory before the counter that the factory refers to is gone.
        const auto restore = qScopeGuard([] { BrandedLoadingState::setDefaultPlayerFactory({}); });
        Logged log;
        BrandedLoadingState a, b;
        a.setLogger(log.logger());
        b.setLogger(log.logger());
        a.start();
        b.start();
        QCOMPARE(made, 2);
        QVERIFY(!a.player() && !b.player());
    }

    void clipStartsMutedAndLooping()
    {
        BrandedLoadingState state;
        Logged log;
        startHeadless(state, log);
        // A log line ends the wait as well, so a failure shows its message in the next comparison
        // instead of using up the whole time.
        QTRY_VERIFY_WITH_TIMEOUT(state.ready() || !log.lines.isEmpty(), 10000);
        QCOMPARE(log.lines, QStringList { QStringLiteral("loader video ready 508x124") });
        QVERIFY(state.player()->loop());
        QTRY_COMPARE(state.player()->volume(), 0.0); // the player echoes the value back
        // 508 / 124 is 127 / 31, the same shape that the clipBox rows expect of the default
        // aspect.
        QVERIFY(qAbs(state.aspect() - 508.0 / 124.0) < 1e-9);
    }

    void failureLogsAndDropsThePlayer()
    {
        BrandedLoadingState state;
        Logged log;
        state.setLogger(log.logger());
        // A player that cannot decode anything: the bytes are fine, the demuxer is refused.
        state.setPlayerFactory([](QObject *parent) {
            MpvPlayer::Options options;
            options.video = MpvPlayer::VideoOutput::None;
            options.audio = false;
            // Forces a container format that does not exist, so opening fails with an error of the
            // player's own.
            options.extra = { { "demuxer", "lavf" }, { "demuxer-lavf-format", "nonsense" } };
            return new MpvPlayer(options, parent);
        });
        QSignalSpy ready(&state, &BrandedLoadingState::readyChanged);
        state.start();
        QTRY_VERIFY_WITH_TIMEOUT(!log.lines.isEmpty(), 10000);
        QVERIFY2(log.lines.first().startsWith(QStringLiteral("loader video failed: ")),
            qPrintable(log.lines.first()));
        // The refused format has to be the cause; a message about time running out does not pass.
        QVERIFY2(!log.lines.first().contains(QStringLiteral("in time")), qPrintable(log.lines.first()));
        QCOMPARE(log.lines.size(), 1);
        // The player may go a little after the line is logged, hence the retry. Ready was never
        // reached, so no change of it is signalled either.
        QTRY_VERIFY(!state.player());
        QCOMPARE(ready.size(), 0);
    }

    void closedWhileStartingStaysQuiet()
    {
        BrandedLoadingState state;
        Logged log;
        state.setLogger(log.logger());
        state.setPlayerFactory(headlessPlayer);
        QSignalSpy ready(&state, &BrandedLoadingState::readyChanged);
        // Made before start(), so that the time limit is armed on this clock and advance() reaches
        // it without real waiting.
        ManualClock clock;
        state.start();
        // The player is there as soon as start() returns, so close() does interrupt a start under
        // way.
        QVERIFY(state.player());
        state.close();
        QVERIFY(!state.player());
        clock.advance(BrandedLoadingState::kOpenTimeoutMs); // the time limit's moment passes
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(ready.size(), 0);
    }

    // A page keeps its loading view, hidden, once it has loaded: the clip's player must not live on
    // under it, and a view shown again plays the clip again.
    void inactiveStateHoldsNoPlayer()
    {
        BrandedLoadingState state;
        Logged log;
        startHeadless(state, log);
        QTRY_VERIFY_WITH_TIMEOUT(state.ready() || !log.lines.isEmpty(), 10000);
        QVERIFY(state.ready());
        // state.player() turns null at once, while the object itself may be deleted later; the
        // QPointer shows when that has happened.
        QPointer<MpvPlayer> first = state.player();
        // Attached once the state is ready, so it counts just the one change back to not ready.
        QSignalSpy ready(&state, &BrandedLoadingState::readyChanged);
        state.setActive(false);
        QVERIFY(!state.player());
        QVERIFY(!state.ready());
        QCOMPARE(ready.size(), 1);
        QTRY_VERIFY(!first);
        state.setActive(true);
        QVERIFY(state.player());
        // The first run's line is still in the log, so only a second line can mean news from this
        // run.
        QTRY_VERIFY_WITH_TIMEOUT(state.ready() || log.lines.size() > 1, 10000);
        QVERIFY(state.ready());
        QCOMPARE(log.lines.size(), 2); // "video ready" each time, no failure
    }

    void stateInactiveAtItsStartMakesNoPlayer()
    {
        BrandedLoadingState state;
        Logged log;
        state.setLogger(log.logger());
        int made = 0;
        state.setPlayerFactory([&made](QObject *parent) {
            ++made;
            return headlessPlayer(parent);
        });
        state.setActive(false);
        // A start while inactive is remembered, not lost: the factory is first called when the
        // state turns active.
        state.start();
        QVERIFY(!state.player());
        QCOMPARE(made, 0);
        state.setActive(true);
        QCOMPARE(made, 1);
        // After close() the same switch off and on brings no player back, so made stays at 1.
        state.close();
        state.setActive(false);
        state.setActive(true);
        QCOMPARE(made, 1); // closed for good
        QVERIFY(!state.player());
    }

    // The view itself: hidden as the pages hide it once loaded, it lets its clip's player go.
    void hiddenViewLetsItsPlayerGo()
    {
        LoadingScene scene;
        QVERIFY2(scene.window, qPrintable(scene.error));
        QQuickWindow *window = scene.window.get();
        auto *view = window->property("view").value<QQuickItem *>();
        QVERIFY(view);
        auto *state = view->findChild<BrandedLoadingState *>();
        QVERIFY(state);
        // No event loop has run yet: the view starts its state while the component is being
        // created.
        QPointer<MpvPlayer> player = state->player();
        QVERIFY(player);
        view->setVisible(false);
        QVERIFY(!state->player());
        QTRY_VERIFY(!player);
        view->setVisible(true);
        QVERIFY(state->player());
    }

    // Under Xvfb: the clip really plays in the video surface; the picture is kept for review.
    void screenshotShowsTheClipPlaying()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the xcb platform (runs under Xvfb in ctest)");
        LoadingScene scene;
        QVERIFY2(scene.window, qPrintable(scene.error));
        QQuickWindow *window = scene.window.get();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *surface = window->findChild<MpvVideoSurface *>(QStringLiteral("brandedClipSurface"));
        QVERIFY(surface);
        // More than ten frames show that the picture keeps coming, not just that a first one was
        // drawn.
        QTRY_VERIFY_WITH_TIMEOUT(surface->isVisible() && surface->framesRendered() > 10, 15000);
        // The clip's title has slid in by 1.5 s of the clip, however slowly the machine plays it.
        QTRY_VERIFY_WITH_TIMEOUT(surface->player() && surface->player()->position() >= 1.5, 15000);
        // The position can be ahead of the window, so two more frames pass before the picture is
        // taken.
        QVERIFY(waitForFrames(window, 2));
        const QImage shot = window->grabWindow();
        QVERIFY(shot.save(QStringLiteral("branded_loading.png")));
        const QRectF box = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
        int accent = 0;
        // The box is in scene units and the image in device pixels: at a ratio of 2, a left edge
        // of 10 is pixel column 20.
        const qreal ratio = shot.devicePixelRatio();
        for (int y = int(box.top() * ratio); y < int(box.bottom() * ratio); ++y) {
            for (int x = int(box.left() * ratio); x < int(box.right() * ratio); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Counts orange to amber pixels: (230, 160, 40) passes, while white fails on green
                // and black on red.
                if (c.red() > 200 && c.green() > 130 && c.green() < 200 && c.blue() < 90)
                    ++accent;
            }
        }
        QVERIFY2(accent > 500, qPrintable(QString::number(accent)));
    }
};

QTEST_MAIN(TestBrandedLoading)
#include "tst_branded_loading.moc"
