/*
 * Turns acquire() and release() into a single system request that keeps the display on. On Windows
 * this is an immediate call; elsewhere it is an asynchronous D-Bus request whose reply carries a
 * cookie, needed later to end the inhibition. The wanted state (m_held) and the granted one
 * (m_cookie) can therefore differ for a while, and the reply handler brings them together.
 */
#include "core/platform/display_wake_lock.h"

#include "core/config/app_texts.h"

#ifdef Q_OS_WIN
#include "core/platform/display_wake_lock_win.h"
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace
{
#ifndef Q_OS_WIN
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");
#endif
} // namespace

SystemDisplayWakeLock::SystemDisplayWakeLock()
{
#ifndef Q_OS_WIN
    m_context = new QObject();
#endif
}

SystemDisplayWakeLock::~SystemDisplayWakeLock()
{
    release();
#ifndef Q_OS_WIN
    // Deleting the context also deletes the watchers it owns and drops their connections, so no
    // late reply can run the handler on a destroyed lock.
    delete m_context;
#endif
}

void SystemDisplayWakeLock::acquire()
{
    if (m_held)
        return;
    m_held = true;
#ifdef Q_OS_WIN
    winplatform::keepDisplayAwake(true);
#else
    inhibit();
#endif
}

void SystemDisplayWakeLock::release()
{
    if (!m_held)
        return;
    m_held = false;
#ifdef Q_OS_WIN
    winplatform::keepDisplayAwake(false);
#else
    uninhibit();
#endif
}

#ifndef Q_OS_WIN
void SystemDisplayWakeLock::inhibit()
{
    // One request at most is under way. After acquire, release, acquire before the reply, the
    // second acquire sends nothing, and the reply finds m_held true and keeps the cookie.
    if (m_cookie || m_requesting)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    call << Texts::appTitle << QStringLiteral("video playback");
    m_requesting = true;
    // Asynchronous: a screen saver that is slow to answer must not stall the interface.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), m_context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_context, [this, watcher] {
        watcher->deleteLater();
        m_requesting = false;
        QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            return;
        m_cookie = reply.value();
        // Released while the request was under way.
        if (!m_held)
            uninhibit();
    });
}

void SystemDisplayWakeLock::uninhibit()
{
    // No cookie means nothing was granted, or the reply is still to come; in the latter case the
    // handler calls this again.
    if (!m_cookie)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    m_cookie.reset();
    QDBusConnection::sessionBus().asyncCall(call);
}
#endif
