#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

class MpvPlayer;

// Draws one MpvPlayer's picture through libmpv's render API (OpenGL). The render context is
// created on the render thread before the player's first load and freed there, before the
// player's handle goes. Changing `player` drops the old player's context (its video stops).
class MpvVideoSurface : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(int framesRendered READ framesRendered NOTIFY frameRendered)

public:
    explicit MpvVideoSurface(QQuickItem *parent = nullptr);

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    int framesRendered() const { return m_framesRendered; }

    Renderer *createRenderer() const override;

    // Called (queued) by the renderer after it drew a new video frame.
    Q_INVOKABLE void noteFrameRendered();

Q_SIGNALS:
    void playerChanged();
    void frameRendered();

private:
    friend class MpvSurfaceRenderer;
    QPointer<MpvPlayer> m_player;
    int m_framesRendered = 0;
};
