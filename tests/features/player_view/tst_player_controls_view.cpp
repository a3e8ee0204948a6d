/*
 * Drives the player's interface in a real window, by keys, mouse and direct calls, while a local
 * demo site serves the video. initTestCase starts the site and opens one scene, which the tests
 * then share, so each has to leave the window at 1280 x 720, the panels closed and the keys with
 * the player. buttonKeys makes a small window of its own for each row, and trackMenus, at the end,
 * replaces the shared scene with one over another clip. Waits poll for a condition, since loading,
 * focus and transitions finish at times of their own.
 */
#include "demo_session.h"
#include "qml_faults.h"
#include "window_frames.h"

#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/widgets/mpv_video_surface.h"
#include "fake_platform.h"
#include "features/player/player_controls.h"
#include "features/player/tv_player_screen_state.h"
#include "view_geometry.h"
#include "view_items.h"
#include "visitor_backend.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroNetworkReply>

#include <cmath>

namespace
{

// screenState is required, so the window can be created just with that property given up front, as
// openScene does. Mirroring is set on the item around the player and not on the window, so what
// lies on the window's overlay does not inherit it.
const char *scene = R"(
import QtQuick
import QuorVanta.Core
import QuorVanta

Window {
    id: window
    required property TvPlayerScreenState screenState
    width: 1280
    height: 720
    visible: true
    color: "black"
    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        TvPlayerScreen {
            objectName: "player"
            anchors.fill: parent
            state: window.screenState
        }
    }
}
)";

// The player's kinds of button, each counting its clicks; the bar's one over a player
// that is not ready, so no key is the player's.
const char *buttonScene = R"(
import QtQuick
import QuorVanta.Core
import QuorVanta

Window {
    width: 400
    height: 100
    visible: true
    property int clicks: 0
    PlayerControls { id: idle }
    Row {
        spacing: 10
        PlayerTextButton { objectName: "text"; label: "x"; onClicked: clicks++ }
        PlayerIconButton { objectName: "icon"; iconAsset: "assets/icons/ic_player_close.svg"; onClicked: clicks++ }
        PlayerDesktopButton { objectName: "bar"; controls: idle; onClicked: clicks++ }
        PlayerMenuEntry { objectName: "entry"; width: 80; title: "x"; onClicked: clicks++ }
        CaptionChip { objectName: "chip"; label: "x"; onClicked: clicks++ }
    }
}
)";

// The contrast ratio of two opaque colours, 1 to 21 (text wants 4.5 at least).
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel, 0 to 1, is made linear and weighted by how bright the eye
    // finds it. Alpha is left out, so the colours must be opaque.
    const auto luminance = [](const QColor &c) {
        const auto lin
            = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, two equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace

// The player's interface under Xvfb on real video from the demo site: the controls, each panel
// and the appearance panel, kept as pictures; panels placed by the width of the window.
class TstPlayerControlsView : public QObject
{
    Q_OBJECT

    DemoSession demo;
    // The engine gets a pointer to this, so it is declared first and destroyed after the engine.
    BuildTreeViews views { QStringLiteral(QV_BUILD_QML_DIR) };
    QQmlEngine engine;
    std::shared_ptr<VisitorBackend> backend = std::make_shared<VisitorBackend>();
    InMemoryPreferencesStore prefs;
    // Declared after the engine, the backend and the preferences, so it is destroyed before them.
    std::unique_ptr<QQuickWindow> window;
    // Belongs to the window once openScene has succeeded. This pointer and the controls below are
    // good just as long as that window lives; openScene sets both anew.
    TvPlayerScreenState *state = nullptr;
    PlayerControls *controls = nullptr;

    QString media(const QString &name) const
    {
        // The port is known once the demo site has started, so this may be called after demo.start
        // and not before.
        return QStringLiteral("http://127.0.0.1:%1/media/").arg(demo.port) + name;
    }

    // Saves a picture of the window as it stands into the artifacts folder, which is made when
    // missing. A QVERIFY that fails in here marks the test as failed but returns from this helper
    // alone, so the calling test goes on.
    void keep(const QString &name)
    {
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR));
        const QImage shot = settledPicture(window.get()); // fonts, the video frame and tooltips settle
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QStringLiteral(QV_ARTIFACTS_DIR "/") + name));
    }
    // Looks below the content item by object name and gives null when nothing has it, so the tests
    // check the result or poll for it.
    QQuickItem *find(const QString &name) const { return DemoApp::find(window->contentItem(), name); }

    // Waits until the demo clips are made (their routes say 503 until then): the site says so.
    bool clipsReady() { return demo.mediaReady(120000); }

    // A 720p source of the demo site, the default one.
    StreamSource clip(const QString &id, const QString &file) const
    {
        StreamSource s;
        s.id = id;
        s.url = media(file);
        s.label = "720p";
        s.isDefault = true;
        return s;
    }
    // The loader for the caption fonts, reading from the source tree. The key is a path relative
    // to it, and a font that cannot be opened is reported by throwing.
    static QByteArray captionFont(const QString &key)
    {
        QFile f(QStringLiteral(QV_SOURCE_DIR "/") + key);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("no caption font");
        return f.readAll();
    }
    // Mouse clicks take window coordinates, so the middle of the item is mapped out of its own.
    static QPoint center(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // A window over a new screen state for `stream`, once it plays; the state goes with the window.
    bool openScene(const PlayerStream &stream)
    {
        TvPlayerScreenState::EngineOptions options;
        // The tests need no sound.
        options.audio = false;
        options.fontLoader = captionFont;
        // The backend holds a plain pointer to the preferences, which live in this object.
        backend->prefs = &prefs;
        state = new TvPlayerScreenState;
        // Stream, data and engine options are all in place before the window exists, because the
        // scene takes this state when it is created.
        state->setStream(stream);
        state->setData(backend);
        state->setEngineOptions(options);
        QQmlComponent component(&engine);
        // The scene comes from the string; the address gives it a name for messages and a base for
        // relative paths.
        component.setData(scene, QUrl(QStringLiteral("file:///player_scene.qml")));
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return false;
        }
        // A root object that is no window, or a failed creation, leaves null here, which the check
        // below reports.
        window.reset(qobject_cast<QQuickWindow *>(
            component.createWithInitialProperties({ { "screenState", QVariant::fromValue(state) } })));
        if (!window) {
            qWarning() << component.errorString();
            return false;
        }
        // From here on, destroying the window destroys the state too, so nothing else may delete
        // it.
        state->setParent(window.get());
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->requestActivate();
        QQuickItem *player = find("player");
        controls = player ? qvariant_cast<PlayerControls *>(player->property("controls")) : nullptr;
        // Being ready is not enough: the position must also pass one second, which shows that the
        // video really runs. The waits are bounded at 30 and 10 seconds, and a timeout makes the
        // function return false.
        return controls && QTest::qWaitFor([&] { return state->ready() && !state->loading(); }, 30000)
            && QTest::qWaitFor([&] { return state->videoController()->position() > 1.0; }, 10000);
    }

private Q_SLOTS:
    // Qt Test calls this before each test row, but not before initTestCase, which therefore makes
    // the same call itself.
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(prepareViews());
        QVERIFY(demo.start(QStringLiteral(QV_DEMO_PATH)));
        // Must come before openScene, because the routes of the clips answer 503 until they are
        // made.
        QVERIFY(clipsReady());
        prepareViewEngine(engine, &views);

        PlayerStream stream;
        // The same kind of source, but marked as dubbed: this is what makes the language button
        // appear in controlsOverVideo.
        StreamSource dub = clip("dub", "demo-dub-720.mp4");
        dub.dubbed = true;
        stream.sources = { clip("720", "demo-720.mp4"), dub };
        stream.title = QStringLiteral("فیلم نمایشی");
        QVERIFY(openScene(stream));
    }

    void controlsOverVideo()
    {
        state->videoController()->pause();
        controls->showControls();
        QTRY_VERIFY(controls->controlLayerShown());
        QVERIFY(find("play-pause"));
        QVERIFY(find("language-button")); // the dubbed version is another language
        keep("player_controls.png");
    }

    void keysFromTheWindow()
    {
        // A key sent to the window goes to the item with active focus, so the rest of the test
        // depends on this.
        QVERIFY(find("desktop-player")->hasActiveFocus());
        const double before = controls->volume();
        QTest::keyClick(window.get(), Qt::Key_Down);
        // One press is a step of 5, and Up takes it back. Comparing with the volume read at the
        // start keeps the test free of a fixed starting value.
        QCOMPARE(controls->volume(), before - 5);
        QTest::keyClick(window.get(), Qt::Key_Up);
        QCOMPARE(controls->volume(), before);
        // M by its place, under a Latin layout and under a Persian one (the key types "پ"; its
        // X11 key code is the M key's).
        QTest::keyClick(window.get(), Qt::Key_M);
        // The first M mutes, which reads as volume 0. The second press, below, has to bring the
        // old volume back.
        QCOMPARE(controls->volume(), 0.0);
        // Built by hand because keyClick cannot carry the native key code, here 58, by which the
        // key is known when its letter is not an M.
        QKeyEvent press(QEvent::KeyPress, 0x067e, Qt::NoModifier, 58, 0, 0, QStringLiteral("\u067e"));
        QKeyEvent release(QEvent::KeyRelease, 0x067e, Qt::NoModifier, 58, 0, 0, QStringLiteral("\u067e"));
        QGuiApplication::sendEvent(window.get(), &press);
        QGuiApplication::sendEvent(window.get(), &release);
        QCOMPARE(controls->volume(), before);
    }

    // On the bar Enter presses the focused button, while Space stays the player's: it plays or
    // pauses once, and the button does not act on it too.
    void barButtonLeavesSpaceToThePlayer()
    {
        // Starts paused, so that one Space means playing. Were the button to act on it as well,
        // the two would cancel out and the video would stay paused.
        state->videoController()->pause();
        controls->showControls();
        QTRY_VERIFY(controls->controlLayerShown());
        QQuickItem *button = find("play-pause");
        button->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(button->hasActiveFocus());
        // Counts the button's own signal, which tells a press of the button from an action of the
        // player.
        QSignalSpy clicks(button, SIGNAL(clicked()));
        QTest::keyClick(window.get(), Qt::Key_Space);
        QTRY_VERIFY(state->videoController()->playing());
        QCOMPARE(clicks.size(), 0);
        QTest::keyClick(window.get(), Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);
        QTRY_VERIFY(!state->videoController()->playing());
        // Gives the keys back to the player for the tests that follow.
        find("desktop-player")->forceActiveFocus();
    }

    void buttonKeys_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        // Five buttons with six rows each. Space clicks the bar's button here, unlike in the test
        // above, because the controls in this scene are idle.
        for (const char *button : { "text", "icon", "bar", "entry", "chip" }) {
            const QString b = QString::fromLatin1(button);
            QTest::addRow("%s, Return", button) << b << int(Qt::Key_Return) << true << 1;
            QTest::addRow("%s, numpad Enter", button) << b << int(Qt::Key_Enter) << true << 1;
            QTest::addRow("%s, Select", button) << b << int(Qt::Key_Select) << true << 1;
            QTest::addRow("%s, Space", button) << b << int(Qt::Key_Space) << true << 1;
            QTest::addRow("%s, a letter", button) << b << int(Qt::Key_A) << true << 0;
            QTest::addRow("%s, disabled", button) << b << int(Qt::Key_Return) << false << 0;
        }
    }
    // Each key pressed and released once, then a click: a disabled button takes neither.
    void buttonKeys()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        // A new window for each row, so its count of clicks starts at 0.
        QQmlComponent component(&engine);
        component.setData(buttonScene, QUrl(QStringLiteral("file:///button_scene.qml")));
        std::unique_ptr<QQuickWindow> scene(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(scene, qPrintable(component.errorString()));
        scene->requestActivate();
        // Without an active window no item can have active focus, and the key would not arrive.
        QVERIFY(QTest::qWaitForWindowActive(scene.get()));
        QQuickItem *target = DemoApp::find(scene->contentItem(), button);
        QVERIFY(target);
        target->setEnabled(enabled);
        target->forceActiveFocus(Qt::TabFocusReason);
        // A disabled item does not get active focus even when it is forced, so the result equals
        // the enabled flag.
        QCOMPARE(target->hasActiveFocus(), enabled);
        // A real numpad Enter comes with the keypad modifier, so the test sends it too.
        QTest::keyClick(
            scene.get(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(scene->property("clicks").toInt(), clicks);
        QTest::mouseClick(scene.get(), Qt::LeftButton, {}, center(target));
        // The mouse adds one click to an enabled button: Return ends at 2, the letter at 1, and
        // the disabled button stays at 0.
        QCOMPARE(scene->property("clicks").toInt(), clicks + (enabled ? 1 : 0));
    }

    void panels_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("picture");
        QTest::newRow("subtitles") << int(PlayerControls::SubtitlePanel) << "player_panel_subtitles.png";
        QTest::newRow("speed") << int(PlayerControls::SpeedPanel) << "player_panel_speed.png";
        QTest::newRow("quality") << int(PlayerControls::QualityPanel) << "player_panel_quality.png";
        QTest::newRow("audio") << int(PlayerControls::AudioPanel) << "player_panel_audio.png";
        QTest::newRow("volume") << int(PlayerControls::VolumePanel) << "player_panel_volume.png";
        QTest::newRow("position") << int(PlayerControls::PositionPanel) << "player_panel_position.png";
        QTest::newRow("appearance") << int(PlayerControls::AppearancePanel) << "player_panel_appearance.png";
    }
    void panels()
    {
        QFETCH(int, panel);
        QFETCH(QString, picture);
        controls->openPanel(panel);
        // Asks for the panel anew at each poll, as it may not exist yet. A height above 100 shows
        // that its content has been laid out.
        QTRY_VERIFY(find("player-panel") && find("player-panel")->height() > 100);
        // The controls give way while a panel is open.
        QVERIFY(!controls->controlLayerShown());
        keep(picture);
        // Every row's title sits at the panel's start edge (its right), Latin ones ("720p") too.
        QQuickItem *card = find("player-panel");
        // A panel may hold hidden or empty titles, which have no position worth checking and are
        // skipped.
        for (QQuickItem *title : card->findChildren<QQuickItem *>("entry-title")) {
            if (!title->isVisible() || title->property("text").toString().isEmpty())
                continue;
            // The effective alignment is the one after mirroring. Alignment by the text's own
            // direction would put a Latin title on the left.
            QCOMPARE(title->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
            // The title's box ends beside the row's icon, at the card's right.
            const QPointF end = title->mapToItem(card, QPointF(title->width(), 0));
            QVERIFY2(end.x() > card->width() - 70, qPrintable(title->property("text").toString()));
        }
        // Escape closes only the panel and gives the keys back to the screen.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // Closing and the return of focus are waited for one by one, and the next row starts from
        // this state.
        QTRY_COMPARE(controls->panel(), PlayerPanel::none);
        QTRY_VERIFY(find("desktop-player")->hasActiveFocus());
    }

    // The custom colour dialog lies on the window's overlay, outside the panel's mirroring: its
    // sliders and buttons still run right to left.
    void customColourDialog()
    {
        controls->openPanel(int(PlayerControls::AppearancePanel));
        QTRY_VERIFY(find("player-panel") && find("player-panel")->height() > 100);
        // Emits the button's signal directly, so it does not matter whether the button is scrolled
        // into view.
        QVERIFY(QMetaObject::invokeMethod(find("caption-custom-colour"), "clicked"));
        // The dialog is a popup and no item, so it is looked up among the window's objects and not
        // with find.
        QObject *dialog = window->findChild<QObject *>("captionColorDialog");
        QVERIFY(dialog);
        // Turns true when the opening transition is over, so the picture shows the finished
        // dialog.
        QTRY_VERIFY(dialog->property("opened").toBool());
        keep("player_custom_colour.png");
        auto *content = qvariant_cast<QQuickItem *>(dialog->property("contentItem"));
        const QList<QQuickItem *> sliders = visibleItems(content, QStringLiteral("colour-channel"));
        QCOMPARE(sliders.size(), 3);
        for (QQuickItem *slider : sliders) {
            QVERIFY(slider->property("mirrored").toBool());
            // A full channel keeps its handle at the left end.
            if (slider->property("value").toDouble() == 1.0)
                QCOMPARE(slider->property("visualPosition").toDouble(), 0.0);
        }
        QVERIFY(qvariant_cast<QQuickItem *>(dialog->property("footer"))->property("mirrored").toBool());
        // Each channel's name stands at the start edge, over its slider.
        for (QQuickItem *label : visibleItems(content, QStringLiteral("colour-channel-label"))) {
            QVERIFY(!label->property("text").toString().isEmpty());
            // Both sides are measured in the content's coordinates, where the right edge equals
            // its width.
            QCOMPARE(shownRect(label, content).right(), content->width());
        }
        // Its texts read on its own ground: the channel labels and the title.
        const QColor ground
            = qvariant_cast<QObject *>(dialog->property("background"))->property("color").value<QColor>();
        // The header has a background of its own, so its title is measured against that one
        // further down.
        for (QQuickItem *label : visibleItems(content, QStringLiteral("colour-channel-label")))
            QVERIFY(contrast(label->property("color").value<QColor>(), ground) >= 4.5);
        QObject *header = qvariant_cast<QObject *>(dialog->property("header"));
        const QColor headerGround
            = qvariant_cast<QObject *>(header->property("background"))->property("color").value<QColor>();
        QVERIFY(contrast(header->property("color").value<QColor>(), headerGround) >= 4.5);
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        // Waits for the closing transition to end before the panel underneath is closed.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        controls->closePlayerPanel();
        QTRY_COMPARE(controls->panel(), PlayerPanel::none);
    }

    // However the colour dialog closes, the keys come back to the panel: Escape then closes it.
    void colourDialogGivesKeysBack_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("cancel") << "reject";
        QTest::newRow("pick") << "accept";
        // An empty name stands for the real Escape key; the other two rows call the dialog's
        // method of that name.
        QTest::newRow("escape") << "";
    }
    void colourDialogGivesKeysBack()
    {
        QFETCH(QString, close);
        controls->openPanel(int(PlayerControls::AppearancePanel));
        QTRY_VERIFY(find("player-panel") && find("player-panel")->height() > 100);
        QVERIFY(QMetaObject::invokeMethod(find("caption-custom-colour"), "clicked"));
        QObject *dialog = window->findChild<QObject *>("captionColorDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        if (close.isEmpty())
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            QVERIFY(QMetaObject::invokeMethod(dialog, close.toLatin1()));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // The first Escape may close just the dialog; the panel must still be open.
        QCOMPARE(controls->panel(), PlayerPanel::subtitleAppearance);
        // This key closes the panel only if focus has come back to it, which is the point of the
        // test.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTRY_COMPARE(controls->panel(), PlayerPanel::none);
    }

    void placementByWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("picture");
        // The list panel stands at the bottom and the appearance panel at the top, so both are
        // tried on each side of the width where they leave the centre.
        const int list = int(PlayerControls::SpeedPanel), look = int(PlayerControls::AppearancePanel);
        // The overlay is the window less 12 px on each side: 599 and 600 px.
        QTest::newRow("list, 599") << 623 << list << "bottom centre"
                                   << "player_panel_599.png";
        QTest::newRow("list, 600") << 624 << list << "bottom right"
                                   << "player_panel_600.png";
        QTest::newRow("appearance, 599") << 623 << look << "top centre"
                                         << "player_appearance_599.png";
        // An empty name means that no picture is kept.
        QTest::newRow("appearance, 600") << 624 << look << "top left"
                                         << "";
    }
    void placementByWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, panel);
        QFETCH(QString, where);
        QFETCH(QString, picture);
        window->resize(windowWidth, 720);
        // The resize takes effect later; placing the panel is measured after the content has the
        // new width.
        QTRY_COMPARE(window->contentItem()->width(), qreal(windowWidth));
        controls->openPanel(panel);
        QQuickItem *card = nullptr;
        // The assignment is part of the polled condition, so card is the panel that met it.
        QTRY_VERIFY((card = find("player-panel")) && card->height() > 100);
        const QRectF r = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        if (where.startsWith("top"))
            QCOMPARE(r.top(), 12.0);
        else
            QCOMPARE(r.bottom(), 720.0 - 12);
        // At 623 px the middle is 311.5, hence a margin of less than one pixel instead of
        // equality. The right edge is exact: 624 - 12 = 612.
        if (where.endsWith("centre"))
            QVERIFY(qAbs(r.center().x() - windowWidth / 2.0) < 1);
        else if (where.endsWith("right"))
            QCOMPARE(r.right(), windowWidth - 12.0);
        else
            QCOMPARE(r.left(), 12.0);
        if (!picture.isEmpty())
            keep(picture);
        controls->closePlayerPanel();
        // Back to the size the other tests expect.
        window->resize(1280, 720);
    }

    // The subtitle and audio menus over a clip with two audio and two embedded subtitle tracks,
    // the site's Persian and English subtitles and an imported file.
    void trackMenus()
    {
        // Destroys the old scene first, its state and player included, so two players do not run
        // at once.
        window.reset();
        QVERIFY(clipsReady());
        PlayerStream stream;
        stream.sources = { clip("720", "demo-tracks.mp4") };
        stream.subtitles = { SubtitleTrack { "fa", Texts::languageNamePersian, media("demo-fa.srt") },
            SubtitleTrack { "en", Texts::languageNameEnglish, media("demo-en.srt") } };
        stream.title = QStringLiteral("فیلم نمایشی");
        QVERIFY(openScene(stream));
        // One of the site's subtitles is chosen without any action here. Waiting until that is
        // done keeps it from mixing with the import below.
        QTRY_VERIFY_WITH_TIMEOUT(state->externalSubtitle() && !controls->subtitleBusy(), 10000);

        QTemporaryDir local;
        QFile srt(local.path() + "/my-subtitle.srt");
        QVERIFY(srt.open(QIODevice::WriteOnly));
        // One cue over the first ten minutes, so the text is on wherever in them the video is
        // paused.
        srt.write(
            QStringLiteral("1\n00:00:00,000 --> 00:10:00,000\nزیرنویس افزوده از این دستگاه\n").toUtf8());
        // Closed before the import, so that the whole text is on disk when the file is read.
        srt.close();
        FakeSubtitleFilePicker picker;
        picker.answers.append({ srt.fileName(), {} });
        // The callback refers to the local picker, so it may run just within this test.
        state->setSubtitlePicker([&picker] { return picker.pickSrtFile(); });
        controls->addLocalSrt();
        // The site's addresses end in .srt as well, so the ending alone does not tell the imported
        // file; the one entry among the local subtitles does.
        QTRY_VERIFY_WITH_TIMEOUT(state->externalSubtitle() && state->externalSubtitle()->url.endsWith(".srt")
                && !controls->subtitleBusy() && state->localSubtitles().size() == 1,
            10000);
        state->videoController()->pause();

        controls->openPanel(int(PlayerControls::SubtitlePanel));
        QTRY_VERIFY(find("subtitle-tracks-menu"));
        // Off, the site's two, the file's two and the imported one.
        QVERIFY(find("subtitle-off"));
        // Two of the site, two of the file and one imported; Off is not counted. The rows are
        // numbered from 0, so the imported one is row 4.
        QCOMPARE(controls->subtitleRows().size(), 5);
        QVERIFY(find("subtitle-row-4"));
        // At 720 px the menu is taller than its panel: the scroll bar shows, along the whole body
        // at the panel's end edge (its left).
        QQuickItem *menu = find("subtitle-tracks-menu");
        QQuickItem *bar = find("panel-scroll-bar");
        QVERIFY(bar);
        QQuickItem *body = find("panel-scroller");
        QVERIFY(body->property("contentHeight").toReal() > body->height());
        QVERIFY(bar->isVisible() && bar->width() > 0);
        const QRectF barArea = bar->mapRectToItem(menu, QRectF(0, 0, bar->width(), bar->height()));
        const QRectF bodyArea = body->mapRectToItem(menu, QRectF(0, 0, body->width(), body->height()));
        QCOMPARE(barArea.left(), 0.0);
        QCOMPARE(barArea.top(), bodyArea.top());
        QCOMPARE(barArea.height(), bodyArea.height());
        // The size is the visible share of the content, so less than 1 means there is something to
        // scroll.
        QVERIFY(bar->property("size").toReal() < 1.0);
        keep("player_panel_subtitle_tracks.png");
        // Its end: the file's own tracks and the imported file, chosen.
        QQuickItem *scroller = find("panel-scroller");
        QVERIFY(scroller);
        // The furthest scroll position is the content's height less the visible height; this also
        // brings row 3 into view for the mouse click below.
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        QVERIFY(controls->subtitleRows().at(4).toMap().value("selected").toBool());
        keep("player_panel_subtitle_imported.png");
        // A row of the file's own takes effect and closes the menu.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, center(find("subtitle-row-3")));
        QTRY_COMPARE(controls->panel(), PlayerPanel::none);
        // Both an absent id and an empty one count as no embedded subtitle, so value_or folds them
        // together.
        QTRY_VERIFY(!state->embeddedSubtitleId().value_or(QString()).isEmpty());

        controls->openPanel(int(PlayerControls::AudioPanel));
        QTRY_VERIFY(find("player-panel") && find("player-panel")->height() > 100);
        QCOMPARE(controls->audioRows().size(), 2);
        keep("player_panel_audio_tracks.png");
        controls->chooseAudioRow(1);
        QTRY_COMPARE(controls->panel(), PlayerPanel::none);
        // The rows are read again at each poll, because the switch of track arrives after the
        // panel has closed.
        QTRY_COMPARE(controls->audioRows().at(1).toMap().value("selected").toBool(), true);
    }

    // The window goes while the engine and the demo site it uses are still there.
    void cleanupTestCase() { window.reset(); }
};

int main(int argc, char **argv)
{
    // The graphics API has to be chosen before the first Quick window is created.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // Declared after the application, so the engine and any window are gone before it ends.
    TstPlayerControlsView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_controls_view.moc"
