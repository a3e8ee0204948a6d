#include "build_tree_views.h"
#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/widgets/mpv_video_surface.h"
#include "fake_platform.h"
#include "fake_site.h"
#include "features/player/player_controls.h"
#include "features/player/tv_player_screen_state.h"
#include "qml_faults.h"
#include "visitor_backend.h"
#include "window_frames.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

int framesOf(QQuickItem *root)
{
    int frames = 0;
    for (auto *surface : root->findChildren<MpvVideoSurface *>())
        frames += surface->framesRendered();
    return frames;
}

} // namespace

// The player view drawing real video under Xvfb: the picture survives a switch of source, and a
// Persian subtitle is drawn by libmpv with the staged caption font (saved as a screenshot).
class TstPlayerView : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(prepareViews());
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg",
            { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=20", "-c:v",
                "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
                dir.path() + "/film.mp4" });
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        QFile srt(dir.path() + "/fa.srt");
        QVERIFY(srt.open(QIODevice::WriteOnly));
        srt.write(
            QStringLiteral("1\n00:00:00,000 --> 00:00:20,000\nزیرنویس فارسی با قلم ایرانسنس\n").toUtf8());
        QFile local(dir.path() + "/local.srt");
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(QStringLiteral("1\n00:00:00,000 --> 00:00:20,000\nفایل محلی روی ویدئو\n").toUtf8());
    }

    // The player screen over state in a view of that size, shown and exposed, with short control
    // timings; the state goes with the item.
    static std::unique_ptr<QQuickItem> playerView(
        QQuickView &view, TvPlayerScreenState *state, QSize size = { 640, 360 })
    {
        static BuildTreeViews views { QStringLiteral(QV_BUILD_QML_DIR) };
        prepareViewEngine(*view.engine(), &views);
        view.resize(size);
        QQmlComponent component(view.engine(),
            QUrl::fromLocalFile(QStringLiteral(QV_SOURCE_DIR "/src/features/player/TvPlayerScreen.qml")));
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return nullptr;
        }
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({ { "state", QVariant::fromValue(state) } })));
        if (!item) {
            qWarning() << component.errorString();
            return nullptr;
        }
        state->setParent(item.get());
        if (auto *controls = qvariant_cast<PlayerControls *>(item->property("controls")))
            controls->setTimings({ std::chrono::milliseconds(100), std::chrono::milliseconds(35),
                std::chrono::milliseconds(35) });
        item->setParentItem(view.contentItem());
        item->setSize(view.size());
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return nullptr;
        return item;
    }

    static QByteArray captionFont(const QString &key)
    {
        QFile f(QStringLiteral(QV_SOURCE_DIR "/") + key);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("no caption font");
        return f.readAll();
    }

    // The clip for every link under /media/ and the Persian subtitle at /subs/fa.srt.
    void serveFilm(FakeSite &site) const
    {
        const QString folder = dir.path();
        site.handle("GET", "/media/*", [folder](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(r, folder + "/film.mp4", "video/mp4");
        });
        site.handle("GET", "/subs/fa.srt", [folder](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(r, folder + "/fa.srt", "text/plain");
        });
    }

    // A screen state over stream for a visitor, without sound, with the bundled caption fonts.
    static TvPlayerScreenState *newState(const PlayerStream &stream, std::shared_ptr<PlayerBackend> backend)
    {
        TvPlayerScreenState::EngineOptions options;
        options.audio = false;
        options.fontLoader = captionFont;
        auto *state = new TvPlayerScreenState;
        state->setStream(stream);
        state->setPostId("5");
        state->setData(std::move(backend));
        state->setEngineOptions(options);
        return state;
    }

    // White pixels in the lower part of the picture.
    static int brightBelow(const QImage &shot)
    {
        int n = 0;
        for (int y = shot.height() * 3 / 4; y < shot.height() - 4; ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += qGray(shot.pixel(x, y)) > 235;
        return n;
    }

    // Keeps the picture, then turns the subtitle off: white caption text adds to the lower part.
    static void checkCaption(
        QQuickView &view, QQuickItem *item, TvPlayerScreenState &state, const QString &name)
    {
        QTRY_VERIFY(state.videoController()->paused());
        const QImage shot = settledPicture(&view);
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR));
        QVERIFY(shot.save(QStringLiteral(QV_ARTIFACTS_DIR "/") + name));
        const int drawn = framesOf(item);
        QVERIFY(QCoro::waitFor(state.changeSubtitle(std::nullopt, std::nullopt, true)));
        QTRY_VERIFY(framesOf(item) > drawn); // the paused frame drawn again, without the caption
        const int bright = brightBelow(shot), plain = brightBelow(settledPicture(&view));
        QVERIFY2(bright > plain + 50,
            qPrintable(QStringLiteral("%1: %2 over %3").arg(name).arg(bright).arg(plain)));
    }

    // Switches in a row in an exposed window, where each old player goes after the next frame:
    // none crashes, and nothing of the screen runs after it is gone while frames go on.
    void manySwitchesInAnExposedWindow()
    {
        FakeSite site;
        serveFilm(site);
        std::shared_ptr<VisitorBackend> backend = std::make_shared<VisitorBackend>();
        InMemoryPreferencesStore prefs;
        backend->prefs = &prefs;
        PlayerStream stream;
        for (const char *id : { "1080-0", "720-0", "480-0" }) {
            StreamSource s;
            s.id = id;
            s.url = site.origin() + "/media/film.mp4?q=" + id;
            s.label = QString(id).section('-', 0, 0);
            s.isDefault = s.label == "1080";
            stream.sources.append(s);
        }
        stream.title = "film";
        QPointer<TvPlayerScreenState> state = newState(stream, backend);

        QQuickView view;
        std::unique_ptr<QQuickItem> item = playerView(view, state);
        QVERIFY(item);
        QTRY_VERIFY_WITH_TIMEOUT(state->ready() && framesOf(item.get()) > 0, 20000);
        QVERIFY(state->window() && state->window()->isExposed());
        QList<QPointer<MpvPlayer>> players { state->videoController() };
        // The window draws without a pause, so frames keep coming while each switch settles.
        QObject::connect(
            &view, &QQuickWindow::frameSwapped, &view, &QQuickWindow::update, Qt::QueuedConnection);
        view.update();
        for (int i = 1; i <= 12; ++i) {
            const QString id = stream.sources.at(i % 3).id;
            state->switchSource(id, i % 4 == 0);
            QTRY_VERIFY_WITH_TIMEOUT(state->source()->id == id && !state->loading(), 15000);
            QVERIFY2(!state->hasError(), qPrintable(state->errorText()));
            players.append(state->videoController());
        }
        // Every old player went after a frame; the current one draws.
        for (qsizetype i = 0; i + 1 < players.size(); ++i)
            QTRY_VERIFY_WITH_TIMEOUT(!players.at(i), 5000);
        const int before = framesOf(item.get());
        QTRY_VERIFY_WITH_TIMEOUT(framesOf(item.get()) > before + 3, 10000);

        // The screen closes while frames go on.
        QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
        item.reset();
        QVERIFY(!state);
        QTRY_VERIFY_WITH_TIMEOUT(swapped.size() > 20, 10000);
    }

    // A window taller than the picture: the subtitle sits on the picture at its lift, not in the
    // black bar below it over the seek bar.
    void subtitleOnTheLetterboxedPicture()
    {
        FakeSite site;
        serveFilm(site);
        std::shared_ptr<VisitorBackend> backend = std::make_shared<VisitorBackend>();
        InMemoryPreferencesStore prefs;
        backend->prefs = &prefs;
        PlayerStream stream;
        StreamSource hd;
        hd.id = "hd";
        hd.url = site.origin() + "/media/film.mp4";
        hd.label = "1080";
        hd.isDefault = true;
        stream.sources = { hd };
        stream.subtitles
            = { SubtitleTrack { "fa", Texts::languageNamePersian, site.origin() + "/subs/fa.srt" } };
        stream.title = "film";
        auto *state = newState(stream, backend);

        QQuickView view;
        std::unique_ptr<QQuickItem> item = playerView(view, state, { 640, 600 });
        QVERIFY(item);
        auto *controls = qvariant_cast<PlayerControls *>(item->property("controls"));
        QTRY_VERIFY_WITH_TIMEOUT(state->ready() && framesOf(item.get()) > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(state->externalSubtitle() && !state->subtitleBusy(), 5000);
        QTRY_VERIFY(!controls->controlsVisible());
        state->videoController()->pause();
        QTRY_VERIFY(state->videoController()->paused());

        // The picture: the video's shape fitted into the surface, centred.
        auto *surface = item->findChild<MpvVideoSurface *>();
        QVERIFY(surface);
        const QRectF area = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
        const double aspect
            = double(state->videoController()->videoWidth()) / state->videoController()->videoHeight();
        const double pictureHeight = std::min(area.height(), area.width() / aspect);
        const double top = area.top() + (area.height() - pictureHeight) / 2, bottom = top + pictureHeight;
        QVERIFY2(bottom < area.bottom() - 100, "the window should letterbox the picture");

        const QImage with = settledPicture(&view);
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR));
        QVERIFY(with.save(QStringLiteral(QV_ARTIFACTS_DIR "/player_letterboxed_subtitle.png")));
        const int drawn = framesOf(item.get());
        QVERIFY(QCoro::waitFor(state->changeSubtitle(std::nullopt, std::nullopt, true)));
        QTRY_VERIFY(framesOf(item.get()) > drawn); // the paused frame drawn again, without the caption
        const QImage without = settledPicture(&view);
        // The caption: the rows where the two pictures differ.
        int first = -1, last = -1;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (qAbs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 60) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        QVERIFY2(first >= 0, "no caption drawn");
        const QString where
            = QStringLiteral("caption rows %1-%2, picture %3-%4").arg(first).arg(last).arg(top).arg(bottom);
        QVERIFY2(first > top && last < bottom, qPrintable(where));
        // Lifted by the default 8 % of the picture's height.
        QVERIFY2(qAbs((bottom - last) - pictureHeight * 0.08) < pictureHeight * 0.05, qPrintable(where));
    }

    void playsSwitchesAndDrawsSubtitles()
    {
        FakeSite site;
        serveFilm(site);
        std::shared_ptr<VisitorBackend> backend = std::make_shared<VisitorBackend>();
        InMemoryPreferencesStore prefs;
        PlayerStream stream;
        StreamSource hd;
        hd.id = "hd";
        hd.url = site.origin() + "/media/film.mp4";
        hd.label = "1080";
        hd.isDefault = true;
        StreamSource sd = hd;
        sd.id = "sd";
        sd.url += "?q=720";
        sd.label = "720";
        stream.sources = { hd, sd };
        SubtitleTrack fa;
        fa.lang = "fa";
        fa.label = Texts::languageNamePersian;
        fa.url = site.origin() + "/subs/fa.srt";
        stream.subtitles = { fa };
        stream.title = "film";
        backend->prefs = &prefs;
        auto *state = newState(stream, backend);

        QQuickView view;
        std::unique_ptr<QQuickItem> owned = playerView(view, state);
        QVERIFY(owned);
        QQuickItem *item = owned.get();
        auto *controls = qvariant_cast<PlayerControls *>(item->property("controls"));
        QVERIFY(controls);

        QTRY_VERIFY_WITH_TIMEOUT(state->ready() && framesOf(item) > 0, 20000);
        QVERIFY(!state->hasError());
        QCOMPARE(state->source()->id, "hd");

        // A switch: the new player draws on its own surface, then the old one goes.
        MpvPlayer *first = state->videoController();
        QPointer<MpvPlayer> firstGuard(first);
        QTRY_VERIFY_WITH_TIMEOUT(state->positionMs() > 800, 15000); // some of the film has played
        QCoro::waitFor(state->replaceSource(sd));
        QVERIFY(state->videoController() != first);
        QTRY_VERIFY_WITH_TIMEOUT(!firstGuard, 5000);
        const int before = framesOf(item);
        QTRY_VERIFY_WITH_TIMEOUT(framesOf(item) > before + 5, 10000);
        QVERIFY(state->positionMs() > 700);

        // The Persian subtitle of the site, chosen by itself and carried over the switch.
        QTRY_VERIFY_WITH_TIMEOUT(state->externalSubtitle() && !state->subtitleBusy(), 5000);
        QCOMPARE(state->externalSubtitle()->url, site.origin() + "/subs/fa.srt");
        // The controls' shade would darken the picture: they hide, while playing, before each
        // paused shot; the same frame without a subtitle is the reference.
        QTRY_VERIFY(!controls->controlsVisible());
        state->videoController()->pause();
        checkCaption(view, item, *state, "player_site_subtitle.png");

        // A local file through the picker, drawn in place of the site's.
        FakeSubtitleFilePicker picker;
        picker.answers.append({ dir.path() + "/local.srt", {} });
        state->setSubtitlePicker([&picker] { return picker.pickSrtFile(); });
        QCoro::waitFor(state->addLocalSrt());
        QCOMPARE(state->externalSubtitle()->label, Texts::localSubtitlePrefix + "local.srt");
        state->videoController()->play();
        QTRY_VERIFY(!controls->controlsVisible());
        state->videoController()->pause();
        checkCaption(view, item, *state, "player_local_srt.png");
    }
};

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    TstPlayerView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_view.moc"
