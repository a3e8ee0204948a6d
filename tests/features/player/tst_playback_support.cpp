/*
 * Covers the helpers around playback: language and label rules for tracks, track matching, the
 * store of downloaded subtitles, and waiting for media to become ready. The track rules are
 * checked as tables of input and expected output. The subtitle tests use a fake site for complete
 * answers and a stalled one for time-outs and aborts. Store and player calls are coroutines, so
 * they run through waitTask(), which rethrows their exceptions. The media tests need the clips
 * made in initTestCase().
 */
#include "core/platform/mpv_player.h"
#include "fake_site.h"
#include "features/player/playback_support.h"
#include "test_media.h"
#include "test_util.h"

#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace
{

struct Track {
    QString id;
    QString title;
    QString lang;
};

std::optional<QString> opt(const QString &s)
{
    return s == "<none>" ? std::nullopt : std::optional<QString>(s);
}

} // namespace

class TstPlaybackSupport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestMedia> media;

private Q_SLOTS:
    void initTestCase()
    {
        media = std::make_unique<TestMedia>();
        QVERIFY2(media->ok(), qPrintable(media->error()));
    }

    void normalisesLanguages_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Blanks, case and the three-letter form are all evened out: " FAS " ends as "fa".
        QTest::newRow("fas") << " FAS "
                             << "fa";
        QTest::newRow("region dash") << "fa-IR"
                                     << "fa";
        QTest::newRow("region underscore") << "en_US"
                                           << "en";
        QTest::newRow("persian word") << "فارسی"
                                      << "fa";
        QTest::newRow("chi") << "chi"
                             << "zh";
        // "und" means undetermined in the language code standard, so it counts as no language.
        QTest::newRow("und") << "und"
                             << "";
        // An unknown code is not dropped; it just loses its region, so "xx-YY" becomes "xx".
        QTest::newRow("unknown kept") << "xx-YY"
                                      << "xx";
        QTest::newRow("none") << "<none>"
                              << "";
    }
    void normalisesLanguages()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(trackLanguage(opt(in)), out);
    }

    void labelsTracks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        // Title and language name the same thing here, so the language isn't added a second time.
        QTest::newRow("title is the language") << "Persian"
                                               << "fas"
                                               << "Persian";
        QTest::newRow("title and language") << "Main"
                                            << "fas"
                                            << "Main · فارسی";
        QTest::newRow("persian title") << "فارسی"
                                       << "per"
                                       << "فارسی";
        QTest::newRow("language only") << ""
                                       << "fas"
                                       << "فارسی";
        // With no name known for the code, the trimmed code itself serves as the label.
        QTest::newRow("unknown language kept") << "<none>"
                                               << " xx "
                                               << "xx";
        // The caller's fallback is used when neither an actual title nor a known language is left.
        QTest::newRow("nothing") << ""
                                 << "und"
                                 << "fallback 3";
    }
    void labelsTracks()
    {
        QFETCH(QString, title);
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QCOMPARE(trackLabel(opt(title), opt(lang), "fallback 3"), label);
    }

    void matchesTracks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("id");
        // Tracks 1 and 2 are both English, so the title has to decide; going by language first
        // would give 1.
        QTest::newRow("title and language") << "English SDH"
                                            << "eng"
                                            << "2";
        QTest::newRow("title case and blanks") << " english "
                                               << "<none>"
                                               << "1";
        // No track has this title, so the language decides. Tracks 1 and 2 both come down to "en",
        // and the first in the list wins.
        QTest::newRow("title misses, language hits") << "Director"
                                                     << "en"
                                                     << "1";
        // Track 3 has an empty title too, yet an empty wish must not match it: nothing asked for
        // means nothing found.
        QTest::newRow("empty title und") << ""
                                         << "und"
                                         << "";
        // "per" and the track's "fa" meet because both sides are normalised before they are
        // compared.
        QTest::newRow("language alone") << "<none>"
                                        << "per"
                                        << "3";
        QTest::newRow("no match") << "Other"
                                  << "de"
                                  << "";
    }
    void matchesTracks()
    {
        QFETCH(QString, title);
        QFETCH(QString, lang);
        QFETCH(QString, id);
        const QList<Track> tracks { { "1", "English", "en" }, { "2", "English SDH", "en-US" },
            { "3", "", "fa" } };
        const auto found = matchingTrack(
            tracks, opt(title), opt(lang), [](const Track &t) { return t.title; },
            [](const Track &t) { return std::optional<QString>(t.lang); });
        QCOMPARE(found ? found->id : QString(), id);
    }

    void downloadsSubtitles()
    {
        FakeSite site;
        const QByteArray srt = "1\n00:00:00,000 --> 00:00:01,000\nx\n";
        site.route("GET", "/subs/a.VTT", FakeSite::Response::raw(srt));
        site.route("GET", "/subs/b.srt", FakeSite::Response::raw(srt));
        site.route("GET", "/subs/plain", FakeSite::Response::raw(srt));
        // Exactly kMaxBytes is still accepted; the refusal test covers the first size above it.
        site.route("GET", "/subs/exact.srt",
            FakeSite::Response::raw(QByteArray(PlaybackSubtitleFiles::kMaxBytes, 'a')));
        PlaybackSubtitleFiles files;
        const QString vtt = waitTask(files.localUri(site.origin() + "/subs/a.VTT"));
        // The local name is a running number plus the link's own suffix with its case kept, so the
        // first file is "0.VTT".
        QCOMPARE(QFileInfo(QUrl(vtt).toLocalFile()).fileName(), "0.VTT");
        QVERIFY(QFileInfo(*files.folder()).fileName().startsWith("quor-vanta-subtitles-"));
        // The suffix is taken from the path without the query: "b.srt?token=1" is stored as
        // "1.srt".
        QCOMPARE(waitTask(files.localUri(site.origin() + "/subs/b.srt?token=1")).section('/', -1), "1.srt");
        // A link without a suffix is stored as .srt.
        QCOMPARE(waitTask(files.localUri(site.origin() + "/subs/plain")).section('/', -1), "2.srt");
        QCOMPARE(waitTask(files.localUri(site.origin() + "/subs/exact.srt")).section('/', -1), "3.srt");
        // Once per link; imported files share the numbering; our own copies pass unchanged.
        QCOMPARE(waitTask(files.localUri(site.origin() + "/subs/a.VTT")), vtt);
        // Asking for the same link again returned the same file without a second request.
        QCOMPARE(site.count("GET", "/subs/a.VTT"), 1);
        const QString imported = waitTask(files.storeSrt(srt));
        // Number 4 follows the four downloads; the repeated link in between did not use one up.
        QCOMPARE(imported.section('/', -1), "4.srt");
        QCOMPARE(waitTask(files.localUri(imported)), imported);
        QFile copy(QUrl(vtt).toLocalFile());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), srt);

        // The path is saved before close(), because it is needed afterwards to check that the
        // folder is gone.
        const QString folder = *files.folder();
        waitTask(files.close());
        QVERIFY(!QFileInfo::exists(folder));
        // This link was downloaded earlier, yet after close() even a known link is refused.
        QVERIFY_THROWS_EXCEPTION(SubtitleFileError, waitTask(files.localUri(site.origin() + "/subs/b.srt")));
        QVERIFY_THROWS_EXCEPTION(SubtitleFileError, waitTask(files.storeSrt(srt)));
    }

    void refusesSubtitles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("partial content") << "/partial.srt"
                                         << "Invalid subtitle response";
        QTest::newRow("not found") << "/missing.srt"
                                   << "Invalid subtitle response";
        // One byte above kMaxBytes, which together with the exact-size download above pins the
        // limit from both sides.
        QTest::newRow("declared too large") << "/large.srt"
                                            << "Invalid subtitle response";
        QTest::newRow("empty") << "/empty.srt"
                               << "Empty subtitle";
        QTest::newRow("other scheme") << "ftp://host/x.srt"
                                      << "Subtitle link refused";
        // A file link passes when it points to one of the store's own copies; a file elsewhere on
        // the disk is refused.
        QTest::newRow("foreign file") << "file:///etc/passwd"
                                      << "Subtitle link refused";
        QTest::newRow("stalls") << "stall"
                                << "Subtitle download timed out";
    }
    void refusesSubtitles()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        FakeSite site;
        RawSite stall(RawSite::Mode::Hang);
        site.route("GET", "/partial.srt", FakeSite::Response::raw("x", "text/plain", 206));
        site.route("GET", "/large.srt",
            FakeSite::Response::raw(QByteArray(PlaybackSubtitleFiles::kMaxBytes + 1, 'a')));
        site.route("GET", "/empty.srt", FakeSite::Response::raw(""));
        PlaybackTimings timings;
        // A short limit, so that the stalled row reaches its time-out after 300 ms.
        timings.subtitleDownload = std::chrono::milliseconds(300);
        PlaybackSubtitleFiles files(timings);
        // "stall" selects the site that doesn't answer, a path starting with a slash goes to the
        // fake site, and anything else is used as a complete link.
        const QString url = path == "stall" ? stall.origin() + "/x.srt"
            : path.startsWith('/')          ? site.origin() + path
                                            : path;
        try {
            waitTask(files.localUri(url));
            // QFAIL returns from the test and doesn't throw, so the catch below sees nothing but
            // the store's own errors.
            QFAIL("no failure");
        } catch (const SubtitleFileError &e) {
            QCOMPARE(QString(e.what()), error);
        }
        // A refused subtitle leaves no temporary folder behind.
        QCOMPARE(files.folder(), std::nullopt);
    }

    void closeAbortsRunningDownload_data()
    {
        QTest::addColumn<bool>("dropped"); // the store is destroyed rather than closed
        QTest::newRow("closed") << false;
        QTest::newRow("dropped") << true;
    }
    void closeAbortsRunningDownload()
    {
        QFETCH(bool, dropped);
        RawSite stall(RawSite::Mode::Hang);
        auto files = std::make_unique<PlaybackSubtitleFiles>();
        bool failedClosed = false;
        // Started at once and not awaited, so the test can act while the download runs. The lambda
        // captures nothing, and its arguments live in the coroutine's frame. It takes a raw
        // pointer because the test must be able to destroy the store meanwhile.
        auto download = [](PlaybackSubtitleFiles *f, QString url, bool &closed) -> QCoro::Task<void> {
            try {
                co_await f->localUri(url);
            } catch (const SubtitleFileError &e) {
                closed = QString(e.what()) == "Subtitle files closed";
            }
        }(files.get(), stall.origin() + "/x.srt", failedClosed);
        // Waits until the download has really connected; closing earlier would not test the abort
        // of a running transfer.
        QTRY_COMPARE(stall.connections(), 1);
        if (dropped)
            files.reset();
        else
            waitTask(files->close());
        // Both ways must end the waiting coroutine with the "closed" error, or whoever awaits a
        // subtitle would be left hanging.
        QTRY_VERIFY(failedClosed);
    }

    // The wait ends with media that is ready but still paused; starting playback is left to the
    // caller.
    void waitsForReadyMedia()
    {
        auto player = TestMedia::headlessPlayer();
        waitTask(openReadyMedia(player.get(), media->multiTrack()));
        QVERIFY(isMediaReady(*player));
        QVERIFY(player->paused());
    }

    void failsToBecomeReady_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("hasMessage");
        // A playable file without a picture doesn't count as ready, so the wait runs into its
        // limit and there is no player message to pass on.
        QTest::newRow("audio only never ready") << "audio" << false;
        QTest::newRow("not media") << "notmedia" << true;
    }
    void failsToBecomeReady()
    {
        QFETCH(QString, file);
        QFETCH(bool, hasMessage);
        auto player = TestMedia::headlessPlayer();
        const QString path = file == "audio" ? media->audioOnly() : media->notMedia();
        try {
            // The limit of 1500 ms keeps the audio row short, as that row has to wait it out in
            // full.
            waitTask(openReadyMedia(player.get(), path, std::chrono::milliseconds(1500)));
            QFAIL("became ready");
        } catch (const MediaLoadFailure &f) {
            QCOMPARE(f.message().has_value(), hasMessage);
        }
    }
};

#include "tst_playback_support.moc"

// Hands the class to a runner outside this source file; the caller owns the object.
QObject *makeTstPlaybackSupport()
{
    return new TstPlaybackSupport;
}
