#pragma once

#include "core/models/player_stream.h"
#include "core/models/user_playset.h"
#include "core/platform/mpv_player.h"
#include "core/utils/bounded_read.h"
#include "features/player/playback_support.h"
#include "features/player/subtitle_appearance.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class PlayerBackend;
class PreferencesStore;

namespace PlayerPrefs
{
inline const QString appearanceKey = QStringLiteral("windows_player_subtitle_appearance");
inline const QString liftKey = QStringLiteral("windows_player_subtitle_lift");
} // namespace PlayerPrefs

// The Persian text for a libmpv error text.
QString describePlayerError(const QString &error);
// The Persian text for a failed open.
QString loadMessage(std::exception_ptr failure);
// The first source to open for the account's quality setting.
StreamSource preferredSource(const PlayerStream &stream, const UserPlayset &playset);
// The key of an imported local file: its absolute path, case-folded where the file system is.
QString localSubtitleKey(const QString &path);

// State of the full-screen player: opening and switching sources on libmpv players, the
// readiness wait, resume, progress reports, audio and subtitle tracks, local SRT import, error
// texts and the screen's temporary folders. The view creates it with the stream and the post
// id; its data comes from the repository above the view unless a test sets its own.
class TvPlayerScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A PlayerStream; required.
    Q_PROPERTY(QVariant stream READ streamValue WRITE setStreamValue NOTIFY inputsChanged)
    // Text, or null for a trailer (no resume, no progress reports).
    Q_PROPERTY(QVariant postId READ postIdValue WRITE setPostIdValue NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(double positionMs READ positionMs NOTIFY positionTicked)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY changed)
    Q_PROPERTY(MpvPlayer *videoController READ videoController NOTIFY changed)
    Q_PROPERTY(MpvPlayer *pendingPlayer READ pendingPlayer NOTIFY pendingPlayerChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // Tracks for the menus: libmpv track maps (id, title, lang, default, ...).
    Q_PROPERTY(QVariantList audioTracks READ audioTracks NOTIFY changed)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY changed)
    // Site and local subtitles for the current source: maps of lang, label, url.
    Q_PROPERTY(QVariantList externalSubtitles READ externalSubtitleList NOTIFY changed)
    Q_PROPERTY(QString selectedAudioId READ selectedAudioIdText NOTIFY changed)
    Q_PROPERTY(QString embeddedSubtitleId READ embeddedSubtitleIdText NOTIFY changed)
    Q_PROPERTY(QString externalSubtitleUrl READ externalSubtitleUrl NOTIFY changed)
    Q_PROPERTY(bool subtitlesOff READ subtitlesOff NOTIFY changed)
    Q_PROPERTY(bool subtitleBusy READ subtitleBusy NOTIFY changed)
    Q_PROPERTY(bool importingSrt READ importingSrt NOTIFY changed)
    Q_PROPERTY(bool switchingAudio READ switchingAudio NOTIFY changed)

public:
    struct Timings {
        std::chrono::milliseconds playsetRead { 900 };
        std::chrono::milliseconds resumeRead { 3000 };
        std::chrono::milliseconds preferenceRead { 500 };
        std::chrono::milliseconds propertyCall { 8000 };
        std::chrono::milliseconds rebuildThrottle { 200 };
        // How long the end of the screen waits for libmpv to let go of its handles.
        std::chrono::milliseconds handleRelease { 5000 };
        PlaybackTimings playback;
    };

    // How players are made; tests use no video or audio output and short limits.
    struct EngineOptions {
        MpvPlayer::VideoOutput video = MpvPlayer::VideoOutput::Surface;
        bool audio = true;
        // More libmpv options for every player (tests: a sound output that cannot open).
        QList<QPair<QByteArray, QByteArray>> extraOptions;
        SubtitleFontFiles::AssetLoader fontLoader;
        Timings timings;
    };

    // The local subtitle-file picker: a path, or none when cancelled.
    using SubtitlePicker = std::function<QCoro::Task<std::optional<QString>>()>;

    explicit TvPlayerScreenState(QObject *parent = nullptr);
    ~TvPlayerScreenState() override;

    // The libmpv options every player of the screen is made with; the disk cache goes to cacheDir.
    static QList<QPair<QByteArray, QByteArray>> playerOptions(const std::optional<QString> &cacheDir);

    void classBegin() override { }
    void componentComplete() override { }

    // Inputs; set before start().
    void setStream(PlayerStream stream);
    void setPostId(std::optional<QString> postId);
    // Tests: the site's side and the preferences. Without one, the first open takes the
    // repository above the view.
    void setData(std::shared_ptr<PlayerBackend> data) { m_data = std::move(data); }
    void setEngineOptions(EngineOptions options);
    // Without one, the platform's picker.
    void setSubtitlePicker(SubtitlePicker picker);

    const PlayerStream &stream() const { return m_stream; }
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
    QString title() const { return m_stream.title; }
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

    QVariantList audioTracks() const { return m_audioTracks; }
    QVariantList subtitleTracks() const { return m_subtitleTracks; }
    std::optional<QVariantMap> selectedAudio() const
    {
        return selectedAudioTrack(m_audioTracks, m_selectedAudioId);
    }
    std::optional<QString> embeddedSubtitleId() const { return m_embeddedSubtitleId; }
    std::optional<SubtitleTrack> externalSubtitle() const { return m_externalSubtitle; }
    bool subtitlesOff() const { return m_subtitlesOff; }
    bool subtitleChosen() const { return m_subtitleChosen; }
    bool subtitleBusy() const { return m_subtitleBusy; }
    bool importingSrt() const { return m_importingSrt; }
    bool switchingAudio() const { return m_switchingAudio; }
    // The external subtitles offered for a source (the current one when none is given).
    QList<SubtitleTrack> offeredSubtitles(const std::optional<StreamSource> &source) const;
    // The imported local files, in the order they were added.
    QList<SubtitleTrack> localSubtitles() const;

    // The first open, and the retry while no player is active.
    QCoro::Task<void> initController();
    QCoro::Task<void> replaceSource(StreamSource source, bool changeLanguage = false, bool retry = false);
    // Sets the appearance's libmpv properties that differ from those last set on that player.
    QCoro::Task<void> applySubtitleAppearance(QPointer<MpvPlayer> player, SubtitleAppearance appearance);
    void setAppearance(const SubtitleAppearance &appearance) { m_appearance = appearance; }
    // Values the controls set, which every new player of a switch takes over.
    // The preferences of the backend (none before the first open).
    PreferencesStore *preferences();
    double rate() const { return m_rate; }
    void setRate(double rate) { m_rate = rate; }
    double volume() const { return m_volume; }
    void setVolume(double volume) { m_volume = volume; }
    void setSubtitleLift(double lift) { m_subtitleLift = lift; }
    void setSavedBucket(qint64 bucket) { m_savedBucket = bucket; }
    std::optional<QString> selectedAudioId() const { return m_selectedAudioId; }
    void saveSubtitleAppearance();
    // A subtitle choice: an external track, an embedded one, or neither (off). True when it took.
    QCoro::Task<bool> changeSubtitle(
        std::optional<SubtitleTrack> external, std::optional<QVariantMap> embedded, bool automatic = false);
    // The automatic choice, once per title.
    void applyDefaultSubtitle();
    // Selects an audio track of the active player; a later switch of quality keeps it.
    QCoro::Task<void> selectAudio(QString id);
    // Asks for a local SRT file, imports and selects it.
    QCoro::Task<void> addLocalSrt();
    // A seek by the user: the progress step follows the target.
    void seekTo(double positionMs);

    Q_INVOKABLE void start();
    Q_INVOKABLE void retryPlayback();
    Q_INVOKABLE void openStreamExternally();
    // Menu actions.
    Q_INVOKABLE void chooseExternalSubtitle(const QString &url);
    Q_INVOKABLE void chooseEmbeddedSubtitle(const QString &id);
    Q_INVOKABLE void turnSubtitlesOff();
    Q_INVOKABLE void importLocalSrt();
    // A source of the stream by its id: the quality panel (plain) and the language choice.
    Q_INVOKABLE void switchSource(const QString &sourceId, bool changeLanguage = false);
    // Leaves the screen once: reports progress and asks the view to close.
    Q_INVOKABLE void exit();
    // End of the screen: releases the players, then deletes the temporary folders.
    Q_INVOKABLE void close();
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void inputsChanged();
    void changed();
    // The position moved (at most once per throttle step), or anything else changed.
    void positionTicked();
    void pendingPlayerChanged();
    void windowChanged();
    void closeRequested();
    void notice(const QString &text);
    // The controls should show (a committed player, a user's track choice).
    void showControlsRequested();
    // A user's choice took effect, or a switch started: the open side panel closes.
    void panelCloseRequested();
    // The auto-hide of the controls should be armed again.
    void scheduleHideRequested();
    // The end of the screen began: nothing may use its players from now on.
    void closeStarted();
    // The end of the screen has released its players and deleted its folders.
    void finished();

private:
    QCoro::Task<std::optional<SubtitleTrack>> openSource(
        StreamSource source, bool restoreAudio, std::optional<BoundedRead<qint64>> resume, bool retry);
    QCoro::Task<void> runInit();
    QCoro::Task<void> runReplace(StreamSource source, bool changeLanguage, bool retry);
    QCoro::Task<void> configureSubtitles(QPointer<MpvPlayer> player);
    // One step of an open: the call under the property-call limit, then the staleness test.
    QCoro::Task<void> openStep(QPointer<MpvPlayer> player, QCoro::Task<void> call);
    void throwIfStale(const QPointer<MpvPlayer> &player) const;
    QCoro::Task<bool> runChangeSubtitle(
        std::optional<SubtitleTrack> external, std::optional<QVariantMap> embedded, bool automatic);
    QCoro::Task<void> runSelectAudio(QString id);
    QCoro::Task<void> runAddLocalSrt();
    QCoro::Task<void> saveProgress();
    QCoro::Task<void> disposeAfterFrame(QPointer<MpvPlayer> player);
    static void releasePlayer(MpvPlayer *player);
    MpvPlayer *createPlayer();
    void listenToPlayer(MpvPlayer *player);
    void onVideoTick();
    void onPlayerError(const QString &text);
    void updateTrackLists();
    bool isActive(MpvPlayer *player) const { return !m_closing && player && player == m_controller; }
    void rebuild()
    {
        if (m_closing)
            return;
        Q_EMIT changed();
        Q_EMIT positionTicked();
    }
    QString subPosText() const;
    QCoro::Task<void> bounded(QCoro::Task<void> task);
    std::shared_ptr<PlayerBackend> data();

    QVariant streamValue() const { return QVariant::fromValue(m_stream); }
    void setStreamValue(const QVariant &value);
    QVariant postIdValue() const { return m_postId ? QVariant(*m_postId) : QVariant(); }
    void setPostIdValue(const QVariant &value);
    QVariantList externalSubtitleList() const;
    QString selectedAudioIdText() const;
    QString embeddedSubtitleIdText() const { return m_embeddedSubtitleId.value_or(QString()); }
    QString externalSubtitleUrl() const { return m_externalSubtitle ? m_externalSubtitle->url : QString(); }

    PlayerStream m_stream;
    std::optional<QString> m_postId;
    std::shared_ptr<PlayerBackend> m_data;
    EngineOptions m_options;
    SubtitlePicker m_picker;
    std::shared_ptr<PlaybackSubtitleFiles> m_subtitleFiles;
    std::shared_ptr<SubtitleFontFiles> m_fontFiles;
    QHash<MpvPlayer *, QHash<QString, QString>> m_appliedMpv;
    QPointer<MpvPlayer> m_controller;
    QPointer<MpvPlayer> m_pendingPlayer;
    QList<QMetaObject::Connection> m_subscriptions;
    QPointer<QQuickWindow> m_window;
    // Handles of every player handed to release; the folders go once all are gone.
    QList<std::shared_ptr<MpvHandleRelease>> m_releases;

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
    QHash<QString, QString> m_externalSids; // subtitle link -> player track id
    QList<QPair<QString, SubtitleTrack>> m_localSubtitles; // key -> track, in the order added
    UserPlayset m_playset;
    SubtitleAppearance m_appearance;
    bool m_fontsStaged = false;
    std::optional<QString> m_fontFolder;
    double m_subtitleLift = 8;
    double m_rate = 1;
    double m_volume = 100;
    qint64 m_lastRebuildMs = 0;
    qint64 m_savedBucket = 0;
};
