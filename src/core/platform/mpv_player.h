#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>

struct mpv_handle;
struct mpv_event;
class QTemporaryFile;

// A failed libmpv call: the function's error code and libmpv's text for it.
class MpvError : public std::runtime_error
{
public:
    MpvError(int code, const QString &what);
    int code() const { return m_code; }

private:
    int m_code;
};

// Settles on the application's thread once a player's mpv handle is destroyed, which is after
// every render context that used it was freed; folders the player read can go then.
class MpvHandleRelease : public QObject
{
    Q_OBJECT

public:
    bool isReleased() const { return m_released; }
    // The handle is destroyed already, on whichever thread let go of it last; released() may
    // still be on its way. At quit it never comes, as no turn of the event loop does.
    bool isTerminated() const { return m_terminated; }
    void noteTerminated() { m_terminated = true; }
    void settle();

Q_SIGNALS:
    void released();

private:
    bool m_released = false;
    std::atomic_bool m_terminated { false };
};

// One asynchronous libmpv call's reply. Each is settled once, so a waiter never sees a second
// queued reply meant for another call.
class MpvReplyNotifier : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void settled(int error);
};

// Shared owner of one mpv handle. The render side keeps a copy, so the handle is destroyed only
// after its render context has been freed on the render thread.
using MpvHandlePtr = std::shared_ptr<mpv_handle>;

// One libmpv player: one handle, options set before initialisation, commands as argument arrays,
// observed properties cached here and announced by their signals, events drained on the thread
// that owns this object. Video goes to an MpvVideoSurface (render API) or nowhere (vo=null).
class MpvPlayer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY pausedChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool eofReached READ eofReached NOTIFY eofReachedChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(bool loop READ loop WRITE setLoop NOTIFY loopChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoSizeChanged)
    Q_PROPERTY(QVariantList trackList READ trackList NOTIFY trackListChanged)

public:
    enum class VideoOutput { Surface, None };

    struct Options {
        VideoOutput video = VideoOutput::Surface;
        bool audio = true;
        // Our own folder whose fonts/ holds extra subtitle fonts (libass reads them from there);
        // empty for none. Nothing else is ever read from it.
        QString fontConfigDir;
        // Further options, set in order before initialisation.
        QList<QPair<QByteArray, QByteArray>> extra;
    };

    // For QML: video to a surface; options are fixed when the component completes.
    explicit MpvPlayer(QObject *parent = nullptr);
    MpvPlayer(Options options, QObject *parent = nullptr);
    ~MpvPlayer() override;

    void classBegin() override { }
    void componentComplete() override;

    // Observed state (cached; the getters never call libmpv).
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    bool paused() const { return m_paused; }
    bool playing() const { return !m_paused; }
    bool buffering() const { return m_buffering; }
    bool eofReached() const { return m_eofReached; }
    double volume() const { return m_volume; }
    bool muted() const { return m_muted; }
    bool loop() const { return m_loop; }
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }
    QVariantList trackList() const { return m_trackList; }
    bool isDisposed() const { return !m_handle; }

    void setPaused(bool paused);
    void setVolume(double volume);
    void setMuted(bool muted);
    void setLoop(bool loop);

    // Opens a file path or URL (qrc resources are copied to a temporary file first) as the one
    // playlist entry. Waits for the surface's render context when video goes to a surface.
    Q_INVOKABLE void open(const QString &url);
    Q_INVOKABLE void play() { setPaused(false); }
    Q_INVOKABLE void pause() { setPaused(true); }
    Q_INVOKABLE void seek(double seconds);
    // A seek target as libmpv's "seek" command takes it: seconds with four decimals.
    static QString seekTarget(double seconds);
    Q_INVOKABLE void stop();

    // Asynchronous calls; they throw MpvError on failure (also after dispose).
    QCoro::Task<void> command(QStringList args);
    QCoro::Task<void> setPropertyText(QString name, QString value);
    // Synchronous read of any property as text; throws MpvError.
    QString propertyText(const QString &name) const;
    // Whether this libmpv knows an option of that name.
    bool hasOption(const QString &name) const;

    // Stops events, frees the handle once the render side lets go of it. Idempotent.
    void dispose();
    // Settles when the handle is really gone (at once for a player that never started).
    std::shared_ptr<MpvHandleRelease> handleRelease() const { return m_release; }

    // Render side (MpvVideoSurface).
    MpvHandlePtr renderHandle() const { return m_handle; }
    bool wantsSurface() const { return m_options.video == VideoOutput::Surface; }
    // Called on this object's thread once a render context exists for it.
    Q_INVOKABLE void renderContextReady();

Q_SIGNALS:
    void positionChanged();
    void durationChanged();
    void pausedChanged();
    void bufferingChanged();
    void eofReachedChanged();
    void volumeChanged();
    void mutedChanged();
    void loopChanged();
    void videoSizeChanged();
    void trackListChanged();
    void selectedTracksChanged();
    // libmpv will send no more duration values (the file ended or was unloaded).
    void durationEventsEnded();
    // An error text from libmpv's error messages or a failed load.
    void errorOccurred(const QString &text);
    void fileLoaded();
    // Playback (re)started after a load or a seek: the next frame is being shown.
    void playbackRestarted();
    void disposed();

private:
    struct Wakeup;
    void initialise();
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleLogMessage(const QByteArray &prefix, const QByteArray &level, const QString &text);
    void handlePropertyChange(const mpv_event &event);
    void loadNow(const QString &target);
    // A name and a value of the names table, or a zero-terminated text of our own.
    void setAsync(QLatin1StringView name, QLatin1StringView value);
    void setVolumeNow(double volume);
    QCoro::Task<void> awaitReply(quint64 id, QString what);
    void settleReply(quint64 id, int error);

    Options m_options;
    std::shared_ptr<MpvHandleRelease> m_release = std::make_shared<MpvHandleRelease>();
    MpvHandlePtr m_handle;
    bool m_initialised = false;
    bool m_renderReady = false;
    QString m_pendingLoad;
    std::unique_ptr<Wakeup> m_wakeup;
    std::unique_ptr<QTemporaryFile> m_resourceCopy;
    quint64 m_replyCounter = 0;
    QHash<quint64, QPointer<MpvReplyNotifier>> m_pendingReplies;
    QString m_lastHttpWarning;
    bool m_loadInProgress = false;
    static constexpr int kEndErrorGraceMs = 60;
    std::optional<QString> m_pendingEndError;
    quint64 m_endGeneration = 0;

    double m_position = 0;
    double m_duration = 0;
    bool m_paused = true;
    bool m_buffering = false;
    bool m_eofReached = false;
    double m_volume = 100;
    bool m_muted = false;
    bool m_loop = false;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    QVariantList m_trackList;
};
