/*
 * Plays one video full screen on libmpv and lets the viewer switch quality, audio and captions
 * without losing the place. An open builds a second player beside the active one, configures,
 * loads and seeks it as m_pendingPlayer, and makes it m_controller only once those steps have
 * succeeded, so a failed switch leaves the old picture in place. Because the screen, the player or
 * the request can go away during an await, the coroutines check again after waiting. m_loading,
 * m_subtitleRequest and m_closing decide who may still change state. close() ends it: players go
 * first, then the folders their handles may still use.
 */
#include "features/player/tv_player_screen_state.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/platform/clock.h"
#include "core/platform/mpv_names.h"
#include "core/platform/platform.h"
#include "core/platform/preferences_store.h"
#include "core/platform/subtitle_file_picker.h"
#include "core/utils/detached.h"
#include "core/utils/ecma_regex.h"
#include "core/widgets/next_emission.h"
#include "features/player/player_backend.h"
#include "features/player/player_menu_panel.h"
#include "features/player/srt_import.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{

const QString playerTag = QStringLiteral("player");

// Takes the first run of digits, so "Full HD 1080p" gives 1080. A label without digits, or with a
// number too large for int, gives nullopt instead of 0.
std::optional<int> firstDigits(const QString &label)
{
    static const QRegularExpression digits = ecmaRegex(QStringLiteral("\\d+"));
    const auto m = digits.match(label);
    bool ok = false;
    const int v = m.hasMatch() ? m.captured(0).toInt(&ok) : 0;
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Thrown when an open has been overtaken: the screen is closing or gone, or its player is no
// longer the pending one. openSource catches it and returns nullopt, so no error text is shown for
// it.
class StaleOpen : public std::exception
{
public:
    const char *what() const noexcept override { return "stale open"; }
};

// Raised when reading sid back shows that libmpv did not take the track. The catch-all in
// runChangeSubtitle treats it like a failed load.
class SubtitleNotSelected : public std::runtime_error
{
public:
    SubtitleNotSelected()
        : std::runtime_error("Subtitle not selected")
    {
    }
};

// Turns a missing player or a failed read into an empty string, so that an unreadable audio id
// does not fail an otherwise good open.
QString propertyOrEmpty(MpvPlayer *player, const QString &name)
{
    try {
        return player ? player->propertyText(name) : QString();
    } catch (const MpvError &) {
        return QString();
    }
}

} // namespace

// Looks for an HTTP status first and falls back to key phrases, since a status says more than the
// general words around it. "HTTP error 403 Forbidden" ends as access denied with 403 in the text;
// a message nothing matches gets the general load error.
QString describePlayerError(const QString &error)
{
    const QString text = error.toLower();
    static const QRegularExpression statusPattern
        = ecmaRegex(QStringLiteral("(?:http error|status)\\s*(\\d{3})"));
    // The bare form accepts 400 to 409 and 500 to 509; other numbers count only after "http error"
    // or "status".
    static const QRegularExpression bareStatus = ecmaRegex(QStringLiteral("\\b(40[0-9]|50[0-9])\\b"));
    // Links and paths carry numbers of their own ("/2024/500/x.mp4"): a bare status counts only
    // outside them.
    static const QRegularExpression linkOrPath = ecmaRegex(QStringLiteral("\\S*/\\S*"));
    // 0 stands for no status found and matches none of the cases below.
    int status = 0;
    auto m = statusPattern.match(text);
    if (!m.hasMatch())
        m = bareStatus.match(QString(text).replace(linkOrPath, QStringLiteral(" ")));
    if (m.hasMatch())
        status = m.captured(1).toInt();
    if (status == 401 || status == 403)
        return Texts::playerAccessDeniedPrefix + QString::number(status) + Texts::playerAccessDeniedSuffix;
    if (status == 404)
        return Texts::playerFileNotFound;
    if (status == 429)
        return Texts::playerTooManyRequests;
    if (status == 500 || status == 502 || status == 503 || status == 504)
        return Texts::playerServerDownPrefix + QString::number(status) + QStringLiteral(").");
    // The words passed in must be lower case, because the text was lowered above.
    auto has = [&](const char *word) { return text.contains(QLatin1String(word)); };
    // Stands before the connection test on purpose of order: "connection timed out" holds both
    // phrases and must come out as a timeout.
    if (has("timed out") || has("timeout"))
        return Texts::playerTimeout;
    if (has("failed to open") || has("ffurl_read") || has("connection") || has("resolve"))
        return Texts::playerUnreachable;
    if (has("unrecognized file format") || has("failed to recognize"))
        return Texts::playerUnknownFormat;
    return Texts::playerLoadFailed;
}

// Needs a non-null exception, as rethrowing a null one is undefined; the callers pass
// std::current_exception() from inside a catch. A MediaLoadFailure without a message means no
// answer came, "missing url" has its own text, and other messages go through describePlayerError.
// Further exception types, such as the runtime_error from bounded(), get the general text.
QString loadMessage(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const MediaLoadFailure &f) {
        if (!f.message())
            return Texts::playerNoAnswer;
        if (*f.message() == QLatin1String("missing url"))
            return Texts::playerMissingUrl;
        return describePlayerError(*f.message());
    } catch (...) {
        return Texts::playerLoadFailed;
    }
}

// Picks by quality within the default source's language, then falls back step by step: the default
// source, the first source with a link, and last a source made from the stream's own fields. That
// last one can still have an empty link, which openSource rejects as "missing url".
StreamSource preferredSource(const PlayerStream &stream, const UserPlayset &playset)
{
    const StreamSource fallback = stream.defaultSource();
    // Quality 0 asks for 1080, 1 for 720 and other values for 480.
    const int wanted = playset.quality == 0 ? 1080 : playset.quality == 1 ? 720 : 480;
    for (const StreamSource &s : stream.sources) {
        // A dubbed source must not replace an original one, or the reverse, merely because its
        // quality fits.
        if (s.url.isEmpty() || s.dubbed != fallback.dubbed)
            continue;
        // The explicit value wins over the label. If neither yields a number the optional is empty
        // and cannot equal the wanted quality.
        const std::optional<int> quality = s.qualityValue ? s.qualityValue : firstDigits(s.label);
        if (quality == wanted)
            return s;
    }
    if (!fallback.url.isEmpty())
        return fallback;
    // The language no longer matters here: a source that can be opened is better than none.
    for (const StreamSource &s : stream.sources)
        if (!s.url.isEmpty())
            return s;
    StreamSource own;
    own.id = QStringLiteral("default");
    own.url = stream.streamUrl;
    own.label = stream.quality;
    own.subtitles = stream.subtitles;
    return own;
}

// Gives the identity under which an imported file is remembered, so picking it again finds the
// earlier import. On Windows "C:/A/Film.srt" and "c:/a/film.srt" share one key.
QString localSubtitleKey(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
#ifdef Q_OS_WIN
    return absolute.toLower();
#else
    // Case-sensitive file systems: "Film.srt" and "film.srt" are two files.
    return absolute;
#endif
}

TvPlayerScreenState::TvPlayerScreenState(QObject *parent)
    : QObject(parent)
    , m_subtitleFiles(std::make_shared<PlaybackSubtitleFiles>(m_options.timings.playback))
    , m_fontFiles(std::make_shared<SubtitleFontFiles>(m_options.fontLoader))
{
    // The throttle in onVideoTick counts from here, so the first position tick can come one
    // interval after construction.
    m_lastRebuildMs = Platform::clock().nowMs();
}

TvPlayerScreenState::~TvPlayerScreenState()
{
    // Returns at once if the screen was closed before; otherwise it releases the players and
    // starts the wait for their handles.
    close();
    // At quit no turn of the event loop comes for close()'s wait on the handles' release, and the
    // folders stayed behind; the handles close() let go of are mostly destroyed already.
    if (std::all_of(
            m_releases.cbegin(), m_releases.cend(), [](const auto &r) { return r->isTerminated(); })) {
        // Reached also when no player was ever created, since all_of is true for an empty list.
        // With a handle still running, the folders are left to the coroutine close() started.
        detached(m_subtitleFiles->close());
        detached(m_fontFiles->close());
    }
}

void TvPlayerScreenState::setStream(PlayerStream stream)
{
    m_stream = std::move(stream);
    Q_EMIT inputsChanged();
}

void TvPlayerScreenState::setPostId(std::optional<QString> postId)
{
    m_postId = std::move(postId);
    Q_EMIT inputsChanged();
}

// A variant that holds no PlayerStream and cannot be converted gives a default-built one.
void TvPlayerScreenState::setStreamValue(const QVariant &value)
{
    setStream(value.value<PlayerStream>());
}

// Null, invalid and empty values all become nullopt, which turns off both the resume read and the
// progress reports.
void TvPlayerScreenState::setPostIdValue(const QVariant &value)
{
    const QString text = value.isNull() || !value.isValid() ? QString() : value.toString();
    setPostId(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

// Call this before the first open. Both file helpers are rebuilt from the new options, and close()
// deals with the helpers held at that time, not with the ones replaced here.
void TvPlayerScreenState::setEngineOptions(EngineOptions options)
{
    m_options = std::move(options);
    m_subtitleFiles = std::make_shared<PlaybackSubtitleFiles>(m_options.timings.playback);
    m_fontFiles = std::make_shared<SubtitleFontFiles>(m_options.fontLoader);
}

void TvPlayerScreenState::setSubtitlePicker(SubtitlePicker picker)
{
    m_picker = std::move(picker);
}

// Looks the backend up on first use and keeps it. A lookup that throws leaves m_data empty, so a
// retry searches again.
std::shared_ptr<PlayerBackend> TvPlayerScreenState::data()
{
    if (!m_data)
        m_data = PlayerBackend::forView(this); // throws Missing
    return m_data;
}

// Turns a missing backend into a null store, which callers must test for.
PreferencesStore *TvPlayerScreenState::preferences()
{
    try {
        return data()->preferences();
    } catch (...) {
        return nullptr;
    }
}

void TvPlayerScreenState::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

void TvPlayerScreenState::start()
{
    detached(initController());
}

// BoundedRead needs a value, so the task is wrapped to yield true; false then stands for a call
// that failed or ran past propertyCall. The original error is replaced by a runtime_error, for
// which loadMessage gives the general text.
QCoro::Task<void> TvPlayerScreenState::bounded(QCoro::Task<void> task)
{
    // A property call that does not answer in time fails the open.
    BoundedRead<bool> call(
        [](QCoro::Task<void> t) -> QCoro::Task<bool> {
            // The task arrives as a parameter, not a capture: parameters live in the coroutine's
            // frame, while captures would die with the temporary lambda.
            co_await std::move(t);
            co_return true;
        }(std::move(task)),
        m_options.timings.propertyCall, false);
    if (!co_await call.result())
        throw std::runtime_error("player call failed or timed out");
}

// Holds for the time before the hand-over. Once openSource clears m_pendingPlayer this check would
// throw even for the player that won.
void TvPlayerScreenState::throwIfStale(const QPointer<MpvPlayer> &player) const
{
    if (m_closing || !player || m_pendingPlayer != player)
        throw StaleOpen();
}

// One awaited libmpv call of an open, with the two checks that must follow it. The screen is
// tested first, because throwIfStale reads members and the object may have been deleted during the
// wait.
QCoro::Task<void> TvPlayerScreenState::openStep(QPointer<MpvPlayer> player, QCoro::Task<void> call)
{
    QPointer<TvPlayerScreenState> self(this);
    co_await bounded(std::move(call));
    if (!self)
        throw StaleOpen();
    throwIfStale(player);
}

// Nothing is awaited between this test and runInit setting m_loading, so two quick calls cannot
// start two opens.
QCoro::Task<void> TvPlayerScreenState::initController()
{
    if (m_loading || m_closing)
        co_return;
    co_await runInit();
}

// Reads the account settings and the resume position, restores the caption style, then opens the
// preferred source. Failures end as m_error, which retryPlayback can clear by coming back here.
QCoro::Task<void> TvPlayerScreenState::runInit()
{
    QPointer<TvPlayerScreenState> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    try {
        const std::shared_ptr<PlayerBackend> source = data();
        const auto &t = m_options.timings;
        // The settings and resume reads are both started before the first await, so their waiting
        // times overlap. A slow or failed settings read gives a default UserPlayset instead of
        // failing the open.
        BoundedRead<UserPlayset> playsetRead(source->playset(), t.playsetRead, UserPlayset());
        std::optional<BoundedRead<qint64>> resumeRead;
        // Without a post id the position is 0 at once, and openSource then uses the source's own
        // start time.
        if (m_postId)
            resumeRead.emplace(source->resumePosition(*m_postId, m_stream.season, m_stream.episode),
                t.resumeRead, qint64(0));
        else
            resumeRead.emplace(BoundedRead<qint64>::ready(0));
        // The preferences store answers at once; its reads cannot outlast their limits.
        PreferencesStore *prefs = source->preferences();
        const std::optional<double> lift = prefs ? prefs->number(PlayerPrefs::liftKey) : std::nullopt;
        const std::optional<QString> stored
            = prefs ? prefs->string(PlayerPrefs::appearanceKey) : std::nullopt;

        // Awaited before the style is restored, as restore() and the default lift both take values
        // from it. The resume read is not awaited here; openSource does so after the media is
        // ready.
        const UserPlayset playset = co_await playsetRead.result();
        if (!self)
            co_return;
        m_playset = playset;
        m_appearance = SubtitleAppearance::restore(stored, m_playset);
        // A stored NaN would pass through clamp unchanged, hence the finite test. A stored 70
        // becomes 50 and -3 becomes 0.
        if (lift && std::isfinite(*lift))
            m_subtitleLift = std::clamp(*lift, 0.0, 50.0);
        else
            m_subtitleLift = defaultSubtitleLift(m_playset.spacingSubtitle);

        // The user may have left during the settings read; no player should be created then.
        if (!m_closing)
            co_await openSource(preferredSource(m_stream, m_playset), true, resumeRead, false);
        if (!self)
            co_return;
    } catch (...) {
        if (!self)
            co_return;
        if (!m_closing) {
            m_error = loadMessage(std::current_exception());
            rebuild();
        }
    }
    if (!m_closing) {
        // Must come before applyDefaultSubtitle(), which does nothing while m_loading is set.
        m_loading = false;
        rebuild();
        applyDefaultSubtitle();
        Q_EMIT scheduleHideRequested();
    }
}

// Collects the options a player is created with; createPlayer appends the configured extra options
// after them.
QList<QPair<QByteArray, QByteArray>> TvPlayerScreenState::playerOptions(
    const std::optional<QString> &cacheDir)
{
    namespace N = MpvName;
    // The brackets are mpv's quoting. Without them the commas between the protocols would split
    // this one FFmpeg option into several.
    const QString protocols
        = QStringLiteral("protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]");
    // Keep-open holds the last frame at the end of the file, so the player stays usable and the
    // end-of-file signal can bring up the controls. The two demuxer limits are 32 MiB each, ahead
    // of and behind the playing position.
    QList<QPair<QString, QString>> settings {
        { N::subAss, N::yes },
        { N::subVisibility, N::yes },
        { N::secondarySubVisibility, N::yes },
        { N::osdLevel, QStringLiteral("0") },
        { N::keepOpen, N::yes },
        { N::demuxerMaxBytes, QStringLiteral("33554432") },
        { N::demuxerMaxBackBytes, QStringLiteral("33554432") },
        { N::cache, N::yes },
        { N::cacheOnDisk, N::yes },
        { N::hrSeek, N::yes },
        { N::subsFallback, N::yes },
        { N::subsWithMatchingAudio, N::yes },
        // The lift counts from the bottom of the picture, not of the black bars around it.
        { N::subUseMargins, N::no },
        { N::streamLavfOptions, protocols },
        { N::demuxerLavfOptions, protocols },
    };
    // Without a folder the disk cache stays in memory.
    if (cacheDir)
        settings.append({ N::cacheDir, *cacheDir });
    QList<QPair<QByteArray, QByteArray>> out;
    for (const auto &[name, value] : settings)
        out.append({ name.toUtf8(), value.toUtf8() });
    return out;
}

// m_fontFolder must be settled beforehand, since the folder is handed over at construction. The
// player is a child of the screen, which bounds its lifetime.
MpvPlayer *TvPlayerScreenState::createPlayer()
{
    MpvPlayer::Options options;
    options.video = m_options.video;
    options.audio = m_options.audio;
    if (m_fontFolder)
        options.fontConfigDir = *m_fontFolder;
    // The disk cache lives in the screen's own folder and goes with it.
    options.extra = playerOptions(m_subtitleFiles->ensureFolder()) + m_options.extraOptions;
    auto *player = new MpvPlayer(options, this);
    // Recorded for failed and replaced players too, as close() may not delete the folders while
    // one of these handles is in use.
    m_releases.append(player->handleRelease());
    return player;
}

// Prepares a new player next to the active one and swaps them at the end. The result is the
// external caption track to carry over: it is not loaded here, the caller adds it once m_loading
// is cleared. An overtaken open also returns nullopt, while a real failure releases the new player
// and throws.
QCoro::Task<std::optional<SubtitleTrack>> TvPlayerScreenState::openSource(
    StreamSource source, bool restoreAudio, std::optional<BoundedRead<qint64>> resume, bool retry)
{
    namespace N = MpvName;
    QPointer<TvPlayerScreenState> self(this);
    // Both link checks come before a player exists, so nothing has to be cleaned up when they
    // throw.
    if (source.url.isEmpty())
        throw MediaLoadFailure(QStringLiteral("missing url"));
    // Only web links reach libmpv from the site.
    if (!isWebLink(source.url))
        throw MediaLoadFailure(QStringLiteral("refused link"));
    // Set only when a player is active; its position and play state are taken over below. On the
    // first open it stays null.
    QPointer<MpvPlayer> old = m_ready ? m_controller : QPointer<MpvPlayer>();

    // libmpv of this version takes the caption fonts only through its config folder, which must
    // be known before the player starts: stage them first (once per screen).
    const auto fonts = co_await m_fontFiles->prepare();
    if (!self)
        co_return std::nullopt;
    m_fontFolder = fonts;
    // applySubtitleAppearance passes this on to mpvProperties, so it has to be set before the
    // first style is applied.
    m_fontsStaged = fonts.has_value();

    QPointer<MpvPlayer> player = createPlayer();
    // From here this open owns the pending slot, and throwIfStale compares against it after the
    // waits.
    m_pendingPlayer = player;
    Q_EMIT pendingPlayerChanged();
    // Cleans up after a failed or overtaken open. While the slot is still ours the player is
    // released through it; if the screen is gone, only the player is touched. If close() emptied
    // the slot, it has released the player itself and neither branch runs.
    auto finish = [&] {
        if (self && m_pendingPlayer == player && player) {
            m_pendingPlayer = nullptr;
            Q_EMIT pendingPlayerChanged();
            releasePlayer(player);
        } else if (!self && player) {
            player->dispose();
        }
    };
    // The check for awaits that do not go through openStep.
    auto awaited = [&] {
        if (!self)
            throw StaleOpen();
        throwIfStale(player);
    };

    try {
        // A player already disposed right after construction has no working libmpv handle.
        if (player->isDisposed())
            throw std::runtime_error("libmpv did not start");
        // In seconds, and set before the file is opened so that it applies to the first
        // connection.
        co_await openStep(player, player->setPropertyText(N::networkTimeout, QStringLiteral("15")));
        co_await configureSubtitles(player);
        awaited();
        co_await openReadyMedia(player, source.url, m_options.timings.playback.mediaReady);
        awaited();
        // The read has been running while the media loaded, so it adds waiting time only if it is
        // the slower of the two. A switch passes no read and gets 0.
        const qint64 resumeMs = resume ? co_await resume->result() : 0;
        awaited();

        // The tracks are known only after the file is loaded. m_audioTracks and m_subtitleTracks
        // still describe the old player here, which is what the matching below needs.
        const QVariantList newTracks = player->trackList();
        // False for a change of language, where the former audio choice should not be carried into
        // the new source.
        if (restoreAudio) {
            if (const auto audio = carriedAudio(m_audioTracks, m_selectedAudioId, newTracks))
                co_await openStep(player, player->setPropertyText(N::aid, playerTrackId(*audio)));
        }
        // Read after a carried track was set, so it names the track really in use.
        const QString audioId = propertyOrEmpty(player, N::currentAudioId);
        const auto embedded = carriedEmbeddedSubtitle(m_subtitleTracks, m_embeddedSubtitleId, newTracks);
        const auto external = m_externalSubtitle
            ? carriedExternalSubtitle(*m_externalSubtitle, offeredSubtitles(source))
            : std::nullopt;
        // Switched-off captions win over a track that could be carried.
        if (m_subtitlesOff)
            co_await openStep(player, player->setPropertyText(N::sid, N::no));
        else if (embedded)
            co_await openStep(player, player->setPropertyText(N::sid, playerTrackId(*embedded)));
        co_await openStep(player, player->setPropertyText(N::speed, QString::number(m_rate)));

        // Start position: the old player's, else the resume position, else the source's.
        const qint64 startMs
            = old ? qint64(old->position() * 1000.0) : (resumeMs >= 1 ? resumeMs : source.currentTime);
        // A start at or beyond the end is ignored, and so is one in a file whose duration reads as
        // 0. With the old player at 83.4 s, startMs is 83400, which is inside a 5400 s film and
        // leads to a seek.
        const bool seeks = startMs > 0 && startMs < qint64(player->duration() * 1000.0);
        if (seeks) {
            const QStringList seek { N::seek, MpvPlayer::seekTarget(startMs / 1000.0), N::absolute };
            co_await openStep(player, player->command(seek));
        }

        // The style or lift may have changed while the file loaded. Values already recorded for
        // this player are not sent twice.
        co_await applySubtitleAppearance(player, m_appearance);
        awaited();
        co_await openStep(player, player->setPropertyText(N::subPos, subPosText()));
        co_await openStep(player, player->setPropertyText(N::volume, QString::number(m_volume)));

        // Hand-over: the old player plays on until the new one starts.
        const bool wasPlaying = !old || old->playing();
        // Paused just before the new player starts, so the two are not heard together.
        if (wasPlaying && old)
            old->pause();
        // A first open and a retry start playing; a switch over a paused player stays paused.
        if (wasPlaying || retry) {
            try {
                co_await bounded(player->setPropertyText(N::pause, N::no));
            } catch (...) {
                // Resumed only when it was playing: a retry over a paused player leaves it paused.
                if (self && !m_closing && m_pendingPlayer == player && wasPlaying && old)
                    old->play();
                throw;
            }
            awaited();
        }

        // Nothing is awaited from here to the return, so the event loop cannot run between the
        // parts of the swap. The old player's connections go first, so its late signals do not
        // reach the new state.
        for (const auto &c : std::as_const(m_subscriptions))
            disconnect(c);
        m_subscriptions.clear();
        m_pendingPlayer = nullptr;
        Q_EMIT pendingPlayerChanged();
        m_controller = player;
        m_ready = true;
        m_source = source;
        m_selectedAudioId = audioId.isEmpty() ? std::nullopt : std::optional<QString>(audioId);
        // The added file belonged to the old player. The matching track was saved in "external"
        // above and is returned for the caller to add again.
        m_externalSubtitle.reset();
        m_embeddedSubtitleId = embedded ? std::optional<QString>(playerTrackId(*embedded)) : std::nullopt;
        // Off or a carried embedded track counts as a choice and keeps applyDefaultSubtitle from
        // picking another.
        m_subtitleChosen = m_subtitlesOff || embedded.has_value();
        // These ids are valid only inside the old player, and updateTrackLists would hide the new
        // player's tracks that share them.
        m_externalSids.clear();
        updateTrackLists();
        m_buffering = player->buffering();
        m_error.reset();
        // A start at 83400 ms gives 83, then 8, so the next report comes at 90 s and not right
        // after the seek. Without a seek counting begins at 0.
        m_savedBucket = seeks ? startMs / 1000 / 10 : 0;
        rebuild();
        listenToPlayer(player);
        if (old)
            detached(disposeAfterFrame(old));
        Q_EMIT showControlsRequested();
        co_return external;
    } catch (const StaleOpen &) {
        // An overtaken open ends quietly, without an error for the user.
        finish();
        co_return std::nullopt;
    } catch (...) {
        finish();
        throw;
    }
}

QCoro::Task<void> TvPlayerScreenState::configureSubtitles(QPointer<MpvPlayer> player)
{
    // Where libmpv has the option, name the fonts folder; else it came with the config folder.
    if (m_fontFolder && player->hasOption(MpvName::subFontsDir))
        co_await openStep(player,
            player->setPropertyText(MpvName::subFontsDir, SubtitleFontFiles::fontsSubfolder(*m_fontFolder)));
    // Taken only now because openStep throws if the screen has gone, so "this" is still valid
    // here.
    QPointer<TvPlayerScreenState> self(this);
    co_await applySubtitleAppearance(player, m_appearance);
    if (!self)
        throw StaleOpen();
    throwIfStale(player);
    co_await openStep(player, player->setPropertyText(MpvName::subPos, subPosText()));
}

// Sends the properties whose values differ from those recorded for this player. It returns quietly
// when the screen or the player disappears, so an open has to check for itself afterwards; a
// failed call throws.
QCoro::Task<void> TvPlayerScreenState::applySubtitleAppearance(
    QPointer<MpvPlayer> player, SubtitleAppearance appearance)
{
    QPointer<TvPlayerScreenState> self(this);
    if (!player)
        co_return;
    MpvPlayer *key = player.data();
    // Drops the record with the player. A later player could be created at the same address and
    // would otherwise seem to have these values already. The key is kept as a bare address for
    // lookup and is not dereferenced.
    if (!m_appliedMpv.contains(key))
        connect(player, &QObject::destroyed, this, [this, key] { m_appliedMpv.remove(key); });
    for (const auto &[name, value] : appearance.mpvProperties(m_fontsStaged)) {
        // The odd default stands for "not applied yet", so an empty value is still sent the first
        // time.
        if (m_appliedMpv.value(key).value(name, QStringLiteral("\x01")) == value)
            continue;
        co_await bounded(player->setPropertyText(name, value));
        if (!self || !player)
            co_return;
        // Recorded only after the call succeeded; a failed value is sent again next time.
        m_appliedMpv[key].insert(name, value);
    }
}

// Without a preferences store the style simply lasts as long as the screen.
void TvPlayerScreenState::saveSubtitleAppearance()
{
    if (PreferencesStore *prefs = preferences())
        prefs->setString(PlayerPrefs::appearanceKey, m_appearance.encode());
}

QString TvPlayerScreenState::subPosText() const
{
    return subPosForLift(m_subtitleLift);
}

// Rebuilds both lists from the active player. m_externalSids must be up to date first, because it
// decides which caption tracks are left out.
void TvPlayerScreenState::updateTrackLists()
{
    if (!m_controller)
        return;
    const QVariantList list = m_controller->trackList();
    m_audioTracks = playerTracks(list, MpvName::audioTrack);
    // The tracks of added files are listed as external subtitles instead.
    m_subtitleTracks.clear();
    // If an added file became track 3, track 3 is skipped here; otherwise the menu would offer it
    // twice.
    for (const QVariant &t : playerTracks(list, MpvName::subtitleTrack))
        if (!m_externalSids.values().contains(playerTrackId(t)))
            m_subtitleTracks.append(t);
}

QList<SubtitleTrack> TvPlayerScreenState::localSubtitles() const
{
    QList<SubtitleTrack> local;
    for (const auto &entry : m_localSubtitles)
        local.append(entry.second);
    return local;
}

// nullopt means the source now playing. openSource passes the new source explicitly, since
// m_source still holds the old one at that point.
QList<SubtitleTrack> TvPlayerScreenState::offeredSubtitles(const std::optional<StreamSource> &source) const
{
    return subtitlesFor(source ? source : m_source, m_stream, localSubtitles());
}

// The url doubles as the identity that chooseExternalSubtitle looks for.
QVariantList TvPlayerScreenState::externalSubtitleList() const
{
    QVariantList out;
    for (const SubtitleTrack &t : offeredSubtitles(std::nullopt))
        out.append(QVariantMap { { QStringLiteral("lang"), t.lang }, { QStringLiteral("label"), t.label },
            { QStringLiteral("url"), t.url } });
    return out;
}

// An empty string stands for no audio track.
QString TvPlayerScreenState::selectedAudioIdText() const
{
    const auto track = selectedAudio();
    return track ? playerTrackId(*track) : QString();
}

// Connects the player that has just become active. The connections are kept in m_subscriptions so
// that the next hand-over or close() can cut them.
void TvPlayerScreenState::listenToPlayer(MpvPlayer *player)
{
    QPointer<MpvPlayer> p(player);
    // Wraps a handler so that it runs only while this player is the active one and the screen is
    // not closing. The weak pointer makes the test valid after the player's deletion.
    auto guard = [this, p](auto fn) {
        return [this, p, fn] {
            if (isActive(p))
                fn();
        };
    };
    m_subscriptions << connect(player, &MpvPlayer::positionChanged, this, guard([this] { onVideoTick(); }));
    m_subscriptions << connect(player, &MpvPlayer::durationChanged, this, guard([this] { rebuild(); }));
    m_subscriptions << connect(player, &MpvPlayer::pausedChanged, this, guard([this] {
        rebuild();
        Q_EMIT scheduleHideRequested();
    }));
    // The property also changes when playback leaves the end, for instance after a seek back; that
    // case is ignored.
    m_subscriptions << connect(player, &MpvPlayer::eofReachedChanged, this, guard([this, p] {
        if (p->eofReached())
            Q_EMIT showControlsRequested();
    }));
    m_subscriptions << connect(player, &MpvPlayer::selectedTracksChanged, this, guard([this] { rebuild(); }));
    // Tracks can appear after the open, so the default caption is tried again here. Once a choice
    // has been made this has no effect.
    m_subscriptions << connect(player, &MpvPlayer::trackListChanged, this, guard([this] {
        updateTrackLists();
        rebuild();
        applyDefaultSubtitle();
    }));
    // Has its own test because the guard's wrapper takes no arguments and the text would be lost.
    m_subscriptions << connect(player, &MpvPlayer::errorOccurred, this, [this, p](const QString &text) {
        if (isActive(p))
            onPlayerError(text);
    });
    m_subscriptions << connect(player, &MpvPlayer::bufferingChanged, this, guard([this, p] {
        if (p->buffering() != m_buffering) {
            m_buffering = p->buffering();
            rebuild();
        }
    }));
}

// Shows a playback error over the picture, except for caption errors during a caption change:
// runChangeSubtitle reports those, and the film itself is still fine.
void TvPlayerScreenState::onPlayerError(const QString &text)
{
    // Built once and matched without regard to case. The word boundary lets "subtitles" and
    // "sub-add" match at the start of a word only.
    static const QRegularExpression subtitleError = [] {
        QRegularExpression re = ecmaRegex(QStringLiteral("\\bsubtitl|\\bsub-add"));
        re.setPatternOptions(re.patternOptions() | QRegularExpression::CaseInsensitiveOption);
        return re;
    }();
    if (m_subtitleBusy && subtitleError.match(text).hasMatch())
        return;
    const QString shown = describePlayerError(text);
    DiagnosticsLog::log(playerTag, QStringLiteral("playback: ") + shown);
    m_error = shown;
    rebuild();
}

// Does two things per position change: reports progress once per ten seconds of film, and passes
// the position on at a limited rate.
void TvPlayerScreenState::onVideoTick()
{
    if (!m_ready || m_closing || !m_controller)
        return;
    // At 47.9 s the step is 47 / 10 = 4. With bucket 3 a report goes out; the following ticks up
    // to 50 s then find 4 > 4 false.
    const qint64 step = qint64(m_controller->position()) / 10;
    if (m_controller->playing() && step > m_savedBucket) {
        // Set before the report starts, so the next tick does not send the same step again while
        // this one is under way.
        m_savedBucket = step;
        detached(saveProgress());
    }
    const qint64 now = Platform::clock().nowMs();
    // Only what shows the position follows a tick; the rest of the screen stays as it is.
    if (now - m_lastRebuildMs >= m_options.timings.rebuildThrottle.count()) {
        Q_EMIT positionTicked();
        m_lastRebuildMs = now;
    }
}

// Sends the position to the backend and ignores failures, as the next step reports again. QCoro
// tasks run at once up to their first wait, so the values are read before the caller goes on;
// close() relies on this when it releases the player right afterwards.
QCoro::Task<void> TvPlayerScreenState::saveProgress()
{
    if (!m_ready || !m_postId || !m_controller)
        co_return;
    std::shared_ptr<PlayerBackend> source;
    try {
        source = data();
    } catch (...) {
        co_return;
    }
    // Read now: the player may be gone by the time the report is sent.
    const double position = double(qint64(m_controller->position() * 1e6) / 1000);
    // Cut to whole microseconds, then to whole milliseconds: 5400.1239 s becomes 5400123900, then
    // 5400123. The position above is treated alike.
    const double duration = double(qint64(m_controller->duration() * 1e6) / 1000);
    // Copies keep the report's data alive in the coroutine if the screen is deleted while it
    // waits.
    const PlayerStream s = m_stream;
    const QString postId = *m_postId;
    try {
        co_await source->saveProgress(postId, s.season, s.episode, s.title, s.posterUrl, duration, position);
    } catch (...) {
    }
}

// The bucket is set to the target's step. A jump to 125000 ms gives 12, so the next report comes
// at 130 s; a jump back to 30000 ms gives 3, so reports resume at 40 s instead of waiting for the
// old place.
void TvPlayerScreenState::seekTo(double positionMs)
{
    if (!m_controller)
        return;
    m_controller->seek(positionMs / 1000.0);
    m_savedBucket = qint64(positionMs / 1000.0) / 10;
}

// Called after opens and whenever tracks change, until some caption choice exists. If nothing
// suits yet, m_subtitleChosen stays false and a later call can try again.
void TvPlayerScreenState::applyDefaultSubtitle()
{
    if (!m_ready || m_loading || m_closing || m_subtitleChosen || m_error)
        return;
    const auto choice = defaultSubtitle(offeredSubtitles(m_source), m_subtitleTracks);
    if (!choice)
        return;
    detached(changeSubtitle(choice->external, choice->embedded, true));
}

// An external track takes precedence over an embedded one, and two empty values mean captions off.
// "automatic" marks choices the user did not make: they leave the panel alone and fail without a
// notice. Returns true only when the player confirmed the change.
QCoro::Task<bool> TvPlayerScreenState::changeSubtitle(
    std::optional<SubtitleTrack> external, std::optional<QVariantMap> embedded, bool automatic)
{
    if (!m_ready || m_loading || m_closing)
        co_return false;
    co_return co_await runChangeSubtitle(std::move(external), std::move(embedded), automatic);
}

// Selects the track in libmpv, reads sid back to confirm, and only then updates the members. A
// failed change therefore leaves the former selection on record.
QCoro::Task<bool> TvPlayerScreenState::runChangeSubtitle(
    std::optional<SubtitleTrack> external, std::optional<QVariantMap> embedded, bool automatic)
{
    namespace N = MpvName;
    QPointer<TvPlayerScreenState> self(this);
    QPointer<MpvPlayer> player = m_controller;
    // A newer call makes this one outdated. If request 4 is waiting when 5 starts, 4 fails its
    // next check and returns false without touching what 5 now controls.
    const int request = ++m_subtitleRequest;
    m_subtitleChosen = true;
    auto current = [&] {
        return self && m_ready && !m_loading && !m_closing && player && player == m_controller
            && m_subtitleRequest == request;
    };
    class NotCurrent : public std::exception
    {
    };
    auto check = [&] {
        if (!current())
            throw NotCurrent();
    };
    // While this is set, onPlayerError leaves caption errors to this method.
    m_subtitleBusy = true;
    rebuild();
    bool done = false;
    try {
        QString expected;
        // A file already added to this player is selected by its id; adding it again would create
        // a second track.
        if (external && m_externalSids.contains(external->url)) {
            expected = m_externalSids.value(external->url);
            co_await bounded(player->setPropertyText(N::sid, expected));
            check();
        } else if (external) {
            const QString uri = co_await m_subtitleFiles->localUri(external->url);
            check();
            // Kept to tell a new selection from an unchanged one after the add.
            const QString before = player->propertyText(N::sid);
            // Site titles and languages go as arguments, never inside a command string.
            const QStringList add { N::subAdd, uri, N::select,
                external->label.isEmpty() ? QStringLiteral("external") : external->label,
                external->lang.isEmpty() ? QString(N::autoTrack) : external->lang };
            co_await bounded(player->command(add));
            check();
            const QString after = player->propertyText(N::sid);
            // sid can also be a word such as "no". With "2" before, "3" afterwards is accepted and
            // stored, while "2" or "no" means the file was not selected.
            bool whole = false;
            after.toInt(&whole);
            if (after == before || !whole)
                throw SubtitleNotSelected();
            m_externalSids.insert(external->url, after);
            expected = after;
        } else {
            expected = embedded ? playerTrackId(*embedded) : N::no;
            co_await bounded(player->setPropertyText(N::sid, expected));
            check();
        }
        // A call that succeeded does not prove the selection, so the property itself is compared.
        if (player->propertyText(N::sid) != expected)
            throw SubtitleNotSelected();

        // A paused frame shows the new subtitle only after a zero seek.
        if (!automatic && !external && embedded && !player->playing()
            && playerTrackId(*embedded) != m_embeddedSubtitleId) {
            // The redraw is cosmetic: its failure is swallowed and the caption change still
            // counts.
            try {
                const QStringList redraw { N::seek, QStringLiteral("0"), N::relativeExact };
                if (player->propertyText(N::seekable) == N::yes && current())
                    co_await bounded(player->command(redraw));
            } catch (...) {
            }
            // The redraw may have waited, so the request is checked once more before the members
            // change.
            check();
        }

        m_externalSubtitle = external;
        m_embeddedSubtitleId
            = !external && embedded ? std::optional<QString>(playerTrackId(*embedded)) : std::nullopt;
        m_subtitlesOff = !external && !embedded;
        // Needed after an add, to take the new file's track out of the embedded list.
        updateTrackLists();
        rebuild();
        if (!automatic) {
            Q_EMIT panelCloseRequested();
            Q_EMIT showControlsRequested();
        }
        done = true;
    } catch (const NotCurrent &) {
        // m_subtitleBusy is left as it is, because the newer request or the source switch now
        // manages it.
        co_return false;
    } catch (...) {
        if (!current())
            co_return false;
        // If the automatic external file fails, an embedded track is tried instead. That call has
        // no external track, so it cannot come back to this branch, and its new request number
        // keeps the code below from clearing its busy flag.
        if (automatic && external && !m_subtitleTracks.isEmpty()) {
            detached(changeSubtitle(std::nullopt, embeddedFallback(m_subtitleTracks), true));
        } else if (!automatic) {
            Q_EMIT notice(Texts::subtitleLoadFailed);
        }
    }
    if (current()) {
        m_subtitleBusy = false;
        rebuild();
    }
    co_return done;
}

// One change of audio at a time. replaceSource tests the same flag, so a switch cannot replace the
// player in the middle of this.
QCoro::Task<void> TvPlayerScreenState::selectAudio(QString id)
{
    if (!m_ready || m_loading || m_closing || m_switchingAudio)
        co_return;
    co_await runSelectAudio(std::move(id));
}

QCoro::Task<void> TvPlayerScreenState::runSelectAudio(QString id)
{
    QPointer<TvPlayerScreenState> self(this);
    QPointer<MpvPlayer> player = m_controller;
    m_switchingAudio = true;
    rebuild();
    // True once the result no longer concerns the active player; the selection is then not
    // recorded.
    auto stopped = [&] { return !self || m_closing || !player || player != m_controller; };
    try {
        co_await bounded(player->setPropertyText(MpvName::aid, id));
        if (!stopped()) {
            if (player->propertyText(MpvName::aid) != id)
                throw std::runtime_error("Audio not selected");
            // Stored after the read-back matched. A later switch of quality uses it to find the
            // same audio in the new source.
            m_selectedAudioId = id;
            rebuild();
            Q_EMIT panelCloseRequested();
            Q_EMIT showControlsRequested();
        }
    } catch (...) {
        if (self && !m_closing)
            Q_EMIT notice(Texts::audioChangeFailed);
    }
    // Cleared after success and failure alike, or further audio and source changes would stay
    // blocked.
    if (self && !m_closing) {
        m_switchingAudio = false;
        rebuild();
    }
}

QCoro::Task<void> TvPlayerScreenState::addLocalSrt()
{
    if (!m_ready || m_loading || m_closing || m_importingSrt)
        co_return;
    co_await runAddLocalSrt();
}

// Lets the user pick a file, copies it into the screen's folder and selects it. It joins the list
// only after the player accepted it, so a file that cannot be shown is not offered again.
QCoro::Task<void> TvPlayerScreenState::runAddLocalSrt()
{
    QPointer<TvPlayerScreenState> self(this);
    // Tested after the waits below, as the file dialog can stay open for long and the screen may
    // close meanwhile.
    auto gone = [&] { return !self || !m_ready || m_loading || m_closing; };
    m_importingSrt = true;
    rebuild();
    try {
        SubtitlePicker pick = m_picker ? m_picker : SubtitlePicker(&pickWindowsSrtFile);
        const std::optional<QString> picked = co_await pick();
        // A cancelled dialog gives no path and ends without a notice.
        if (picked && !gone()) {
            const QString path = QFileInfo(*picked).absoluteFilePath();
            const QString key = localSubtitleKey(path);
            std::optional<SubtitleTrack> known;
            for (const auto &entry : std::as_const(m_localSubtitles))
                if (entry.first == key)
                    known = entry.second;
            // A file imported before is selected from its stored copy; later edits on disk are not
            // read.
            if (known) {
                co_await changeSubtitle(known, std::nullopt, false);
            } else {
                const QByteArray bytes = co_await readLocalSrt(path);
                if (!gone()) {
                    const QString uri = co_await m_subtitleFiles->storeSrt(bytes);
                    if (!gone()) {
                        SubtitleTrack track;
                        track.label = Texts::localSubtitlePrefix + QFileInfo(path).fileName();
                        track.url = uri;
                        const bool took = co_await changeSubtitle(track, std::nullopt, false);
                        if (took && self && !m_closing) {
                            // The list belongs to the screen and not to the player, so the file
                            // stays on offer after a switch of source.
                            m_localSubtitles.append({ key, track });
                            rebuild();
                        }
                    }
                }
            }
        }
    } catch (const SrtImportException &e) {
        if (self && !m_closing) {
            switch (e.issue()) {
            case SrtImportIssue::fileType:
                Q_EMIT notice(Texts::srtFileTypeRefused);
                break;
            case SrtImportIssue::tooLarge:
                Q_EMIT notice(Texts::srtTooLarge);
                break;
            case SrtImportIssue::invalid:
                Q_EMIT notice(Texts::srtInvalid);
                break;
            }
        }
    } catch (const LocalFileError &) {
        if (self && !m_closing)
            Q_EMIT notice(Texts::srtReadFailed);
    } catch (...) {
        if (self && !m_closing)
            Q_EMIT notice(Texts::srtOpenFailed);
    }
    if (self && !m_closing) {
        m_importingSrt = false;
        rebuild();
    }
}

// Works on the list offered now; a url that is no longer in it is ignored.
void TvPlayerScreenState::chooseExternalSubtitle(const QString &url)
{
    for (const SubtitleTrack &t : offeredSubtitles(std::nullopt)) {
        if (t.url == url) {
            detached(changeSubtitle(t, std::nullopt, false));
            return;
        }
    }
}

void TvPlayerScreenState::chooseEmbeddedSubtitle(const QString &id)
{
    if (const auto track = playerTrackById(m_subtitleTracks, id))
        detached(changeSubtitle(std::nullopt, track, false));
}

void TvPlayerScreenState::turnSubtitlesOff()
{
    // Two empty tracks are the request for no captions.
    detached(changeSubtitle(std::nullopt, std::nullopt, false));
}

void TvPlayerScreenState::importLocalSrt()
{
    detached(addLocalSrt());
}

void TvPlayerScreenState::switchSource(const QString &sourceId, bool changeLanguage)
{
    for (const StreamSource &s : m_stream.sources) {
        if (s.id == sourceId) {
            detached(replaceSource(s, changeLanguage, false));
            return;
        }
    }
}

// Needs an active player, and waits for nothing: while an open, an audio change or a file import
// is running the call is dropped.
QCoro::Task<void> TvPlayerScreenState::replaceSource(StreamSource source, bool changeLanguage, bool retry)
{
    if (!m_ready || m_loading || m_closing || m_switchingAudio || m_importingSrt)
        co_return;
    co_await runReplace(std::move(source), changeLanguage, retry);
}

// Opens the new source over the running one. If that fails the old player stays active, so a
// switch ends in a brief notice, while a retry puts the error text back.
QCoro::Task<void> TvPlayerScreenState::runReplace(StreamSource source, bool changeLanguage, bool retry)
{
    QPointer<TvPlayerScreenState> self(this);
    // Choosing the source already playing just closes the panel. A retry is exempt, since
    // reloading the same link is its purpose.
    if (!retry && m_source && source.url == m_source->url) {
        rebuild();
        Q_EMIT panelCloseRequested();
        Q_EMIT showControlsRequested();
        co_return;
    }
    // Outdates a caption change still waiting on the old player.
    ++m_subtitleRequest;
    m_loading = true;
    // That change had already marked a choice as made. If nothing had been selected before it, the
    // mark is removed so that a default can be found again.
    if (m_subtitleBusy && !m_externalSubtitle && !m_embeddedSubtitleId && !m_subtitlesOff)
        m_subtitleChosen = false;
    // The outdated request will not clear this flag itself.
    m_subtitleBusy = false;
    if (retry)
        m_error.reset();
    rebuild();
    Q_EMIT panelCloseRequested();
    std::optional<SubtitleTrack> carried;
    try {
        // No resume read is passed, because the place comes from the old player. The audio choice
        // is carried unless the language changes.
        carried = co_await openSource(source, !changeLanguage, std::nullopt, retry);
    } catch (...) {
        if (self && !m_closing) {
            if (retry) {
                m_error = loadMessage(std::current_exception());
                rebuild();
            } else {
                Q_EMIT notice(Texts::playerSwitchFailed);
            }
        }
    }
    if (!self || m_closing)
        co_return;
    // Has to precede the caption calls below, which do nothing while an open is running.
    m_loading = false;
    rebuild();
    // A carried external file must be added to the new player again. Otherwise a default is looked
    // for, which changes nothing if a choice was kept.
    if (!carried || m_subtitlesOff)
        applyDefaultSubtitle();
    else
        detached(changeSubtitle(carried, std::nullopt, true));
    Q_EMIT scheduleHideRequested();
}

// Reloads the current source if one was opened before, which keeps the place; otherwise it repeats
// the whole first open, settings included.
void TvPlayerScreenState::retryPlayback()
{
    if (m_loading)
        return;
    if (m_ready && m_source)
        detached(replaceSource(*m_source, false, true));
    else
        detached(initController());
}

void TvPlayerScreenState::openStreamExternally()
{
    // Before a source has been opened the stream's own link is used.
    const QString url = m_source ? m_source->url : m_stream.streamUrl;
    const QUrl parsed(url);
    // A link the check refuses (or the system cannot open) says so, as the trailer does.
    if (!parsed.isValid() || parsed.scheme().isEmpty() || !Platform::urlOpener().openUrl(parsed))
        Q_EMIT notice(Texts::dashboardLinkFailed);
}

// Reports progress while the player is still there and asks the view to close; the players are
// released later, in close(). m_closing makes a second call do nothing.
void TvPlayerScreenState::exit()
{
    if (m_closing)
        return;
    m_closing = true;
    detached(saveProgress());
    // Tells close() that the report has been sent.
    m_exited = true;
    Q_EMIT closeRequested();
}

// Keeps the old player for one more frame to avoid a gap in the picture. The wait is capped at 250
// ms in case no frame comes; with no exposed window one turn of the event loop is enough.
QCoro::Task<void> TvPlayerScreenState::disposeAfterFrame(QPointer<MpvPlayer> player)
{
    // The view draws the new player from the next frame on; the old one goes after it.
    if (m_window && m_window->isExposed())
        co_await nextFrame(m_window.data(), &QQuickWindow::afterFrameEnd, std::chrono::milliseconds(250));
    else
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // The method is static and accepts null, so this works even if the screen and its players went
    // away during the wait.
    releasePlayer(player);
}

// Lets go of the libmpv handle at once but deletes the object later, as the call may come from one
// of the player's own signals. A failure is logged, so callers such as close() can carry on.
void TvPlayerScreenState::releasePlayer(MpvPlayer *player)
{
    if (!player)
        return;
    try {
        player->dispose();
        player->deleteLater();
    } catch (...) {
        DiagnosticsLog::log(playerTag, QStringLiteral("player release failed"));
    }
}

// Runs once, from the view or the destructor. The order matters: report progress, cut the signals,
// release the players, then wait for their handles and delete the folders.
void TvPlayerScreenState::close()
{
    if (m_finished)
        return;
    const bool wasExited = m_exited;
    m_closing = true;
    m_finished = true;
    Q_EMIT closeStarted();
    if (!wasExited)
        detached(saveProgress());
    for (const auto &c : std::as_const(m_subscriptions))
        disconnect(c);
    m_subscriptions.clear();
    // Saved before the slot is emptied. The empty slot tells a running open that it is stale, and
    // the player is released here instead.
    MpvPlayer *pending = m_pendingPlayer.data();
    m_pendingPlayer = nullptr;
    if (m_ready)
        releasePlayer(m_controller);
    releasePlayer(pending);
    // The folders go once libmpv has let go of every handle (and its render contexts).
    auto subtitles = m_subtitleFiles;
    // The cleanup holds its own references, so it can finish after the screen has been deleted.
    auto fonts = m_fontFiles;
    auto releases = m_releases;
    const auto limit = m_options.timings.handleRelease;
    QPointer<TvPlayerScreenState> self(this);
    detached([](std::shared_ptr<PlaybackSubtitleFiles> s, std::shared_ptr<SubtitleFontFiles> f,
                 QList<std::shared_ptr<MpvHandleRelease>> handles, std::chrono::milliseconds wait,
                 QPointer<TvPlayerScreenState> state) -> QCoro::Task<void> {
        // A handle that is already released will not signal again, so it is skipped. The others
        // are awaited one after another, each up to the limit; one that takes longer does not hold
        // the cleanup back for good.
        for (const auto &handle : handles)
            if (!handle->isReleased())
                co_await qCoro(handle.get(), &MpvHandleRelease::released, wait);
        co_await s->close();
        co_await f->close();
        // Sent last, and only if the screen still exists by then.
        if (state)
            Q_EMIT state->finished();
    }(subtitles, fonts, releases, limit, self));
}
