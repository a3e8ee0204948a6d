#pragma once

// How the process's heap hands memory back to the system.
namespace ProcessHeap
{

// Large blocks (decoded pictures, texture uploads, network buffers) are mapped on their own and
// returned to the system when freed. With glibc's default, the size above which a block is
// mapped rises with every large block freed, so that later pictures came from the heap's arenas
// and every page opened and closed left resident memory behind. Elsewhere nothing changes: the
// Windows heap returns large blocks by itself. Call it first in main, before other threads.
void returnLargeBlocks();

} // namespace ProcessHeap
