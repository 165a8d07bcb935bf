// The host allocator: blocks shared between the host and the library (string buffers).
#ifndef KYHOST_ALLOCATOR_H
#define KYHOST_ALLOCATOR_H

#include <kyhost/export.h>

// Returns a block of at least size bytes, or null when none can be had.
KYHOST_API void* __kyMalloc(unsigned int size);
// Gives back a block of __kyMalloc. Null is ignored; a block the allocator never gave out,
// or gave back already, is refused and counted (kysim::refusedFrees), never freed.
KYHOST_API void __kyFree(void* block);

namespace kysim {

// Blocks of __kyMalloc that are not given back yet.
KYHOST_API int liveBlocks();
// Calls of __kyFree that the allocator refused since the start or the last reset.
KYHOST_API int refusedFrees();
KYHOST_API void resetRefusedFrees();
// Makes the n-th next call of __kyMalloc (1 = the next) return null, once.
KYHOST_API void failMallocAfter(int n);

}  // namespace kysim

#endif  // KYHOST_ALLOCATOR_H
