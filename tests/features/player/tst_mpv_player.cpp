/*
 * Tests MpvPlayer against real libmpv, using the clips of TestMedia and players without output.
 * Opening, seeking and starting take effect later, so the tests poll the player's state with a
 * time limit. Commands and property writes return tasks, which waitTask() turns into a plain
 * result or a thrown MpvError.
 */
#include "core/platform/mpv_player.h"
#include "test_media.h"
#include "test_util.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TstMpvPlayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestMedia> media;

private Q_SLOTS:
    // The clips are made once for the whole class; a failure here shows ffmpeg's own message.
    void initTestCase()
    {
        media = std::make_unique<TestMedia>();
        QVERIFY2(media->ok(), qPrintable(media->error()));
    }

    void opensPausedWithTracksAndSize()
    {
        auto player = TestMedia::headlessPlayer();
        QVERIFY(!player->isDisposed());
        player->open(media->multiTrack());
        // Duration and size arrive after open() has returned. The limit of 7.5 leaves room for a
        // container length slightly off the clip's 8 s.
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 7.5 && player->videoWidth() == 320, 10000);
        QCOMPARE(player->videoHeight(), 240);
        QVERIFY(player->paused());
        int audio = 0, subs = 0, video = 0;
        for (const QVariant &t : player->trackList()) {
            const QString type = t.toMap().value("type").toString();
            // The comparison adds 0 or 1, so each sum counts the tracks of its type.
            audio += type == "audio";
            subs += type == "sub";
            video += type == "video";
        }
        QCOMPARE(video, 1);
        QCOMPARE(audio, 2);
        QCOMPARE(subs, 2);

        // Commands go as argument arrays; replies come back through the event drain.
        waitTask(player->command({ "seek", "3.0000", "absolute" }));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player->position() - 3.0) < 0.2, 5000);
        waitTask(player->setPropertyText("aid", "2"));
        // Reads the track actually in use rather than "aid", which would just repeat the value
        // set.
        QCOMPARE(player->propertyText("current-tracks/audio/id"), QString("2"));
        player->play();
        // The seek landed within 0.2 of 3.0, so at 3.2 at most; passing 3.3 shows that playback
        // itself moves on.
        QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() > 3.3, 5000);
    }

    // Nothing of libmpv's own runs beside the picture: no scripts (each built-in one is a Lua state
    // and a thread per player), no key bindings.
    void runsNoScripts_data()
    {
        QTest::addColumn<QString>("option");
        for (const char *name : { "ytdl", "load-scripts", "load-stats-overlay", "load-osd-console",
                 "load-auto-profiles", "osc", "input-default-bindings" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void runsNoScripts()
    {
        QFETCH(QString, option);
        auto player = TestMedia::headlessPlayer();
        QCOMPARE(player->propertyText(option), QStringLiteral("no"));
    }

    void seekTargetsHaveFourDecimals_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("target");
        // Trailing zeros are kept, and a longer fraction is rounded rather than cut: 1.23456 gives
        // "1.2346", not "1.2345".
        QTest::newRow("whole") << 12.0 << "12.0000";
        QTest::newRow("milliseconds") << 83.456 << "83.4560";
        QTest::newRow("tenth of a millisecond") << 1.23456 << "1.2346";
    }
    void seekTargetsHaveFourDecimals()
    {
        QFETCH(double, seconds);
        QFETCH(QString, target);
        QCOMPARE(MpvPlayer::seekTarget(seconds), target);
    }

    void failingCallsThrow()
    {
        auto player = TestMedia::headlessPlayer();
        QVERIFY_THROWS_EXCEPTION(MpvError, waitTask(player->setPropertyText("no-such-property", "1")));
        QVERIFY_THROWS_EXCEPTION(MpvError, waitTask(player->command({ "no-such-command" })));
        // Reading is synchronous, so this one throws from the call itself and needs no waitTask().
        QVERIFY_THROWS_EXCEPTION(MpvError, player->propertyText("no-such-property"));
        QVERIFY(player->hasOption("demuxer-max-bytes"));
        QVERIFY(!player->hasOption("no-such-option"));
        player->dispose();
        QVERIFY(player->isDisposed());
        // "stop" is a valid mpv command, so the error comes from the disposed player and not from
        // the command's name.
        QVERIFY_THROWS_EXCEPTION(MpvError, waitTask(player->command({ "stop" })));
    }

    void reportsLoadErrors_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("needle");
        QTest::newRow("not media") << "notmedia"
                                   << "recognize";
        QTest::newRow("missing file") << "missing"
                                      << "failed to open";
    }

    void reportsLoadErrors()
    {
        QFETCH(QString, which);
        QFETCH(QString, needle);
        auto player = TestMedia::headlessPlayer();
        // Both spies are attached before open(), so that no early signal is missed.
        QSignalSpy errors(player.get(), &MpvPlayer::errorOccurred);
        QSignalSpy ended(player.get(), &MpvPlayer::durationEventsEnded);
        player->open(which == "notmedia" ? media->notMedia() : media->dir() + "/absent.mkv");
        // The end signal closes the wait; the error must have been reported by then.
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 10000);
        QVERIFY(!errors.isEmpty());
        // Several errors may be reported for one file, so a match in any of them will do, whatever
        // its case.
        bool found = false;
        for (const auto &e : errors)
            found |= e.at(0).toString().contains(needle, Qt::CaseInsensitive);
        QVERIFY2(found, qPrintable(errors.first().at(0).toString()));
    }
};

#include "tst_mpv_player.moc"

// Gives the class, which is local to this source file, to a runner elsewhere. The caller owns the
// new object.
QObject *makeTstMpvPlayer()
{
    return new TstMpvPlayer;
}
