#include "build_tree_views.h"
#include "core/config/app_texts.h"
#include "core/platform/fake_platform.h"
#include "core/platform/preferences_store.h"
#include "core/widgets/mpv_video_surface.h"
#include "fake_site.h"
#include "visitor_backend.h"
#include "features/player/player_controls.h"
#include "features/player/tv_player_screen.h"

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

namespace {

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
    void initTestCase()
    {
        qml_register_types_QuorVanta_Core();
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=20",
                                "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-movflags",
                                "+faststart", dir.path() + "/film.mp4"});
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        QFile srt(dir.path() + "/fa.srt");
        QVERIFY(srt.open(QIODevice::WriteOnly));
        srt.write(QStringLiteral("1\n00:00:00,000 --> 00:00:20,000\nزیرنویس فارسی با قلم ایرانسنس\n").toUtf8());
        QFile local(dir.path() + "/local.srt");
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(QStringLiteral("1\n00:00:00,000 --> 00:00:20,000\nفایل محلی روی ویدئو\n").toUtf8());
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
    static void checkCaption(QQuickView &view, TvPlayerScreenState &state, const QString &name)
    {
        const QImage shot = view.grabWindow();
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR));
        QVERIFY(shot.save(QStringLiteral(QV_ARTIFACTS_DIR "/") + name));
        QVERIFY(QCoro::waitFor(state.changeSubtitle(std::nullopt, std::nullopt, true)));
        QTest::qWait(700);
        const int bright = brightBelow(shot), plain = brightBelow(view.grabWindow());
        QVERIFY2(bright > plain + 50, qPrintable(QStringLiteral("%1: %2 over %3").arg(name).arg(bright).arg(plain)));
    }

    void playsSwitchesAndDrawsSubtitles()
    {
        FakeSite site;
        const QString folder = dir.path();
        site.handle("GET", "/media/*", [folder](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(r, folder + "/film.mp4", "video/mp4");
        });
        site.handle("GET", "/subs/fa.srt", [folder](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(r, folder + "/fa.srt", "text/plain");
        });
        VisitorBackend backend;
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
        stream.sources = {hd, sd};
        SubtitleTrack fa;
        fa.lang = "fa";
        fa.label = Texts::languageNamePersian;
        fa.url = site.origin() + "/subs/fa.srt";
        stream.subtitles = {fa};
        stream.title = "film";
        TvPlayerScreenState::EngineOptions options;
        options.audio = false;
        options.fontLoader = [](const QString &key) {
            QFile f(QStringLiteral(QV_SOURCE_DIR "/") + key);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("no caption font");
            return f.readAll();
        };
        backend.prefs = &prefs;
        auto *state = new TvPlayerScreenState;
        state->setStream(stream);
        state->setPostId("5");
        state->setBackend(&backend);
        state->setEngineOptions(options);

        QQuickView view;
        BuildTreeViews views{QStringLiteral(QV_BUILD_QML_DIR)};
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.engine()->addUrlInterceptor(&views);
        view.resize(640, 360);
        QQmlComponent component(view.engine(),
                                QUrl::fromLocalFile(QStringLiteral(QV_SOURCE_DIR "/src/features/player/TvPlayerScreen.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        auto *item = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{"state", QVariant::fromValue(state)}}));
        QVERIFY2(item, qPrintable(component.errorString()));
        state->setParent(item);
        auto *controls = qvariant_cast<PlayerControls *>(item->property("controls"));
        QVERIFY(controls);
        controls->setTimings({std::chrono::milliseconds(100), std::chrono::milliseconds(35), std::chrono::milliseconds(35)});
        item->setParentItem(view.contentItem());
        item->setSize(QSizeF(640, 360));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QTRY_VERIFY_WITH_TIMEOUT(state->ready() && framesOf(item) > 0, 20000);
        QVERIFY(!state->hasError());
        QCOMPARE(state->source()->id, "hd");

        // A switch: the new player draws on its own surface, then the old one goes.
        MpvPlayer *first = state->videoController();
        QPointer<MpvPlayer> firstGuard(first);
        QTest::qWait(800);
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
        QTest::qWait(700);
        checkCaption(view, *state, "player_site_subtitle.png");

        // A local file through the picker, drawn in place of the site's.
        FakeSubtitleFilePicker picker;
        picker.answers.append({dir.path() + "/local.srt", {}});
        state->setSubtitlePicker([&picker] { return picker.pickSrtFile(); });
        QCoro::waitFor(state->addLocalSrt());
        QCOMPARE(state->externalSubtitle()->label, Texts::localSubtitlePrefix + "local.srt");
        state->videoController()->play();
        QTRY_VERIFY(!controls->controlsVisible());
        state->videoController()->pause();
        QTest::qWait(700);
        checkCaption(view, *state, "player_local_srt.png");
        delete item;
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
