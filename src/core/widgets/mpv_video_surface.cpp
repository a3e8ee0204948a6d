/*
 * Draws mpv's picture into the framebuffer of a Qt Quick item. The item lives on the GUI thread
 * and holds the player; the renderer copies the player and its handle in synchronize(), then draws
 * from those copies. An mpv update callback queues a repaint of the item, and after a new frame
 * render() queues a count back to it. The render context has to be freed before the handle it was
 * made from.
 */
#include "core/widgets/mpv_video_surface.h"

#include "core/platform/mpv_player.h"

#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>

#include <mpv/render_gl.h>

#include <atomic>

namespace
{

// mpv looks up its OpenGL functions through this, so it finds them only while a context is current
// on the calling thread.
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(QByteArray(name))) : nullptr;
}

// What mpv's update callback may touch from its own thread; lives until the context is freed.
struct UpdateTarget {
    QPointer<MpvVideoSurface> surface;
    std::atomic_bool frameAhead { false };
};

} // namespace

class MpvSurfaceRenderer final : public QQuickFramebufferObject::Renderer
{
public:
    ~MpvSurfaceRenderer() override { release(); }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        ensureContext();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        return new QOpenGLFramebufferObject(size, format);
    }

    // The GUI thread is blocked during this call, so the item's members can be read from the
    // render thread.
    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *surface = static_cast<MpvVideoSurface *>(item);
        MpvPlayer *player = surface->m_player.data();
        MpvHandlePtr handle = player ? player->renderHandle() : MpvHandlePtr();
        m_surface = surface;
        // Either change needs a new context. If the same player now gives a null handle, release()
        // frees the old context, ensureContext() returns early and render() draws nothing.
        if (handle != m_handle || player != m_player) {
            release();
            m_player = player;
            m_handle = handle;
        }
        ensureContext();
    }

    void render() override
    {
        if (!m_context)
            return;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo { static_cast<int>(target->handle()), target->width(), target->height(), 0 };
        int flipY = 0;
        mpv_render_param params[] = { { MPV_RENDER_PARAM_OPENGL_FBO, &fbo },
            { MPV_RENDER_PARAM_FLIP_Y, &flipY }, { MPV_RENDER_PARAM_INVALID, nullptr } };
        // Asked before drawing: a repaint for another reason, such as a resize, draws the current
        // picture again but is not counted as a new frame.
        const bool newFrame = (mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME) != 0;
        mpv_render_context_render(m_context, params);
        // mpv leaves OpenGL state changed, and the scene graph draws the rest of the window with
        // the same context.
        QQuickOpenGLUtils::resetOpenGLState();
        if (newFrame && m_target)
            QMetaObject::invokeMethod(m_target->surface.data(), "noteFrameRendered", Qt::QueuedConnection);
    }

private:
    void ensureContext()
    {
        // Does nothing once a context exists, so it can be called on every synchronization; a
        // failed creation is tried again on the next one.
        if (m_context || !m_handle || !QOpenGLContext::currentContext())
            return;
        mpv_opengl_init_params gl { &procAddress, nullptr };
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = { { MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api) },
            { MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl }, { MPV_RENDER_PARAM_INVALID, nullptr } };
        if (mpv_render_context_create(&m_context, m_handle.get(), params) < 0) {
            m_context = nullptr;
            return;
        }
        m_target = std::make_unique<UpdateTarget>();
        m_target->surface = m_surface;
        mpv_render_context_set_update_callback(
            m_context,
            [](void *ctx) {
                auto *t = static_cast<UpdateTarget *>(ctx);
                // Runs on a thread of mpv's choosing, where no render call may be made, so it only
                // queues the repaint.
                QMetaObject::invokeMethod(t->surface.data(), "update", Qt::QueuedConnection);
            },
            m_target.get());
        // Loads wait for this: a file loaded before the context exists plays without video.
        QMetaObject::invokeMethod(m_player.data(), "renderContextReady", Qt::QueuedConnection);
    }

    void release()
    {
        if (m_context) {
            mpv_render_context_free(m_context); // no update callback runs after this
            m_context = nullptr;
        }
        // The callback holds a bare pointer to this target, so it goes only after the context is
        // freed.
        m_target.reset();
        m_handle.reset(); // may destroy the handle, after its context
        m_player = nullptr;
    }

    QPointer<MpvVideoSurface> m_surface;
    QPointer<MpvPlayer> m_player;
    MpvHandlePtr m_handle;
    mpv_render_context *m_context = nullptr;
    std::unique_ptr<UpdateTarget> m_target;
};

MpvVideoSurface::MpvVideoSurface(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
}

void MpvVideoSurface::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    // The repaint brings on a synchronization, where the renderer compares the handle again.
    if (player)
        connect(player, &MpvPlayer::disposed, this, &QQuickItem::update);
    update();
    Q_EMIT playerChanged();
}

QQuickFramebufferObject::Renderer *MpvVideoSurface::createRenderer() const
{
    return new MpvSurfaceRenderer();
}

// Runs on the item's thread through the queued call, so the counter needs no lock.
void MpvVideoSurface::noteFrameRendered()
{
    ++m_framesRendered;
    Q_EMIT frameRendered();
}
