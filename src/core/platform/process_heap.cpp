#include "core/platform/process_heap.h"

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

} // namespace ProcessHeap
