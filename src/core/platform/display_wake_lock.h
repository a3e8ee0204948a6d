#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

// Keeps the display from sleeping while held. acquire() and release() may be called any number of
// times; only a change of the held state reaches the system.
class DisplayWakeLock
{
public:
    virtual ~DisplayWakeLock() = default;
    virtual void acquire() = 0;
    virtual void release() = 0;
};

// Windows: the thread's execution state. Elsewhere: the freedesktop screen saver's inhibition
// over the session bus; without that service the lock does nothing.
class SystemDisplayWakeLock final : public DisplayWakeLock
{
public:
    SystemDisplayWakeLock();
    ~SystemDisplayWakeLock() override;
    void acquire() override;
    void release() override;

private:
    bool m_held = false;
#ifndef Q_OS_WIN
    void inhibit();
    void uninhibit();
    // The cookie of a granted inhibition; a request under way has none yet.
    std::optional<uint> m_cookie;
    bool m_requesting = false;
    QPointer<QObject> m_context;
#endif
};
