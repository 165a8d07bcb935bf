// The replaced global operator new and delete behind counting_new.h.
#include "counting_new.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

// Replaces the global operator new and delete with forms that take their memory from the C heap.
// Each new form goes through allocate or allocateAligned, which ask admitAllocation first; the
// throwing forms then pass the block through orThrow, while the nothrow forms hand back null as it
// is. The total and the limit are shared by the whole program, the uncounted flag belongs to one
// thread.
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<long> gAllocationsLeft{-1};  // -1: no limit
thread_local bool tUncounted = false;

// Counts one allocation and tells whether it may succeed.
bool admitAllocation() noexcept {
    // Tested before the limit, so an uncounted allocation goes ahead even when the limit is used
    // up, and takes nothing from it.
    if (tUncounted) {
        return true;
    }
    const long left = gAllocationsLeft.load(std::memory_order_relaxed);
    // After limitAllocations(2) the first call stores 1, the second stores 0 and the third is
    // refused here. The value then stays 0 until a new limit is set; a negative value is never
    // counted down.
    if (left == 0) {
        return false;
    }
    if (left > 0) {
        gAllocationsLeft.store(left - 1, std::memory_order_relaxed);
    }
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void* allocate(std::size_t size) noexcept {
    // malloc(0) may return null, which orThrow would turn into std::bad_alloc, so an empty request
    // asks for one byte.
    return admitAllocation() ? std::malloc(size == 0 ? 1 : size) : nullptr;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (!admitAllocation()) {
        return nullptr;
    }
    // Size 20 with alignment 16 gives (20 + 15) / 16 * 16 = 32. Size 0 becomes one full alignment,
    // so the request is never empty.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
#ifdef _WIN32
    return _aligned_malloc(rounded, align);
#else
    return std::aligned_alloc(align, rounded);
#endif
}

// On Windows a block of _aligned_malloc must go back through _aligned_free, so every aligned form
// of delete has to end here and no plain one may.
void releaseAligned(void* block) noexcept {
#ifdef _WIN32
    _aligned_free(block);
#else
    std::free(block);
#endif
}

void* orThrow(void* block) {
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

namespace velto_test {

std::uint64_t allocationsSoFar() {
    return gAllocations.load(std::memory_order_relaxed);
}

void countAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

void limitAllocations(long left) {
    gAllocationsLeft.store(left, std::memory_order_relaxed);
}

// Keeps the flag's earlier value, so that the end of an inner scope does not switch counting back
// on while an outer one still lives.
UncountedAllocations::UncountedAllocations() : previous_(tUncounted) {
    tUncounted = true;
}

UncountedAllocations::~UncountedAllocations() {
    tUncounted = previous_;
}

}  // namespace velto_test

void* operator new(std::size_t size) {
    return orThrow(allocate(size));
}
void* operator new[](std::size_t size) {
    return orThrow(allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return orThrow(allocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return orThrow(allocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}

void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
// The nothrow forms of delete are called by the language when a constructor throws after the
// matching nothrow new.
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    releaseAligned(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    releaseAligned(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    releaseAligned(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    releaseAligned(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    releaseAligned(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    releaseAligned(block);
}
