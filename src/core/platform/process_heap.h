#pragma once

#include "core/platform/clock.h"

#include <QObject>

#include <functional>

// How the process's heap hands memory back to the system.
namespace ProcessHeap
{

// Large blocks (decoded pictures, texture uploads, network buffers) are mapped on their own and
// returned to the system when freed. With glibc's default, the size above which a block is
// mapped rises with every large block freed, so that later pictures came from the heap's arenas
// and every page opened and closed left resident memory behind. Elsewhere nothing changes: the
// Windows heap returns large blocks by itself. Call it first in main, before other threads.
void returnLargeBlocks();

// Gives the whole free pages inside the heap's arenas back to the system. glibc trims only the
// top of an arena by itself, so the space a closed page freed below a block still in use stayed
// resident and grew with every page (each thread's arena fragments on its own). Walks every
// arena under its lock: call it off the window's thread. True when any page went back; false
// without glibc.
bool releaseFreePages();

} // namespace ProcessHeap

// Hands the heap's free pages back to the system a moment after the last of a run of frees (a
// page closing with its states and players, whose threads end a little later), on a worker
// thread, so browsing leaves no resident memory behind.
class FreedMemoryRelease : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuietMs = 1000;

    explicit FreedMemoryRelease(QObject *parent = nullptr);

    // Something large went: the release comes kQuietMs after the last such note.
    void noteFreed();
    // What the release does; by default releaseOffThread.
    void setRelease(std::function<void()> release) { m_release = std::move(release); }
    // ProcessHeap::releaseFreePages on the thread pool.
    static void releaseOffThread();

private:
    ClockTimer m_quiet;
    std::function<void()> m_release;
};
