// The heap bytes that an object holds, measured by the allocator's count of bytes in use.
#ifndef VELTO_BENCHMARKS_HEAP_BYTES_H
#define VELTO_BENCHMARKS_HEAP_BYTES_H

#include <malloc.h>

#include <cstddef>

namespace velto_bench {

// The bytes in use, the allocator's overhead of each block included: the blocks of its
// arena and those it mapped on their own. glibc counts the blocks of its per-thread cache as
// in use, so a block freed there and taken again would not show: benchmarks/host_costs runs
// the program with that cache off (GLIBC_TUNABLES=glibc.malloc.tcache_count=0).
inline std::size_t heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap bytes in use while the object that build() returns (a std::unique_ptr) lives,
// more than before build ran: the object's own block and everything it holds.
template <typename Build>
std::size_t heapBytesOf(const Build& build) {
    const std::size_t before = heapBytesInUse();
    const auto object = build();
    return heapBytesInUse() - before;
}

}  // namespace velto_bench

#endif  // VELTO_BENCHMARKS_HEAP_BYTES_H
