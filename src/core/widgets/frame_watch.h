#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <atomic>

// Tells when a state change is on screen: arm(token) after the change, and shown(token) comes
// once a frame whose scene was taken over after arm() has been swapped. A frame that was
// already being drawn when arm() was called does not count, even when it is swapped later, nor
// does a frame with the window's content item hidden (it shows only the window's colour).
class FrameWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit FrameWatch(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    Q_INVOKABLE void arm(int token);

Q_SIGNALS:
    void windowChanged();
    // On this object's thread.
    void shown(int token);
    // Where the scene graph runs, as the frame is swapped (direct connections only).
    void swapped(int token);

private:
    // Both run where the scene graph runs, the first while this thread waits for it.
    void synchronized();
    void frameSwapped();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_syncConnection;
    QMetaObject::Connection m_swapConnection;
    std::atomic<int> m_armed { -1 }; // set here, taken by the next synchronization
    std::atomic<int> m_synced { -1 }; // taken by the swap that follows it
};
