#include "core/widgets/frame_watch.h"

#include <QQuickItem>

FrameWatch::FrameWatch(QObject *parent)
    : QObject(parent)
{
}

void FrameWatch::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    disconnect(m_syncConnection);
    disconnect(m_swapConnection);
    m_window = window;
    if (window) {
        m_syncConnection = connect(
            window, &QQuickWindow::afterSynchronizing, this, &FrameWatch::synchronized, Qt::DirectConnection);
        m_swapConnection = connect(
            window, &QQuickWindow::frameSwapped, this, &FrameWatch::frameSwapped, Qt::DirectConnection);
        if (m_armed >= 0)
            window->update();
    }
    Q_EMIT windowChanged();
}

void FrameWatch::arm(int token)
{
    m_armed = token;
    if (m_window)
        m_window->update();
}

void FrameWatch::synchronized()
{
    // This thread waits for the synchronization, so the scene can be read here. A frame that
    // shows nothing of the window (its content item hidden) leaves the arm for a later one.
    const QQuickItem *content = m_window ? m_window->contentItem() : nullptr;
    if (!content || !content->isVisible() || content->opacity() <= 0)
        return;
    const int token = m_armed.exchange(-1);
    if (token >= 0)
        m_synced = token;
}

void FrameWatch::frameSwapped()
{
    const int token = m_synced.exchange(-1);
    if (token < 0)
        return;
    Q_EMIT swapped(token);
    QMetaObject::invokeMethod(
        this, [this, token] { Q_EMIT shown(token); }, Qt::QueuedConnection);
}
