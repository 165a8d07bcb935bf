// The benchmarks' allocation count: the program's counting operator new (tests/common) and a
// wrapper of the host allocator that the link puts in place of __kyMalloc (--wrap of its
// mangled name, _Z10__kyMallocj, so that __real_ names the host's own function).
#include "allocation_counter.h"

#include <counting_new.h>
#include <kyhost/allocator.h>

// The library's and the benchmarks' calls of __kyMalloc arrive here and count once each; the
// host's block register still sees every block, without counting its own bookkeeping.
extern "C" void* __real__Z10__kyMallocj(unsigned int size);
extern "C" void* __wrap__Z10__kyMallocj(unsigned int size) {
    velto_test::countAllocation();
    const velto_test::UncountedAllocations bookkeeping;
    return __real__Z10__kyMallocj(size);
}

namespace velto_bench {

bool allocationHooksCount() {
    const std::uint64_t before = velto_test::allocationsSoFar();
    // A call of the function itself: a new-expression whose block is unused may be left out.
    void* block = ::operator new(1);
    benchmark::DoNotOptimize(block);
    ::operator delete(block);
    const bool newCounted = velto_test::allocationsSoFar() == before + 1;
    __kyFree(__kyMalloc(1));
    return newCounted && velto_test::allocationsSoFar() == before + 2;
}

AllocationCounter::AllocationCounter() : start_(velto_test::allocationsSoFar()) {}

void AllocationCounter::pause(benchmark::State& state) {
    state.PauseTiming();
    pausedAt_ = velto_test::allocationsSoFar();
}

void AllocationCounter::resume(benchmark::State& state) {
    excluded_ += velto_test::allocationsSoFar() - pausedAt_;
    state.ResumeTiming();
}

void AllocationCounter::report(benchmark::State& state) const {
    const std::uint64_t counted = velto_test::allocationsSoFar() - start_ - excluded_;
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}

}  // namespace velto_bench
