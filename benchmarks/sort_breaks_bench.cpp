// sortBreaks on random break angles, of arcs that pass through 0 and of arcs that do not,
// against std::stable_sort, an insertion sort and repeated passes of neighbour exchanges
// doing the same steps.
#include <benchmark/benchmark.h>

#include <kyhost/array.h>
#include <velto15/geometry.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "allocation_counter.h"

using velto_bench::AllocationCounter;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// An arc from start to end and break angles spread evenly over it, as a dimension has them.
struct Arc {
    double start;
    double end;
};
constexpr Arc kPlainArc = {0.5, 6.0};
constexpr Arc kWrappingArc = {5.0, 1.0};  // passes through 0

// Break angles spread evenly over the arc, in normal form, a new array for every iteration:
// no array comes twice, so the processor cannot learn the order of a small one, and they
// come from a generator rather than from a table too large for the caches.
class BreakArrays {
  public:
    BreakArrays(const Arc& arc, std::size_t count)
        : start_(arc.start),
          sweep_(arc.start > arc.end ? arc.end + kTwoPi - arc.start : arc.end - arc.start),
          count_(count) {}

    std::size_t count() const { return count_; }

    // Writes the next count breaks to out.
    void next(double* out) {
        static constexpr double kTurns[2] = {0.0, kTwoPi};
        for (std::size_t i = 0; i < count_; ++i) {
            // xorshift64: a fixed seed, so every run sorts the same arrays.
            state_ ^= state_ << 13;
            state_ ^= state_ >> 7;
            state_ ^= state_ << 17;
            const double angle = start_ + static_cast<double>(state_ >> 11) * 0x1p-53 * sweep_;
            // A table of two turns, not a branch, takes an angle past 2π back into normal form.
            out[i] = angle - kTurns[angle >= kTwoPi];
        }
    }

  private:
    double start_;
    double sweep_;
    std::size_t count_;
    std::uint64_t state_ = 0x9e3779b97f4a7c15;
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

// True when sortBreaks leaves the first arrays in the order of the steps around
// std::stable_sort.
bool ordersAsStableSort(KyArray<double>& work, BreakArrays arrays, const Arc& arc) {
    std::vector<double> expected(arrays.count());
    for (int i = 0; i < 64; ++i) {
        arrays.next(work.asArrayPtr());
        std::copy(work.asArrayPtr(), work.asArrayPtr() + arrays.count(), expected.begin());
        orderAlongArc(expected.data(), expected.data() + expected.size(), arc, stableSort);
        Velto::sortBreaks(work, arc.start, arc.end);
        if (!std::equal(expected.begin(), expected.end(), work.asArrayPtr())) {
            return false;
        }
    }
    return true;
}

// Every iteration first writes a new array of breaks; that is in every variant.
template <const Arc& TheArc>
void SortBreaks_velto(benchmark::State& state) {
    BreakArrays arrays(TheArc, static_cast<std::size_t>(state.range(0)));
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
        arrays.next(work.asArrayPtr());
        Velto::sortBreaks(work, TheArc.start, TheArc.end);
        benchmark::DoNotOptimize(work.asArrayPtr());
        benchmark::ClobberMemory();
    }
    allocations.report(state);
}

template <const Arc& TheArc, void (*Sort)(double*, double*)>
void SortBreaks_baseline(benchmark::State& state) {
    BreakArrays arrays(TheArc, static_cast<std::size_t>(state.range(0)));
    std::vector<double> work(arrays.count());
    AllocationCounter allocations;
    for (auto _ : state) {
        arrays.next(work.data());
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
