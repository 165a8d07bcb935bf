// Interlocked counters through the Windows Interlocked functions. Include platform/interlocked.h.
#ifndef VELTO_PLATFORM_INTERLOCKED_WINDOWS_H
#define VELTO_PLATFORM_INTERLOCKED_WINDOWS_H

#include "platform/windows_api.h"

namespace velto_detail {

// The counters are int; the Interlocked functions take LONG, which is 32 bits on Windows.
static_assert(sizeof(LONG) == sizeof(int), "LONG and int must have the same size");

// Adds 1 to *value as one atomic step with a full barrier; returns the new value.
inline int interlockedIncrement(int* value) {
    return static_cast<int>(InterlockedIncrement(reinterpret_cast<volatile LONG*>(value)));
}

// Subtracts 1 from *value as one atomic step with a full barrier; returns the new value.
inline int interlockedDecrement(int* value) {
    return static_cast<int>(InterlockedDecrement(reinterpret_cast<volatile LONG*>(value)));
}

// Reads *value while other threads may change it; orders nothing else. An aligned 32-bit
// read is atomic on every Windows processor.
inline int interlockedRead(const int* value) {
    return *static_cast<const volatile int*>(value);
}

}  // namespace velto_detail

#endif  // VELTO_PLATFORM_INTERLOCKED_WINDOWS_H
