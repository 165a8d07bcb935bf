// The benchmark program: Google Benchmark's command line, once the allocation hooks are seen
// to count.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "allocation_counter.h"

using velto_bench::allocationHooksCount;

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!allocationHooksCount()) {
        std::fprintf(stderr, "the allocation hooks do not count: allocs_per_op would be wrong\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
