#pragma once

#include "core/platform/clock.h"
#include "core/platform/physical_key.h"
#include "features/player/player_menu_panel.h"
#include "features/player/subtitle_appearance.h"
#include "features/player/tv_player_screen_state.h"

#include <QColor>
#include <QMetaProperty>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class MpvPlayer;
class WindowFullscreen;

// The interactive layer of the player screen: what the controls show, their automatic hiding,
// play and pause, seeking and the seek bar, picture fit, full screen, volume, the keys, the side
// panels with their choices and the live subtitle appearance. It works on the screen state's
// public surface; the view lays out and forwards.
class PlayerControls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TvPlayerScreenState *screen READ screen WRITE setScreen NOTIFY screenChanged)
    // The properties fall into groups, each with its own notify signal; a group notifies only
    // when one of its values changed, and only the timeline follows the position ticks.
    // Which layer shows: the controls, a panel, the cursor, the picture's fit.
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY layerChanged)
    Q_PROPERTY(bool controlLayerShown READ controlLayerShown NOTIFY layerChanged)
    Q_PROPERTY(bool cursorHidden READ cursorHidden NOTIFY layerChanged)
    Q_PROPERTY(bool fill READ fill NOTIFY layerChanged)
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY layerChanged)
    Q_PROPERTY(int panel READ panelIndex NOTIFY layerChanged)
    Q_PROPERTY(QString panelName READ panelName NOTIFY layerChanged)
    Q_PROPERTY(bool scrubbing READ scrubbing NOTIFY layerChanged)
    // The timeline: the seek bar and the times beside it.
    Q_PROPERTY(double seekValue READ seekValue NOTIFY timelineChanged)
    Q_PROPERTY(bool seekEnabled READ seekEnabled NOTIFY timelineChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY timelineChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY timelineChanged)
    // The control bar's buttons and badges.
    Q_PROPERTY(double volume READ volume NOTIFY controlBarChanged)
    Q_PROPERTY(bool playingIcon READ playingIcon NOTIFY controlBarChanged)
    Q_PROPERTY(QString speedBadge READ speedBadgeText NOTIFY controlBarChanged)
    Q_PROPERTY(QString qualityBadge READ qualityBadge NOTIFY controlBarChanged)
    Q_PROPERTY(bool languageShown READ languageShown NOTIFY controlBarChanged)
    // The choices of the side panels. Rows of the speed, quality and audio panels: label, selected.
    Q_PROPERTY(QVariantList speedRows READ speedRows NOTIFY menusChanged)
    Q_PROPERTY(QVariantList qualityRows READ qualityRows NOTIFY menusChanged)
    Q_PROPERTY(QVariantList audioRows READ audioRows NOTIFY menusChanged)
    Q_PROPERTY(bool switchingAudio READ switchingAudio NOTIFY menusChanged)
    // The subtitle menu below "off": label, selected, kind (0 the site's, 1 the file's, 2 imported).
    Q_PROPERTY(QVariantList subtitleRows READ subtitleRows NOTIFY menusChanged)
    Q_PROPERTY(bool subtitlesOffSelected READ subtitlesOffSelected NOTIFY menusChanged)
    Q_PROPERTY(bool subtitleBusy READ subtitleBusy NOTIFY menusChanged)
    Q_PROPERTY(bool importingSrt READ importingSrt NOTIFY menusChanged)
    // Neither the site nor the file has subtitles for the current source.
    Q_PROPERTY(bool noSubtitles READ noSubtitles NOTIFY menusChanged)
    // The subtitles' place and the appearance in use, for the appearance panel and its preview.
    Q_PROPERTY(double subtitleLift READ subtitleLift NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList presetChips READ presetChips NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList fontChips READ fontChips NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList edgeChips READ edgeChips NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList textSwatches READ textSwatchRows NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList backgroundSwatches READ backgroundSwatchRows NOTIFY appearanceChanged)
    Q_PROPERTY(int appearancePreset READ appearancePreset NOTIFY appearanceChanged)
    Q_PROPERTY(int appearanceFont READ appearanceFont NOTIFY appearanceChanged)
    Q_PROPERTY(QString appearanceFamily READ appearanceFamily NOTIFY appearanceChanged)
    Q_PROPERTY(double appearanceSize READ appearanceSize NOTIFY appearanceChanged)
    Q_PROPERTY(QColor appearanceForeground READ appearanceForeground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor appearanceBackground READ appearanceBackground NOTIFY appearanceChanged)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity NOTIFY appearanceChanged)
    Q_PROPERTY(int appearanceEdge READ appearanceEdge NOTIFY appearanceChanged)
    Q_PROPERTY(bool keepAssStyle READ keepAssStyle NOTIFY appearanceChanged)

public:
    // The view's names of the panels, in the order of PlayerPanel.
    enum Panel {
        NoPanel,
        SubtitlePanel,
        AppearancePanel,
        PositionPanel,
        SpeedPanel,
        QualityPanel,
        AudioPanel,
        VolumePanel
    };
    Q_ENUM(Panel)

    struct Timings {
        std::chrono::milliseconds hide { 3000 };
        std::chrono::milliseconds volume { 35 };
        std::chrono::milliseconds appearance { 35 };
    };

    explicit PlayerControls(QObject *parent = nullptr);
    ~PlayerControls() override;

    TvPlayerScreenState *screen() const { return m_screen; }
    void setScreen(TvPlayerScreenState *screen);
    void setTimings(Timings timings);
    // Tests put a fake in; by default the screen's window.
    void setFullscreenWindow(WindowFullscreen *window) { m_fullscreenWindow = window; }

    bool controlsVisible() const { return m_controlsVisible; }
    bool controlLayerShown() const;
    bool cursorHidden() const { return m_fullscreen && !m_controlsVisible; }
    bool fill() const { return m_fill; }
    bool fullscreen() const { return m_fullscreen; }
    bool fullscreenBusy() const { return m_fullscreenBusy; }
    double volume() const { return m_volume; }
    PlayerPanel panel() const { return m_panel; }
    int panelIndex() const { return int(m_panel); }
    QString panelName() const { return playerPanelName(m_panel); }
    bool scrubbing() const { return m_scrub.has_value(); }
    std::optional<double> scrub() const { return m_scrub; }
    double seekValue() const;
    bool seekEnabled() const;
    QString positionText() const;
    QString durationText() const;
    bool playingIcon() const;
    double rate() const;
    QString speedBadgeText() const { return speedBadge(rate()); }
    QString qualityBadge() const;
    bool languageShown() const;
    double subtitleLift() const;
    double defaultLift() const;
    bool canHideControls() const;

    const SubtitleAppearance &appearance() const;
    int appearancePreset() const { return int(appearance().preset); }
    int appearanceFont() const { return int(appearance().font); }
    QString appearanceFamily() const { return captionFontFamily(appearance().font); }
    double appearanceSize() const { return appearance().size; }
    QColor appearanceForeground() const { return QColor::fromRgba(appearance().foreground); }
    QColor appearanceBackground() const { return QColor::fromRgba(appearance().background); }
    double backgroundOpacity() const;
    int appearanceEdge() const { return int(appearance().edge); }
    bool keepAssStyle() const { return appearance().keepAssStyle; }
    bool switchingAudio() const { return m_screen && m_screen->switchingAudio(); }
    bool noSubtitles() const { return subtitleMenuState().noSubtitles; }
    QVariantList subtitleRows() const;
    bool subtitlesOffSelected() const { return subtitleMenuState().offSelected; }
    bool subtitleBusy() const { return m_screen && (m_screen->subtitleBusy() || m_screen->importingSrt()); }
    bool importingSrt() const { return m_screen && m_screen->importingSrt(); }
    SubtitleMenu subtitleMenuState() const;

    // The time text: m:s under an hour, h:m:s from an hour on.
    static QString fmt(std::chrono::milliseconds duration);

    // One key press or release; true when the player used it.
    bool onKey(int key, bool press, bool autoRepeat);
    // A view's key press; letter shortcuts go by the key's place (nativeScanCode) on any layout.
    Q_INVOKABLE bool keyPressed(int key, bool autoRepeat, quint32 nativeScanCode = 0)
    {
        return onKey(physicalShortcutKey(key, nativeScanCode), true, autoRepeat);
    }

    Q_INVOKABLE void showControls();
    void scheduleHide();
    void hideControls();
    QCoro::Task<void> togglePlay();
    QCoro::Task<void> seekBy(int seconds);
    QCoro::Task<void> seekTo(qint64 targetMs);
    QCoro::Task<void> toggleFullscreen();
    QCoro::Task<void> chooseSpeed(double value);
    Q_INVOKABLE void previewScrub(double fraction);
    Q_INVOKABLE void finishScrub(double fraction);
    Q_INVOKABLE void setVolume(double value);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void onVideoTap();
    Q_INVOKABLE void onControlHover(double x, double y);
    Q_INVOKABLE void onPointerExit() { m_lastHover.reset(); }
    Q_INVOKABLE void toggleFill();
    // Fire and forget forms for the view.
    Q_INVOKABLE void requestTogglePlay();
    Q_INVOKABLE void requestSeekBy(int seconds);
    Q_INVOKABLE void requestToggleFullscreen();
    Q_INVOKABLE void exitPlayer();

    // Panels.
    void openPanel(PlayerPanel panel);
    void togglePanel(PlayerPanel panel);
    Q_INVOKABLE void openPanel(int panel) { openPanel(PlayerPanel(panel)); }
    Q_INVOKABLE void togglePanel(int panel) { togglePanel(PlayerPanel(panel)); }
    Q_INVOKABLE void closePlayerPanel();
    QVariantList speedRows() const;
    QVariantList qualityRows() const;
    QVariantList audioRows() const;
    Q_INVOKABLE void chooseSpeedRow(int index);
    Q_INVOKABLE void chooseQualityRow(int index);
    Q_INVOKABLE void chooseAudioRow(int index);
    // A row of subtitleRows, subtitles off, and a local file to import.
    Q_INVOKABLE void chooseSubtitleRow(int index);
    Q_INVOKABLE void chooseSubtitlesOff();
    Q_INVOKABLE void addLocalSrt();
    Q_INVOKABLE QVariantMap placement(int panel, double overlayWidth) const;
    Q_INVOKABLE void changeSubtitleLift(double value);
    Q_INVOKABLE void saveSubtitleLift(double value);
    Q_INVOKABLE void resetSubtitleLift();

    // Subtitle appearance.
    void editSubtitleAppearance(const SubtitleAppearance &appearance);
    QCoro::Task<void> flushSubtitleAppearance();
    Q_INVOKABLE void commitAppearance();
    QVariantList presetChips() const;
    QVariantList fontChips() const;
    QVariantList edgeChips() const;
    QVariantList swatches(bool background) const;
    QVariantList textSwatchRows() const { return swatches(false); }
    QVariantList backgroundSwatchRows() const { return swatches(true); }
    Q_INVOKABLE void choosePreset(int preset);
    Q_INVOKABLE void chooseFont(int font);
    Q_INVOKABLE void chooseEdge(int edge);
    Q_INVOKABLE void chooseKeepAssStyle(bool keep);
    Q_INVOKABLE void changeSize(double size);
    Q_INVOKABLE void changeBackgroundOpacity(double opacity);
    // A swatch or a colour from the custom colour dialog (choose, then store).
    Q_INVOKABLE void chooseColor(const QColor &color, bool background);

Q_SIGNALS:
    void screenChanged();
    void layerChanged();
    // On every refresh, and on the position ticks while the controls show.
    void timelineChanged();
    void controlBarChanged();
    void menusChanged();
    void appearanceChanged();
    // A panel closed: the view gives the focus back to the screen.
    void focusScreen();
    // One application of the subtitle appearance to the player finished.
    void appearanceApplied();

private:
    bool ready() const;
    bool closing() const;
    MpvPlayer *player() const;
    void onScreenChanged();
    void watchPlayer(MpvPlayer *player);
    void onClosing();
    void updateWakeLock();
    void applyVolume();
    void applyFill();
    // Each group of properties whose values changed notifies; the timeline always does.
    void refresh();
    void onPositionTick();
    WindowFullscreen *fullscreenWindow();

    // A group of properties on one notify signal, with the values it last announced.
    struct Group {
        void (PlayerControls::*notify)();
        QList<QMetaProperty> properties;
        QVariantList announced;
    };

    QPointer<TvPlayerScreenState> m_screen;
    QList<Group> m_groups;
    Timings m_timings;
    ClockTimer m_hideTimer;
    ClockTimer m_volumeTimer;
    ClockTimer m_appearanceTimer;
    bool m_controlsVisible = true;
    std::optional<double> m_scrub;
    bool m_fill = false;
    bool m_fullscreen = false;
    bool m_fullscreenBusy = false;
    double m_volume = 100;
    double m_lastVolume = 100;
    std::optional<QPointF> m_lastHover;
    PlayerPanel m_panel = PlayerPanel::none;
    bool m_appearanceDirty = false;
    bool m_appearanceFlushing = false;
    bool m_awake = false;
    bool m_switching = false;
    bool m_closed = false;

    QPointer<MpvPlayer> m_watched;
    QList<QMetaObject::Connection> m_playerLinks;
    WindowFullscreen *m_fullscreenWindow = nullptr;
    std::unique_ptr<WindowFullscreen> m_ownFullscreen;
};
