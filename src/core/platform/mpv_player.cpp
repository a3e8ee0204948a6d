/*
 * Runs one libmpv handle behind a Qt object. Requests go out as asynchronous commands. State comes
 * back as events, which a wakeup callback on an mpv thread queues for draining on the player's own
 * thread, where they update cached fields and emit signals. Calls that want an answer register a
 * notifier under a fresh id and suspend until the reply with that id is drained. The handle has to
 * exist before commands have any effect, so some settings and one load are kept until it does.
 * Disposal unhooks the callback, lets go of the handle and fails every call still waiting.
 */
#include "core/platform/mpv_player.h"

#include "core/debug/diagnostics_log.h"
#include "core/platform/mpv_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QMetaObject>
#include <QSet>
#include <QTemporaryFile>
#include <QTimer>

#include <QCoro/QCoroSignal>

#include <mpv/client.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <vector>

namespace
{

// Property observation ids.
enum Observed : quint64 {
    // These ids come back as reply_userdata of property events. They may equal the ids counted for
    // command replies, because handleEvent tells the two apart by event type first.
    ObsTimePos = 1,
    ObsDuration,
    ObsPause,
    ObsEof,
    ObsPausedForCache,
    ObsWidth,
    ObsHeight,
    ObsTrackList,
    ObsAid,
    ObsSid,
    ObsVid,
    ObsVolume,
    ObsMute,
};

// The format decides what the event's data points to: handlePropertyChange reads a double, an int
// flag, an int64 or a char pointer accordingly. Changing a format in the table needs the matching
// change there.
struct ObservedProperty {
    quint64 id;
    const char *name;
    mpv_format format;
};

const ObservedProperty observedProperties[] = {
    { ObsTimePos, MpvName::timePos.data(), MPV_FORMAT_DOUBLE },
    { ObsDuration, MpvName::duration.data(), MPV_FORMAT_DOUBLE },
    { ObsPause, MpvName::pause.data(), MPV_FORMAT_FLAG },
    { ObsEof, MpvName::eofReached.data(), MPV_FORMAT_FLAG },
    { ObsPausedForCache, MpvName::pausedForCache.data(), MPV_FORMAT_FLAG },
    { ObsWidth, MpvName::width.data(), MPV_FORMAT_INT64 },
    { ObsHeight, MpvName::height.data(), MPV_FORMAT_INT64 },
    { ObsTrackList, MpvName::trackList.data(), MPV_FORMAT_STRING },
    { ObsAid, MpvName::aid.data(), MPV_FORMAT_STRING },
    { ObsSid, MpvName::sid.data(), MPV_FORMAT_STRING },
    { ObsVid, MpvName::vid.data(), MPV_FORMAT_STRING },
    { ObsVolume, MpvName::volume.data(), MPV_FORMAT_DOUBLE },
    { ObsMute, MpvName::mute.data(), MPV_FORMAT_FLAG },
};

QString mpvErrorText(int code)
{
    return QString::fromUtf8(mpv_error_string(code));
}

// Modules whose error messages are playback errors; ffmpeg only for its tcp lines. A sound
// output that cannot be opened (no device, headphones unplugged) is none: the picture plays on.
bool isPlaybackErrorModule(const QByteArray &prefix, const QString &text)
{
    namespace N = MpvName;
    // The sound output check comes before the module list, so a line about an audio device is
    // dropped even if a listed module such as the player wrote it.
    const QByteArray audioOutput(N::audioOutputModule.data());
    if (prefix == audioOutput || prefix.startsWith(audioOutput + '/')
        || text.contains(QLatin1String("audio device"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("audio output"), Qt::CaseInsensitive))
        return false;
    for (QLatin1StringView module :
        { N::fileModule, N::playerModule, N::streamModule, N::videoDecoderModule, N::audioDecoderModule })
        if (prefix == module)
            return true;
    return prefix == N::ffmpegModule && text.startsWith(QLatin1String("tcp:"));
}

// Once per option name and process: this libmpv does not take an option we set.
void logRefusedOption(const QByteArray &name, int error)
{
    static QSet<QByteArray> logged;
    if (logged.contains(name))
        return;
    logged.insert(name);
    DiagnosticsLog::log(QStringLiteral("player"),
        QStringLiteral("libmpv refused option %1: %2").arg(QString::fromUtf8(name), mpvErrorText(error)));
}

// A null-terminated argument array for libmpv: storage owns the UTF-8 bytes and pointers refers
// into them, so the object has to outlive the call. Two arguments give three pointers, the last
// one null.
struct ArgList {
    QList<QByteArray> storage;
    std::vector<const char *> pointers;
    explicit ArgList(const QStringList &args)
    {
        storage.reserve(args.size());
        for (const QString &a : args)
            storage.append(a.toUtf8());
        for (const QByteArray &a : storage)
            pointers.push_back(a.constData());
        pointers.push_back(nullptr);
    }
};

} // namespace

// Context of mpv's wakeup callback: it runs on an mpv thread and only queues one drain.
struct MpvPlayer::Wakeup {
    QPointer<MpvPlayer> player;
    // True from the first wakeup until drainEvents starts, so a burst of wakeups costs a single
    // queued call.
    std::atomic_bool queued { false };
};

// A second call does nothing, so released() is emitted once. Both flags are set before the signal,
// so a slot already sees the final state. m_terminated is set here too because a player that
// failed to start has no deleter to do it.
void MpvHandleRelease::settle()
{
    if (m_released)
        return;
    m_terminated = true;
    m_released = true;
    Q_EMIT released();
}

MpvError::MpvError(int code, const QString &what)
    : std::runtime_error(what.toStdString())
    , m_code(code)
{
}

MpvPlayer::MpvPlayer(QObject *parent)
    : QObject(parent)
{
}

// Starts libmpv right away; a later componentComplete() then finds m_initialised set and returns.
MpvPlayer::MpvPlayer(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    initialise();
}

// Disposing here, while the members are still whole, lets waiting calls fail and disposed() go out
// before the fields are destroyed.
MpvPlayer::~MpvPlayer()
{
    dispose();
}

// Creates the handle once QML has assigned its properties, then sends what the setters could only
// store until now. Values equal to libmpv's defaults are not sent: a volume of 100 needs no
// command, 40 does.
void MpvPlayer::componentComplete()
{
    if (m_initialised)
        return;
    initialise();
    if (m_loop)
        setAsync(MpvName::loopFile, MpvName::inf);
    if (m_muted)
        setAsync(MpvName::mute, MpvName::yes);
    if (m_volume != 100)
        setVolumeNow(m_volume);
}

void MpvPlayer::initialise()
{
    // Set before anything can fail, so a failed start is not tried again.
    m_initialised = true;
    // mpv refuses to start under a locale whose decimal separator is not '.'.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *raw = mpv_create();
    if (!raw) {
        // No handle will ever exist, so the release settles at once. When this runs from the
        // constructor nobody can be connected to released() yet; callers have to look at
        // isReleased() as well.
        m_release->settle();
        return;
    }
    namespace N = MpvName;
    auto set = [raw](QLatin1StringView name, const char *value) {
        mpv_set_option_string(raw, name.data(), value);
    };
    // What a client must not run or read: no script hooks, no user config, no key bindings.
    for (QLatin1StringView name : { N::ytdl, N::loadScripts, N::loadStatsOverlay, N::loadOsdConsole,
             N::loadAutoProfiles, N::inputDefaultBindings, N::inputVoKeyboard, N::terminal, N::osc })
        set(name, N::no.data());
    if (m_options.fontConfigDir.isEmpty()) {
        set(N::config, N::no.data());
    } else {
        // libass takes extra fonts only from <config-dir>/fonts in this libmpv, and config=no
        // would hide that folder. The folder is ours and holds nothing but fonts/.
        set(N::config, N::yes.data());
        set(N::configDir, m_options.fontConfigDir.toUtf8().constData());
    }
    set(N::videoOutput, (m_options.video == VideoOutput::Surface ? N::libmpvOutput : N::nullOutput).data());
    // The null output keeps libmpv from opening a sound device.
    if (!m_options.audio)
        set(N::audioOutput, N::nullOutput.data());
    set(N::idle, N::yes.data());
    set(N::pause, N::yes.data());
    // The extra options come last, so they can override the ones set above. A refused one is
    // logged and the start goes on.
    for (const auto &[name, value] : m_options.extra)
        if (const int rc = mpv_set_option_string(raw, name.constData(), value.constData()); rc < 0)
            logRefusedOption(name, rc);
    // The shared pointer does not own the handle yet, so this path destroys it directly.
    if (mpv_initialize(raw) < 0) {
        mpv_terminate_destroy(raw);
        m_release->settle();
        return;
    }
    // The last owner may be the render thread: the release is told on the application's thread.
    m_handle = MpvHandlePtr(raw, [release = m_release](mpv_handle *h) {
        // This waits until the core has shut down, and only then is the handle noted as
        // terminated. The captured release is shared, so it is still there if the player is
        // already gone.
        mpv_terminate_destroy(h);
        release->noteTerminated();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [release] { release->settle(); }, Qt::QueuedConnection);
    });

    // Warnings are requested as well as errors because handleLogMessage takes the HTTP status from
    // them.
    mpv_request_log_messages(raw, MpvName::logWarn.data());
    for (const auto &[id, name, format] : observedProperties)
        mpv_observe_property(raw, id, name, format);

    // The callback gets a raw pointer to this object, so it must exist before the callback is set
    // and may be freed only after the callback is removed, as dispose() does.
    m_wakeup = std::make_unique<Wakeup>();
    m_wakeup->player = this;
    mpv_set_wakeup_callback(
        raw,
        [](void *ctx) {
            auto *w = static_cast<Wakeup *>(ctx);
            // exchange() returns the old value: the first wakeup sees false and queues a drain,
            // later ones see true and leave.
            if (w->queued.exchange(true))
                return;
            QMetaObject::invokeMethod(w->player.data(), &MpvPlayer::drainEvents, Qt::QueuedConnection);
        },
        m_wakeup.get());
}

void MpvPlayer::drainEvents()
{
    // Cleared before the events are read: a wakeup arriving during the loop then queues another
    // drain. Clearing it afterwards could leave an event lying until the next wakeup.
    if (m_wakeup)
        m_wakeup->queued.store(false);
    // Handling an event emits signals, and a slot may delete the player or dispose of it. Both are
    // checked before every turn.
    QPointer<MpvPlayer> alive(this);
    while (alive && m_handle) {
        // A timeout of 0 never blocks. The event belongs to libmpv and is valid only until the
        // next call, so handlers must copy what they keep.
        mpv_event *event = mpv_wait_event(m_handle.get(), 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *msg = static_cast<const mpv_event_log_message *>(event.data);
        handleLogMessage(
            QByteArray(msg->prefix), QByteArray(msg->level), QString::fromUtf8(msg->text).trimmed());
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_START_FILE:
        // A new file makes a pending end report of the previous one stale: its timer finds a
        // different generation and does nothing.
        ++m_endGeneration;
        m_pendingEndError.reset();
        m_loadInProgress = true;
        m_lastHttpWarning.clear();
        break;
    case MPV_EVENT_FILE_LOADED:
        m_loadInProgress = false;
        Q_EMIT fileLoaded();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        const bool failed = end->reason == MPV_END_FILE_REASON_ERROR;
        // A redirect is not the end of the request, as libmpv goes on with the address it was led
        // to; nothing is announced and the load still counts as running.
        if (end->reason == MPV_END_FILE_REASON_REDIRECT)
            break;
        if (!failed) {
            m_loadInProgress = false;
            Q_EMIT durationEventsEnded();
            break;
        }
        // The end arrives before the log lines that explain it: give them a moment, and fall
        // back to libmpv's own reason (for example a file that is no media).
        QString text = QStringLiteral("end of file: ") + mpvErrorText(end->error);
        if (end->error == MPV_ERROR_UNKNOWN_FORMAT)
            text += QStringLiteral(" (failed to recognize file format)");
        m_pendingEndError = text;
        // The timer remembers its generation. Say a start makes it 1 and the failed end 2: if
        // another start within the 60 ms makes it 3, the timer sees 2 against 3 and returns. With
        // the player as context, it also never fires after the player is destroyed.
        QTimer::singleShot(kEndErrorGraceMs, this, [this, generation = ++m_endGeneration] {
            if (generation != m_endGeneration)
                return;
            m_loadInProgress = false;
            // Empty if a log line has reported the error in the meantime; then only the end of the
            // duration events is announced, and the failure is not told twice.
            if (m_pendingEndError) {
                QString reason = *std::exchange(m_pendingEndError, std::nullopt);
                if (!m_lastHttpWarning.isEmpty())
                    reason = m_lastHttpWarning + QStringLiteral("; ") + reason;
                Q_EMIT errorOccurred(reason);
            }
            Q_EMIT durationEventsEnded();
        });
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        Q_EMIT playbackRestarted();
        break;
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
        // Id 0 marks calls nobody waits for, such as those of setAsync.
        if (event.reply_userdata != 0)
            settleReply(event.reply_userdata, event.error);
        break;
    case MPV_EVENT_SHUTDOWN:
        // This runs inside the drain loop, which stops because the handle is null afterwards.
        dispose();
        break;
    default:
        break;
    }
}

void MpvPlayer::handleLogMessage(const QByteArray &prefix, const QByteArray &level, const QString &text)
{
    namespace N = MpvName;
    if (level == N::logWarn) {
        // HTTP statuses arrive only as warnings; keep the latest for the error that follows.
        if (prefix == N::ffmpegModule && text.contains(QLatin1String("HTTP error"), Qt::CaseInsensitive))
            m_lastHttpWarning = text;
        return;
    }
    if (level != N::logError && level != N::logFatal)
        return;
    if (!isPlaybackErrorModule(prefix, text))
        return;
    QString full = QString::fromLatin1(prefix) + QStringLiteral(": ") + text;
    // The HTTP warning is added only while a file is loading; after that it need not have to do
    // with this error.
    if (!m_lastHttpWarning.isEmpty() && m_loadInProgress)
        full = m_lastHttpWarning + QStringLiteral("; ") + full;
    m_pendingEndError.reset(); // this line says more than the end's own reason
    Q_EMIT errorOccurred(full);
}

void MpvPlayer::handlePropertyChange(const mpv_event &event)
{
    const auto *prop = static_cast<const mpv_event_property *>(event.data);
    // libmpv sends this format when a property has no value, for example without a file. The data
    // must not be read then, so the readers below give 0 or false.
    const bool none = prop->format == MPV_FORMAT_NONE;
    auto asDouble = [&] { return none ? 0.0 : *static_cast<double *>(prop->data); };
    auto asFlag = [&] { return !none && *static_cast<int *>(prop->data) != 0; };
    auto asInt = [&] { return none ? 0 : int(*static_cast<int64_t *>(prop->data)); };
    // Emits only on a real change, and after the assignment, so that a slot calling the getter
    // reads the new value.
    auto update = [](auto &field, auto value, auto emitter) {
        if (field == value)
            return;
        field = value;
        emitter();
    };
    switch (event.reply_userdata) {
    case ObsTimePos:
        m_position = asDouble();
        Q_EMIT positionChanged();
        break;
    case ObsDuration:
        m_duration = asDouble();
        Q_EMIT durationChanged();
        break;
    case ObsPause:
        update(m_paused, asFlag(), [this] { Q_EMIT pausedChanged(); });
        break;
    case ObsEof:
        update(m_eofReached, asFlag(), [this] { Q_EMIT eofReachedChanged(); });
        break;
    case ObsPausedForCache:
        update(m_buffering, asFlag(), [this] { Q_EMIT bufferingChanged(); });
        break;
    case ObsWidth:
        // Width and height arrive as separate events, so between the two signals one of them can
        // still belong to the previous video.
        m_videoWidth = asInt();
        Q_EMIT videoSizeChanged();
        break;
    case ObsHeight:
        m_videoHeight = asInt();
        Q_EMIT videoSizeChanged();
        break;
    case ObsTrackList: {
        QVariantList list;
        // Asked for as a string, the track list arrives as JSON text. Text that does not parse
        // gives an empty list.
        if (!none)
            list
                = QJsonDocument::fromJson(QByteArray(*static_cast<char **>(prop->data))).toVariant().toList();
        m_trackList = list;
        Q_EMIT trackListChanged();
        break;
    }
    case ObsAid:
    case ObsSid:
    case ObsVid:
        // The selection is not cached; the signal only says that one of the three changed.
        Q_EMIT selectedTracksChanged();
        break;
    case ObsVolume:
        // Without a value the last volume stays, where 0 would look like silence.
        if (!none)
            update(m_volume, asDouble(), [this] { Q_EMIT volumeChanged(); });
        break;
    case ObsMute:
        update(m_muted, asFlag(), [this] { Q_EMIT mutedChanged(); });
        break;
    default:
        break;
    }
}

// Sends a "set" command with id 0, so its reply is ignored and the effect shows through the
// observed property. Both views must be zero-terminated, as libmpv gets only their data pointers.
void MpvPlayer::setAsync(QLatin1StringView name, QLatin1StringView value)
{
    if (!m_handle)
        return;
    const char *args[] = { MpvName::set.data(), name.data(), value.data(), nullptr };
    mpv_command_async(m_handle.get(), 0, args);
}

void MpvPlayer::setVolumeNow(double volume)
{
    // The named array keeps the text alive during the call. 37.5 is sent as "37.50".
    const QByteArray level = QByteArray::number(volume, 'f', 2);
    setAsync(MpvName::volume, QLatin1StringView(level));
}

void MpvPlayer::setPaused(bool paused)
{
    setAsync(MpvName::pause, paused ? MpvName::yes : MpvName::no);
}

void MpvPlayer::setVolume(double volume)
{
    // Out-of-range values are limited, not refused: 130 becomes 100.
    volume = std::clamp(volume, 0.0, 100.0);
    // Without a handle the value is kept for componentComplete(). With one, m_volume changes only
    // when libmpv reports the new value, so volume() can return the old one right after this call.
    if (!m_handle) {
        m_volume = volume;
        return;
    }
    setVolumeNow(volume);
}

void MpvPlayer::setMuted(bool muted)
{
    if (!m_handle) {
        m_muted = muted;
        return;
    }
    setAsync(MpvName::mute, muted ? MpvName::yes : MpvName::no);
}

void MpvPlayer::setLoop(bool loop)
{
    if (m_loop == loop)
        return;
    // Looping is not among the observed properties, so the field and its signal are handled here.
    // The value is also kept without a handle, for componentComplete() to send.
    m_loop = loop;
    setAsync(MpvName::loopFile, loop ? MpvName::inf : MpvName::no);
    Q_EMIT loopChanged();
}

void MpvPlayer::open(const QString &url)
{
    QString target = url;
    // libmpv cannot read Qt resources: hand it a temporary copy.
    if (url.startsWith(QLatin1String("qrc:/")) || url.startsWith(QLatin1String(":/"))) {
        // QFile wants the ":/" form: "qrc:/a/b.mp4" without its first three characters is
        // ":/a/b.mp4".
        QFile in(url.startsWith(QLatin1Char(':')) ? url : url.mid(3));
        auto copy = std::make_unique<QTemporaryFile>();
        if (!in.open(QIODevice::ReadOnly) || !copy->open()) {
            Q_EMIT errorOccurred(QStringLiteral("file: cannot read ") + url);
            return;
        }
        copy->write(in.readAll());
        // libmpv opens the copy by name, so all bytes must have left Qt's buffer first.
        copy->flush();
        target = copy->fileName();
        // The temporary file is deleted with its object, so it is held as a member while libmpv
        // may read it. This also deletes the copy made for an earlier open().
        m_resourceCopy = std::move(copy);
    }
    // Only the latest target is kept: a second open() before the surface is ready replaces the
    // first.
    if (wantsSurface() && !m_renderReady) {
        m_pendingLoad = target;
        return;
    }
    loadNow(target);
}

// Only queues the load; a file that cannot be played is reported later through the end-of-file
// event or the error log.
void MpvPlayer::loadNow(const QString &target)
{
    if (!m_handle)
        return;
    const QByteArray bytes = target.toUtf8();
    const char *args[] = { MpvName::loadfile.data(), bytes.constData(), MpvName::replace.data(), nullptr };
    mpv_command_async(m_handle.get(), 0, args);
}

void MpvPlayer::renderContextReady()
{
    m_renderReady = true;
    // The exchange empties the pending target before loading, so a repeated call does not load it
    // again.
    if (!m_pendingLoad.isEmpty())
        loadNow(std::exchange(m_pendingLoad, QString()));
}

void MpvPlayer::seek(double seconds)
{
    if (!m_handle)
        return;
    const QByteArray pos = seekTarget(seconds).toLatin1();
    const char *args[] = { MpvName::seek.data(), pos.constData(), MpvName::absolute.data(), nullptr };
    mpv_command_async(m_handle.get(), 0, args);
}

QString MpvPlayer::seekTarget(double seconds)
{
    // Fixed notation avoids an exponent for large or tiny values, and the decimal separator is a
    // point in every locale: 12.5 gives "12.5000".
    return QString::number(seconds, 'f', 4);
}

void MpvPlayer::stop()
{
    // Cleared even without a handle; otherwise a stopped file would start once the surface becomes
    // ready.
    m_pendingLoad.clear();
    if (!m_handle)
        return;
    const char *args[] = { MpvName::stop.data(), nullptr };
    mpv_command_async(m_handle.get(), 0, args);
}

void MpvPlayer::settleReply(quint64 id, int error)
{
    // take() removes the entry, so each id is settled at most once. The pointer is null for an
    // unknown id or when the waiting coroutine, which owns the notifier, is gone.
    if (QPointer<MpvReplyNotifier> notifier = m_pendingReplies.take(id))
        Q_EMIT notifier->settled(error);
}

QCoro::Task<void> MpvPlayer::awaitReply(quint64 id, QString what)
{
    // The player may be deleted while this waits, so members must not be touched after the await
    // unless this pointer is still set.
    QPointer<MpvPlayer> self(this);
    // Registered before the event loop runs again, so the reply cannot come first.
    MpvReplyNotifier notifier;
    m_pendingReplies.insert(id, &notifier);
    const int error = co_await qCoro(&notifier, &MpvReplyNotifier::settled);
    if (!self)
        throw MpvError(MPV_ERROR_UNINITIALIZED, what + QStringLiteral(": player gone"));
    if (error < 0)
        throw MpvError(error, what + QStringLiteral(": ") + mpvErrorText(error));
}

QCoro::Task<void> MpvPlayer::command(QStringList args)
{
    // Thrown inside a coroutine, so the caller gets the error on awaiting the task, not from the
    // call itself.
    if (!m_handle)
        throw MpvError(MPV_ERROR_UNINITIALIZED, QStringLiteral("player disposed"));
    // Counted up before use, so the first id is 1 and 0 stays free for calls without a waiter.
    const quint64 id = ++m_replyCounter;
    ArgList list(args);
    const int rc = mpv_command_async(m_handle.get(), id, list.pointers.data());
    // A negative code means the command was never queued. No reply would come, so it has to throw
    // here instead of waiting.
    if (rc < 0)
        throw MpvError(rc, args.value(0) + QStringLiteral(": ") + mpvErrorText(rc));
    co_await awaitReply(id, args.value(0));
}

QCoro::Task<void> MpvPlayer::setPropertyText(QString name, QString value)
{
    if (!m_handle)
        throw MpvError(MPV_ERROR_UNINITIALIZED, QStringLiteral("player disposed"));
    const quint64 id = ++m_replyCounter;
    const QByteArray n = name.toUtf8();
    const QByteArray v = value.toUtf8();
    const char *data = v.constData();
    // For the string format libmpv expects the address of a char pointer, not the text itself.
    const int rc = mpv_set_property_async(m_handle.get(), id, n.constData(), MPV_FORMAT_STRING, &data);
    if (rc < 0)
        throw MpvError(rc, name + QStringLiteral(": ") + mpvErrorText(rc));
    co_await awaitReply(id, name);
}

QString MpvPlayer::propertyText(const QString &name) const
{
    if (!m_handle)
        throw MpvError(MPV_ERROR_UNINITIALIZED, QStringLiteral("player disposed"));
    char *value = nullptr;
    // Unlike the calls above this blocks the calling thread until the core answers.
    const int rc = mpv_get_property(m_handle.get(), name.toUtf8().constData(), MPV_FORMAT_STRING, &value);
    if (rc < 0)
        throw MpvError(rc, name + QStringLiteral(": ") + mpvErrorText(rc));
    QString text = QString::fromUtf8(value);
    // libmpv allocated the text, so it must be freed with mpv_free once it has been copied.
    mpv_free(value);
    return text;
}

bool MpvPlayer::hasOption(const QString &name) const
{
    if (!m_handle)
        return false;
    char *value = nullptr;
    // Reads an entry below the option's info, which exists only for known options; whether the
    // read succeeds is the answer, the text is thrown away.
    const QByteArray key = QString(MpvName::optionInfoPrefix + name + MpvName::optionInfoNameSuffix).toUtf8();
    if (mpv_get_property(m_handle.get(), key.constData(), MPV_FORMAT_STRING, &value) < 0)
        return false;
    mpv_free(value);
    return true;
}

// The order matters: callback off, handle let go, then its context freed. The waiting ids are
// copied by keys() because settleReply removes entries during the loop. disposed() comes last,
// when isDisposed() is already true. The check on the handle makes further calls do nothing.
void MpvPlayer::dispose()
{
    if (!m_handle)
        return;
    mpv_set_wakeup_callback(m_handle.get(), nullptr, nullptr);
    // The render side may still hold the handle; it frees its context first, then the handle.
    m_handle.reset();
    m_wakeup.reset();
    // Calls still waiting get no reply any more: they fail now instead of hanging.
    for (const quint64 id : m_pendingReplies.keys())
        settleReply(id, MPV_ERROR_UNINITIALIZED);
    m_pendingLoad.clear();
    m_resourceCopy.reset();
    Q_EMIT disposed();
}
