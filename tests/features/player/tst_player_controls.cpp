/*
 * Tests PlayerControls and the free functions around it, first as table-driven rules without a
 * player, then against real mpv playback of generated clips. initTestCase makes the clips, the
 * fake site that serves them and the platform fakes, and init renews the backend, the preferences
 * and the wake lock before every test and data row. open wires a screen, its controls and a fake
 * window together and starts them; a test then waits with waitPlaying, acts through the controls
 * and reads the effect back from mpv, the screen or the fakes. Delays are passed either in real
 * time or with a ManualClock, and tests with a running player close the screen at the end.
 */
#include "core/config/app_texts.h"
#include "core/platform/mpv_player.h"
#include "core/platform/preferences_store.h"
#include "core/platform/window_fullscreen.h"
#include "fake_platform.h"
#include "fake_site.h"
#include "features/player/player_backend.h"
#include "features/player/player_controls.h"
#include "features/player/player_menu_panel.h"
#include "features/player/subtitle_appearance_panel.h"
#include "features/player/tv_player_screen_state.h"
#include "manual_clock.h"
#include "test_media.h"
#include "test_sources.h"
#include "test_util.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <QCoro/QCoroTimer>

namespace
{

// Answers the backend calls at once from memory: the settings below, a resume position of 0, and
// progress reports that are dropped. It does not own the preferences store, and the pointer stays
// null until open sets it.
class QuietBackend : public PlayerBackend
{
public:
    // A test that needs other values sets them before it calls open, as subtitleHeight does with
    // the subtitle spacing.
    UserPlayset settings;
    QCoro::Task<UserPlayset> playset() override
    {
        UserPlayset copy = settings;
        co_return copy;
    }
    QCoro::Task<qint64> resumePosition(QString, int, int) override { co_return 0; }
    QCoro::Task<void> saveProgress(QString, int, int, QString, QString, double, double) override
    {
        co_return;
    }
    PreferencesStore *preferences() override { return prefs; }
    PreferencesStore *prefs = nullptr;
};

// Native full screen that takes a while, and records what it was asked.
class SlowFullscreen : public WindowFullscreen
{
public:
    QList<bool> requests;
    int delayMs = 0;
    QCoro::Task<void> setFullscreen(bool on) override
    {
        // Recorded before the delay, so a request is visible while its change is still running.
        // fullscreenChangesOneAtATime relies on this: it compares the list right after exit, with
        // a delay of 200 ms still set.
        requests.append(on);
        // With the default of 0 the coroutine never suspends and is finished when the call
        // returns. Any other value needs a running event loop to complete.
        if (delayMs)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    }
};

// A screen, its controls and the fakes around them, for one test.
struct Player {
    // Declared before the controls because members are destroyed in reverse order: the controls
    // were given a plain pointer to the screen and must go while it is still alive.
    std::unique_ptr<TvPlayerScreenState> screen;
    PlayerControls controls;
    SlowFullscreen window;

    // loading() is asked as well because it turns true again when a quality switch starts.
    bool ready() const { return screen->ready() && !screen->loading(); }
    // Fetched anew on each call, since a quality switch replaces the player and a pointer kept
    // from before would still mean the old one. It can be null early on, which is why waitPlaying
    // checks it.
    MpvPlayer *mpv() const { return screen->videoController(); }
};

// The notifications of the controls' property groups, the timeline apart.
struct GroupCounts {
    // The order of these fields matters: counts() and the tests fill them by position. others()
    // leaves the timeline out because position ticks raise it by themselves while the controls
    // show, which would hide the effect of a single change.
    qsizetype layer, controlBar, menus, appearance, timeline;
    qsizetype others() const { return layer + controlBar + menus + appearance; }
    qsizetype of(const QString &group) const
    {
        // Any name but the first three gives the appearance count, so the data rows must spell the
        // groups exactly like this.
        return group == "layer"     ? layer
            : group == "controlBar" ? controlBar
            : group == "menus"      ? menus
                                    : appearance;
    }
    bool operator==(const GroupCounts &) const = default;
};

// Counting starts at construction. A test therefore builds the spies once the controls are in the
// wanted state, or calls clear() after a step whose own notifications should not count.
struct GroupSpies {
    QSignalSpy layer, controlBar, menus, appearance, timeline;
    explicit GroupSpies(PlayerControls &c)
        : layer(&c, &PlayerControls::layerChanged)
        , controlBar(&c, &PlayerControls::controlBarChanged)
        , menus(&c, &PlayerControls::menusChanged)
        , appearance(&c, &PlayerControls::appearanceChanged)
        , timeline(&c, &PlayerControls::timelineChanged)
    {
    }
    GroupCounts counts() const
    {
        return { layer.size(), controlBar.size(), menus.size(), appearance.size(), timeline.size() };
    }
    void clear()
    {
        for (QSignalSpy *s : { &layer, &controlBar, &menus, &appearance, &timeline })
            s->clear();
    }
};

} // namespace

// The clips, the site and the platform fakes live for the whole run, since they are costly to
// build. What a test can change, namely the backend, the preferences and the wake lock, is renewed
// in init.
class TstPlayerControls : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestMedia> media;
    std::unique_ptr<FakeSite> site;
    std::unique_ptr<PlatformFakes> platform;
    // Platform holds the address of this object for the whole run, so init assigns a fresh value
    // to it and does not put another object in its place.
    FakeDisplayWakeLock wakeLock;
    std::shared_ptr<QuietBackend> backend = std::make_shared<QuietBackend>();
    InMemoryPreferencesStore prefs;
    QTemporaryDir home;

    QString url(const QString &name) const { return site->origin() + "/media/" + name; }

    // Opens `file` and waits until it plays; the hide timer is short so that tests need not wait.
    std::unique_ptr<Player> open(const QString &file = QStringLiteral("long.mp4"),
        QList<StreamSource> sources = {}, QList<SubtitleTrack> subtitles = {})
    {
        auto p = std::make_unique<Player>();
        PlayerStream stream;
        // An empty list means one default source made from file. When sources are given, file is
        // not used at all, which is why qualityChoiceSwitchesOrCloses can pass an empty name.
        stream.sources = sources.isEmpty()
            ? QList<StreamSource> { source("a", url(file), "720", false, true) }
            : sources;
        stream.title = "A title";
        stream.quality = "HD";
        stream.subtitles = subtitles;
        TvPlayerScreenState::EngineOptions options;
        // Without picture or sound output the tests need neither a display nor an audio device.
        // mpv still opens the clip, keeps time and answers property queries, and that is what the
        // tests read.
        options.video = MpvPlayer::VideoOutput::None;
        options.audio = false;
        // Gives bytes built from the key, not a real font, so that no font has to be fetched.
        options.fontLoader = [](const QString &key) { return QByteArray("font ") + key.toUtf8(); };
        options.timings.playback.mediaReady = std::chrono::milliseconds(4000);
        // Needed on every open, because init has made a new backend whose pointer is null, and
        // done before setData hands that backend to the screen.
        backend->prefs = &prefs;
        p->screen = std::make_unique<TvPlayerScreenState>();
        p->screen->setStream(stream);
        p->screen->setData(backend);
        p->screen->setEngineOptions(options);
        // The window and the delays are set before the controls meet the screen, and start() comes
        // last, so the controls are attached from the first moment of loading. keysBeforeReady
        // looks at exactly that phase.
        p->controls.setFullscreenWindow(&p->window);
        // The first value is the hide delay, which autoHide checks to the millisecond. The other
        // two are the waits that gather quick edits, and the volume and caption tests advance the
        // clock by the same 35 ms.
        p->controls.setTimings(
            { std::chrono::milliseconds(150), std::chrono::milliseconds(35), std::chrono::milliseconds(35) });
        p->controls.setScreen(p->screen.get());
        p->screen->start();
        // The first source is still being prepared at this point. A test that needs mpv() must
        // call waitPlaying first.
        return p;
    }
    static bool waitPlaying(Player &p)
    {
        // Runs the event loop until everything holds together or 15 seconds have passed. The null
        // check stands before the calls on the player, and a duration above 0 is required because
        // seeks and scrubbing are computed from it.
        return QTest::qWaitFor(
            [&] { return p.ready() && p.mpv() && p.mpv()->playing() && p.mpv()->duration() > 0; }, 15000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        media = std::make_unique<TestMedia>();
        QVERIFY2(media->ok(), qPrintable(media->error()));
        QProcess ffmpeg;
        // Three seconds at 10 frames a second, so that a test can reach the end quickly. With -g
        // 10 there is a key frame at least once a second, and +faststart puts the index at the
        // front, so playback over HTTP can begin without reading the end first.
        ffmpeg.start("ffmpeg",
            { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=3", "-c:v",
                "libx264", "-preset", "ultrafast", "-g", "10", "-movflags", "+faststart",
                media->dir() + "/three.mp4" });
        // waitForFinished also returns false when ffmpeg could not be started. A failure in
        // initTestCase keeps the test functions from running at all.
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        site = std::make_unique<FakeSite>();
        const QString dir = media->dir();
        // Only the last part of the path names the file, so /media/long.mp4 reads long.mp4 from
        // the media folder. Ranges let mpv seek without loading everything before the target, and
        // dir is captured by value because the local is gone when requests arrive.
        site->handle("GET", "/media/*", [dir](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(r, dir + "/" + r.path.section('/', -1), "video/mp4");
        });
        site->handle("GET", "/subs/*", [dir](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(
                r, dir + "/" + r.path.section('/', -1), "application/x-subrip");
        });
        platform = std::make_unique<PlatformFakes>(home.path());
        Platform::setDisplayWakeLock(&wakeLock);
    }
    void cleanupTestCase()
    {
        // The lock is a member of this object, so Platform must drop its pointer before the object
        // is destroyed.
        Platform::setDisplayWakeLock(nullptr);
        // home is declared after platform and would be destroyed before it. Resetting here ends
        // the fakes while the folder they were given still exists.
        platform.reset();
    }
    void init()
    {
        // A new object instead of a reset one: a screen or coroutine that still holds the old
        // backend cannot see the settings of the next test.
        backend = std::make_shared<QuietBackend>();
        prefs = InMemoryPreferencesStore();
        wakeLock = FakeDisplayWakeLock();
    }

    // --- rules without a player ---

    void timeText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown duration") << qint64(0) << "00:00";
        QTest::newRow("5 min 7 s") << qint64(307) << "05:07";
        QTest::newRow("last second of the hour") << qint64(3599) << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "1:00:00";
        QTest::newRow("10 h 5 min 3 s") << qint64(36303) << "10:05:03";
    }
    void timeText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        // The added 999 ms prove that fractions are cut off and not rounded: 3599 s becomes
        // 3599999 ms and must still read 59:59, not 1:00:00.
        QCOMPARE(PlayerControls::fmt(std::chrono::milliseconds(seconds * 1000 + 999)), text);
    }

    // Rows and badge format the same speed differently: the menu writes whole speeds without
    // decimals, as 1x and 2x, while the badge keeps two decimals, as 1.00x. Collecting the
    // selected values also proves that exactly one row is marked.
    void speedRowsAndBadge()
    {
        QStringList labels;
        QList<double> selected;
        for (const SpeedRow &r : speedRows(1.0)) {
            labels << r.label;
            if (r.selected)
                selected << r.value;
        }
        QCOMPARE(labels, QStringList({ "0.50x", "0.75x", "1x", "1.25x", "1.50x", "2x" }));
        QCOMPARE(selected, QList<double> { 1.0 });
        QCOMPARE(speedBadge(1.0), "1.00x");
        QCOMPARE(speedBadge(1.5), "1.50x");
    }

    void subtitleLiftRules_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("lift");
        QTest::addColumn<QString>("subPos");
        // The lift is the spacing divided by 7.2, kept between 8 and 50, and the position is 100
        // minus the lift, rounded. Spacing 97 gives 13.47, then 86.53, hence 87; spacing 720 would
        // give 100 and is cut to 50.
        QTest::newRow("no spacing") << 0 << 8.0 << "92";
        QTest::newRow("spacing 97") << 97 << 97 / 7.2 << "87";
        QTest::newRow("spacing 720") << 720 << 50.0 << "50";
        QTest::newRow("spacing beyond") << 5000 << 50.0 << "50";
    }
    void subtitleLiftRules()
    {
        QFETCH(int, spacing);
        QFETCH(double, lift);
        QFETCH(QString, subPos);
        // Compared with a tolerance because 97 / 7.2 has no exact binary value.
        QVERIFY(qAbs(defaultSubtitleLift(spacing) - lift) < 1e-9);
        QCOMPARE(subPosForLift(defaultSubtitleLift(spacing)), subPos);
        QCOMPARE(subPosForLift(0), "100");
        QCOMPARE(subPosForLift(50), "50");
        QCOMPARE(subPosForLift(12.5), "88"); // 87.5 rounds away from zero
    }

    void qualityAndLanguageRows_data()
    {
        QTest::addColumn<QList<StreamSource>>("sources");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("quality");
        QTest::addColumn<QString>("alternate");
        // The fourth argument marks a dubbed source and the fifth the default one. d480 is both,
        // and dNoUrl has an empty link, so it may appear neither as a quality nor as the other
        // language.
        const auto o1080 = source("o1080", "u1", "1080", false, true);
        const auto o720 = source("o720", "u2", "720");
        const auto d720 = source("d720", "u3", "720", true);
        const auto d480 = source("d480", "u4", "480", true, true);
        const auto dNoUrl = source("dx", "", "1080", true);
        QTest::newRow("no sources: the stream's own")
            << QList<StreamSource> {} << "" << QStringList { "default" } << "";
        // With no current source there is no language to filter by, so sources of both languages
        // are listed and no alternate is offered.
        QTest::newRow("before the first open: all")
            << QList<StreamSource> { o1080, d720 } << "" << QStringList { "o1080", "d720" } << "";
        // This row and the next two fix the order in which the other language's source is picked.
        // Here d720 shares the label 720 with the current source and beats d480, although d480 is
        // the default and comes earlier. Without an equal label the default wins, and without a
        // default the first in the list.
        QTest::newRow("same language only, same label preferred") << QList<StreamSource> { o1080, o720, d480,
            d720 } << "o720" << QStringList { "o1080", "o720" } << "d720";
        QTest::newRow("no same label: the default")
            << QList<StreamSource> { o1080, d720, d480 } << "o1080" << QStringList { "o1080" } << "d480";
        QTest::newRow("no default: the first")
            << QList<StreamSource> { o720, source("d1", "u5", "360", true), source("d2", "u6", "240", true) }
            << "o720" << QStringList { "o720" } << "d1";
        QTest::newRow("empty links skipped, none left")
            << QList<StreamSource> { o1080, dNoUrl } << "o1080" << QStringList { "o1080" } << "";
        QTest::newRow("dubbed current") << QList<StreamSource> { o1080, o720, d720, dNoUrl } << "d720"
                                        << QStringList { "d720" } << "o720";
    }
    void qualityAndLanguageRows()
    {
        QFETCH(QList<StreamSource>, sources);
        QFETCH(QString, current);
        QFETCH(QStringList, quality);
        QFETCH(QString, alternate);
        PlayerStream stream;
        stream.sources = sources;
        stream.streamUrl = "u0";
        // Stays empty when current matches no id, which is how the rows with an empty current
        // express that nothing has been opened yet.
        std::optional<StreamSource> now;
        for (const auto &s : sources)
            if (s.id == current)
                now = s;
        QStringList ids;
        for (const auto &s : qualitySources(stream, now))
            ids << (s.id.isEmpty() ? QStringLiteral("default") : s.id);
        // With no sources the single row is built from streamUrl, so it is recognised by its
        // address u0 and not by an id. value(0) gives an empty source on an empty list, which
        // turns a missing row into a failed comparison instead of a crash.
        if (sources.isEmpty())
            ids = QStringList { qualitySources(stream, now).value(0).url == "u0" ? "default" : "?" };
        QCOMPARE(ids, quality);
        const auto other = alternateLanguage(stream, now);
        QCOMPARE(other ? other->id : QString(), alternate);
    }

    // Rows are written kind:label, with a star when selected (s the site's, e the file's, l imported).
    void subtitleMenuRows_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("local");
        QTest::addColumn<QVariantList>("embedded");
        QTest::addColumn<QString>("externalUrl");
        QTest::addColumn<QString>("embeddedId");
        QTest::addColumn<bool>("off");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("offSelected");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("note");
        const QVariantList none;
        // The second track has no title and no language, so its label has to be made from the
        // fallback text and its id, 3. The ids differ from the list positions on purpose of the
        // check: the choice must go by id.
        const QVariantList tracks { QVariantMap { { "id", 1 }, { "type", "sub" }, { "title", "English" },
                                        { "lang", "eng" } },
            QVariantMap { { "id", 3 }, { "type", "sub" } } };
        // off is false here, yet the off row is marked, because neither an external nor an
        // embedded track is in use.
        QTest::newRow("nothing at all: off and the note")
            << QStringList {} << QStringList {} << none << ""
            << "" << false << false << true << QStringList {} << true;
        QTest::newRow("while a change runs nothing is marked")
            << QStringList { "a", "b" } << QStringList {} << none << ""
            << "" << false << true << false << QStringList { "s:a", "s:b" } << false;
        // Off also wins over the external address that is still set: a is the current track, but
        // its row carries no star.
        QTest::newRow("a chosen off stays marked while busy")
            << QStringList { "a" } << QStringList {} << none << "a"
            << "" << true << true << true << QStringList { "s:a" } << false;
        QTest::newRow("the chosen site track")
            << QStringList { "a", "b" } << QStringList {} << none << "b"
            << "" << false << false << false << QStringList { "s:a", "s:b*" } << false;
        // x is both offered and imported. It must be listed once, among the imported files, or the
        // menu would show two marked rows for one track.
        QTest::newRow("an imported file only in its own section")
            << QStringList { "a", "x" } << QStringList { "x" } << none << "x"
            << "" << false << false << false << QStringList { "s:a", "l:x*" } << false;
        QTest::newRow("imported files alone still show the note")
            << QStringList { "x" } << QStringList { "x" } << none << ""
            << "" << false << false << true << QStringList { "l:x" } << true;
        QTest::newRow("embedded by id, with the fallback label")
            << QStringList {} << QStringList {} << tracks << ""
            << "3" << false << false << false
            << QStringList { "e:English", "e:" + Texts::playerSubtitleFallback + "3*" } << false;
    }
    void subtitleMenuRows()
    {
        QFETCH(QStringList, offered);
        QFETCH(QStringList, local);
        QFETCH(QVariantList, embedded);
        QFETCH(QString, externalUrl);
        QFETCH(QString, embeddedId);
        QFETCH(bool, off);
        QFETCH(bool, busy);
        // The address serves as the label too, so the expected rows can name a track by its
        // letter.
        auto track = [](const QString &url) { return SubtitleTrack { "fa", url, url }; };
        SubtitleMenuInput in;
        for (const QString &u : offered)
            in.offered.append(track(u));
        for (const QString &u : local)
            in.local.append(track(u));
        in.embedded = embedded;
        // Set only when the column has text; otherwise the field keeps its default, which stands
        // for no chosen track.
        if (!externalUrl.isEmpty())
            in.externalUrl = externalUrl;
        if (!embeddedId.isEmpty())
            in.embeddedId = embeddedId;
        in.off = off;
        in.busy = busy;
        const SubtitleMenu menu = subtitleMenu(in);
        QStringList rows;
        // The kind is used as an index into "sel", so the enum must keep the order site, embedded,
        // imported. Kind 2, for example, gives l.
        for (const SubtitleMenuRow &r : menu.rows)
            rows << QStringLiteral("%1:%2%3").arg(
                QString("sel").at(int(r.kind)), r.label, r.selected ? "*" : "");
        // QTEST takes the expected value from the named data column itself, which is why these
        // three columns are not fetched above.
        QTEST(menu.offSelected, "offSelected");
        QTEST(rows, "rows");
        QTEST(menu.noSubtitles, "note");
    }

    void panelPlacement_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("corner");
        QTest::addColumn<double>("panelWidth");
        QTest::addColumn<double>("maxHeight");
        const int speed = int(PlayerPanel::speed), look = int(PlayerPanel::subtitleAppearance),
                  position = int(PlayerPanel::subtitlePosition);
        // The layout changes at exactly 600: at 599 a panel is centred, at 600 it moves to its
        // corner. The position panel stays at the top centre on both sides of the limit, and no
        // panel's size depends on the width.
        QTest::newRow("list at 599") << speed << 599.0 << int(PanelPlacement::bottomCenter) << 416.0 << 560.0;
        QTest::newRow("list at 600") << speed << 600.0 << int(PanelPlacement::bottomRight) << 416.0 << 560.0;
        QTest::newRow("appearance at 599")
            << look << 599.0 << int(PanelPlacement::topCenter) << 444.0 << 650.0;
        QTest::newRow("appearance at 600") << look << 600.0 << int(PanelPlacement::topLeft) << 444.0 << 650.0;
        QTest::newRow("position at 599")
            << position << 599.0 << int(PanelPlacement::topCenter) << 416.0 << 560.0;
        QTest::newRow("position at 1200")
            << position << 1200.0 << int(PanelPlacement::topCenter) << 416.0 << 560.0;
    }
    void panelPlacement()
    {
        QFETCH(int, panel);
        QFETCH(double, width);
        QFETCH(int, corner);
        QFETCH(double, panelWidth);
        QFETCH(double, maxHeight);
        const PanelPlacement p = placePanel(PlayerPanel(panel), width);
        QCOMPARE(int(p.corner), corner);
        QCOMPARE(p.width, panelWidth);
        QCOMPARE(p.maxHeight, maxHeight);
    }

    void swatchChoiceAndMarking_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<quint32>("current");
        QTest::addColumn<quint32>("picked");
        QTest::addColumn<quint32>("result");
        QTest::addColumn<QString>("marked"); // the swatch marked afterwards, or empty
        // Colours are written as alpha, red, green, blue. The current alpha is 0, and keeping it
        // would make the chosen black invisible, so A6 is used instead: 166 of 255, about 65 %.
        QTest::newRow("black after no background: 65 %")
            << true << 0x00000000u << 0xFF000000u << 0xA6000000u << Texts::playerSwatchBlack;
        // The background takes only the picked red, green and blue and keeps its own alpha: 66 is
        // 102 of 255, or 40 %, and 10244B under it gives 6610244B.
        QTest::newRow("navy keeps 40 %")
            << true << 0x66FFFFFFu << 0xFF10244Bu << 0x6610244Bu << Texts::playerSwatchNavy;
        // A picked colour with alpha 0 is itself the choice of no background, so the current alpha
        // 88 must not be carried over to it.
        QTest::newRow("no background taken as it is")
            << true << 0x88000000u << 0x00000000u << 0x00000000u << Texts::playerSwatchNoBackground;
        QTest::newRow("text colour unchanged")
            << false << 0xFFFFFFFFu << 0xFFFFEEBBu << 0xFFFFEEBBu << Texts::playerSwatchCream;
        QTest::newRow("custom text colour marks none")
            << false << 0xFFFFFFFFu << 0xFF123456u << 0xFF123456u << "";
        // Marking a text colour ignores its alpha, so FFE45C at alpha 40 still counts as yellow.
        QTest::newRow("faint text still marks its swatch")
            << false << 0xFFFFFFFFu << 0x40FFE45Cu << 0x40FFE45Cu << Texts::playerSwatchYellow;
    }
    void swatchChoiceAndMarking()
    {
        QFETCH(bool, background);
        QFETCH(quint32, current);
        QFETCH(quint32, picked);
        QFETCH(quint32, result);
        QFETCH(QString, marked);
        const ArgbColor chosen = chooseCaptionColor(picked, current, background);
        QCOMPARE(chosen, result);
        QStringList names;
        for (const CaptionSwatch &s : background ? backgroundSwatches() : textSwatches())
            if (swatchMarked(s.color, chosen))
                names << s.name;
        // Comparing the whole list also catches a second mark. Black and no background share the
        // colour part 000000, yet only one of them may be marked.
        QCOMPARE(names, marked.isEmpty() ? QStringList() : QStringList { marked });
    }

    // --- with a real player ---

    void keys_data()
    {
        QTest::addColumn<QString>("setup"); // panel, hidden, fullscreen, muted or nothing
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("playing"); // afterwards
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("after"); // panel, fullscreen, exited or nothing
        QTest::addColumn<quint32>("scan"); // the key's place (X11 key code), 0 for none
        QTest::newRow("space pauses")
            << "" << int(Qt::Key_Space) << false << true << false << 100.0 << "" << 0u;
        QTest::newRow("media play/pause pauses")
            << "" << int(Qt::Key_MediaTogglePlayPause) << false << true << false << 100.0 << "" << 0u;
        // A held key would otherwise pause and resume again and again. The repeated press is
        // reported as not handled and changes nothing.
        QTest::newRow("auto-repeat ignored")
            << "" << int(Qt::Key_Space) << true << false << true << 100.0 << "" << 0u;
        QTest::newRow("space with a panel")
            << "panel" << int(Qt::Key_Space) << false << false << true << 100.0 << "panel" << 0u;
        // At the end of the range the key still counts as handled, although the volume cannot
        // change.
        QTest::newRow("up at 100 stays")
            << "" << int(Qt::Key_Up) << false << true << true << 100.0 << "" << 0u;
        QTest::newRow("down") << "" << int(Qt::Key_Down) << false << true << true << 95.0 << "" << 0u;
        QTest::newRow("down at 0 stays")
            << "muted" << int(Qt::Key_Down) << false << true << true << 0.0 << "" << 0u;
        QTest::newRow("up from 0") << "muted" << int(Qt::Key_Up) << false << true << true << 5.0 << "" << 0u;
        QTest::newRow("m mutes") << "" << int(Qt::Key_M) << false << true << true << 0.0 << "" << 0u;
        QTest::newRow("m unmutes to 100")
            << "muted" << int(Qt::Key_M) << false << true << true << 100.0 << "" << 0u;
        // Return is used only while the controls are hidden, where it toggles playback. With the
        // controls shown it is reported as not handled and playback goes on.
        QTest::newRow("return, controls shown")
            << "" << int(Qt::Key_Return) << false << false << true << 100.0 << "" << 0u;
        QTest::newRow("return, controls hidden")
            << "hidden" << int(Qt::Key_Return) << false << true << false << 100.0 << "" << 0u;
        QTest::newRow("select, controls hidden")
            << "hidden" << int(Qt::Key_Select) << false << true << false << 100.0 << "" << 0u;
        // Numpad Enter differs from Return: it is not handled and does not pause, but keys()
        // checks at its end that the controls have become visible.
        QTest::newRow("numpad enter only shows")
            << "hidden" << int(Qt::Key_Enter) << false << false << true << 100.0 << "" << 0u;
        QTest::newRow("media pause") << "" << int(Qt::Key_MediaPause) << false << true << false << 100.0 << ""
                                     << 0u;
        QTest::newRow("f enters full screen")
            << "" << int(Qt::Key_F) << false << true << true << 100.0 << "fullscreen" << 0u;
        // A press takes back one step at a time. An open panel closes or full screen ends while
        // the player stays, and the request to leave comes only when neither of them is active.
        QTest::newRow("escape closes the panel only")
            << "panel" << int(Qt::Key_Escape) << false << true << true << 100.0 << "" << 0u;
        QTest::newRow("backspace leaves full screen")
            << "fullscreen" << int(Qt::Key_Backspace) << false << true << true << 100.0 << "" << 0u;
        QTest::newRow("escape leaves the player")
            << "" << int(Qt::Key_Escape) << false << true << true << 100.0 << "exited" << 0u;
        QTest::newRow("back key leaves the player")
            << "" << int(Qt::Key_Back) << false << true << true << 100.0 << "exited" << 0u;
        QTest::newRow("other keys ignored")
            << "" << int(Qt::Key_A) << false << false << true << 100.0 << "" << 0u;
        // Letter shortcuts by the key's place: the Persian layout's keys at F and M, and a Latin
        // layout's own letters wherever they sit.
        const int persianAtF = 0x0628, persianAtM = 0x067e;
        QTest::newRow("f place, Persian layout")
            << "" << persianAtF << false << true << true << 100.0 << "fullscreen" << 41u;
        QTest::newRow("m place, Persian layout")
            << "" << persianAtM << false << true << true << 0.0 << "" << 58u;
        QTest::newRow("f, Latin layout")
            << "" << int(Qt::Key_F) << false << true << true << 100.0 << "fullscreen" << 41u;
        // The typed letter counts even away from its usual place: code 47 is not the M key's 58,
        // but M still mutes.
        QTest::newRow("m typed at the AZERTY place")
            << "" << int(Qt::Key_M) << false << true << true << 0.0 << "" << 47u;
        // The place is consulted for this letter as well, but 38 is the A key, which has no
        // shortcut.
        QTest::newRow("Persian letter at A ignored")
            << "" << 0x0634 << false << false << true << 100.0 << "" << 38u;
    }

    // Brings the player into the state named by setup, sends one key and then checks everything
    // the key could have touched, so a row also fails on a side effect it does not expect.
    void keys()
    {
        QFETCH(QString, setup);
        QFETCH(int, key);
        QFETCH(bool, repeat);
        QFETCH(bool, handled);
        QFETCH(bool, playing);
        QFETCH(double, volume);
        QFETCH(QString, after);
        QFETCH(quint32, scan);
        auto p = open();
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        if (setup == "panel")
            c.openPanel(PlayerPanel::speed);
        if (setup == "fullscreen") {
            waitTask(c.toggleFullscreen());
            QVERIFY(c.fullscreen());
        }
        if (setup == "muted")
            c.toggleMute();
        // Waits in real time for the 150 ms hide delay. This setup needs running playback and no
        // open panel, since either condition would otherwise keep the controls visible in a
        // window.
        if (setup == "hidden")
            QTRY_VERIFY(!c.controlsVisible());
        // Created after the setup, so that only a request caused by the key itself is counted.
        QSignalSpy closed(p->screen.get(), &TvPlayerScreenState::closeRequested);

        QCOMPARE(c.keyPressed(key, repeat, scan), handled);
        QCOMPARE(c.onKey(key, false, false), false); // releases are never used
        // A key only starts the full screen change, which runs as a coroutine. It has to finish
        // before fullscreen() is compared below.
        QTRY_COMPARE(c.fullscreenBusy(), false);
        if (!playing)
            QTRY_VERIFY(!p->mpv()->playing());
        else
            QTest::qWait(100); // a pause that never comes sends no event: a short look for one
        QCOMPARE(p->mpv()->playing(), playing);
        QCOMPARE(c.volume(), volume);
        QCOMPARE(c.panel() != PlayerPanel::none, after == "panel");
        QCOMPARE(c.fullscreen(), after == "fullscreen");
        // Leaving is only a request by signal. The screen stays open until the test closes it.
        QCOMPARE(closed.count(), after == "exited" ? 1 : 0);
        // Keys that are not handled show the controls too. Only auto-repeat is left out, and the
        // rows that leave the player.
        if (!repeat && after != "exited")
            QVERIFY(c.controlsVisible());
        p->screen->close();
    }

    void keysBeforeReady()
    {
        auto p = open();
        // No waiting before this point: the test depends on open returning while the source is
        // still loading.
        QVERIFY(!p->screen->ready());
        QVERIFY(p->controls.controlLayerShown()); // shown while the first source is prepared
        // There is no playback to toggle yet, so Space is left unused, while Escape must already
        // work so that a viewer can leave a slow start.
        QCOMPARE(p->controls.onKey(Qt::Key_Space, true, false), false);
        QSignalSpy closed(p->screen.get(), &TvPlayerScreenState::closeRequested);
        QCOMPARE(p->controls.onKey(Qt::Key_Escape, true, false), true);
        QCOMPARE(closed.count(), 1);
        p->screen->close();
    }

    void muteRemembersLastVolume()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        c.setVolume(35);
        // Muting stores the current volume and sets 0; the second call brings the stored 35 back.
        // The setter also limits its argument, so 140 becomes 100.
        c.toggleMute();
        QCOMPARE(c.volume(), 0.0);
        c.toggleMute();
        QCOMPARE(c.volume(), 35.0);
        c.setVolume(140);
        QCOMPARE(c.volume(), 100.0);
        p->screen->close();
    }

    void volumeReachesThePlayerCoalesced()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        // Created only after playback has begun, because loading needs real time. From here on the
        // gathering delay passes through advance().
        ManualClock clock;
        QSignalSpy applied(p->mpv(), &MpvPlayer::volumeChanged);
        // Ten calls ask for 97, 94 and so on down to 70. Only the last may reach mpv, so exactly
        // one volumeChanged is expected after the delay.
        for (int i = 1; i <= 10; ++i)
            p->controls.setVolume(100 - 3 * i);
        QCOMPARE(p->controls.volume(), 70.0); // the display follows at once
        clock.advance(35);
        QTRY_COMPARE(p->mpv()->volume(), 70.0);
        clock.advance(35); // nothing more was kept back
        QCOMPARE(applied.count(), 1);
        QCOMPARE(p->screen->volume(), 70.0); // a switch gives the next player the same volume
        p->screen->close();
    }

    void autoHide_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<QString>("holder"); // panel, scrub or nothing
        QTest::addColumn<bool>("hides");
        QTest::newRow("window, playing") << false << false << "" << true;
        // A pause keeps the controls visible in a window but not in full screen. An open panel or
        // a running drag holds them even while the clip plays.
        QTest::newRow("window, paused") << true << false << "" << false;
        QTest::newRow("full screen, paused") << true << true << "" << true;
        QTest::newRow("full screen, playing") << false << true << "" << true;
        QTest::newRow("a panel open") << false << false << "panel" << false;
        QTest::newRow("dragging the seek bar") << false << true << "scrub" << false;
    }
    void autoHide()
    {
        QFETCH(bool, pause);
        QFETCH(bool, fullscreen);
        QFETCH(QString, holder);
        QFETCH(bool, hides);
        auto p = open();
        QVERIFY(waitPlaying(*p));
        ManualClock clock;
        PlayerControls &c = p->controls;
        if (pause) {
            waitTask(c.togglePlay());
            // libmpv reports the pause some time after it answered the call; the clock below
            // moves at once, so the report is waited for first.
            QTRY_VERIFY(!p->mpv()->playing());
        }
        if (fullscreen)
            waitTask(c.toggleFullscreen());
        if (holder == "panel")
            c.openPanel(PlayerPanel::volume);
        if (holder == "scrub")
            c.previewScrub(0.5);
        // Starts the hide delay afresh, so the time spent on the setup does not count towards the
        // 150 ms.
        c.showControls();
        // 149 ms and then one more test the exact limit: the controls are still there just before
        // 150 and gone at it, unless something holds them.
        clock.advance(149);
        QVERIFY(c.controlsVisible());
        clock.advance(1);
        QCOMPARE(c.controlsVisible(), !hides);
        // The cursor disappears only together with the controls and only in full screen; in a
        // window it stays.
        QCOMPARE(c.cursorHidden(), hides && fullscreen);
        // Any movement of the pointer brings them back; the same place again does nothing.
        c.onControlHover(10, 10);
        QVERIFY(c.controlsVisible());
        p->screen->close();
    }

    void tapsOnTheVideo()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        waitTask(c.toggleFullscreen());
        QTRY_VERIFY(!c.controlsVisible());
        c.onVideoTap(); // only shows the controls and the cursor
        QVERIFY(c.controlsVisible());
        QVERIFY(!c.cursorHidden());
        // This wait must stay below the 150 ms hide delay. If the controls hid again in between,
        // the next tap would only show them and the pause expected below would not come.
        QTest::qWait(50); // a pause that never comes sends no event: a short look for one
        QVERIFY(p->mpv()->playing());
        // With the controls visible, the same tap now toggles playback.
        c.onVideoTap();
        QTRY_VERIFY(!p->mpv()->playing());
        p->screen->close();
    }

    void seekingIsClamped_data()
    {
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<double>("expected"); // seconds; -1 for the end
        // 4 s minus 10 s would be -6 s and stops at 0, and 35 s plus 10 s would be 45 s and stops
        // at the clip's end, which is known only at run time and therefore written as -1. The last
        // row stays inside the clip: 12 + 10 = 22.
        QTest::newRow("before the start") << qint64(4000) << -10 << 0.0;
        QTest::newRow("past the end") << qint64(35000) << 10 << -1.0;
        QTest::newRow("forward") << qint64(12000) << 10 << 22.0;
    }
    void seekingIsClamped()
    {
        QFETCH(qint64, startMs);
        QFETCH(int, seconds);
        QFETCH(double, expected);
        auto p = open();
        QVERIFY(waitPlaying(*p));
        // Paused, so the position cannot drift while it is compared.
        waitTask(p->controls.togglePlay());
        waitTask(p->controls.seekTo(startMs));
        // The relative seek below starts from the current position, so the first seek must have
        // arrived before it is sent.
        QTRY_VERIFY(qAbs(p->mpv()->position() - startMs / 1000.0) < 0.3);
        waitTask(p->controls.seekBy(seconds));
        const double end = p->mpv()->duration();
        const double wanted = expected < 0 ? end : expected;
        QTRY_VERIFY2(
            qAbs(p->mpv()->position() - wanted) < 0.3, qPrintable(QString::number(p->mpv()->position())));
        // Progress is counted in steps of ten seconds, so a seek to 22 s gives 22000 / 10000 = 2.
        // It is compared without waiting: the seek itself must have updated it.
        QCOMPARE(p->screen->savedBucket(), qint64(wanted * 1000) / 10000);
        p->screen->close();
    }

    void scrubMovesThePlayerOnRelease()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        // With playback stopped, any movement of the position could only come from a seek, which
        // is what the check during the drag looks for.
        waitTask(p->controls.togglePlay());
        const double before = p->mpv()->position();
        p->controls.previewScrub(0.5);
        // The preview shows half the clip while the player has not moved. duration() is in
        // seconds, so half of it in milliseconds is duration × 500.
        QCOMPARE(p->controls.positionText(),
            PlayerControls::fmt(std::chrono::milliseconds(qint64(p->mpv()->duration() * 500))));
        QCOMPARE(p->controls.seekValue(), 0.5);
        QTest::qWait(100); // a seek that never comes sends no event: a short look for one
        QVERIFY(qAbs(p->mpv()->position() - before) < 0.2);
        // Releasing ends the drag and sends the one seek; up to here only the displayed time and
        // the slider value have followed.
        p->controls.finishScrub(0.5);
        QVERIFY(!p->controls.scrubbing());
        QTRY_VERIFY(qAbs(p->mpv()->position() - p->mpv()->duration() / 2) < 0.3);
        p->screen->close();
    }

    void completedClipRestarts()
    {
        auto p = open("three.mp4");
        QVERIFY(waitPlaying(*p));
        // The clip is three seconds long, so this seek goes to its end and the end is reported
        // soon after.
        waitTask(p->controls.seekTo(3000));
        QTRY_VERIFY_WITH_TIMEOUT(p->mpv()->eofReached(), 5000);
        QVERIFY(!p->mpv()->playing());
        // At the end of a clip toggling must go back to the start, since merely lifting the pause
        // would have nothing left to play.
        waitTask(p->controls.togglePlay());
        QTRY_VERIFY(p->mpv()->playing());
        // The limit of 1 s leaves room for the time that has passed since the restart and is still
        // far from the end at 3 s.
        QVERIFY2(p->mpv()->position() < 1.0, qPrintable(QString::number(p->mpv()->position())));
        p->screen->close();
    }

    void fullscreenChangesOneAtATime()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        // Keeps the first change running long enough for the second request to meet it.
        p->window.delayMs = 200;
        p->controls.requestToggleFullscreen();
        p->controls.requestToggleFullscreen(); // dropped while the first runs
        QVERIFY(p->controls.fullscreenBusy());
        QTRY_VERIFY(!p->controls.fullscreenBusy());
        QVERIFY(p->controls.fullscreen());
        // A single true proves that the second request was dropped and not queued; a queued one
        // would have added false.
        QCOMPARE(p->window.requests, QList<bool> { true });
        // Leaving the player leaves full screen too.
        p->screen->exit();
        QCOMPARE(p->window.requests, QList<bool>({ true, false }));
        p->screen->close();
    }

    void speedChoice()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        c.openPanel(PlayerPanel::speed);
        // A refused speed leaves the rate as it was and the panel open, so that another row can be
        // chosen.
        waitTask(c.chooseSpeed(-1)); // libmpv refuses it
        QCOMPARE(c.rate(), 1.0);
        QCOMPARE(c.panel(), PlayerPanel::speed);
        // Rows count from 0 in the order 0.50, 0.75, 1, 1.25, 1.50, 2, so index 4 is 1.5.
        c.chooseSpeedRow(4);
        QTRY_COMPARE(c.rate(), 1.5);
        QCOMPARE(c.panel(), PlayerPanel::none);
        QCOMPARE(c.speedBadgeText(), "1.50x");
        // Asks mpv directly, since rate() alone would not prove that the speed reached the player.
        QCOMPARE(p->mpv()->propertyText("speed").toDouble(), 1.5);
        QCOMPARE(c.speedRows().at(4).toMap().value("selected").toBool(), true);
        p->screen->close();
    }

    // Position ticks reach only the timeline, and only while it shows.
    void positionTicksOnlyWhileShown()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        QTRY_VERIFY(!c.controlsVisible());
        // Made after the controls have hidden, because hiding sends notifications of its own.
        GroupSpies spies(c);
        QSignalSpy screenChanged(p->screen.get(), &TvPlayerScreenState::changed);
        const double from = p->mpv()->position();
        // More than a second of playback passes without one notification, neither from the
        // controls nor from the screen.
        QTRY_VERIFY(p->mpv()->position() > from + 1.0);
        QCOMPARE(spies.counts(), (GroupCounts { 0, 0, 0, 0, 0 }));
        QCOMPARE(screenChanged.size(), 0);

        // The hide delay becomes 30 s so that the controls stay visible during the second that is
        // measured next.
        c.setTimings(
            { std::chrono::seconds(30), std::chrono::milliseconds(35), std::chrono::milliseconds(35) });
        c.showControls();
        // Showing the controls has just sent notifications, which must not mix with those of the
        // position ticks.
        spies.clear();
        const double shownAt = p->mpv()->position();
        QTRY_VERIFY(p->mpv()->position() > shownAt + 1.0);
        const GroupCounts counts = spies.counts();
        QVERIFY2(counts.timeline >= 3, qPrintable(QString::number(counts.timeline)));
        QCOMPARE(counts.others(), 0);
        p->screen->close();
    }

    // A change notifies the group it belongs to; the other groups stay quiet.
    void aChangeNotifiesItsGroupOnly_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("group");
        QTest::newRow("volume") << "volume"
                                << "controlBar";
        QTest::newRow("fill") << "fill"
                              << "layer";
        // Opening a panel belongs to the layer group, although the panel shows a menu; the menus
        // group must stay quiet.
        QTest::newRow("a panel opens") << "panel"
                                       << "layer";
        QTest::newRow("caption size") << "size"
                                      << "appearance";
        QTest::newRow("caption font") << "font"
                                      << "appearance";
        QTest::newRow("subtitle lift") << "lift"
                                       << "appearance";
    }
    void aChangeNotifiesItsGroupOnly()
    {
        QFETCH(QString, change);
        QFETCH(QString, group);
        auto p = open();
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        // A long hide delay and visible controls from the start: hiding or showing during the
        // check would send notifications that do not belong to the change.
        c.setTimings(
            { std::chrono::seconds(30), std::chrono::milliseconds(35), std::chrono::milliseconds(35) });
        c.showControls();
        GroupSpies spies(c);
        if (change == "volume")
            c.setVolume(40);
        else if (change == "fill")
            c.toggleFill();
        else if (change == "panel")
            c.openPanel(PlayerPanel::speed);
        else if (change == "size")
            c.changeSize(c.appearanceSize() + 4);
        else if (change == "font")
            c.chooseFont(int(CaptionFont::tahoma));
        else if (change == "lift")
            c.changeSubtitleLift(c.subtitleLift() + 5);
        const GroupCounts counts = spies.counts();
        // Exactly one notification for the group and none for the others. The timeline is not
        // checked because playback goes on.
        QCOMPARE(counts.of(group), 1);
        QCOMPARE(counts.others() - counts.of(group), 0);
        // The same value again is no change.
        spies.clear();
        // Only volume and size are set again here. The other rows repeat nothing, so for them the
        // count below merely shows that no late notification came.
        if (change == "volume")
            c.setVolume(40);
        else if (change == "size")
            c.changeSize(c.appearanceSize());
        QCOMPARE(spies.counts().others(), 0);
        p->screen->close();
    }

    // While the first source is prepared the badge shows the quality's label, not the id.
    void qualityBadgeBeforeTheFirstSource_data()
    {
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("badge");
        // The quality is first looked up among the source ids, so 720-0 shows the label 720p. HD
        // matches no id and is shown as it stands.
        QTest::newRow("a source's id") << "720-0"
                                       << "720p";
        QTest::newRow("no such source") << "HD"
                                        << "HD";
    }
    void qualityBadgeBeforeTheFirstSource()
    {
        QFETCH(QString, quality);
        QFETCH(QString, badge);
        PlayerStream stream;
        stream.sources = { source("1080-0", url("long.mp4"), "1080p", false, true),
            source("720-0", url("long.mp4?sd"), "720p") };
        stream.quality = quality;
        // The screen is never started, so no source is open and the badge has only the stream's
        // quality to go by. Declared before the controls, it also outlives them.
        TvPlayerScreenState screen;
        screen.setStream(stream);
        PlayerControls controls;
        controls.setScreen(&screen);
        QCOMPARE(controls.qualityBadge(), badge);
    }

    void qualityChoiceSwitchesOrCloses()
    {
        // Both hd and sd name the same clip, with a query that gives sd an address of its own. dub
        // is the other language, which makes the language choice appear.
        auto p = open("",
            { source("hd", url("long.mp4"), "1080", false, true), source("sd", url("long.mp4?sd"), "720"),
                source("dub", url("noaudio.mp4"), "1080", true) });
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        QVERIFY(c.languageShown());
        QCOMPARE(c.qualityBadge(), "1080");
        c.openPanel(PlayerPanel::quality);
        // Row 0 is the source that is playing, so choosing it closes the panel without loading
        // anything.
        c.chooseQualityRow(0); // already playing
        QCOMPARE(c.panel(), PlayerPanel::none);
        QVERIFY(!p->screen->loading());
        c.openPanel(PlayerPanel::quality);
        // The audio panel ends with the other language.
        const QVariantList rows = c.audioRows();
        QCOMPARE(rows.last().toMap().value("label").toString(), Texts::playerDubbedVersion);
        // Taken before the switch, because afterwards mpv() returns the new player and the old one
        // can no longer be reached through the screen.
        const auto oldRelease = p->mpv()->handleRelease();
        c.chooseQualityRow(1);
        QCOMPARE(c.panel(), PlayerPanel::none);
        QVERIFY(p->screen->loading()); // the switch itself is the screen's
        QTRY_VERIFY_WITH_TIMEOUT(p->screen->source()->id == "sd" && !p->screen->loading(), 15000);
        QCOMPARE(c.qualityBadge(), "720");
        QTRY_VERIFY(oldRelease->isReleased()); // the old player's last replies have come
        // The same for the player now in use: its release is awaited after close, so that nothing
        // of it is still running when the test ends.
        const auto lastRelease = p->mpv()->handleRelease();
        p->screen->close();
        QTRY_VERIFY(lastRelease->isReleased());
    }

    // The subtitle menu's rows reach the screen's operations; each choice closes the panel.
    void subtitleMenuChoices()
    {
        auto p = open("multi.mkv", {},
            { SubtitleTrack { "fa", Texts::languageNamePersian, site->origin() + "/subs/fa.srt" } });
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        // The site's subtitle is chosen without any action by the test. The menu can be judged
        // only when that has finished, since nothing is marked while a change runs.
        QTRY_VERIFY_WITH_TIMEOUT(p->screen->externalSubtitle() && !c.subtitleBusy(), 5000);
        auto labels = [&] {
            QStringList out;
            for (const QVariant &r : c.subtitleRows())
                out << r.toMap().value("label").toString()
                        + (r.toMap().value("selected").toBool() ? "*" : "");
            return out;
        };
        const QString fa = Texts::languageNamePersian;
        QCOMPARE(labels().first(), fa + "*");
        QCOMPARE(labels().size(), 3); // the site's, then the file's two
        QVERIFY(!c.subtitlesOffSelected());
        QVERIFY(!c.noSubtitles());

        c.openPanel(PlayerPanel::subtitle);
        // Row 0 is the site's track and rows 1 and 2 are the file's own, so this picks the file's
        // second track. The external subtitle must then be dropped.
        c.chooseSubtitleRow(2);
        // The panel closes when the change is done and not at the click, so this wait also makes
        // the mark below readable.
        QTRY_COMPARE(c.panel(), PlayerPanel::none);
        QVERIFY(labels().at(2).endsWith("*"));
        QVERIFY(!p->screen->externalSubtitle());

        c.openPanel(PlayerPanel::subtitle);
        c.chooseSubtitlesOff();
        QTRY_COMPARE(c.panel(), PlayerPanel::none);
        QVERIFY(c.subtitlesOffSelected());
        // mpv reports "no" when no subtitle track is selected, which shows that off reached the
        // player and not only the menu.
        QCOMPARE(p->mpv()->propertyText("sid"), "no");

        FakeSubtitleFilePicker picker;
        picker.answers.append({ media->dir() + "/en.srt", {} });
        // The picker is captured by reference and must live until the import has read its answer.
        // The answer is queued before addLocalSrt asks for one.
        p->screen->setSubtitlePicker([&picker] { return picker.pickSrtFile(); });
        c.openPanel(PlayerPanel::subtitle);
        c.addLocalSrt();
        QTRY_COMPARE(c.panel(), PlayerPanel::none);
        // The import is awaited separately: a closed panel does not say that the subtitle has been
        // loaded and selected.
        QTRY_VERIFY(!c.subtitleBusy());
        QCOMPARE(labels().last(), Texts::localSubtitlePrefix + "en.srt*");
        QCOMPARE(c.subtitleRows().last().toMap().value("kind").toInt(), int(SubtitleMenuRow::local));
        const auto release = p->mpv()->handleRelease();
        p->screen->close();
        QTRY_VERIFY(release->isReleased());
    }

    void subtitleHeight()
    {
        // Set before open, so that the screen is given this spacing with the rest of the settings.
        // It becomes the default that the reset returns to.
        backend->settings.spacingSubtitle = 97;
        auto p = open();
        QVERIFY(waitPlaying(*p));
        PlayerControls &c = p->controls;
        c.changeSubtitleLift(0);
        QTRY_COMPARE(p->mpv()->propertyText("sub-pos"), "100");
        c.changeSubtitleLift(50);
        QTRY_COMPARE(p->mpv()->propertyText("sub-pos"), "50");
        QVERIFY(!prefs.number(PlayerPrefs::liftKey)); // moving stores nothing (a store is never deferred)
        // The default comes from the spacing: 97 / 7.2 is 13.47, which mpv receives as position
        // 87. Unlike the moves before it, the reset is stored at once.
        c.resetSubtitleLift();
        QVERIFY(qAbs(c.subtitleLift() - 13.47) < 0.01);
        QTRY_COMPARE(p->mpv()->propertyText("sub-pos"), "87");
        QVERIFY(qAbs(*prefs.number(PlayerPrefs::liftKey) - 13.47) < 0.01);
        p->screen->close();
    }

    void appearanceEditsCoalesce()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        ManualClock clock;
        PlayerControls &c = p->controls;
        QSignalSpy applied(&c, &PlayerControls::appearanceApplied);
        // Ten edits from 40 to 49 within one delay. mpv must receive only the last, while the size
        // shown by the controls follows each step.
        for (int size = 40; size < 50; ++size)
            c.changeSize(size);
        QCOMPARE(c.appearanceSize(), 49.0); // the preview follows at once
        // A single edit by hand already turns the preset into the custom one.
        QCOMPARE(c.appearancePreset(), int(CaptionPreset::custom));
        clock.advance(35);
        QTRY_COMPARE(applied.count(), 1);
        clock.advance(35); // nothing more was kept back
        QCOMPARE(applied.count(), 1);
        QCOMPARE(p->mpv()->propertyText("sub-font-size").toDouble(), 49.0);
        QVERIFY(!prefs.string(PlayerPrefs::appearanceKey)); // stored only when the drag ends
        c.commitAppearance();
        QVERIFY(prefs.string(PlayerPrefs::appearanceKey));
        p->screen->close();
    }

    void appearanceChoices()
    {
        auto p = open();
        PlayerControls &c = p->controls;
        // Before the player is ready: shown and kept for the player's configuration.
        c.chooseEdge(int(CaptionEdge::none));
        QCOMPARE(c.appearanceEdge(), int(CaptionEdge::none));
        QVERIFY(waitPlaying(*p));
        QCOMPARE(p->mpv()->propertyText("sub-border-size").toDouble(), 0.0);

        auto chips = [&] {
            QStringList out;
            for (const QVariant &v : c.presetChips())
                out << v.toMap().value("label").toString()
                        + (v.toMap().value("selected").toBool() ? "*" : "");
            return out;
        };
        // The custom chip exists only while a custom look is in use, and then stands last.
        // Choosing a preset removes it.
        QCOMPARE(chips().last(), Texts::captionPresetCustom + "*");
        c.choosePreset(int(CaptionPreset::cinema));
        QVERIFY(!chips().join(",").contains(Texts::captionPresetCustom));
        QVERIFY(chips().contains(Texts::captionPresetCinema + "*"));
        // A preset is stored at once, without commitAppearance. Restoring from the saved string
        // checks that it can be read back as the same preset.
        QCOMPARE(SubtitleAppearance::restore(prefs.string(PlayerPrefs::appearanceKey), {}).preset,
            CaptionPreset::cinema);

        // Cinema has no background: the opacity slider gives black, and black gets the mark.
        c.changeBackgroundOpacity(0.4);
        // An opacity of 0.4 gives alpha 0.4 × 255 = 102, which is 66 in hexadecimal.
        QCOMPARE(c.appearanceBackground().rgba(), QColor::fromRgba(0x66000000).rgba());
        QStringList marked;
        for (const QVariant &v : c.swatches(true))
            if (v.toMap().value("marked").toBool())
                marked << v.toMap().value("tooltip").toString();
        QCOMPARE(marked, QStringList { Texts::playerBackgroundSwatchPrefix + Texts::playerSwatchBlack });
        // The argument true means the background. Its opacity of 66 stays and only the colour
        // changes to navy, and this edit ends the cinema preset.
        c.chooseColor(QColor::fromRgba(0xFF10244B), true);
        QCOMPARE(c.appearanceBackground().rgba(), QColor::fromRgba(0x6610244B).rgba());
        QCOMPARE(c.appearancePreset(), int(CaptionPreset::custom));
        p->screen->close();
    }

    void keepsTheDisplayAwakeWhilePlaying()
    {
        auto p = open();
        QVERIFY(!wakeLock.held);
        QVERIFY(waitPlaying(*p));
        // Waited for, because the lock follows the player's reported state and may come a little
        // after playing() turns true.
        QTRY_VERIFY(wakeLock.held);
        waitTask(p->controls.togglePlay());
        QTRY_VERIFY(!wakeLock.held);
        waitTask(p->controls.togglePlay());
        QTRY_VERIFY(wakeLock.held);
        p->screen->close();
        // Checked without waiting: close must release the lock before it returns.
        QVERIFY(!wakeLock.held);
        // Taken once at the start and once on resuming. A higher count would mean that the lock
        // was taken again without a pause in between.
        QCOMPARE(wakeLock.acquisitions, 2);
    }

    void hiddenApplicationPauses()
    {
        auto p = open();
        QVERIFY(waitPlaying(*p));
        QGuiApplicationPrivate_setState(Qt::ApplicationInactive);
        QTest::qWait(100); // a pause that never comes sends no event: a short look for one
        QVERIFY(p->mpv()->playing()); // losing the focus is not enough
        QGuiApplicationPrivate_setState(Qt::ApplicationHidden);
        QTRY_VERIFY(!p->mpv()->playing());
        QGuiApplicationPrivate_setState(Qt::ApplicationActive);
        QTest::qWait(100); // a resume that never comes sends no event: a short look for one
        QVERIFY(!p->mpv()->playing()); // and it does not resume by itself
        p->screen->close();
    }

private:
    static void QGuiApplicationPrivate_setState(Qt::ApplicationState state)
    {
        // Only the signal is sent; applicationState() itself keeps its real value. The test
        // therefore reaches code that uses the signal's argument, not code that asks the
        // application for its state.
        Q_EMIT qGuiApp->applicationStateChanged(state);
    }
};

// Gives this class a main function of its own, so it runs as a separate program and not in the
// shared list of tst_player.cpp.
QTEST_MAIN(TstPlayerControls)
#include "tst_player_controls.moc"
