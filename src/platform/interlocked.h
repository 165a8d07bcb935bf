// Interlocked increment, decrement and read of 32-bit counters (the reference counts of
// shared string buffers), in the form the operating system offers them.
#ifndef VELTO_PLATFORM_INTERLOCKED_H
#define VELTO_PLATFORM_INTERLOCKED_H

#if defined(_WIN32)
#include "platform/interlocked_windows.h"
#else
#include "platform/interlocked_posix.h"
#endif

#endif  // VELTO_PLATFORM_INTERLOCKED_H
