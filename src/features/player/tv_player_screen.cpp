/*
 * Opens a stream in an mpv player, carries the viewer's choices over when the source changes,
 * reports progress and tears everything down. runInit reads settings and the resume position, then
 * openSource prepares a pending player beside the current one and swaps them only when the new one
 * is ready. From then on the player's signals drive rebuilds, error texts and progress reports.
 * Much of this is coroutines on one object, so after a wait the code checks that the screen and
 * player still exist. m_loading, m_switchingAudio and m_closing keep these operations from
 * overlapping.
 */
#include "features/player/tv_player_screen.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/platform/platform.h"
#include "core/platform/preferences_store.h"
#include "core/utils/ecma_regex.h"
#include "features/player/bounded_read.h"
#include "core/repositories/repository_provider.h"
#include "features/player/player_backend.h"
#include "features/player/player_menu_panel.h"
#include "features/player/repository_player_backend.h"

#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <cmath>

namespace {

const QString playerTag = QStringLiteral("player");

// Fire and forget: every error stays inside.
QCoro::Task<void> detached(QCoro::Task<void> task)
{
    // The task sits in this coroutine's own frame, and QCoro runs a coroutine without waiting for
    // an owner, so callers may drop the returned task.
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

// Takes the first run of digits: "1080p" gives 1080. A label without digits, or with a number too
// large for int, gives no value.
std::optional<int> firstDigits(const QString &label)
{
    static const QRegularExpression digits = ecmaRegex(QStringLiteral("\\d+"));
    const auto m = digits.match(label);
    bool ok = false;
    const int v = m.hasMatch() ? m.captured(0).toInt(&ok) : 0;
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The "auto" and "no" entries are choices rather than tracks; leaving them out keeps them from
// being matched or listed as real ones.
QVariantList tracksOfType(const QVariantList &list, const QString &type)
{
    QVariantList out;
    for (const QVariant &t : list) {
        const QVariantMap m = t.toMap();
        const QString id = m.value(QStringLiteral("id")).toString();
        if (m.value(QStringLiteral("type")).toString() == type && id != QLatin1String("auto") && id != QLatin1String("no"))
            out.append(t);
    }
    return out;
}

std::optional<QVariantMap> matchTrack(const QVariantList &tracks, const QVariantMap &wanted)
{
    QList<QVariantMap> maps;
    for (const QVariant &t : tracks)
        maps.append(t.toMap());
    // Called with a key, this makes a getter that serves both the wanted track and the candidates.
    // A missing or null field becomes nullopt, which stays distinct from an empty text.
    auto field = [](const char *key) {
        return [key](const QVariantMap &m) -> std::optional<QString> {
            const QVariant v = m.value(QString::fromLatin1(key));
            return v.isValid() && !v.isNull() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
    };
    return matchingTrack(maps, field("title")(wanted), field("lang")(wanted), field("title"), field("lang"));
}

// Ends an open that has been overtaken by a close or whose player is gone. openSource throws and
// catches it itself, so it is not reported as a load failure.
class StaleOpen : public std::exception
{
public:
    const char *what() const noexcept override { return "stale open"; }
};

} // namespace

// Looks for a status code first and for known phrases second. A code without a text of its own,
// such as 405, falls through to the phrases and then to the general message.
QString describePlayerError(const QString &error)
{
    const QString text = error.toLower();
    static const QRegularExpression statusPattern = ecmaRegex(QStringLiteral("(?:http error|status)\\s*(\\d{3})"));
    // Used only when no "http error" or "status" precedes a number. The word boundaries keep 404
    // from being found inside 14045. Both patterns hold the code in group 1, so one captured(1)
    // serves either.
    static const QRegularExpression bareStatus = ecmaRegex(QStringLiteral("\\b(40[0-9]|50[0-9])\\b"));
    int status = 0;
    auto m = statusPattern.match(text);
    if (!m.hasMatch())
        m = bareStatus.match(text);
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
    auto has = [&](const char *word) { return text.contains(QLatin1String(word)); };
    if (has("timed out") || has("timeout"))
        return Texts::playerTimeout;
    if (has("failed to open") || has("ffurl_read") || has("connection") || has("resolve"))
        return Texts::playerUnreachable;
    if (has("unrecognized file format") || has("failed to recognize"))
        return Texts::playerUnknownFormat;
    return Texts::playerLoadFailed;
}

// Rethrows the failure to sort it by type, so the pointer must not be null. Only a
// MediaLoadFailure gets a specific text; a runtime_error, such as a property call that timed out,
// gives the general one.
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

// Tries the wanted quality first, then the default source, then the first source with a link, and
// last a source built from the stream's own fields. That last one can still have an empty link,
// which openSource turns into "missing url".
StreamSource preferredSource(const PlayerStream &stream, const UserPlayset &playset)
{
    const StreamSource fallback = stream.defaultSource();
    const int wanted = playset.quality == 0 ? 1080 : playset.quality == 1 ? 720 : 480;
    for (const StreamSource &s : stream.sources) {
        // Sources whose dubbing differs from the default are passed over, so a quality preference
        // does not switch the language.
        if (s.url.isEmpty() || s.dubbed != fallback.dubbed)
            continue;
        const std::optional<int> quality = s.qualityValue ? s.qualityValue : firstDigits(s.label);
        // An empty optional equals no number, so a source of unknown quality is not taken here.
        // With quality 1, a source labelled "720p" and no qualityValue matches 720.
        if (quality == wanted)
            return s;
    }
    if (!fallback.url.isEmpty())
        return fallback;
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

// The file helpers read m_config, because the config parameter has already been moved from.
// m_config must therefore stay declared before them.
TvPlayerScreenState::TvPlayerScreenState(Config config, QObject *parent)
    : QObject(parent),
      m_config(std::move(config)),
      m_subtitleFiles(std::make_shared<PlaybackSubtitleFiles>(m_config.timings.playback)),
      m_fontFiles(std::make_shared<SubtitleFontFiles>(m_config.fontLoader))
{
    // onVideoTick measures the gap between its rebuilds on this clock.
    m_clock.start();
}

TvPlayerScreenState *TvPlayerScreenState::forApp(const QObject *viewTree, PlayerStream stream,
                                                  std::optional<QString> postId, QObject *parent)
{
    // One store is shared by the screens made here and outlives them, so the config may keep a
    // plain pointer to it.
    static SettingsPreferencesStore preferences;
    std::unique_ptr<PlayerBackend> backend;
    try {
        backend = std::make_unique<RepositoryPlayerBackend>(&RepositoryProvider::of(viewTree));
    } catch (const RepositoryProvider::Missing &) {
        // no repository scope: the open fails with its general text
    }
    Config config;
    config.stream = std::move(stream);
    config.postId = std::move(postId);
    config.backend = backend.get();
    config.prefs = &preferences;
    auto *state = new TvPlayerScreenState(std::move(config), parent);
    // The config holds only a plain pointer to the backend; the state takes ownership here. Moving
    // the unique_ptr leaves the backend at the same address, so that pointer stays valid.
    state->m_ownedBackend = std::move(backend);
    return state;
}

TvPlayerScreenState::~TvPlayerScreenState()
{
    // Does nothing when the screen was closed before, since close() runs its body once.
    close();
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

QCoro::Task<void> TvPlayerScreenState::bounded(QCoro::Task<void> task)
{
    // A property call that does not answer in time fails the open.
    BoundedRead<bool> call([](QCoro::Task<void> t) -> QCoro::Task<bool> {
        // The lambda captures nothing and takes the task as a parameter, so the task lives in the
        // coroutine frame and not in the temporary lambda.
        co_await std::move(t);
        co_return true;
    }(std::move(task)), m_config.timings.propertyCall, false);
    // The wrapped task yields true, so false can only be the fallback value. No member is used
    // after this wait.
    if (!co_await call.result())
        throw std::runtime_error("player call failed or timed out");
}

QCoro::Task<void> TvPlayerScreenState::initController()
{
    // A second call during an open is ignored. runInit sets m_loading before its first wait, so
    // there is no gap between this check and the flag.
    if (m_loading || m_closing)
        co_return;
    co_await runInit();
}

QCoro::Task<void> TvPlayerScreenState::runInit()
{
    // Goes null when the screen is destroyed during a wait; it has to be checked before any member
    // is touched again.
    QPointer<TvPlayerScreenState> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    try {
        if (!m_config.backend)
            throw std::runtime_error("no repository");
        PlayerBackend *backend = m_config.backend;
        const auto &t = m_config.timings;
        // Both backend requests are issued before either is awaited, so a slow playset does not
        // hold back the resume position.
        BoundedRead<UserPlayset> playsetRead(backend->playset(), t.playsetRead, UserPlayset());
        std::optional<BoundedRead<qint64>> resumeRead;
        if (m_config.postId) {
            resumeRead.emplace(backend->resumePosition(*m_config.postId, m_config.stream.season, m_config.stream.episode),
                               t.resumeRead, qint64(0));
        } else {
            // Without a post there is nothing to resume; the zero lets openSource use the source's
            // own start time.
            resumeRead.emplace(BoundedRead<qint64>::ready(0));
        }
        // The preferences store answers at once; its reads cannot outlast their limits.
        std::optional<double> lift = m_config.prefs ? m_config.prefs->number(PlayerPrefs::liftKey) : std::nullopt;
        std::optional<QString> stored = m_config.prefs ? m_config.prefs->string(PlayerPrefs::appearanceKey) : std::nullopt;

        // The answer goes into a local first, because the screen must be known to exist before a
        // member is written.
        const UserPlayset playset = co_await playsetRead.result();
        if (!self)
            co_return;
        m_playset = playset;
        m_appearance = SubtitleAppearance::restore(stored, m_playset);
        // NaN would pass through clamp unchanged, so the stored value must be finite. A stored 70
        // becomes 50.
        if (lift && std::isfinite(*lift))
            m_subtitleLift = std::clamp(*lift, 0.0, 50.0);
        else
            m_subtitleLift = defaultSubtitleLift(m_playset.spacingSubtitle);

        if (!m_closing)
            co_await openSource(preferredSource(m_config.stream, m_playset), true, resumeRead, false);
        if (!self)
            co_return;
    } catch (...) {
        if (!self)
            co_return;
        // While closing, a failure is dropped, since there is no screen left to show it on.
        if (!m_closing) {
            m_error = loadMessage(std::current_exception());
            rebuild();
        }
    }
    // Reached after success and failure alike, so that a retry is accepted again.
    if (!m_closing) {
        m_loading = false;
        rebuild();
    }
}

MpvPlayer *TvPlayerScreenState::createPlayer()
{
    MpvPlayer::Options options;
    options.video = m_config.video;
    options.audio = m_config.audio;
    // openSource sets the folder just before it calls this; without staged fonts the option is
    // left alone.
    if (m_fontFolder)
        options.fontConfigDir = *m_fontFolder;
    // The two demuxer limits are 32 MiB each. keep-open holds the file at its end instead of
    // unloading it, and the whitelist limits which protocols FFmpeg may open, including from
    // inside a playlist.
    options.extra = {
        {"sub-ass", "yes"},
        {"sub-visibility", "yes"},
        {"secondary-sub-visibility", "yes"},
        {"osd-level", "0"},
        {"keep-open", "yes"},
        {"demuxer-max-bytes", "33554432"},
        {"demuxer-max-back-bytes", "33554432"},
        {"cache", "yes"},
        {"cache-on-disk", "yes"},
        {"hr-seek", "yes"},
        {"subs-fallback", "yes"},
        {"subs-with-matching-audio", "yes"},
        {"stream-lavf-o", "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]"},
    };
    // The screen is the parent, so a player not released earlier is deleted with it.
    return new MpvPlayer(options, this);
}

// Works in three stages: load the media in a new player, bring over audio, subtitles, speed and
// position, then hand over. Until the hand-over the results stay in locals and the old player
// stays current, so a failure leaves the running playback in place. Gives the counterpart of the
// external subtitle, or nullopt when there is none or the open went stale; other failures are
// rethrown.
QCoro::Task<std::optional<SubtitleTrack>> TvPlayerScreenState::openSource(StreamSource source, bool restoreAudio,
                                                                          std::optional<BoundedRead<qint64>> resume,
                                                                          bool retry)
{
    QPointer<TvPlayerScreenState> self(this);
    // Thrown before a player is created, so there is nothing to release.
    if (source.url.isEmpty())
        throw MediaLoadFailure(QStringLiteral("missing url"));
    // Only web links reach libmpv from the site.
    if (!isWebLink(source.url))
        throw MediaLoadFailure(QStringLiteral("refused link"));
    // Null on a first open, which later decides the start position and whether playback starts by
    // itself.
    QPointer<MpvPlayer> old = m_ready ? m_controller : QPointer<MpvPlayer>();

    // libmpv of this version takes the caption fonts only through its config folder, which must
    // be known before the player starts: stage them first (once per screen).
    const auto fonts = co_await m_fontFiles->prepare();
    if (!self)
        co_return std::nullopt;
    // Both values must be set before the steps below: createPlayer reads the folder, and
    // applySubtitleAppearance reads whether fonts are staged.
    m_fontFolder = fonts;
    m_fontsStaged = fonts.has_value();

    QPointer<MpvPlayer> player = createPlayer();
    // Marks this attempt as the current one. close() clears it, which turns this open stale at its
    // next check.
    m_pendingPlayer = player;
    Q_EMIT pendingPlayerChanged();
    // self is tested first because the next terms read members of the screen.
    auto stale = [&] { return !self || m_closing || m_pendingPlayer != player || !player; };
    // Releases the new player only while this open still holds it. After close() has taken the
    // pending player, or after the hand-over, m_pendingPlayer no longer matches and nothing is
    // released twice.
    auto finish = [&] {
        if (self && m_pendingPlayer == player && player) {
            m_pendingPlayer = nullptr;
            Q_EMIT pendingPlayerChanged();
            releasePlayer(player);
        } else if (!self && player) {
            releasePlayer(player);
        }
    };

    try {
        if (player->isDisposed())
            throw std::runtime_error("libmpv did not start");
        // Set before the media is opened, since it governs the requests which that opening makes.
        co_await bounded(player->setPropertyText(QStringLiteral("network-timeout"), QStringLiteral("15")));
        if (stale())
            throw StaleOpen();
        co_await configureSubtitles(player);
        if (stale())
            throw StaleOpen();
        co_await openReadyMedia(player, source.url, m_config.timings.playback.mediaReady);
        if (stale())
            throw StaleOpen();
        // The resume read has been running while the media loaded, so often little or no waiting
        // is left. Without a read, as on a source change, the value is 0.
        const qint64 resumeMs = resume ? co_await resume->result() : 0;
        if (stale())
            throw StaleOpen();

        // Audio: the counterpart of the selected track, by title and language.
        const QVariantList newAudio = tracksOfType(player->trackList(), QStringLiteral("audio"));
        // Track ids belong to one player. m_audioTracks still lists the old player's tracks here,
        // so the selected id is looked up there and its counterpart is found among the new ones.
        // On a language change restoreAudio is false and the new player's own choice stands.
        if (restoreAudio && m_selectedAudioId) {
            for (const QVariant &t : m_audioTracks) {
                const QVariantMap track = t.toMap();
                if (track.value(QStringLiteral("id")).toString() != *m_selectedAudioId)
                    continue;
                if (const auto match = matchTrack(newAudio, track)) {
                    co_await bounded(player->setPropertyText(QStringLiteral("aid"), match->value("id").toString()));
                    if (stale())
                        throw StaleOpen();
                }
                break;
            }
        }
        std::optional<QString> audioId;
        try {
            // Reads back the track really in use, which also covers the case where no counterpart
            // was found. It is stored only at the hand-over.
            audioId = player->propertyText(QStringLiteral("current-tracks/audio/id"));
        } catch (const MpvError &) {
            // no audio track
        }

        // Embedded subtitle: its counterpart on the new player.
        std::optional<QVariantMap> embedded;
        if (m_embeddedSubtitleId) {
            for (const QVariant &t : m_subtitleTracks) {
                if (t.toMap().value(QStringLiteral("id")).toString() == *m_embeddedSubtitleId) {
                    embedded = matchTrack(tracksOfType(player->trackList(), QStringLiteral("sub")), t.toMap());
                    break;
                }
            }
        }
        // External subtitle: the same link, else the same label and language, among the source's.
        std::optional<SubtitleTrack> external;
        if (m_externalSubtitle) {
            // A source without subtitles of its own uses the stream's list.
            const QList<SubtitleTrack> offered = source.subtitles.isEmpty() ? m_config.stream.subtitles : source.subtitles;
            for (const SubtitleTrack &t : offered)
                if (t.url == m_externalSubtitle->url)
                    external = t;
            if (!external)
                external = matchingTrack(
                    offered, std::optional<QString>(m_externalSubtitle->label), std::optional<QString>(m_externalSubtitle->lang),
                    [](const SubtitleTrack &t) { return t.label; },
                    [](const SubtitleTrack &t) { return std::optional<QString>(t.lang); });
        }
        // Switched-off subtitles win over a matched track. With neither, the player keeps its own
        // selection.
        if (m_subtitlesOff)
            co_await bounded(player->setPropertyText(QStringLiteral("sid"), QStringLiteral("no")));
        else if (embedded)
            co_await bounded(player->setPropertyText(QStringLiteral("sid"), embedded->value("id").toString()));
        if (stale())
            throw StaleOpen();
        co_await bounded(player->setPropertyText(QStringLiteral("speed"), QString::number(m_rate)));
        if (stale())
            throw StaleOpen();

        // Start position: the old player's, else the resume position, else the source's.
        const qint64 startMs = old ? qint64(old->position() * 1000.0)
                                   : (resumeMs >= 1 ? resumeMs : source.currentTime);
        // The step of the position playback really starts at (a start beyond the end is not
        // taken, and must not hold back the reports of the first minutes).
        const bool seeks = startMs > 0 && startMs < qint64(player->duration() * 1000.0);
        if (seeks) {
            QStringList seek;
            // mpv takes seconds, so 83250 ms becomes "83.2500". The fixed format avoids an
            // exponent in the text.
            seek << QStringLiteral("seek") << QString::number(startMs / 1000.0, 'f', 4) << QStringLiteral("absolute");
            co_await bounded(player->command(seek));
            if (stale())
                throw StaleOpen();
        }

        // Sends only what differs from the values configureSubtitles already applied, so an
        // appearance changed during the loading is caught up here.
        co_await applySubtitleAppearance(player, m_appearance);
        if (stale())
            throw StaleOpen();
        co_await bounded(player->setPropertyText(QStringLiteral("sub-pos"), subPosText()));
        if (stale())
            throw StaleOpen();
        co_await bounded(player->setPropertyText(QStringLiteral("volume"), QString::number(m_volume)));
        if (stale())
            throw StaleOpen();

        // Hand-over: the old player plays on until the new one starts.
        const bool wasPlaying = !old || old->playing();
        // Paused before the new player starts, so that the two are not heard together.
        if (wasPlaying && old)
            old->pause();
        if (wasPlaying || retry) {
            try {
                co_await bounded(player->setPropertyText(QStringLiteral("pause"), QStringLiteral("no")));
            } catch (...) {
                // The new player did not start, so the old one goes on, provided the screen still
                // stands.
                if (!stale() && old)
                    old->play();
                throw;
            }
            if (stale())
                throw StaleOpen();
        }

        // There is no wait from here to the return, so the members move to the new player within
        // one turn of the event loop. The old connections go first, so that late signals of the
        // old player do not reach the new state.
        for (const auto &c : std::as_const(m_subscriptions))
            disconnect(c);
        m_subscriptions.clear();
        m_pendingPlayer = nullptr;
        Q_EMIT pendingPlayerChanged();
        m_controller = player;
        m_ready = true;
        m_source = source;
        m_selectedAudioId = audioId;
        m_externalSubtitle.reset();
        m_embeddedSubtitleId = embedded ? std::optional<QString>(embedded->value("id").toString()) : std::nullopt;
        m_subtitleChosen = m_subtitlesOff || embedded.has_value();
        // Must follow the change of m_controller, whose tracks it reads.
        updateTrackLists();
        m_buffering = player->buffering();
        m_error.reset();
        // Counts steps of ten seconds. A start at 83250 ms gives 8, so the next report comes at 90
        // s; without a seek the first comes at 10 s.
        m_savedBucket = seeks ? startMs / 1000 / 10 : 0;
        rebuild();
        listenToPlayer(player);
        if (old)
            detached(disposeAfterFrame(old));
        co_return external;
    } catch (const StaleOpen &) {
        // Going stale is no error: the player is released and no message is shown.
        finish();
        co_return std::nullopt;
    } catch (...) {
        finish();
        throw;
    }
}

// Runs before the media is opened, so captions have their look from the first one on. If the
// screen or player vanishes it returns quietly, and the caller's stale check ends the open.
QCoro::Task<void> TvPlayerScreenState::configureSubtitles(QPointer<MpvPlayer> player)
{
    QPointer<TvPlayerScreenState> self(this);
    // Where libmpv has the option, name the fonts folder; else it came with the config folder.
    if (m_fontFolder && player->hasOption(QStringLiteral("sub-fonts-dir")))
        co_await bounded(player->setPropertyText(QStringLiteral("sub-fonts-dir"), SubtitleFontFiles::fontsSubfolder(*m_fontFolder)));
    if (!self || !player)
        co_return;
    co_await applySubtitleAppearance(player, m_appearance);
    if (!self || !player)
        co_return;
    co_await bounded(player->setPropertyText(QStringLiteral("sub-pos"), subPosText()));
}

// Sends only properties whose value differs from the last one sent to this player. The appearance
// is passed by value, so a change during a wait does not mix two looks.
QCoro::Task<void> TvPlayerScreenState::applySubtitleAppearance(QPointer<MpvPlayer> player, SubtitleAppearance appearance)
{
    QPointer<TvPlayerScreenState> self(this);
    if (!player)
        co_return;
    MpvPlayer *key = player.data();
    // The address serves only as a map key. Removing it with the player keeps a later player at
    // the same address from inheriting its values, which would suppress needed calls.
    if (!m_appliedMpv.contains(key))
        connect(player, &QObject::destroyed, this, [this, key] { m_appliedMpv.remove(key); });
    for (const auto &[name, value] : appearance.mpvProperties(m_fontsStaged)) {
        // The "\x01" default stands for a property not sent yet, so its first value is sent
        // whatever it is.
        if (m_appliedMpv.value(key).value(name, QStringLiteral("\x01")) == value)
            continue;
        co_await bounded(player->setPropertyText(name, value));
        if (!self || !player)
            co_return;
        // Noted only after the call succeeded; a failed property is sent again next time.
        m_appliedMpv[key].insert(name, value);
    }
}

void TvPlayerScreenState::saveSubtitleAppearance()
{
    // Stores the text form that runInit hands to SubtitleAppearance::restore at the next opening.
    if (m_config.prefs)
        m_config.prefs->setString(PlayerPrefs::appearanceKey, m_appearance.encode());
}

QString TvPlayerScreenState::subPosText() const
{
    return subPosForLift(m_subtitleLift);
}

void TvPlayerScreenState::updateTrackLists()
{
    if (!m_controller)
        return;
    m_audioTracks = tracksOfType(m_controller->trackList(), QStringLiteral("audio"));
    m_subtitleTracks = tracksOfType(m_controller->trackList(), QStringLiteral("sub"));
}

void TvPlayerScreenState::listenToPlayer(MpvPlayer *player)
{
    QPointer<MpvPlayer> p(player);
    // The check runs when the signal arrives, not when it is connected, so a player that has been
    // replaced or destroyed by then is ignored.
    auto guard = [this, p](auto fn) {
        return [this, p, fn] {
            if (isActive(p))
                fn();
        };
    };
    m_subscriptions << connect(player, &MpvPlayer::positionChanged, this, guard([this] { onVideoTick(); }));
    m_subscriptions << connect(player, &MpvPlayer::durationChanged, this, guard([this] { rebuild(); }));
    m_subscriptions << connect(player, &MpvPlayer::pausedChanged, this, guard([this] { rebuild(); }));
    m_subscriptions << connect(player, &MpvPlayer::eofReachedChanged, this, guard([this] { rebuild(); }));
    m_subscriptions << connect(player, &MpvPlayer::selectedTracksChanged, this, guard([this] { rebuild(); }));
    // The lists must be refreshed before the rebuild, or the view would be built from the former
    // tracks.
    m_subscriptions << connect(player, &MpvPlayer::trackListChanged, this, guard([this] {
                                   updateTrackLists();
                                   rebuild();
                               }));
    m_subscriptions << connect(player, &MpvPlayer::errorOccurred, this, [this, p](const QString &text) {
        if (isActive(p))
            onPlayerError(text);
    });
    m_subscriptions << connect(player, &MpvPlayer::bufferingChanged, this, guard([this, p] {
                                   // Repeated signals with an unchanged value cause no rebuild.
                                   if (p->buffering() != m_buffering) {
                                       m_buffering = p->buffering();
                                       rebuild();
                                   }
                               }));
}

void TvPlayerScreenState::onPlayerError(const QString &text)
{
    static const QRegularExpression subtitleError = [] {
        QRegularExpression re = ecmaRegex(QStringLiteral("\\bsubtitl|\\bsub-add"));
        // Adds case-insensitivity to the options ecmaRegex set, instead of replacing them.
        re.setPatternOptions(re.patternOptions() | QRegularExpression::CaseInsensitiveOption);
        return re;
    }();
    // While a subtitle is being loaded, an error that names it does not mean that the video
    // failed, so the playback error stays unset.
    if (m_subtitleBusy && subtitleError.match(text).hasMatch())
        return;
    const QString shown = describePlayerError(text);
    DiagnosticsLog::log(playerTag, QStringLiteral("playback: ") + shown);
    m_error = shown;
    rebuild();
}

void TvPlayerScreenState::onVideoTick()
{
    if (!m_ready || m_closing || !m_controller)
        return;
    // Whole steps of ten seconds: 95.4 s gives 9. A report is due once the step passes the last
    // saved one, and only while playing.
    const qint64 step = qint64(m_controller->position()) / 10;
    if (m_controller->playing() && step > m_savedBucket) {
        // Raised before the report is sent, so ticks arriving during the request do not send it
        // again.
        m_savedBucket = step;
        detached(saveProgress());
    }
    const qint64 now = m_clock.elapsed();
    // Position signals can come far more often than the view needs, so rebuilds from here keep a
    // minimum gap in milliseconds.
    if (now - m_lastRebuildMs >= m_config.timings.rebuildThrottle.count()) {
        rebuild();
        m_lastRebuildMs = now;
    }
}

QCoro::Task<void> TvPlayerScreenState::saveProgress()
{
    if (!m_ready || !m_config.backend || !m_config.postId || !m_controller)
        co_return;
    // Read now: the player may be gone by the time the report is sent.
    const double position = double(qint64(m_controller->position() * 1e6) / 1000);
    // Microseconds cut to whole milliseconds: 3600.5 s becomes 3600500.
    const double duration = double(qint64(m_controller->duration() * 1e6) / 1000);
    const PlayerStream &s = m_config.stream;
    PlayerBackend *backend = m_config.backend;
    // A failed report is dropped without a message; during playback the next ten-second step sends
    // a newer position.
    try {
        co_await backend->saveProgress(*m_config.postId, s.season, s.episode, s.title, s.posterUrl, duration, position);
    } catch (...) {
    }
}

void TvPlayerScreenState::seekTo(double positionMs)
{
    if (!m_controller)
        return;
    m_controller->seek(positionMs / 1000.0);
    // Follows the jump in both directions. After a jump back from 900 s to 100 s the step is 10
    // and reports resume at 110 s; a step left at 90 would hold them back until 910 s.
    m_savedBucket = qint64(positionMs / 1000.0) / 10;
}

QCoro::Task<void> TvPlayerScreenState::selectAudioTrack(QString id)
{
    QPointer<TvPlayerScreenState> self(this);
    QPointer<MpvPlayer> player = m_controller;
    if (!player || m_switchingAudio || m_loading || m_closing)
        co_return;
    // Blocks a second audio choice and, through replaceSource, a change of source until this one
    // is answered.
    m_switchingAudio = true;
    try {
        co_await bounded(player->setPropertyText(QStringLiteral("aid"), id));
        // The id is kept only if the call succeeded and the player is still the active one, since
        // it means nothing on another player.
        if (self && isActive(player))
            m_selectedAudioId = id;
    } catch (...) {
    }
    // Runs after success and failure alike; a flag left set would block later choices.
    if (self) {
        m_switchingAudio = false;
        rebuild();
    }
}

void TvPlayerScreenState::togglePause()
{
    // The playing state is the new paused state: true pauses, false resumes.
    if (m_controller)
        m_controller->setPaused(m_controller->playing());
}

QCoro::Task<void> TvPlayerScreenState::replaceSource(StreamSource source, bool changeLanguage, bool retry)
{
    // A request that comes while another operation runs is dropped, not queued.
    if (!m_ready || m_loading || m_closing || m_switchingAudio || m_importingSrt)
        co_return;
    co_await runReplace(std::move(source), changeLanguage, retry);
}

QCoro::Task<void> TvPlayerScreenState::runReplace(StreamSource source, bool changeLanguage, bool retry)
{
    QPointer<TvPlayerScreenState> self(this);
    // Picking the source already in use needs no new player. A retry opens the same link again on
    // purpose.
    if (!retry && m_source && source.url == m_source->url) {
        rebuild();
        co_return;
    }
    ++m_subtitleRequest;
    m_loading = true;
    // A subtitle still loading has not taken effect. If no other subtitle choice is in place, the
    // mark goes back, so the new source does not start out as if one had been made.
    if (m_subtitleBusy && !m_externalSubtitle && !m_embeddedSubtitleId && !m_subtitlesOff)
        m_subtitleChosen = false;
    m_subtitleBusy = false;
    if (retry)
        m_error.reset();
    rebuild();
    try {
        // No resume read is passed, because the start position comes from the player being
        // replaced. The audio track is restored only when the language stays.
        co_await openSource(source, !changeLanguage, std::nullopt, retry);
    } catch (...) {
        if (self && !m_closing) {
            // A failed retry puts its message back on the screen. A failed switch gives only a
            // passing notice, because the earlier source is still there.
            if (retry) {
                m_error = loadMessage(std::current_exception());
                rebuild();
            } else {
                Q_EMIT notice(Texts::playerSwitchFailed);
            }
        }
    }
    if (self && !m_closing) {
        m_loading = false;
        rebuild();
    }
}

void TvPlayerScreenState::retryPlayback()
{
    if (m_loading)
        return;
    // With a source opened before, only that source is reopened, at the old player's position.
    // Otherwise the whole opening runs again, with settings and resume position.
    if (m_ready && m_source)
        detached(replaceSource(*m_source, false, true));
    else
        detached(initController());
}

void TvPlayerScreenState::openStreamExternally()
{
    // Before any source has opened, the stream's own link is used.
    const QString url = m_source ? m_source->url : m_config.stream.streamUrl;
    const QUrl parsed(url);
    if (parsed.isValid() && !parsed.scheme().isEmpty())
        Platform::urlOpener().openUrl(parsed); // its failures are ignored
}

void TvPlayerScreenState::exit()
{
    if (m_closing)
        return;
    // Stops new operations and marks running opens as stale. saveProgress does not look at this
    // flag, so the last report still goes out.
    m_closing = true;
    detached(saveProgress());
    // Tells close() that the last position has already been reported. The players themselves are
    // released there, not here.
    m_exited = true;
    Q_EMIT closeRequested();
}

QCoro::Task<void> TvPlayerScreenState::disposeAfterFrame(QPointer<MpvPlayer> player)
{
    // The view draws the new player from the next frame on; the old one goes after it.
    if (m_window && m_window->isExposed())
        co_await qCoro(m_window.data(), &QQuickWindow::afterFrameEnd, std::chrono::milliseconds(250));
    else
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    releasePlayer(player);
}

void TvPlayerScreenState::releasePlayer(MpvPlayer *player)
{
    if (!player)
        return;
    try {
        // Playback is shut down at once, while deletion waits for the event loop, so a signal of
        // this player still being handled can finish.
        player->dispose();
        player->deleteLater();
    } catch (...) {
        DiagnosticsLog::log(playerTag, QStringLiteral("player release failed"));
    }
}

void TvPlayerScreenState::close()
{
    // Both the owner and the destructor may call this; only the first call does the work.
    if (m_finished)
        return;
    const bool wasExited = m_exited;
    m_closing = true;
    m_finished = true;
    // Must come before the players are released, since saveProgress reads position and duration
    // from the current one before its first wait.
    if (!wasExited)
        detached(saveProgress());
    for (const auto &c : std::as_const(m_subscriptions))
        disconnect(c);
    m_subscriptions.clear();
    // Taken out and cleared before the release, so an open still waiting finds itself stale and
    // does not release the player a second time.
    MpvPlayer *pending = m_pendingPlayer.data();
    m_pendingPlayer = nullptr;
    if (m_ready)
        releasePlayer(m_controller);
    releasePlayer(pending);
    // Players are gone: delete the two folders.
    auto subtitles = m_subtitleFiles;
    auto fonts = m_fontFiles;
    QPointer<TvPlayerScreenState> self(this);
    // The file holders are passed as shared pointers, so the clean-up can end after the screen is
    // destroyed. finished is emitted only if the screen still exists by then.
    detached([](std::shared_ptr<PlaybackSubtitleFiles> s, std::shared_ptr<SubtitleFontFiles> f,
                QPointer<TvPlayerScreenState> state) -> QCoro::Task<void> {
        co_await s->close();
        co_await f->close();
        if (state)
            Q_EMIT state->finished();
    }(subtitles, fonts, self));
}
