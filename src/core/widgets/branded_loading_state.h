#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTemporaryFile>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/platform/clock.h"
#include "core/platform/mpv_player.h"

// The loading view's branding clip: made, started muted and looping once, disposed on close.
// Failures only log; the view keeps its message and spinner over an empty clip box. The clip's
// player lives only while the view is active (shown): a page that has loaded keeps its hidden
// loading view, and with it a decoder, otherwise.
class BrandedLoadingState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(MpvPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(double aspect READ aspect NOTIFY readyChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    static constexpr const char *kClipAsset = "assets/branding/quor_vanta_3d_apple_mtv.mp4";
    static constexpr double kDefaultAspect = 127.0 / 31.0;
    static constexpr int kOpenTimeoutMs = 10000;

    using PlayerFactory = std::function<MpvPlayer *(QObject *parent)>;
    using Logger = std::function<void(const QString &tag, const QString &message)>;

    explicit BrandedLoadingState(QObject *parent = nullptr);
    ~BrandedLoadingState() override;

    bool ready() const { return m_ready; }
    bool active() const { return m_active; }
    // Inactive, the clip's player goes; active again after the start, a new one plays the clip.
    void setActive(bool active);
    MpvPlayer *player() const { return m_player; }
    // The clip's aspect once it plays, else the branding's own 127:31.
    double aspect() const;

    // The clip box for an available width: at most 300 wide, 24 px clear on each side.
    static QSizeF clipBox(double availableWidth, double aspect);
    Q_INVOKABLE QSizeF clipBoxFor(double availableWidth) const { return clipBox(availableWidth, aspect()); }

    // Run once when the view starts; the steps follow the player's replies.
    Q_INVOKABLE void start();
    // The view closes: the player goes without waiting.
    Q_INVOKABLE void close();

    void setPlayerFactory(PlayerFactory factory) { m_factory = std::move(factory); }
    // The factory every state made from now on starts with (libmpv's player; an empty one puts
    // that back). A test that shows the loading views without their clip gives one of no player.
    static void setDefaultPlayerFactory(PlayerFactory factory);
    void setLogger(Logger logger) { m_logger = std::move(logger); }
    bool closed() const { return m_closed; }

Q_SIGNALS:
    void readyChanged();
    void playerChanged();
    void activeChanged();

private:
    void openClip();
    // Disposes the player and drops the clip's file; the view shows its empty box again.
    void releaseClip();
    void clipLoaded();
    void becomeReady();
    void fail(const QString &error);
    void setPlayer(MpvPlayer *player);

    PlayerFactory m_factory;
    Logger m_logger;
    QPointer<MpvPlayer> m_player;
    std::unique_ptr<QTemporaryFile> m_clipFile;
    bool m_ready = false;
    bool m_started = false;
    bool m_closed = false;
    bool m_active = true;
    ClockTimer m_limit;
};
