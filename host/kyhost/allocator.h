// The host allocator: blocks shared between the host and the library (string buffers).
#ifndef KYHOST_ALLOCATOR_H
#define KYHOST_ALLOCATOR_H

#include <kyhost/export.h>

// Returns a block of at least size bytes, or null when none can be had.
KYHOST_API void* __kyMalloc(unsigned int size);
// Gives back a block of __kyMalloc. Null is ignored; a block the allocator never gave out,
// or gave back already, is refused and counted (see kyhost/sim.h), never freed.
KYHOST_API void __kyFree(void* block);

#endif  // KYHOST_ALLOCATOR_H
