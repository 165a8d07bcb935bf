// sortBreaks on random break angles, of arcs that pass through 0 and of arcs that do not,
// against std::stable_sort, an insertion sort and repeated passes of neighbour exchanges
// doing the same steps.
#include <benchmark/benchmark.h>

#include <kyhost/array.h>
#include <velto15/geometry.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "allocation_counter.h"
#include "inputs.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// An arc from start to end and break angles spread evenly over it, as a dimension has them.
struct Arc {
    double start;
    double end;
};
constexpr Arc kPlainArc = {0.5, 6.0};
constexpr Arc kWrappingArc = {5.0, 1.0};  // passes through 0

std::vector<double> breaksOn(const Arc& arc, std::size_t count) {
    const double sweep = arc.start > arc.end ? arc.end + kTwoPi - arc.start : arc.end - arc.start;
    std::vector<double> breaks = bench::uniformValues(count, arc.start, arc.start + sweep);
    for (double& b : breaks) {
        b = Velto::fixAngle(b);
    }
    return breaks;
}

// The steps of sortBreaks around any sort of neighbour order: lift below start, sort,
// normalise.
template <class Sort>
void orderAlongArc(double* first, double* last, const Arc& arc, Sort sort) {
    const bool wraps = arc.start > arc.end;
    if (wraps) {
        for (double* p = first; p < last; ++p) {
            while (*p < arc.start) {
                *p += kTwoPi;
            }
        }
    }
    sort(first, last);
    if (wraps) {
        for (double* p = first; p < last; ++p) {
            *p = Velto::fixAngle(*p);
        }
    }
}

void stableSort(double* first, double* last) {
    std::stable_sort(first, last);
}

void insertionSort(double* first, double* last) {
    for (double* i = first + 1; i < last; ++i) {
        const double value = *i;
        double* j = i;
        for (; j > first && *(j - 1) > value; --j) {
            *j = *(j - 1);
        }
        *j = value;
    }
}

// Passes over neighbouring pairs, exchanging a pair whose first is greater, until a pass
// exchanges none.
void exchangeSort(double* first, double* last) {
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (double* p = first; p + 1 < last; ++p) {
            if (p[0] > p[1]) {
                Velto::rSwap(p[0], p[1]);
                exchanged = true;
            }
        }
    }
}

// Every iteration first copies the unsorted breaks back; that copy is in every variant.
void restore(double* work, const std::vector<double>& breaks) {
    std::memcpy(work, breaks.data(), breaks.size() * sizeof(double));
}

// True when sortBreaks leaves breaks in the order of the steps around std::stable_sort.
bool ordersAsStableSort(KyArray<double>& work, const std::vector<double>& breaks, const Arc& arc) {
    std::vector<double> expected = breaks;
    orderAlongArc(expected.data(), expected.data() + expected.size(), arc, stableSort);
    restore(work.asArrayPtr(), breaks);
    Velto::sortBreaks(work, arc.start, arc.end);
    return std::equal(expected.begin(), expected.end(), work.asArrayPtr());
}

template <const Arc& TheArc>
void SortBreaks_velto(benchmark::State& state) {
    const std::vector<double> breaks = breaksOn(TheArc, static_cast<std::size_t>(state.range(0)));
    KyArray<double> work;
    for (double b : breaks) {
        work.append(b);
    }
    if (!ordersAsStableSort(work, breaks, TheArc)) {
        state.SkipWithError("sortBreaks gives another order than std::stable_sort");
        return;
    }
    AllocationCounter allocations;
    for (auto _ : state) {
        restore(work.asArrayPtr(), breaks);
        Velto::sortBreaks(work, TheArc.start, TheArc.end);
        benchmark::DoNotOptimize(work.asArrayPtr());
        benchmark::ClobberMemory();
    }
    allocations.report(state);
}

template <const Arc& TheArc, void (*Sort)(double*, double*)>
void SortBreaks_baseline(benchmark::State& state) {
    const std::vector<double> breaks = breaksOn(TheArc, static_cast<std::size_t>(state.range(0)));
    std::vector<double> work(breaks.size());
    AllocationCounter allocations;
    for (auto _ : state) {
        restore(work.data(), breaks);
        orderAlongArc(work.data(), work.data() + work.size(), TheArc, Sort);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    allocations.report(state);
}

BENCHMARK_TEMPLATE(SortBreaks_velto, kPlainArc)
    ->Name("sortBreaks.plain/velto")
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(65536);
BENCHMARK_TEMPLATE(SortBreaks_baseline, kPlainArc, stableSort)
    ->Name("sortBreaks.plain/std_stable_sort")
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(65536);
BENCHMARK_TEMPLATE(SortBreaks_baseline, kPlainArc, insertionSort)
    ->Name("sortBreaks.plain/insertion_sort")
    ->Arg(8)
    ->Arg(64);
BENCHMARK_TEMPLATE(SortBreaks_baseline, kPlainArc, exchangeSort)
    ->Name("sortBreaks.plain/exchange_sort")
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024);

BENCHMARK_TEMPLATE(SortBreaks_velto, kWrappingArc)
    ->Name("sortBreaks.wrapping/velto")
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(65536);
BENCHMARK_TEMPLATE(SortBreaks_baseline, kWrappingArc, stableSort)
    ->Name("sortBreaks.wrapping/std_stable_sort")
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(65536);
BENCHMARK_TEMPLATE(SortBreaks_baseline, kWrappingArc, insertionSort)
    ->Name("sortBreaks.wrapping/insertion_sort")
    ->Arg(8)
    ->Arg(64);
BENCHMARK_TEMPLATE(SortBreaks_baseline, kWrappingArc, exchangeSort)
    ->Name("sortBreaks.wrapping/exchange_sort")
    ->Arg(8)
    ->Arg(64)
    ->Arg(1024);

}  // namespace
