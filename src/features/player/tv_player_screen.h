#pragma once

#include "core/models/player_stream.h"
#include "core/models/user_playset.h"
#include "core/platform/mpv_player.h"
#include "features/player/bounded_read.h"
#include "features/player/playback_support.h"
#include "features/player/subtitle_appearance.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class PlayerBackend;
class PreferencesStore;

namespace PlayerPrefs {
inline const QString appearanceKey = QStringLiteral("windows_player_subtitle_appearance");
inline const QString liftKey = QStringLiteral("windows_player_subtitle_lift");
} // namespace PlayerPrefs

// The Persian text for a libmpv error text.
QString describePlayerError(const QString &error);
// The Persian text for a failed open.
QString loadMessage(std::exception_ptr failure);
// The first source to open for the account's quality setting.
StreamSource preferredSource(const PlayerStream &stream, const UserPlayset &playset);

// State of the full-screen player: opening and switching sources on libmpv players, the
// readiness wait, resume, progress reports, error texts and the screen's temporary folders.
class TvPlayerScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the code that opens the player")
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(double positionMs READ positionMs NOTIFY changed)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY changed)
    Q_PROPERTY(MpvPlayer *videoController READ videoController NOTIFY changed)
    Q_PROPERTY(MpvPlayer *pendingPlayer READ pendingPlayer NOTIFY pendingPlayerChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    struct Timings
    {
        std::chrono::milliseconds playsetRead{900};
        std::chrono::milliseconds resumeRead{3000};
        std::chrono::milliseconds preferenceRead{500};
        std::chrono::milliseconds propertyCall{8000};
        std::chrono::milliseconds rebuildThrottle{200};
        PlaybackTimings playback;
    };

    struct Config
    {
        PlayerStream stream;
        std::optional<QString> postId;
        PlayerBackend *backend = nullptr;   // outlives the screen
        PreferencesStore *prefs = nullptr;  // outlives the screen
        MpvPlayer::VideoOutput video = MpvPlayer::VideoOutput::Surface;
        bool audio = true;
        SubtitleFontFiles::AssetLoader fontLoader;
        Timings timings;
    };

    explicit TvPlayerScreenState(Config config, QObject *parent = nullptr);
    // The screen as the app opens it: the repository above viewTree and the app's preferences.
    // Without a repository the first open shows its general error text.
    static TvPlayerScreenState *forApp(const QObject *viewTree, PlayerStream stream, std::optional<QString> postId,
                                       QObject *parent = nullptr);
    ~TvPlayerScreenState() override;

    bool ready() const { return m_ready; }
    bool loading() const { return m_loading; }
    bool closing() const { return m_closing; }
    std::optional<QString> error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    bool buffering() const { return m_buffering; }
    bool playing() const { return m_controller && m_controller->playing(); }
    double positionMs() const { return m_controller ? m_controller->position() * 1000.0 : 0; }
    double durationMs() const { return m_controller ? m_controller->duration() * 1000.0 : 0; }
    QString title() const { return m_config.stream.title; }
    QString sourceLabel() const { return m_source ? m_source->label : QString(); }
    MpvPlayer *videoController() const { return m_controller; }
    MpvPlayer *pendingPlayer() const { return m_pendingPlayer; }
    std::optional<StreamSource> source() const { return m_source; }
    const SubtitleAppearance &appearance() const { return m_appearance; }
    bool fontsStaged() const { return m_fontsStaged; }
    double subtitleLift() const { return m_subtitleLift; }
    const UserPlayset &playset() const { return m_playset; }
    qint64 savedBucket() const { return m_savedBucket; }
    std::optional<QString> subtitleFolder() const { return m_subtitleFiles->folder(); }
    std::optional<QString> fontFolder() const { return m_fontFolder; }
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // The first open, and the retry while no player is active.
    QCoro::Task<void> initController();
    QCoro::Task<void> replaceSource(StreamSource source, bool changeLanguage = false, bool retry = false);
    // Sets a property of the active player through the applied-properties record.
    QCoro::Task<void> applySubtitleAppearance(QPointer<MpvPlayer> player, SubtitleAppearance appearance);
    void setAppearance(const SubtitleAppearance &appearance) { m_appearance = appearance; }
    // Values the controls set, which every new player of a switch takes over.
    const PlayerStream &stream() const { return m_config.stream; }
    PreferencesStore *preferences() const { return m_config.prefs; }
    double rate() const { return m_rate; }
    void setRate(double rate) { m_rate = rate; }
    double volume() const { return m_volume; }
    void setVolume(double volume) { m_volume = volume; }
    void setSubtitleLift(double lift) { m_subtitleLift = lift; }
    void setSavedBucket(qint64 bucket) { m_savedBucket = bucket; }
    QVariantList audioTracks() const { return m_audioTracks; }
    std::optional<QString> selectedAudioId() const { return m_selectedAudioId; }
    bool switchingAudio() const { return m_switchingAudio; }
    void saveSubtitleAppearance();
    // Selects an audio track of the active player; a later switch of quality keeps it.
    QCoro::Task<void> selectAudioTrack(QString id);
    // A seek by the user: the progress step follows the target.
    void seekTo(double positionMs);

    Q_INVOKABLE void start();
    Q_INVOKABLE void retryPlayback();
    Q_INVOKABLE void openStreamExternally();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void seekMs(double positionMs) { seekTo(positionMs); }
    // Leaves the screen once: reports progress and asks the view to close.
    Q_INVOKABLE void exit();
    // End of the screen: releases the players, then deletes the temporary folders.
    Q_INVOKABLE void close();
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void changed();
    void pendingPlayerChanged();
    void windowChanged();
    void closeRequested();
    void notice(const QString &text);
    // The end of the screen has released its players and deleted its folders.
    void finished();

private:
    QCoro::Task<std::optional<SubtitleTrack>> openSource(StreamSource source, bool restoreAudio,
                                                         std::optional<BoundedRead<qint64>> resume, bool retry);
    QCoro::Task<void> runInit();
    QCoro::Task<void> runReplace(StreamSource source, bool changeLanguage, bool retry);
    QCoro::Task<void> configureSubtitles(QPointer<MpvPlayer> player);
    QCoro::Task<void> saveProgress();
    QCoro::Task<void> disposeAfterFrame(QPointer<MpvPlayer> player);
    static void releasePlayer(MpvPlayer *player);
    MpvPlayer *createPlayer();
    void listenToPlayer(MpvPlayer *player);
    void onVideoTick();
    void onPlayerError(const QString &text);
    void updateTrackLists();
    bool isActive(MpvPlayer *player) const { return !m_closing && player && player == m_controller; }
    void rebuild() { if (!m_closing) Q_EMIT changed(); }
    QString subPosText() const;
    QCoro::Task<void> bounded(QCoro::Task<void> task);

    Config m_config;
    std::unique_ptr<PlayerBackend> m_ownedBackend;
    std::shared_ptr<PlaybackSubtitleFiles> m_subtitleFiles;
    std::shared_ptr<SubtitleFontFiles> m_fontFiles;
    QHash<MpvPlayer *, QHash<QString, QString>> m_appliedMpv;
    QPointer<MpvPlayer> m_controller;
    QPointer<MpvPlayer> m_pendingPlayer;
    QList<QMetaObject::Connection> m_subscriptions;
    QPointer<QQuickWindow> m_window;

    bool m_ready = false;
    bool m_loading = false;
    bool m_closing = false;
    bool m_exited = false;
    bool m_finished = false;
    std::optional<QString> m_error;
    bool m_buffering = false;
    std::optional<StreamSource> m_source;
    std::optional<SubtitleTrack> m_externalSubtitle;
    QVariantList m_audioTracks;
    QVariantList m_subtitleTracks;
    std::optional<QString> m_selectedAudioId;
    std::optional<QString> m_embeddedSubtitleId;
    bool m_subtitlesOff = false;
    bool m_subtitleChosen = false;
    int m_subtitleRequest = 0;
    bool m_subtitleBusy = false;
    bool m_importingSrt = false;
    bool m_switchingAudio = false;
    UserPlayset m_playset;
    SubtitleAppearance m_appearance;
    bool m_fontsStaged = false;
    std::optional<QString> m_fontFolder;
    double m_subtitleLift = 8;
    double m_rate = 1;
    double m_volume = 100;
    QElapsedTimer m_clock;
    qint64 m_lastRebuildMs = 0;
    qint64 m_savedBucket = 0;
};
