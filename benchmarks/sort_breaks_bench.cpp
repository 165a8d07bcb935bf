// sortBreaks on random break angles, of arcs that pass through 0 and of arcs that do not,
// against std::stable_sort, an insertion sort and repeated passes of neighbour exchanges
// doing the same steps.
#include <benchmark/benchmark.h>

#include <kyhost/array.h>
#include <velto15/geometry.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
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

// Break angles spread evenly over the arc, in normal form, generated before the timed loop:
// a pool of arrays of about kPoolValues values in all, so that the processor cannot learn the
// order of a small one and no variant pays for generating them. Every iteration of every
// variant copies the next array of the pool into its work array, which costs all alike.
class BreakArrays {
  public:
    BreakArrays(const Arc& arc, std::size_t count) : count_(count) {
        const double sweep =
            arc.start > arc.end ? arc.end + kTwoPi - arc.start : arc.end - arc.start;
        const std::size_t arrays =
            std::max<std::size_t>(kPoolValues / std::max<std::size_t>(count, 1), 16);
        pool_.resize(arrays * count);
        std::uint64_t state = 0x9e3779b97f4a7c15;  // xorshift64, a fixed seed
        for (double& out : pool_) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            const double angle = arc.start + static_cast<double>(state >> 11) * 0x1p-53 * sweep;
            out = angle >= kTwoPi ? angle - kTwoPi : angle;
        }
    }

    std::size_t count() const { return count_; }

    // Copies the next array of the pool to out.
    void next(double* out) {
        if (count_ == 0) {
            return;
        }
        std::copy(pool_.data() + offset_, pool_.data() + offset_ + count_, out);
        offset_ += count_;
        offset_ = offset_ == pool_.size() ? 0 : offset_;
    }

  private:
    static constexpr std::size_t kPoolValues = std::size_t{1} << 20;
    std::size_t count_;
    std::vector<double> pool_;
    std::size_t offset_ = 0;
};

// The steps of sortBreaks around any sort of neighbour order: lift below start, sort,
// normalise. Not inlined: a host calls sortBreaks, so each baseline pays a call too.
template <class Sort>
[[gnu::noinline]] void orderAlongArc(double* first, double* last, const Arc& arc, Sort sort) {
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

// The baseline's own code, as a caller would write it (the library's is not what is measured
// against).
void insertionSort(double* first, double* last) {
    if (first == last) {
        return;
    }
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

// Every iteration first copies a new array of breaks in; that is in every variant.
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

// The sizes of break lists: a dimension has a few breaks, a long chain of them many. 9, 17,
// 33 and 65 are the first sizes past a power of two, to which the sort pads its networks.
constexpr long kSmallSizes[] = {0, 1, 2, 3, 8, 9, 16, 17, 33, 64, 65, 128};
constexpr long kLargeSizes[] = {1024, 65536};

// One family of rows per variant and arc, at the sizes the variant is fit for.
template <const Arc& TheArc>
void registerSortBreaks(const char* arcName) {
    const auto withSizes = [](benchmark::internal::Benchmark* b, bool small, bool large) {
        if (small) {
            for (long n : kSmallSizes) {
                b->Arg(n);
            }
        }
        if (large) {
            for (long n : kLargeSizes) {
                b->Arg(n);
            }
        }
    };
    const std::string path = std::string("sortBreaks.") + arcName + "/";
    withSizes(benchmark::RegisterBenchmark((path + "velto").c_str(), SortBreaks_velto<TheArc>),
              true, true);
    withSizes(benchmark::RegisterBenchmark((path + "std_stable_sort").c_str(),
                                           SortBreaks_baseline<TheArc, stableSort>),
              true, true);
    withSizes(benchmark::RegisterBenchmark((path + "insertion_sort").c_str(),
                                           SortBreaks_baseline<TheArc, insertionSort>),
              true, false);
    benchmark::RegisterBenchmark((path + "exchange_sort").c_str(),
                                 SortBreaks_baseline<TheArc, exchangeSort>)
        ->Arg(8)
        ->Arg(64)
        ->Arg(1024);
}

[[maybe_unused]] const bool gSortBreaksRegistered = [] {
    registerSortBreaks<kPlainArc>("plain");
    registerSortBreaks<kWrappingArc>("wrapping");
    return true;
}();

}  // namespace
