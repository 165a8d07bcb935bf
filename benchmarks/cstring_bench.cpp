// CString copies of a shared buffer against the limit (a bare interlocked increment and
// decrement of an int) and against std::string copies of 10, 100 and 1000 characters.
#include <benchmark/benchmark.h>

#include <velto15/cstring.h>

#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "allocation_counter.h"

using velto_bench::AllocationCounter;

namespace {

constexpr std::size_t kCStringLength = 100;

// The interlocked pair that one shared copy costs at least, with the library's ordering.
void atomicPair(int& count) {
    __atomic_add_fetch(&count, 1, __ATOMIC_SEQ_CST);
    __atomic_sub_fetch(&count, 1, __ATOMIC_SEQ_CST);
}

bool sharesBuffer(const CString& a, const CString& b) {
    return static_cast<const char*>(a) == static_cast<const char*>(b);
}

void CStringCopy_velto(benchmark::State& state) {
    const CString source(std::string(kCStringLength, 'c').c_str());
    if (!sharesBuffer(CString(source), source)) {
        state.SkipWithError("a copy does not share the buffer");
        return;
    }
    AllocationCounter allocations;
    for (auto _ : state) {
        CString copy(source);
        benchmark::DoNotOptimize(copy);
    }
    allocations.report(state);
}
BENCHMARK(CStringCopy_velto)->Name("CString.copy/velto");

void CStringAssign_velto(benchmark::State& state) {
    // Each assignment shares the other source's buffer and drops the one held.
    const CString text(std::string(kCStringLength, 'c').c_str());
    const CString sources[2] = {text, CString(static_cast<const char*>(text))};
    CString target(sources[1]);
    target = sources[0];
    if (!sharesBuffer(target, sources[0])) {
        state.SkipWithError("an assignment does not share the buffer");
        return;
    }
    std::size_t i = 0;
    AllocationCounter allocations;
    for (auto _ : state) {
        target = sources[i++ & 1];
        benchmark::DoNotOptimize(target);
    }
    allocations.report(state);
}
BENCHMARK(CStringAssign_velto)->Name("CString.assign/velto");

void CString_atomicPair(benchmark::State& state) {
    int count = 1;
    AllocationCounter allocations;
    for (auto _ : state) {
        atomicPair(count);
        benchmark::DoNotOptimize(count);
    }
    allocations.report(state);
}
BENCHMARK(CString_atomicPair)->Name("CString.copy/atomic_pair");
BENCHMARK(CString_atomicPair)->Name("CString.assign/atomic_pair");

void StdStringCopy(benchmark::State& state) {
    const std::string source(static_cast<std::size_t>(state.range(0)), 'c');
    AllocationCounter allocations;
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
    allocations.report(state);
}
BENCHMARK(StdStringCopy)->Name("CString.copy/std_string")->Arg(10)->Arg(100)->Arg(1000);

void StdStringAssign(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string sources[2] = {std::string(length, 'a'), std::string(length, 'b')};
    std::string target = sources[1];
    std::size_t i = 0;
    AllocationCounter allocations;
    for (auto _ : state) {
        target = sources[i++ & 1];
        benchmark::DoNotOptimize(target.data());
    }
    allocations.report(state);
}
BENCHMARK(StdStringAssign)->Name("CString.assign/std_string")->Arg(10)->Arg(100)->Arg(1000);

// Copies of one CString shared by every thread, against the bare interlocked pair on one
// count shared by every thread, and against that pair behind the reads a sound copy makes:
// all pull one cache line from core to core.
void CStringShared_velto(benchmark::State& state) {
    static const CString shared(std::string(kCStringLength, 's').c_str());
    for (auto _ : state) {
        CString copy(shared);
        benchmark::DoNotOptimize(copy);
    }
}

void CStringShared_atomicPair(benchmark::State& state) {
    alignas(64) static int count = 1;
    for (auto _ : state) {
        atomicPair(count);
        benchmark::DoNotOptimize(count);
    }
}

// The least that a copy may do and stay sound: the count is read before each interlocked
// operation, since another module's empty string may lie in read-only memory (where an
// interlocked operation faults) and a locked buffer must not be shared.
void CStringShared_readThenPair(benchmark::State& state) {
    alignas(64) static int count = 1;
    for (auto _ : state) {
        if (__atomic_load_n(&count, __ATOMIC_RELAXED) >= 0) {
            __atomic_add_fetch(&count, 1, __ATOMIC_SEQ_CST);
        }
        if (__atomic_load_n(&count, __ATOMIC_RELAXED) != -1) {
            __atomic_sub_fetch(&count, 1, __ATOMIC_SEQ_CST);
        }
        benchmark::DoNotOptimize(count);
    }
}

// The processors this program may run on: the thread counts stop there.
int usableCores() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// At 1 and 2 threads and at the number of usable cores, never more threads than cores.
[[maybe_unused]] const bool gSharedRegistered = [] {
    const int cores = usableCores();
    benchmark::AddCustomContext("usable_cores", std::to_string(cores));
    for (auto* b :
         {benchmark::RegisterBenchmark("CString.shared/velto", CStringShared_velto),
          benchmark::RegisterBenchmark("CString.shared/atomic_pair", CStringShared_atomicPair),
          benchmark::RegisterBenchmark("CString.shared/read_then_pair",
                                       CStringShared_readThenPair)}) {
        b->Threads(1);
        if (cores >= 2) {
            b->Threads(2);
        }
        if (cores > 2) {
            b->Threads(cores);
        }
    }
    return true;
}();

}  // namespace
