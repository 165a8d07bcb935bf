// The counting hooks: replacements of the global operator new and delete, and a wrapper of
// the host allocator that the link puts in place of __kyMalloc (--wrap of its mangled name,
// _Z10__kyMallocj, so that __real_ names the host's own function).
#include "allocation_counter.h"

#include <kyhost/allocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> gAllocations{0};
// Set while the host allocator runs: its own bookkeeping is not an allocation of the caller.
thread_local bool tInHostAllocator = false;

std::uint64_t allocationsSoFar() {
    return gAllocations.load(std::memory_order_relaxed);
}

void countOne() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

void countUnlessInHostAllocator() {
    if (!tInHostAllocator) {
        countOne();
    }
}

void* allocate(std::size_t size) {
    countUnlessInHostAllocator();
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
    void* block = allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    countUnlessInHostAllocator();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    void* block = allocateAligned(size, alignment);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

// The library's and the benchmarks' calls of __kyMalloc arrive here and count once each; the
// host's block register still sees every block.
extern "C" void* __real__Z10__kyMallocj(unsigned int size);
extern "C" void* __wrap__Z10__kyMallocj(unsigned int size) {
    countOne();
    tInHostAllocator = true;
    void* block = __real__Z10__kyMallocj(size);
    tInHostAllocator = false;
    return block;
}

void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAlignedOrThrow(size, alignment);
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
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}

bool allocationHooksCount() {
    const std::uint64_t before = allocationsSoFar();
    // A call of the function itself: a new-expression whose block is unused may be left out.
    void* block = ::operator new(1);
    benchmark::DoNotOptimize(block);
    ::operator delete(block);
    const bool newCounted = allocationsSoFar() == before + 1;
    __kyFree(__kyMalloc(1));
    return newCounted && allocationsSoFar() == before + 2;
}

AllocationCounter::AllocationCounter() : start_(allocationsSoFar()) {}

void AllocationCounter::pause(benchmark::State& state) {
    state.PauseTiming();
    pausedAt_ = allocationsSoFar();
}

void AllocationCounter::resume(benchmark::State& state) {
    excluded_ += allocationsSoFar() - pausedAt_;
    state.ResumeTiming();
}

void AllocationCounter::report(benchmark::State& state) const {
    const std::uint64_t counted = allocationsSoFar() - start_ - excluded_;
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
