// The heap bytes that an object holds, measured by the allocator's count of bytes in use.
#ifndef VELTO_BENCHMARKS_HEAP_BYTES_H
#define VELTO_BENCHMARKS_HEAP_BYTES_H

#include <malloc.h>

#include <cstddef>

namespace bench {

// The bytes in use, the allocator's overhead of each block included.
inline std::size_t heapBytesInUse() {
    return mallinfo2().uordblks;
}

// The heap bytes in use while the object that build() returns (a std::unique_ptr) lives,
// more than before build ran: the object's own block and everything it holds.
template <typename Build>
std::size_t heapBytesOf(const Build& build) {
    const std::size_t before = heapBytesInUse();
    const auto object = build();
    return heapBytesInUse() - before;
}

}  // namespace bench

#endif  // VELTO_BENCHMARKS_HEAP_BYTES_H
