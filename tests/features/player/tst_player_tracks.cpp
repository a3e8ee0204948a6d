/*
 * Drives a real player screen state against a fake HTTP site and a fake backend, then checks the
 * outcome both in the state's own answers and in the mpv properties read back from its player. The
 * generated media and the site are built once and shared, while the backend, the preferences, the
 * missing-media switch and the request log are reset before each test row. A test typically
 * describes a stream, opens it with the helpers at the top, runs a change to its end with
 * waitTask, and compares. Where the right result is that nothing happens, the tests look again
 * after a short fixed wait.
 */
#include "core/config/app_texts.h"
#include "core/platform/subtitle_file_picker.h"
#include "fake_platform.h"
#include "fake_site.h"
#include "player_fixture.h"
#include "test_media.h"
#include "test_util.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

// Tracks, subtitle choices, audio, local SRT import and the hand-over between players, on real
// libmpv with generated multi-track media served by the fake site.
class TstPlayerTracks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestMedia> media;
    // Declared after media, so it is destroyed first: its handlers serve files out of the media
    // directory.
    std::unique_ptr<FakeSite> site;
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
    // The backend receives a raw pointer to this object in screen(), so it has to stay at one
    // address. init() therefore assigns a new value into it and does not replace the object.
    InMemoryPreferencesStore prefs;
    // Not cleared by init(), so files stay on disk from one test to the next. Tests that count or
    // compare files need names of their own, or must accept that writeLocal overwrites.
    QTemporaryDir local;
    // Read by the /media handler at the time of each request, so a test can set it halfway through
    // and make later opens get a 404.
    bool mediaMissing = false;

    // Needs the site from initTestCase. Callers may append a query such as "?q=720" to get a
    // second, distinct address for the same file.
    QString url(const QString &name) const { return site->origin() + "/media/" + name; }

    // Prepares a state without starting it, for tests that change the engine options, time the
    // start or do not play at all. Stream, post id, backend and options are set here, ahead of the
    // caller's start(). The preferences pointer is set on each call because init() makes a new
    // backend.
    std::unique_ptr<TvPlayerScreenState> screen(
        PlayerStream stream, TvPlayerScreenState::EngineOptions options = headlessPlayers())
    {
        auto state = std::make_unique<TvPlayerScreenState>();
        state->setStream(std::move(stream));
        state->setPostId(QString("77"));
        backend->prefs = &prefs;
        state->setData(backend);
        state->setEngineOptions(options);
        return state;
    }

    // Returns once the opening has ended, whether or not it succeeded. A test that depends on
    // success has to check ready() or errorText() itself.
    std::unique_ptr<TvPlayerScreenState> opened(PlayerStream stream)
    {
        auto state = screen(std::move(stream));
        state->start();
        waitOpened(*state);
        return state;
    }

    // The url is stored as given. The data rows pass a bare path and the test puts the site's
    // origin in front later; other callers pass the full address.
    static SubtitleTrack subtitle(QString lang, QString label, QString url)
    {
        SubtitleTrack t;
        t.lang = lang;
        t.label = label;
        t.url = url;
        return t;
    }

    // The file is closed when f leaves scope, so the bytes are written out before a caller can use
    // the returned path. A file already there under that name is truncated.
    QString writeLocal(const QString &name, const QByteArray &bytes)
    {
        const QString path = local.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // The subtitle track mpv itself reports as selected, or "no" when subtitles are off. It asks
    // the current player, so after a hand-over the answer comes from the new one.
    static QString sid(TvPlayerScreenState &state) { return state.videoController()->propertyText("sid"); }

private Q_SLOTS:
    void initTestCase()
    {
        media = std::make_unique<TestMedia>();
        QVERIFY2(media->ok(), qPrintable(media->error()));
        site = std::make_unique<FakeSite>();
        const QString dir = media->dir();
        // Captures this so that mediaMissing is read per request, and copies dir by value because
        // the local variable ends with this function. Just the last path segment is used:
        // "/media/multi.mkv" becomes dir + "/multi.mkv".
        site->handle("GET", "/media/*", [this, dir](const FakeSite::Request &r) {
            if (mediaMissing)
                return FakeSite::Response::empty(404);
            return FakeSite::Response::fileWithRanges(r, dir + "/" + r.path.section('/', -1), "video/mp4");
        });
        // Subtitles come from the same directory under a prefix of their own, which lets a test
        // count subtitle downloads by path, including those that arrive through the redirect
        // below.
        site->handle("GET", "/subs/*", [dir](const FakeSite::Request &r) {
            return FakeSite::Response::fileWithRanges(r, dir + "/" + r.path.section('/', -1), "text/plain");
        });
        // Within the site's origin a redirect is followed.
        site->handle("GET", "/moved/fa.srt",
            [](const FakeSite::Request &) { return FakeSite::Response::redirect("/subs/fa.srt"); });
    }

    // Qt Test calls this before each test function and again before each data row. The _data
    // functions run ahead of it, so whatever they prepare must live in something not reset here,
    // as the files in local do.
    void init()
    {
        backend = std::make_shared<FakeBackend>();
        prefs = InMemoryPreferencesStore();
        mediaMissing = false;
        site->clearRequests();
    }

    // The rows fix an order of preference: a Persian subtitle from the site, then an embedded
    // Persian one, then the site's English, then the first embedded track. Site tracks carry
    // two-letter codes while the embedded ones report three letters, so "fa" and "fas" have to be
    // treated as the same language.
    void choosesDefaultSubtitle_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<SubtitleTrack>>("offered");
        QTest::addColumn<QString>("external"); // url, or empty
        QTest::addColumn<QString>("embeddedLang"); // lang of the chosen embedded track, or empty
        const auto fa = subtitle("fa", "Farsi", "/subs/fa.srt");
        const auto en = subtitle("en", "English", "/subs/en.srt");
        // The label says Persian but the language is undetermined. The row using it expects such a
        // track to lose to an embedded one whose language is declared.
        const auto labelled = subtitle("und", Texts::languageNamePersian, "/subs/fa.srt");
        QTest::newRow("site fa beats embedded fa") << "multi.mkv" << QList { en, fa } << "/subs/fa.srt"
                                                   << "";
        QTest::newRow("site en loses to embedded fa") << "multi.mkv" << QList { en } << ""
                                                      << "fas";
        QTest::newRow("label without language loses to embedded fa")
            << "multi.mkv" << QList { labelled } << ""
            << "fas";
        QTest::newRow("site en without embedded fa") << "ende.mkv" << QList { en } << "/subs/en.srt"
                                                     << "";
        QTest::newRow("no site: first embedded") << "ende.mkv" << QList<SubtitleTrack> {} << ""
                                                 << "eng";
        QTest::newRow("nothing at all") << "noaudio.mp4" << QList<SubtitleTrack> {} << ""
                                        << "";
    }
    void choosesDefaultSubtitle()
    {
        QFETCH(QString, file);
        QFETCH(QList<SubtitleTrack>, offered);
        QFETCH(QString, external);
        QFETCH(QString, embeddedLang);
        // offered is this row's own copy, so completing the addresses here leaves the data table
        // unchanged.
        for (auto &t : offered)
            t.url = site->origin() + t.url;
        auto stream = streamOf({ source("a", url(file), "720", false, true) });
        stream.subtitles = offered;
        auto state = opened(stream);
        QVERIFY2(state->ready(), qPrintable(state->errorText()));
        // Both columns empty means that no choice may be made, so there is no state change to wait
        // for.
        if (external.isEmpty() && embeddedLang.isEmpty()) {
            QTest::qWait(300); // a choice that never comes sends no event: a short look for one
            QVERIFY(!state->subtitleChosen());
            QVERIFY(!state->externalSubtitle() && !state->embeddedSubtitleId());
            return;
        }
        // The choice is made after the opening has ended, so ready() is not enough. Waiting for
        // busy to clear as well keeps the checks below from reading sid while the track is still
        // being added.
        QTRY_VERIFY(!state->subtitleBusy() && (state->externalSubtitle() || state->embeddedSubtitleId()));
        if (!external.isEmpty()) {
            QCOMPARE(state->externalSubtitle()->url, site->origin() + external);
            QVERIFY(!state->embeddedSubtitleId());
            // The added file's track is listed as the external subtitle, not as an embedded one.
            for (const QVariant &t : state->subtitleTracks())
                QVERIFY(playerTrackId(t) != sid(*state));
        } else {
            // Finds the chosen track's entry by id to check its language, then compares the id
            // with mpv's sid: the state and the player must agree.
            const auto track = playerTrackById(state->subtitleTracks(), state->embeddedSubtitleId());
            QVERIFY(track);
            QCOMPARE(track->value("lang").toString(), embeddedLang);
            QCOMPARE(sid(*state), *state->embeddedSubtitleId());
        }
        state->close();
    }

    void externalSubtitleOnceAndOffAcrossSwitch()
    {
        // Both sources are the same file at different addresses. The second player therefore has
        // embedded tracks it could select by default, which is what makes "still off after the
        // switch" a real check.
        auto stream = streamOf({ source("a", url("multi.mkv"), "1080", false, true),
            source("b", url("multi.mkv") + "?q=720", "720") });
        // Goes through the redirect, so the download is counted at /subs/fa.srt, where it ends,
        // and not at the address the track carries.
        const auto fa = subtitle("fa", "Farsi", site->origin() + "/moved/fa.srt");
        stream.subtitles = { fa };
        auto state = opened(stream);
        QTRY_VERIFY(state->externalSubtitle() && !state->subtitleBusy());
        const QString added = sid(*state);
        // Moves the selection to an embedded track first. Without this step sid would already
        // equal added, and choosing the external link again would prove nothing.
        QVERIFY(waitTask(state->changeSubtitle(std::nullopt, state->subtitleTracks().first().toMap())));
        // The same link again selects the recorded track: no second download, no second file.
        QVERIFY(waitTask(state->changeSubtitle(fa, std::nullopt)));
        QCOMPARE(sid(*state), added);
        QCOMPARE(site->count("GET", "/subs/fa.srt"), 1);

        // No external and no embedded track together mean subtitles off, which the state remembers
        // as a choice of its own, separate from "nothing chosen yet".
        QVERIFY(waitTask(state->changeSubtitle(std::nullopt, std::nullopt)));
        QVERIFY(state->subtitlesOff());
        QCOMPARE(sid(*state), "no");
        waitTask(state->replaceSource(stream.sources[1]));
        QCOMPARE(state->source()->id, "b");
        QTest::qWait(300); // a late subtitle that never comes sends no event: a short look for one
        QVERIFY(state->subtitlesOff());
        QCOMPARE(sid(*state), "no");
        state->close();
    }

    // While paused, no new frame comes along to show the new subtitle, so the change has to cause
    // a seek. The test sees that seek as one playbackRestarted signal.
    void pausedEmbeddedChangeRedraws()
    {
        auto state = opened(streamOf({ source("a", url("ende.mkv"), "720", false, true) }));
        QTRY_VERIFY(state->embeddedSubtitleId() && !state->subtitleBusy());
        MpvPlayer *player = state->videoController();
        player->pause();
        QTRY_VERIFY(!state->playing());
        QTest::qWait(200); // the opening's restarts have no last one to wait for: let them pass
        // Created after the wait so that restarts belonging to the opening are not counted.
        QSignalSpy restarts(player, &MpvPlayer::playbackRestarted);
        const auto tracks = state->subtitleTracks();
        // Picks whichever of the first two tracks is not selected. If the default is tracks[0],
        // other is tracks[1]; otherwise it is tracks[0].
        const QVariantMap other = playerTrackById(tracks, state->embeddedSubtitleId()) == tracks[0].toMap()
            ? tracks[1].toMap()
            : tracks[0].toMap();
        QVERIFY(waitTask(state->changeSubtitle(std::nullopt, other)));
        QTRY_COMPARE(restarts.size(), 1);
        // The track already shown: no seek.
        QVERIFY(waitTask(state->changeSubtitle(std::nullopt, other)));
        QTest::qWait(300); // a seek that never comes sends no event: a short look for one
        QCOMPARE(restarts.size(), 1);
        state->close();
    }

    // The selected track is what the player confirms, not what was asked for. The file has two
    // audio tracks, so "2" succeeds silently, while "9" must give one notice, leave "2" selected
    // and still clear the switching flag.
    void audioChoiceIsReadBack()
    {
        auto state = opened(streamOf({ source("a", url("multi.mkv"), "720", false, true) }));
        QCOMPARE(state->audioTracks().size(), 2);
        QSignalSpy notices(state.get(), &TvPlayerScreenState::notice);
        waitTask(state->selectAudio("2"));
        QCOMPARE(state->selectedAudio()->value("lang").toString(), "eng");
        QVERIFY(notices.isEmpty());
        // A track libmpv does not confirm.
        waitTask(state->selectAudio("9"));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(), Texts::audioChangeFailed);
        QCOMPARE(playerTrackId(*state->selectedAudio()), "2");
        QVERIFY(!state->switchingAudio());
        state->close();
    }

    void importsLocalSrt_data()
    {
        QTest::addColumn<QString>("path"); // empty: cancelled; "!": the dialog failed
        QTest::addColumn<QString>("shown"); // the notice, or empty for none
        // A valid cue, reused so that a row is wrong in one respect. notes.txt can be refused just
        // for its extension, and big.srt just for its size: 42 bytes of cue plus 5,242,880 of
        // filler is 42 bytes over 5 MiB.
        const QByteArray cue = "1\n00:00:00,000 --> 00:00:08,000\nFrom disk\n";
        QTest::newRow("cancelled") << ""
                                   << "";
        QTest::newRow("dialog failed") << "!" << Texts::srtOpenFailed;
        QTest::newRow("not srt") << writeLocal("notes.txt", cue) << Texts::srtFileTypeRefused;
        QTest::newRow("5 MiB") << writeLocal("big.srt", cue + QByteArray(5 * 1024 * 1024, 'a'))
                               << Texts::srtTooLarge;
        QTest::newRow("no cue") << writeLocal("words.srt", "only words\n") << Texts::srtInvalid;
        QTest::newRow("missing") << local.path() + "/gone.srt" << Texts::srtInvalid;
    }
    // In all these rows the import adds nothing, so the end state is the same: no external
    // subtitle and the importing flag cleared. The rows differ in the notice, and cancelling must
    // give none.
    void importsLocalSrt()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        auto state = opened(streamOf({ source("a", url("noaudio.mp4"), "720", false, true) }));
        FakeSubtitleFilePicker picker;
        // An answer is an optional path and an error text. Cancelling and a failed dialog both
        // have no path; the non-empty error text is what tells them apart.
        picker.answers.append(
            { path.isEmpty() || path == "!" ? std::nullopt : std::optional(path), path == "!" ? "x" : "" });
        state->setSubtitlePicker([&picker] { return picker.pickSrtFile(); });
        QSignalSpy notices(state.get(), &TvPlayerScreenState::notice);
        waitTask(state->addLocalSrt());
        QCOMPARE(picker.calls, 1);
        QCOMPARE(notices.size(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QCOMPARE(notices.first().at(0).toString(), shown);
        QVERIFY(!state->externalSubtitle());
        QVERIFY(!state->importingSrt());
        state->close();
    }

    // A sound output that cannot open (no device, headphones unplugged) keeps the picture going,
    // at the open and after another audio track is chosen.
    void audioOutputFailureKeepsPlaying()
    {
        // Starts from the headless options but turns audio on, since the failure has to come from
        // an output that is really tried. The device name matches nothing, so the open fails even
        // on a machine with working sound.
        TvPlayerScreenState::EngineOptions options = headlessPlayers();
        options.audio = true;
        options.extraOptions = { { "ao", "alsa" }, { "audio-device", "alsa/no-such-device" } };
        auto state = screen(streamOf({ source("a", url("multi.mkv"), "720", false, true) }), options);
        state->start();
        waitOpened(*state);
        QVERIFY2(state->ready() && !state->hasError(), qPrintable(state->errorText()));
        MpvPlayer *player = state->videoController();
        waitTask(state->selectAudio("2"));
        // Read after the audio change, so the progress checked below happened after it. From 2.0
        // s, for example, the player must pass 3.0 s or reach the end.
        const double from = player->position();
        // A slow machine may reach the end of the 8-second clip first: the picture went on to it.
        QTRY_VERIFY2_WITH_TIMEOUT(player->position() > from + 1.0 || player->eofReached(),
            qPrintable(QStringLiteral("from %1 to %2").arg(from).arg(player->position())), 8000);
        QVERIFY2(!state->hasError(), qPrintable(state->errorText()));
        // The same player object must still be in use: a lost sound output is no reason to replace
        // it.
        QCOMPARE(state->videoController(), player);
        state->close();
    }

    // Qt's own file dialog needs its folder model module: without it the picker fails with the
    // picker's notice instead of crashing in the dialog.
    void systemPickerWithoutTheDialogsModule()
    {
        // Becomes a mirror of the system's import tree, made of links. Qt and Qt/labs have to be
        // real directories, because linking either one whole would bring the folder model back
        // with it.
        QTemporaryDir imports;
        const QString system = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
        // The system's modules, all but the folder model.
        QVERIFY(QFile::exists(system + "/Qt/labs/folderlistmodel/qmldir"));
        for (const QString &top : QDir(system).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (top != "Qt")
                QVERIFY(QFile::link(system + "/" + top, imports.path() + "/" + top));
        }
        // Creates both levels at once, before the loops below put links inside them.
        QVERIFY(QDir().mkpath(imports.path() + "/Qt/labs"));
        for (const QString &top : QDir(system + "/Qt").entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (top != "labs")
                QVERIFY(QFile::link(system + "/Qt/" + top, imports.path() + "/Qt/" + top));
        for (const QString &lab :
            QDir(system + "/Qt/labs").entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (lab != "folderlistmodel")
                QVERIFY(QFile::link(system + "/Qt/labs/" + lab, imports.path() + "/Qt/labs/" + lab));

        QQmlEngine engine;
        QStringList paths = engine.importPathList();
        // The system path is in the engine's default list. Left there, it would still supply the
        // module that the mirror omits.
        paths.removeAll(system);
        engine.setImportPathList(QStringList { imports.path() } + paths);
        QQmlComponent window(&engine);
        window.setData("import QtQuick\nWindow { width: 320; height: 240; visible: true }\n", QUrl());
        std::unique_ptr<QObject> shown(window.create());
        QVERIFY2(shown, qPrintable(window.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(shown.get())));

        auto state = opened(streamOf({ source("a", url("noaudio.mp4"), "720", false, true) }));
        // The picker is static so that it outlives the call to this lambda, which returns while
        // the dialog's answer may still be pending.
        state->setSubtitlePicker([] {
            static SystemSubtitleFilePicker system;
            return system.pickSrtFile();
        });
        QSignalSpy notices(state.get(), &TvPlayerScreenState::notice);
        waitTask(state->addLocalSrt());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(), Texts::srtOpenFailed);
        QVERIFY(!state->importingSrt());
        state->close();
    }

    void importsValidSrtOnce()
    {
        const QString path = writeLocal("Film.srt", "1\n00:00:00,000 --> 00:00:08,000\nFrom disk\n");
        // Needs a case-sensitive file system; elsewhere this write would replace Film.srt.
        writeLocal("film.srt", "1\n00:00:00,000 --> 00:00:08,000\nother case\n");
        auto state = opened(streamOf({ source("a", url("noaudio.mp4"), "720", false, true) }));
        FakeSubtitleFilePicker picker;
        // Given out in order, one for each addLocalSrt() call below: first file, second file,
        // first file again.
        picker.answers = { { path, {} }, { local.path() + "/film.srt", {} }, { path, {} } };
        state->setSubtitlePicker([&picker] { return picker.pickSrtFile(); });
        waitTask(state->addLocalSrt());
        QVERIFY(state->externalSubtitle());
        QCOMPARE(state->externalSubtitle()->label, Texts::localSubtitlePrefix + "Film.srt");
        const QString first = sid(*state);
        // Another file whose name differs only in case is another subtitle here.
        waitTask(state->addLocalSrt());
        QCOMPARE(state->externalSubtitle()->label, Texts::localSubtitlePrefix + "film.srt");
        QCOMPARE(state->offeredSubtitles(std::nullopt).size(), 2);
        // The first file again: selected, not stored a third time.
        waitTask(state->addLocalSrt());
        // The track id is the one from the first import, so the existing mpv track was selected
        // again. Three imports have left two files in the folder.
        QCOMPARE(sid(*state), first);
        QCOMPARE(QDir(*state->subtitleFolder()).entryList({ "*.srt" }).size(), 2);
        state->close();
    }

    // A source change during playback must carry the position over and let go of the old player
    // once the new one is showing.
    void handsOverWhilePlaying()
    {
        auto a = source("a", url("long.mp4"), "1080", false, true);
        auto b = source("b", url("long.mp4") + "?q=720", "720");
        auto state = opened(streamOf({ a, b }));
        // A QPointer turns null when the player is deleted, so the release can be observed without
        // touching a dead object.
        QPointer<MpvPlayer> old = state->videoController();
        // Gets far enough in that a new player starting from 0 would fail the position check. With
        // before above 1.0, the new position must be at least about 0.9.
        QTRY_VERIFY(old->position() > 1.0);
        QVERIFY(old->playing());
        bool oldPausedAtHandOver = false;
        connect(state.get(), &TvPlayerScreenState::changed, this, [&] {
            if (old && state->videoController() != old)
                oldPausedAtHandOver = oldPausedAtHandOver || !old->playing() || old->paused();
        });
        const double before = old->position();
        waitTask(state->replaceSource(b));
        MpvPlayer *now = state->videoController();
        QVERIFY(now != old);
        QTRY_VERIFY(state->playing());
        QVERIFY(now->position() >= before - 0.1);
        // The old player may already be gone by the time this is polled, so null counts as done
        // here; the next line then insists on it.
        QTRY_VERIFY(!old || old->paused());
        QTRY_VERIFY(!old); // released after the frame
        state->close();
    }

    void retryStartsNewPlayerAndShowsFailure()
    {
        auto a = source("a", url("multi.mkv"), "720", false, true);
        auto state = opened(streamOf({ a }));
        MpvPlayer *first = state->videoController();
        first->pause();
        QTRY_VERIFY(!state->playing());
        // Emitting the player's own signal runs the error path without a real server fault. The
        // status code is picked out of the text, so 503 appears in the message shown.
        Q_EMIT first->errorOccurred("ffmpeg: http: HTTP error 503 Service Unavailable");
        QCOMPARE(state->errorText(), Texts::playerServerDownPrefix + "503).");
        state->retryPlayback();
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading() && state->videoController() != first, 10000);
        QVERIFY(!state->hasError());
        QTRY_VERIFY(state->playing()); // a retry starts even over a paused player

        // A retry that fails shows the error again; the old player is not resumed.
        MpvPlayer *second = state->videoController();
        second->pause();
        QTRY_VERIFY(!second->playing());
        // The new player's request now gets a 404. That answer, not the text emitted on the next
        // line, is what the final error message must describe.
        mediaMissing = true;
        Q_EMIT second->errorOccurred("stream: failed to open");
        state->retryPlayback();
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 10000);
        // The failed replacement is not installed: the screen keeps the second player, which was
        // paused beforehand so that an unwanted resume would show.
        QCOMPARE(state->videoController(), second);
        QCOMPARE(state->errorText(), Texts::playerFileNotFound);
        QTest::qWait(200); // a resume that never comes sends no event: a short look for one
        QVERIFY(!second->playing());
        state->close();
    }

    // The saved position takes 1500 ms to arrive but is waited for at most 400 ms. Opening must
    // finish within 1400 ms, before the answer could have come, and a position under 2000 ms shows
    // that playback did not start from the saved 5000.
    void lateResumeAnswerIsNotWaitedFor()
    {
        backend->resume = 5000;
        backend->resumeDelayMs = 1500;
        auto options = headlessPlayers();
        options.timings.resumeRead = std::chrono::milliseconds(400);
        auto s = source("a", url("multi.mkv"), "720", false, true);
        auto state = screen(streamOf({ s }), options);
        QElapsedTimer timer;
        timer.start();
        state->start();
        waitOpened(*state);
        QVERIFY(state->ready());
        QVERIFY(timer.elapsed() < 1400);
        QVERIFY(state->positionMs() < 2000); // the late answer is dropped: playback starts at 0
        state->close();
    }

    void appearanceSendsOnlyChanges()
    {
        auto state = opened(streamOf({ source("a", url("noaudio.mp4"), "720", false, true) }));
        MpvPlayer *player = state->videoController();
        SubtitleAppearance look = state->appearance();
        look.edge = CaptionEdge::outline;
        // Sets the baseline that later calls are compared with. The marker values must be written
        // after it, or this first call could overwrite them.
        waitTask(state->applySubtitleAppearance(player, look));
        // Values changed behind the screen's back show what it sends.
        waitTask(player->setPropertyText("sub-font", "Marker"));
        waitTask(player->setPropertyText("sub-shadow-offset", "7"));
        waitTask(state->applySubtitleAppearance(player, look));
        QCOMPARE(player->propertyText("sub-font"), "Marker");
        // mpv formats this number as a float, so the "7" written above reads back as "7.000000".
        QCOMPARE(player->propertyText("sub-shadow-offset"), "7.000000");
        // Changing the edge alters the shadow, so that property is sent again and its marker
        // disappears. The font did not change, so its marker must survive.
        look.edge = CaptionEdge::both;
        waitTask(state->applySubtitleAppearance(player, look));
        QCOMPARE(player->propertyText("sub-font"), "Marker");
        QVERIFY(player->propertyText("sub-shadow-offset") != "7.000000");
        state->close();
    }

    void opensElsewhereOnlyWebLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("handedOn");
        QTest::newRow("https") << "https://cdn.example/x.mp4" << true;
        // Parsed as a URL, the drive letter becomes the scheme "c", so having a scheme does not
        // make a string a web link.
        QTest::newRow("drive path") << "C:/Users/Public/x.exe" << false;
        QTest::newRow("shell scheme") << "search-ms:query=x" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }
    void opensElsewhereOnlyWebLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, handedOn);
        QTemporaryDir root;
        // Puts a recording opener in place, so the test can see which links are passed on without
        // starting a browser. The state has no sources and is not started, because just the
        // stream's link matters here.
        PlatformFakes fakes(root.path());
        auto state = screen(streamOf({}, link));
        QSignalSpy notices(state.get(), &TvPlayerScreenState::notice);
        state->openStreamExternally();
        QCOMPARE(fakes.opener.openedUrls.size(), handedOn ? 1 : 0);
        // A refused link is not silence: it says it could not be opened.
        QCOMPARE(notices.size(), handedOn ? 0 : 1);
        if (!handedOn)
            QCOMPARE(notices.first().first().toString(), Texts::dashboardLinkFailed);
        if (handedOn)
            QCOMPARE(fakes.opener.openedUrls.first().toString(), link);
    }

    // The player uses the subtitle folder as its cache directory, so on close the folder may be
    // removed only after the mpv handle has been released.
    void foldersGoAfterHandles()
    {
        auto state = opened(streamOf({ source("a", url("noaudio.mp4"), "720", false, true) }));
        const QString folder = *state->subtitleFolder();
        QCOMPARE(state->videoController()->propertyText("cache-dir"), folder);
        // Taken before close() and kept here, so the release can still be observed after the state
        // has let go of its player.
        auto release = state->videoController()->handleRelease();
        bool releasedFirst = false;
        QSignalSpy finished(state.get(), &TvPlayerScreenState::finished);
        // Records whether the folder still exists at the moment of release. The flag stays false
        // if the folder went first or the signal did not come, and either case fails the test.
        connect(release.get(), &MpvHandleRelease::released, this,
            [&] { releasedFirst = QFileInfo::exists(folder); });
        state->close();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(release->isReleased());
        QVERIFY(releasedFirst);
        QVERIFY(!QFileInfo::exists(folder));
    }
};

#include "tst_player_tracks.moc"

// The class is local to this source file, so a test runner gets it through this function as a
// plain QObject. It has no parent, so the caller owns it.
QObject *makeTstPlayerTracks()
{
    return new TstPlayerTracks;
}
