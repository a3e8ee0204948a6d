/*
 * Exercises the player screen's state object end to end: headless players open clips served by a
 * local HTTP site, while a fake backend supplies resume points and settings and records progress
 * reports. Two table-driven cases call the plain functions for source choice and error texts
 * without opening a player. The others follow one path: build a stream, configure the state
 * through a shared helper, start it, wait until the open has ended, then check the state, the
 * player's own properties or the recorded reports. Media and site are made once for the run, while
 * backend and preferences are renewed before each data row. Outcomes that arrive through the event
 * loop are polled, and things that must not happen get a short wait.
 */
#include "core/config/app_texts.h"
#include "core/platform/preferences_store.h"
#include "core/platform/protected_store.h"
#include "core/repositories/zelvana_repository.h"
#include "fake_site.h"
#include "features/player/player_backend.h"
#include "features/player/tv_player_screen_state.h"
#include "manual_clock.h"
#include "player_fixture.h"
#include "test_media.h"
#include "test_sources.h"
#include "test_util.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <QCoro/QCoroTimer>

// The private slots are the cases: Qt Test calls them by name, and a slot ending in _data fills
// the table for the slot it is named after. Each row is a separate run of the case, with init()
// before it.
class TstPlayerScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestMedia> media;
    std::unique_ptr<FakeSite> site;
    // Cases set delays, the resume point and settings on this object before starting the screen,
    // and read its recorded calls afterwards. It is shared with the state, so replacing it in
    // init() does not pull it from under a call still running.
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
    // A slow read of an earlier case may still run on its backend after the case ends.
    QList<std::shared_ptr<FakeBackend>> earlierBackends;
    InMemoryPreferencesStore prefs;

    // Only files in the media folder resolve, because the site's handler maps the last path
    // segment to a file there.
    QString url(const QString &name) const { return site->origin() + "/media/" + name; }

    // Returns a state that is configured but not started, so a case can connect spies before
    // anything happens. An empty postId makes the stream a trailer, with no resume lookup and no
    // progress reports. The data argument replaces the fake backend, which then plays no part in
    // the case.
    std::unique_ptr<TvPlayerScreenState> screen(PlayerStream stream,
        std::optional<QString> postId = QString("77"), std::shared_ptr<PlayerBackend> data = nullptr)
    {
        auto state = std::make_unique<TvPlayerScreenState>();
        state->setStream(std::move(stream));
        state->setPostId(postId);
        // A plain pointer to the member. init() assigns a fresh store into the same object, so the
        // address stays valid across cases.
        backend->prefs = &prefs;
        state->setData(data ? data : backend);
        state->setEngineOptions(headlessPlayers());
        return state;
    }

private Q_SLOTS:
    // Runs once before all cases. A failed check here makes Qt Test skip them, so they can rely on
    // media and site being present.
    void initTestCase()
    {
        media = std::make_unique<TestMedia>();
        QVERIFY2(media->ok(), qPrintable(media->error()));
        site = std::make_unique<FakeSite>();
        const QString dir = media->dir();
        // The folder is captured by value because the local string is gone by the time requests
        // arrive. Range support lets a player seek in the file over HTTP.
        site->handle("GET", "/media/*", [dir](const FakeSite::Request &r) {
            const QString name = r.path.section('/', -1);
            return FakeSite::Response::fileWithRanges(r, dir + "/" + name, "video/mp4");
        });
    }

    // Qt Test calls this before each row, not just before each function, so resume points,
    // settings, reports and stored preferences never carry over from one row to the next. The old
    // backend is parked in the list first, which keeps it alive for a read that is still waiting.
    void init()
    {
        earlierBackends.append(backend);
        backend = std::make_shared<FakeBackend>();
        prefs = InMemoryPreferencesStore();
    }

    // The rows fix how the quality setting maps to a height: 0 asks for 1080, 1 for 720, and an
    // unknown value such as 7 for 480. The flags passed to source() after the label mark it as
    // dubbed and as the default; the last number is an explicit quality.
    void choosesFirstSource_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<QList<StreamSource>>("sources");
        QTest::addColumn<QString>("expected");
        const auto dubDefault = source("d480", "u1", "480", true, true);
        // Both o720 and d720 match the wanted height, and the dubbed one wins although it comes
        // later and its label has text before the digits.
        QTest::newRow("dubbed 720 by label digits")
            << 1
            << QList<StreamSource> { dubDefault, source("o720", "u2", "720p"),
                   source("d720", "u3", "HD 720p", true) }
            << "d720";
        // A matching height alone is not enough here: the dubbed 480 default beats the undubbed
        // 720. In the 480 row below nothing is dubbed, and there the matching height beats the
        // default.
        QTest::newRow("no dubbed 720: the default")
            << 1 << QList<StreamSource> { dubDefault, source("o720", "u2", "720p") } << "d480";
        // Source a is labelled 720 but carries the number 1080, so it satisfies setting 0. If the
        // label were used, b would be picked.
        QTest::newRow("quality number wins over label")
            << 0
            << QList<StreamSource> { source("a", "u1", "720", false, true, 1080), source("b", "u2", "1080") }
            << "a";
        QTest::newRow("other settings mean 480")
            << 7 << QList<StreamSource> { source("a", "u1", "1080", false, true), source("b", "u2", "480") }
            << "b";
        // Source a is both the default and the wanted height, yet without a link it is passed over
        // for a lower quality.
        QTest::newRow("empty urls skipped")
            << 0 << QList<StreamSource> { source("a", "", "1080", false, true), source("b", "u2", "720") }
            << "b";
    }
    void choosesFirstSource()
    {
        QFETCH(int, quality);
        QFETCH(QList<StreamSource>, sources);
        QFETCH(QString, expected);
        UserPlayset playset;
        playset.quality = quality;
        QCOMPARE(preferredSource(streamOf(sources), playset).id, expected);
    }

    // Several rows hold two clues at once and so pin their precedence. A 404 outranks "failed to
    // open", while a 400 has no text of its own: with an open failure it reads as unreachable,
    // alone as a general load failure. The mixed letter case in the inputs shows that matching
    // ignores case.
    void describesErrors_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("http error 403")
            << "ffmpeg: HTTP error 403 Forbidden"
            << Texts::playerAccessDeniedPrefix + "403" + Texts::playerAccessDeniedSuffix;
        QTest::newRow("status 502") << "server said status 502" << Texts::playerServerDownPrefix + "502).";
        QTest::newRow("404 with open failure")
            << "http: HTTP error 404 Not Found; stream: Failed to open x" << Texts::playerFileNotFound;
        QTest::newRow("429") << "http error 429 too many" << Texts::playerTooManyRequests;
        QTest::newRow("timed out connection") << "Connection timed out" << Texts::playerTimeout;
        QTest::newRow("400 with failed to open")
            << "http error 400; failed to open" << Texts::playerUnreachable;
        QTest::newRow("400 alone") << "http error 400" << Texts::playerLoadFailed;
        QTest::newRow("format") << "end of file: unrecognized file format" << Texts::playerUnknownFormat;
    }
    void describesErrors()
    {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QCOMPARE(describePlayerError(error), shown);
    }

    // Resume and currentTime are in milliseconds, the expectation in seconds. A resume point above
    // zero beats the source's own time, so 3000 against 5000 starts at 3.0. With title false there
    // is no post id, so the stored 3000 is ignored and the source's 2000 gives 2.0.
    void startsAtResumeOrSourcePosition_data()
    {
        QTest::addColumn<bool>("title");
        QTest::addColumn<qint64>("resume");
        QTest::addColumn<qint64>("currentTime");
        QTest::addColumn<double>("expectedSeconds");
        QTest::newRow("resume wins") << true << qint64(3000) << qint64(5000) << 3.0;
        QTest::newRow("no resume: the source's time") << true << qint64(0) << qint64(5000) << 5.0;
        QTest::newRow("beyond the end: no seek") << true << qint64(60000) << qint64(0) << 0.0;
        QTest::newRow("trailer ignores resume") << false << qint64(3000) << qint64(2000) << 2.0;
    }
    void startsAtResumeOrSourcePosition()
    {
        QFETCH(bool, title);
        QFETCH(qint64, resume);
        QFETCH(qint64, currentTime);
        QFETCH(double, expectedSeconds);
        backend->resume = resume;
        backend->resumeDelayMs = 300; // overlaps the open
        auto s = source("a", url("multi.mkv"), "720", false, true);
        s.currentTime = currentTime;
        // libmpv reports a changed pause or position some time after it has answered the call,
        // and the clip plays on after the open: the player's own values are read the moment the
        // state commits to it.
        QString pausedAtCommit;
        // Stays at -1 if the state never becomes ready. That is a full second away from even the
        // row expecting 0.0, so the half-second tolerance cannot hide it.
        double secondsAtCommit = -1;
        auto state = screen(streamOf({ s }), title ? std::optional<QString>("77") : std::nullopt);
        connect(state.get(), &TvPlayerScreenState::changed, this, [&] {
            // Samples only the first change at which the state is ready. Later changes would
            // overwrite the sample with a position that has already played on.
            if (!pausedAtCommit.isEmpty() || !state->ready())
                return;
            try {
                pausedAtCommit = state->videoController()->propertyText("pause");
                secondsAtCommit = state->videoController()->propertyText("time-pos").toDouble();
            } catch (const MpvError &e) {
                // An exception must not leave a slot called by Qt. Its text is stored instead, so
                // the comparison with "no" below fails and shows the reason.
                pausedAtCommit = QString::fromUtf8(e.what());
            }
        });
        state->start();
        waitOpened(*state);
        QVERIFY2(state->ready(), qPrintable(state->errorText()));
        // A title asks for its resume point exactly once; a trailer must not ask at all.
        QCOMPARE(backend->resumeCalls, title ? 1 : 0);
        QCOMPARE(pausedAtCommit, "no");
        QVERIFY2(qAbs(secondsAtCommit - expectedSeconds) < 0.5, qPrintable(QString::number(secondsAtCommit)));
        QTRY_VERIFY(state->playing());
        // The bucket is the ten-second step the position lies in, and it is set from the start
        // position. All rows start below ten seconds, so for instance 3 / 10 gives 0.
        QCOMPARE(state->savedBucket(), qint64(expectedSeconds) / 10);
        state->close();
    }

    // Lift is kept within 0 to 50: a stored 60 becomes 50 and a stored -5 becomes 0. An invalid
    // QVariant stands for nothing stored, and then the account's spacing decides: 0 gives 8, and
    // 720 reaches the upper bound of 50.
    void subtitleLiftAndStyle_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<double>("lift");
        QTest::newRow("stored above") << QVariant(60.0) << 0 << 50.0;
        QTest::newRow("stored below") << QVariant(-5.0) << 0 << 0.0;
        QTest::newRow("spacing 0") << QVariant() << 0 << 8.0;
        QTest::newRow("spacing 720") << QVariant() << 720 << 50.0;
    }
    void subtitleLiftAndStyle()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, spacing);
        QFETCH(double, lift);
        // The key is left absent for the spacing rows. Writing any number, even 0, would count as
        // a stored choice and hide the spacing.
        if (stored.isValid())
            prefs.setNumber(PlayerPrefs::liftKey, stored.toDouble());
        prefs.setString(PlayerPrefs::appearanceKey, R"({"preset":"cinema"})");
        backend->settings.spacingSubtitle = spacing;
        auto state = screen(streamOf({ source("a", url("multi.mkv"), "720", false, true) }));
        state->start();
        waitOpened(*state);
        QVERIFY(state->ready());
        QCOMPARE(state->subtitleLift(), lift);
        QCOMPARE(state->appearance().preset, CaptionPreset::cinema);
        QVERIFY(state->fontsStaged());
        MpvPlayer *player = state->videoController();
        // mpv counts sub-pos from the top, with 100 at the bottom, so the lift is subtracted: a
        // lift of 8 becomes 92.
        QCOMPARE(player->propertyText("sub-pos"), QString::number(qRound(100 - lift)));
        QCOMPARE(player->propertyText("sub-font"), "IRANYekanX Medium");
        // The staged fonts live in the player's own config folder.
        QCOMPARE(QFileInfo(player->propertyText("config-dir")).absoluteFilePath(),
            QFileInfo(*state->fontFolder()).absoluteFilePath());
        state->close();
    }

    // The opening must not wait for account settings that are slow to arrive. Setting 1 would pick
    // "sd", as in the case that runs through the site, so getting "hd" proves the defaults were
    // used.
    void slowSettingsFallBack()
    {
        backend->playsetDelayMs = 3000;
        backend->settings.quality = 1;
        auto state = screen(streamOf({ source("hd", url("multi.mkv"), "1080", false, true),
            source("sd", url("noaudio.mp4"), "720") }));
        QElapsedTimer timer;
        timer.start();
        state->start();
        waitOpened(*state);
        QVERIFY(state->ready());
        QCOMPARE(state->source()->id, "hd"); // the defaults ask for 1080
        // Well under the 3000 ms the settings take, so the open cannot have waited for them.
        QVERIFY(timer.elapsed() < 2500);
        state->close();
    }

    // One report is due for each ten-second step the position enters, plus one on leaving. The
    // clip lasts about 40 seconds and plays at ten times the speed to keep the case short.
    void reportsProgressPerStep()
    {
        auto state = screen(streamOf({ source("a", url("long.mp4"), "720", false, true) }));
        state->start();
        waitOpened(*state);
        QVERIFY(state->ready());
        waitTask(state->videoController()->setPropertyText("speed", "10"));
        // At 35 seconds the steps at 10, 20 and 30 have been passed and the one at 40 has not.
        // Pausing at once, and waiting for the pause to be reported, keeps the count at three.
        QTRY_VERIFY_WITH_TIMEOUT(state->positionMs() >= 35000, 15000);
        state->videoController()->pause();
        QTRY_VERIFY(!state->playing());
        QCOMPARE(backend->reports.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Whole division recovers the step: a report anywhere from 10000 to 19999 ms gives 1,
            // the next gives 2, then 3.
            QCOMPARE(int(backend->reports[i].position) / 10000, i + 1);
            QVERIFY(qAbs(backend->reports[i].duration - 40000) < 200);
            QCOMPARE(backend->reports[i].postId, "77");
        }
        // A seek back makes the step follow the target; leaving reports once more, once.
        state->seekTo(12000);
        QCOMPARE(state->savedBucket(), qint64(1));
        QSignalSpy closeAsked(state.get(), &TvPlayerScreenState::closeRequested);
        // Asking twice must still give one close request, and together with close() below just one
        // further report, which makes four in all.
        state->exit();
        state->exit();
        QCOMPARE(closeAsked.size(), 1);
        state->close();
        QTRY_COMPARE(backend->reports.size(), 4);
        QTest::qWait(50); // a report that never comes sends no event: a short look for one
        QCOMPARE(backend->reports.size(), 4);
    }

    // Between rebuilds the position follows the player's ticks at most once a throttle period of
    // the process clock (rebuild emits changed with every tick; the rest are the throttled ones).
    void positionTicksAreThrottled()
    {
        // Stands in for the process clock and moves only through advance(), so the throttle period
        // does not depend on how fast the machine is.
        ManualClock clock;
        auto state = screen(streamOf({ source("a", url("long.mp4"), "720", false, true) }));
        state->start();
        waitOpened(*state);
        QVERIFY(state->ready());
        QSignalSpy ticks(state.get(), &TvPlayerScreenState::positionTicked);
        QSignalSpy changes(state.get(), &TvPlayerScreenState::changed);
        QSignalSpy moves(state->videoController(), &MpvPlayer::positionChanged);
        // A rebuild emits both signals, so subtracting the changes leaves the ticks that came
        // through the throttle alone.
        const auto throttled = [&] { return ticks.size() - changes.size(); };
        // Three position changes from the player show that there was something to throttle;
        // without them a count of zero would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(moves.size() >= 3, 10000);
        QCOMPARE(throttled(), 0);
        // 199 ms is one short of the period, and the single millisecond added later completes 200.
        // The spy is cleared after each step so that the wait counts only moves made at the new
        // time.
        clock.advance(199);
        moves.clear();
        QTRY_VERIFY_WITH_TIMEOUT(moves.size() >= 3, 10000);
        QCOMPARE(throttled(), 0);
        clock.advance(1);
        moves.clear();
        QTRY_VERIFY_WITH_TIMEOUT(moves.size() >= 3, 10000);
        // Exactly one, although the player moved at least three times: the first tick through
        // starts a new period, and the clock then stands still.
        QCOMPARE(throttled(), 1);
        state->close();
    }

    // Playing past 12 seconds crosses the ten-second step, where a title would send a report, and
    // close() adds the chance of a leaving report. With no post id neither may be sent.
    void trailerReportsNothing()
    {
        auto state = screen(streamOf({ source("a", url("long.mp4"), "720", false, true) }), std::nullopt);
        state->start();
        waitOpened(*state);
        waitTask(state->videoController()->setPropertyText("speed", "10"));
        QTRY_VERIFY_WITH_TIMEOUT(state->positionMs() >= 12000, 15000);
        state->close();
        QTest::qWait(50); // a report that never comes sends no event: a short look for one
        QVERIFY(backend->reports.isEmpty());
    }

    // The link column has three forms: a leading slash is completed with the fake site's origin,
    // the word "stall" selects the server that never answers, and anything else, the empty string
    // included, is passed on unchanged.
    void showsOpenErrors_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");
        QTest::newRow("404") << "/media/absent.mkv" << Texts::playerFileNotFound;
        QTest::newRow("not media") << "/media/notmedia.mp4" << Texts::playerUnknownFormat;
        QTest::newRow("missing url") << "" << Texts::playerMissingUrl;
        QTest::newRow("not a web link") << "file:///etc/passwd" << Texts::playerLoadFailed;
        QTest::newRow("refused connection") << "http://127.0.0.1:1/x.mkv" << Texts::playerUnreachable;
        QTest::newRow("stalling server") << "stall" << Texts::playerNoAnswer;
    }
    void showsOpenErrors()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        RawSite stall(RawSite::Mode::Hang);
        const QString target = link == "stall" ? stall.origin() + "/x.mkv"
            : link.startsWith('/')             ? site->origin() + link
                                               : link;
        // With no sources in the list, the stream's own link is what gets opened.
        auto state = screen(streamOf({}, target));
        QElapsedTimer timer;
        timer.start();
        state->start();
        waitOpened(*state);
        QVERIFY(!state->ready());
        QCOMPARE(state->errorText(), shown);
        if (link != "stall")
            QVERIFY(timer.elapsed() < 1900); // known at once, not after the open's limit
        // A failed open must also let go of the player it was preparing, not just show a text.
        QCOMPARE(state->pendingPlayer(), nullptr);
        state->close();
    }

    // libmpv tells HTTP statuses to the process's first player only: the texts hold with an
    // earlier player still alive.
    void showsHttpStatusesWithAnotherPlayerAlive_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("401") << 401
                             << Texts::playerAccessDeniedPrefix + "401" + Texts::playerAccessDeniedSuffix;
        QTest::newRow("403") << 403
                             << Texts::playerAccessDeniedPrefix + "403" + Texts::playerAccessDeniedSuffix;
        QTest::newRow("404") << 404 << Texts::playerFileNotFound;
        QTest::newRow("429") << 429 << Texts::playerTooManyRequests;
        QTest::newRow("500") << 500 << Texts::playerServerDownPrefix + "500).";
        QTest::newRow("503") << 503 << Texts::playerServerDownPrefix + "503).";
    }
    void showsHttpStatusesWithAnotherPlayerAlive()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        // Held until the case returns, so the screen's player is never the only one in the process
        // while it opens its link.
        const std::unique_ptr<MpvPlayer> earlier = TestMedia::headlessPlayer();
        QVERIFY(!earlier->isDisposed());
        FakeSite statuses;
        // A separate site answers any media path with the row's status and an empty body, so the
        // shown text can come from nothing but the status.
        statuses.handle("GET", "/media/*",
            [status](const FakeSite::Request &) { return FakeSite::Response::empty(status); });
        auto state = screen(streamOf({}, statuses.origin() + "/media/film.mkv"));
        state->start();
        waitOpened(*state);
        QVERIFY(!state->ready());
        QCOMPARE(state->errorText(), shown);
        state->close();
    }

    // The clip holds at least two audio tracks and the case selects track 2 before switching. A
    // change of quality carries that choice to the new player; a change of language drops it, and
    // the new player falls back to track 1.
    void switchesSourceKeepingPosition_data()
    {
        QTest::addColumn<bool>("changeLanguage");
        QTest::addColumn<QString>("audio");
        QTest::newRow("quality keeps the audio track") << false << "2";
        QTest::newRow("language drops it") << true << "1";
    }
    void switchesSourceKeepingPosition()
    {
        QFETCH(bool, changeLanguage);
        QFETCH(QString, audio);
        auto a = source("a", url("multi.mkv"), "1080", false, true);
        // The same file under a different link. An identical link would count as the source
        // already playing, and no second player would be made.
        auto b = source("b", url("multi.mkv") + "?v=2", "720");
        auto state = screen(streamOf({ a, b }));
        state->start();
        waitOpened(*state);
        MpvPlayer *first = state->videoController();
        // Paused first so the position stands still: the four seconds set below can then be
        // compared closely after the switch, and the paused state itself must carry over.
        first->pause();
        QTRY_VERIFY(!state->playing());
        waitTask(state->selectAudio("2"));
        waitTask(first->command({ "seek", "4", "absolute" }));
        // The seek command may be answered before the position has moved, so the case waits for it
        // to arrive. Switching earlier could carry over the old position.
        QTRY_VERIFY(qAbs(first->position() - 4) < 0.2);
        QSignalSpy notices(state.get(), &TvPlayerScreenState::notice);
        waitTask(state->replaceSource(b, changeLanguage));
        QVERIFY(notices.isEmpty());
        QVERIFY(state->ready());
        QCOMPARE(state->source()->id, "b");
        MpvPlayer *second = state->videoController();
        QVERIFY(second != first);
        QVERIFY(qAbs(second->position() - 4) < 0.3);
        QVERIFY(!state->playing()); // it was paused, so it stays paused
        QCOMPARE(second->propertyText("current-tracks/audio/id"), audio);
        state->close();
    }

    // The old player must stay in charge until the new one has opened. When the new source turns
    // out not to be media, playback goes on, and the user gets a single passing notice, not the
    // error screen.
    void failedSwitchKeepsOldPlayer()
    {
        auto a = source("a", url("multi.mkv"), "720", false, true);
        auto state = screen(streamOf({ a }));
        state->start();
        waitOpened(*state);
        MpvPlayer *first = state->videoController();
        QSignalSpy notices(state.get(), &TvPlayerScreenState::notice);
        waitTask(state->replaceSource(source("x", url("notmedia.mp4"), "1080")));
        QCOMPARE(state->videoController(), first);
        QVERIFY(first->playing());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().at(0).toString(), Texts::playerSwitchFailed);
        QVERIFY(!state->hasError());
        // The same link only closes the panel: no new player.
        waitTask(state->replaceSource(a));
        QCOMPARE(state->videoController(), first);
        state->close();
    }

    // The same flow with the real repository and API client in place of the fake backend, checking
    // what actually goes over HTTP. The canned answers are registered before the state starts,
    // because it asks for resume point and settings while opening.
    void resumesAndReportsThroughTheSite()
    {
        auto store = std::make_shared<MemoryProtectedStore>();
        store->setValue(AuthStorage::usernameKey, "sara");
        store->setValue(AuthStorage::appPasswordKey, "app pw");
        auto auth = std::make_shared<AuthStorage>(store);
        auto api = std::make_shared<ApiClient>(auth, site->apiBase(), ApiTiming {});
        ZelvanaRepository repo(api, auth);
        repo.setPreferences(std::make_shared<InMemoryPreferencesStore>());
        site->json("GET", "/wp-json/zelvana/v1/progress/resume",
            { { "success", true }, { "data", { { "position", 3000 } } } });
        site->json("GET", "/wp-json/zelvana/v1/account/playset",
            { { "success", true }, { "data", { { "quality", 1 } } } });
        site->json("POST", "/wp-json/zelvana/v1/progress/save", { { "success", true } });
        // The repository is a local declared ahead of both this backend and the state, so it is
        // destroyed after them.
        const std::shared_ptr<PlayerBackend> siteBackend = PlayerBackend::over(repo);

        auto stream = streamOf(
            { source("a", url("multi.mkv"), "1080", false, true), source("b", url("long.mp4"), "720") });
        // Season and episode are set so the requests can be checked for them: the season in the
        // resume query, the episode in the saved JSON.
        stream.season = 1;
        stream.episode = 2;
        auto state = screen(stream, QString("77"), siteBackend);
        state->start();
        waitOpened(*state);
        QVERIFY(state->ready());
        QCOMPARE(state->source()->id, "b"); // the account asks for 720
        QVERIFY(qAbs(state->positionMs() - 3000) < 500);
        const auto resume = site->requests("GET", "/wp-json/zelvana/v1/progress/resume");
        QCOMPARE(resume.size(), 1);
        QCOMPARE(resume.first().queryValue("post_id"), "77");
        QCOMPARE(resume.first().queryValue("season"), "1");
        state->close();
        // Playback starts at 3 seconds and stops long before the step at 10, so the one save
        // expected is the report made on leaving. It is sent asynchronously, hence the polling.
        QTRY_COMPARE(site->count("POST", "/wp-json/zelvana/v1/progress/save"), 1);
        const auto saved = site->requests("POST", "/wp-json/zelvana/v1/progress/save").first().json;
        QCOMPARE(saved["post_id"], 77);
        QCOMPARE(saved["episode"], 2);
        QVERIFY(saved["position"].get<double>() >= 3000);
        // The site serves the whole run, so the recorded requests are dropped to keep them out of
        // later counts.
        site->clearRequests();
    }

    // Covers closing in both phases. After a finished open, the font folder must be gone by the
    // time finished is seen; during an open, the pending player must be destroyed and its result
    // never committed.
    void closeDeletesFoldersAndAbandonsOpen()
    {
        auto state = screen(streamOf({ source("a", url("multi.mkv"), "720", false, true) }));
        state->start();
        waitOpened(*state);
        const QString fonts = *state->fontFolder();
        QVERIFY(QFileInfo::exists(fonts));
        QSignalSpy finished(state.get(), &TvPlayerScreenState::finished);
        state->close();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!QFileInfo::exists(fonts));

        // Leaving while a source opens: nothing is committed, nothing is shown.
        RawSite stall(RawSite::Mode::Hang);
        auto opening = screen(streamOf({}, stall.origin() + "/x.mkv"));
        opening->start();
        // Closing before a pending player exists would leave nothing to abandon, so the case waits
        // for one. The hanging server keeps the open from ending in the meantime.
        QTRY_VERIFY(opening->pendingPlayer() != nullptr);
        // QPointer turns null when the object is deleted, which lets the case observe the deletion
        // without touching a dangling pointer.
        QPointer<MpvPlayer> pending = opening->pendingPlayer();
        opening->close();
        QTRY_VERIFY(!pending);
        QTest::qWait(300); // a late commit that never comes sends no event: a short look for one
        QVERIFY(!opening->ready());
        QVERIFY(!opening->hasError());
    }

    // At quit the state goes with no turn of the event loop after it: its folders must go at once.
    void destroyedStateLeavesNoFolders_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::newRow("playing") << false;
        QTest::newRow("still opening") << true;
    }

    // Destroys the state without calling close(), once while playing and once during an open held
    // up by the hanging server. The final checks do not poll, since polling would run the event
    // loop and let a deferred deletion pass.
    void destroyedStateLeavesNoFolders()
    {
        QFETCH(bool, opening);
        RawSite stall(RawSite::Mode::Hang);
        auto state = opening ? screen(streamOf({}, stall.origin() + "/x.mkv"))
                             : screen(streamOf({ source("a", url("multi.mkv"), "720", false, true) }));
        state->start();
        if (opening)
            QTRY_VERIFY(state->pendingPlayer() != nullptr);
        else
            waitOpened(*state);
        // The paths are copied before the state goes. A folder that was never made becomes an
        // empty string, which the next check rejects, so the case cannot pass just because there
        // was nothing to delete.
        const QStringList folders { state->fontFolder().value_or(QString()),
            state->subtitleFolder().value_or(QString()) };
        for (const QString &folder : folders)
            QVERIFY2(!folder.isEmpty() && QFileInfo::exists(folder), qPrintable(folder));
        state.reset();
        for (const QString &folder : folders)
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    }
};

#include "tst_player_screen.moc"

// The class is local to this source file, so a test runner obtains it through this function as a
// plain QObject. The object has no parent, so the caller owns it.
QObject *makeTstPlayerScreen()
{
    return new TstPlayerScreen;
}
