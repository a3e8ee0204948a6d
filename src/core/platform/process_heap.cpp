#include "core/platform/process_heap.h"

#include <QThreadPool>

#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ProcessHeap
{

void returnLargeBlocks()
{
#if defined(__GLIBC__)
    // Setting the threshold at all fixes it (glibc then stops moving it); 256 KiB keeps the many
    // small and middling allocations of the views and the client in the arenas.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool releaseFreePages()
{
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

} // namespace ProcessHeap

FreedMemoryRelease::FreedMemoryRelease(QObject *parent)
    : QObject(parent)
    , m_release(&FreedMemoryRelease::releaseOffThread)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &ClockTimer::timeout, this, [this] { m_release(); });
}

void FreedMemoryRelease::releaseOffThread()
{
    QThreadPool::globalInstance()->start([] { ProcessHeap::releaseFreePages(); });
}

void FreedMemoryRelease::noteFreed()
{
    m_quiet.start();
}
