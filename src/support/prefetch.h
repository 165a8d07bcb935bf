// Asking for a cache line that is about to be written, before it is read. A counted buffer's
// header is read and then changed by a locked operation: when another core holds its line,
// a plain read would fetch the line shared and the locked operation fetch it once more to
// own it. Prefetched for writing, it comes once. VELTO_HAVE_PREFETCHW is 1 where the
// processor's own instruction is used (x86-64, where processors without it take it as a no
// operation); elsewhere the compiler's prefetch for writing stands in, or nothing.
#ifndef VELTO_SUPPORT_PREFETCH_H
#define VELTO_SUPPORT_PREFETCH_H

#if defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
#define VELTO_HAVE_PREFETCHW 1
#include <intrin.h>
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define VELTO_HAVE_PREFETCHW 1
#else
#define VELTO_HAVE_PREFETCHW 0
#endif

namespace velto_detail {

// Asks for the cache line of address, to be written; changes nothing that a program sees.
inline void prefetchForWrite(const void* address) {
#if VELTO_HAVE_PREFETCHW && defined(_MSC_VER) && !defined(__clang__)
    _m_prefetchw(address);
#elif VELTO_HAVE_PREFETCHW
    __asm__ volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#elif defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
}

}  // namespace velto_detail

#endif  // VELTO_SUPPORT_PREFETCH_H
