// Interlocked counters through the compiler's atomic built-ins. Include platform/interlocked.h.
#ifndef VELTO_PLATFORM_INTERLOCKED_POSIX_H
#define VELTO_PLATFORM_INTERLOCKED_POSIX_H

namespace velto_detail {

// Adds 1 to *value as one atomic step with a full barrier; returns the new value.
inline int interlockedIncrement(int* value) {
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

// Subtracts 1 from *value as one atomic step with a full barrier; returns the new value.
inline int interlockedDecrement(int* value) {
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

// Reads *value while other threads may change it; orders nothing else.
inline int interlockedRead(const int* value) {
    return __atomic_load_n(value, __ATOMIC_RELAXED);
}

}  // namespace velto_detail

#endif  // VELTO_PLATFORM_INTERLOCKED_POSIX_H
