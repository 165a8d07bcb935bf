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

constexpr std::size_t kLargestCount = 65536;

// Break angles of the arc, enough for bench::kInputCount arrays of up to kLargestCount
// (the largest argument below).
template <const Arc& TheArc>
const std::vector<double>& breaksOn() {
    static const std::vector<double> breaks = [] {
        const double sweep = TheArc.start > TheArc.end ? TheArc.end + kTwoPi - TheArc.start
                                                       : TheArc.end - TheArc.start;
        std::vector<double> values = bench::uniformValues(bench::kInputCount + kLargestCount,
                                                          TheArc.start, TheArc.start + sweep);
        for (double& b : values) {
            b = Velto::fixAngle(b);
        }
        return values;
    }();
    return breaks;
}

// Arrays of count breaks, each iteration another: they start count | 1 values apart, an odd
// stride, so bench::kInputCount arrays come before one repeats and the processor cannot learn
// the order of a small one.
class BreakArrays {
  public:
    BreakArrays(const std::vector<double>& breaks, std::size_t count)
        : breaks_(breaks.data()), count_(count), stride_(count | 1) {}

    std::size_t count() const { return count_; }
    const double* next() {
        const double* array = breaks_ + offset_;
        offset_ = (offset_ + stride_) & (bench::kInputCount - 1);
        return array;
    }

  private:
    const double* breaks_;
    std::size_t count_;
    std::size_t stride_;
    std::size_t offset_ = 0;
};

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

// Every iteration first copies the unsorted breaks in; that copy is in every variant.
void restore(double* work, const double* breaks, std::size_t count) {
    std::memcpy(work, breaks, count * sizeof(double));
}

// True when sortBreaks leaves the first arrays in the order of the steps around
// std::stable_sort.
bool ordersAsStableSort(KyArray<double>& work, BreakArrays arrays, const Arc& arc) {
    for (int i = 0; i < 64; ++i) {
        const double* breaks = arrays.next();
        std::vector<double> expected(breaks, breaks + arrays.count());
        orderAlongArc(expected.data(), expected.data() + expected.size(), arc, stableSort);
        restore(work.asArrayPtr(), breaks, arrays.count());
        Velto::sortBreaks(work, arc.start, arc.end);
        if (!std::equal(expected.begin(), expected.end(), work.asArrayPtr())) {
            return false;
        }
    }
    return true;
}

template <const Arc& TheArc>
void SortBreaks_velto(benchmark::State& state) {
    BreakArrays arrays(breaksOn<TheArc>(), static_cast<std::size_t>(state.range(0)));
    KyArray<double> work;
    for (std::size_t i = 0; i < arrays.count(); ++i) {
        work.append(0.0);
    }
    if (!ordersAsStableSort(work, arrays, TheArc)) {
        state.SkipWithError("sortBreaks gives another order than std::stable_sort");
        return;
    }
    AllocationCounter allocations;
    for (auto _ : state) {
        restore(work.asArrayPtr(), arrays.next(), arrays.count());
        Velto::sortBreaks(work, TheArc.start, TheArc.end);
        benchmark::DoNotOptimize(work.asArrayPtr());
        benchmark::ClobberMemory();
    }
    allocations.report(state);
}

template <const Arc& TheArc, void (*Sort)(double*, double*)>
void SortBreaks_baseline(benchmark::State& state) {
    BreakArrays arrays(breaksOn<TheArc>(), static_cast<std::size_t>(state.range(0)));
    std::vector<double> work(arrays.count());
    AllocationCounter allocations;
    for (auto _ : state) {
        restore(work.data(), arrays.next(), arrays.count());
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
