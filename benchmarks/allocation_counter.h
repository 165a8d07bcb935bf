// Counting of heap allocations in the benchmark program: every operator new and every block
// of the host allocator, reported per iteration as the counter "allocs_per_op".
#ifndef VELTO_BENCHMARKS_ALLOCATION_COUNTER_H
#define VELTO_BENCHMARKS_ALLOCATION_COUNTER_H

#include <benchmark/benchmark.h>

#include <cstdint>

namespace velto_bench {

// True when an operator new and a __kyMalloc each raise the count by one: the program's
// link put the hooks in place.
bool allocationHooksCount();

// Counts the allocations of one benchmark's timed loop. Construct it right before the loop
// and call report after it; setup inside the loop goes between pause and resume, which stop
// the clock and the count together.
class AllocationCounter {
  public:
    AllocationCounter();
    void pause(benchmark::State& state);
    void resume(benchmark::State& state);
    // Sets "allocs_per_op": the allocations counted, divided by the iterations.
    void report(benchmark::State& state) const;

  private:
    std::uint64_t start_;
    std::uint64_t excluded_ = 0;
    std::uint64_t pausedAt_ = 0;
};

}  // namespace velto_bench

#endif  // VELTO_BENCHMARKS_ALLOCATION_COUNTER_H
