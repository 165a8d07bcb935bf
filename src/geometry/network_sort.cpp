// Sorting numbers by networks of minima and maxima, merges and partitions without branches.
#include "network_sort.h"

#include <algorithm>
#include <cmath>

#include "support/sse2.h"

#if VELTO_HAVE_SSE2

namespace {

// Longer arrays are sorted in blocks of this many values, two blocks at once.
constexpr long kBlock = 16;

// True when no value is a zero or not a number.
bool allNonZeroNumbers(const double* first, const double* last) {
    bool all = true;
    for (const double* p = first; p < last; ++p) {
        all &= std::fabs(*p) > 0.0;
    }
    return all;
}

// The 8-value network of 19 exchanges in 6 rounds, on both lanes of v.
void network8(__m128d* v) {
    using velto_detail::exchange;
    exchange(v[0], v[2]), exchange(v[1], v[3]), exchange(v[4], v[6]), exchange(v[5], v[7]);
    exchange(v[0], v[4]), exchange(v[1], v[5]), exchange(v[2], v[6]), exchange(v[3], v[7]);
    exchange(v[0], v[1]), exchange(v[2], v[3]), exchange(v[4], v[5]), exchange(v[6], v[7]);
    exchange(v[2], v[4]), exchange(v[3], v[5]);
    exchange(v[1], v[4]), exchange(v[3], v[6]);
    exchange(v[1], v[2]), exchange(v[3], v[4]), exchange(v[5], v[6]);
}

// A 16-value network of 63 exchanges, on both lanes of v: both halves by network8, then the
// odd-even merge of the two in 4 rounds.
void network16(__m128d* v) {
    using velto_detail::exchange;
    network8(v);
    network8(v + 8);
    for (long i = 0; i < 8; ++i) {
        exchange(v[i], v[i + 8]);
    }
    exchange(v[4], v[8]), exchange(v[5], v[9]), exchange(v[6], v[10]), exchange(v[7], v[11]);
    exchange(v[2], v[4]), exchange(v[3], v[5]), exchange(v[6], v[8]), exchange(v[7], v[9]);
    exchange(v[10], v[12]), exchange(v[11], v[13]);
    for (long i = 1; i < 15; i += 2) {
        exchange(v[i], v[i + 1]);
    }
}

// 4 values by their own network, in place.
void sort4(double* p) {
    using velto_detail::exchange;
    __m128d a = _mm_load_sd(p), b = _mm_load_sd(p + 1);
    __m128d c = _mm_load_sd(p + 2), d = _mm_load_sd(p + 3);
    exchange(a, c), exchange(b, d), exchange(a, b), exchange(c, d), exchange(b, c);
    _mm_store_sd(p, a), _mm_store_sd(p + 1, b), _mm_store_sd(p + 2, c), _mm_store_sd(p + 3, d);
}

// Up to Size values, padded with infinity to Size, by one lane of Network, in place.
template <long Size, void (*Network)(__m128d*)>
void sortPadded(double* first, long count) {
    __m128d v[Size];
    for (long i = 0; i < Size; ++i) {
        v[i] = _mm_set_sd(i < count ? first[i] : HUGE_VAL);
    }
    Network(v);
    for (long i = 0; i < count; ++i) {
        _mm_store_sd(first + i, v[i]);
    }
}

// Sorts each block of kBlock of values, a multiple of 2 kBlock long: block 2k in the low
// lanes and block 2k + 1 in the high lanes of one network.
void sortBlocks(double* values, long count) {
    for (long base = 0; base < count; base += 2 * kBlock) {
        double* low = values + base;
        double* high = low + kBlock;
        __m128d v[kBlock];
        for (long i = 0; i < kBlock; ++i) {
            v[i] = _mm_loadh_pd(_mm_load_sd(low + i), high + i);
        }
        network16(v);
        for (long i = 0; i < kBlock; ++i) {
            _mm_storel_pd(low + i, v[i]);
            _mm_storeh_pd(high + i, v[i]);
        }
    }
}

// The last steps of mergeByNetwork on 16 values, in 8 registers: exchanges 8, 4 and 2
// values apart, then of the two lanes of each register; stores the result to out.
void finishMerge16(__m128d* v, double* out) {
    using velto_detail::exchange;
    exchange(v[0], v[4]), exchange(v[1], v[5]), exchange(v[2], v[6]), exchange(v[3], v[7]);
    exchange(v[0], v[2]), exchange(v[1], v[3]), exchange(v[4], v[6]), exchange(v[5], v[7]);
    exchange(v[0], v[1]), exchange(v[2], v[3]), exchange(v[4], v[5]), exchange(v[6], v[7]);
    for (long i = 0; i < 8; i += 2) {
        __m128d low = _mm_unpacklo_pd(v[i], v[i + 1]);
        __m128d high = _mm_unpackhi_pd(v[i], v[i + 1]);
        exchange(low, high);
        _mm_storeu_pd(out + 2 * i, _mm_unpacklo_pd(low, high));
        _mm_storeu_pd(out + 2 * i + 2, _mm_unpackhi_pd(low, high));
    }
}

// Merges the ascending runs a and b of m values each, m a power of two of at least 16, into
// out by a network: a followed by b backwards rises and then falls, and exchanges at half its
// length, then at half of that, and so on down to neighbours, sort such a sequence. Values
// sit two to a register; the steps within each 16 values are finishMerge16's.
void mergeByNetwork(const double* a, const double* b, long m, double* out) {
    using velto_detail::exchange;
    __m128d v[velto_detail::kNetworkSortLimit / 2];
    const long half = m / 2;
    for (long i = 0; i < half; ++i) {
        v[i] = _mm_loadu_pd(a + 2 * i);
        const __m128d pair = _mm_loadu_pd(b + m - 2 - 2 * i);
        v[half + i] = _mm_shuffle_pd(pair, pair, 1);
    }
    for (long distance = half; distance >= 8; distance /= 2) {
        for (long base = 0; base < m; base += 2 * distance) {
            for (long i = base; i < base + distance; ++i) {
                exchange(v[i], v[i + distance]);
            }
        }
    }
    for (long group = 0; group < m; group += 8) {
        finishMerge16(v + group, out + 2 * group);
    }
}

// 17 to 2 kBlock values without a buffer between the steps: the first 16 in the low lanes
// and the rest, padded with infinity, in the high lanes of one network, then merged as
// mergeByNetwork merges two runs of 16, the low lanes followed by the high lanes backwards
// paired into registers.
void sortTwoBlocks(double* first, long count) {
    using velto_detail::exchange;
    __m128d v[kBlock];
    for (long i = 0; i < kBlock; ++i) {
        const double high = kBlock + i < count ? first[kBlock + i] : HUGE_VAL;
        v[i] = _mm_unpacklo_pd(_mm_load_sd(first + i), _mm_set_sd(high));
    }
    network16(v);
    constexpr long kHalf = kBlock / 2;
    __m128d rising[kBlock];
    for (long i = 0; i < kHalf; ++i) {
        rising[i] = _mm_unpacklo_pd(v[2 * i], v[2 * i + 1]);
        rising[kHalf + i] = _mm_unpackhi_pd(v[kBlock - 1 - 2 * i], v[kBlock - 2 - 2 * i]);
    }
    for (long i = 0; i < kHalf; ++i) {
        exchange(rising[i], rising[kHalf + i]);
    }
    double sorted[2 * kBlock];
    finishMerge16(rising, sorted);
    finishMerge16(rising + kHalf, sorted + kBlock);
    std::copy(sorted, sorted + count, first);
}

// 33 to kNetworkSortLimit values: padded with infinity to a power of two, sorted in blocks
// of kBlock, then merged level by level between two buffers. A run of a level that has only
// padding to merge with is copied instead.
void sortByMerging(double* first, long count) {
    long padded = 2 * kBlock;
    while (padded < count) {
        padded *= 2;
    }
    double buffers[2][velto_detail::kNetworkSortLimit];
    double* from = buffers[0];
    double* to = buffers[1];
    std::copy(first, first + count, from);
    std::fill(from + count, from + padded, HUGE_VAL);
    std::fill(to + count, to + padded, HUGE_VAL);
    const long blocks = (count + 2 * kBlock - 1) / (2 * kBlock) * (2 * kBlock);
    sortBlocks(from, blocks);
    for (long run = kBlock; run < count; run *= 2) {
        for (long base = 0; base < count; base += 2 * run) {
            if (base + run < count) {
                mergeByNetwork(from + base, from + base + run, run, to + base);
            } else {
                std::copy(from + base, from + count, to + base);
            }
        }
        std::swap(from, to);
    }
    std::copy(from, from + count, first);
}

}  // namespace

namespace velto_detail {

bool sortedByNetwork(double* first, double* last) {
    const long count = last - first;
    if (count < 3 || count > kNetworkSortLimit || !allNonZeroNumbers(first, last)) {
        return false;
    }
    if (count == 3) {
        __m128d a = _mm_load_sd(first), b = _mm_load_sd(first + 1), c = _mm_load_sd(first + 2);
        sort3(a, b, c);
        _mm_store_sd(first, a), _mm_store_sd(first + 1, b), _mm_store_sd(first + 2, c);
    } else if (count == 4) {
        sort4(first);
    } else if (count <= 8) {
        sortPadded<8, network8>(first, count);
    } else if (count <= kBlock) {
        sortPadded<kBlock, network16>(first, count);
    } else if (count <= 2 * kBlock) {
        sortTwoBlocks(first, count);
    } else {
        sortByMerging(first, count);
    }
    return true;
}

}  // namespace velto_detail

#else

namespace velto_detail {

// Without SSE2, compilers keep a branch in each minimum and maximum: the callers' sorts
// serve better.
bool sortedByNetwork(double*, double*) {
    return false;
}

}  // namespace velto_detail

#endif

namespace {

// The parts that a partition leaves to a sort of small arrays.
constexpr long kSmallPart = velto_detail::kNetworkSortLimit;
constexpr long kInsertionPart = 16;

void sortSmallPart(double* first, double* last) {
    if (last - first == 2) {
        const double low = std::min(first[0], first[1]);
        first[1] = std::max(first[0], first[1]);
        first[0] = low;
    } else if (!velto_detail::sortedByNetwork(first, last)) {
        velto_detail::insertionSort(first, last);
    }
}

// The median of three values moved to *first; then every value less than it moved before
// it and every other one behind it, each value written where a flag says, never branched
// on. Returns where the median ends.
double* partition(double* first, double* last) {
    double* middle = first + (last - first) / 2;
    double* end = last - 1;
    if (*middle < *first) {
        std::swap(*middle, *first);
    }
    if (*end < *middle) {
        std::swap(*end, *middle);
        if (*middle < *first) {
            std::swap(*middle, *first);
        }
    }
    std::swap(*first, *middle);
    const double pivot = *first;
    // [first + 1, less) holds values below the pivot, [less, p) the others.
    double* less = first + 1;
    for (double* p = first + 1; p < last; ++p) {
        const double value = *p;
        const bool below = value < pivot;
        *p = *less;
        *less = value;
        less += below;
    }
    std::swap(*first, *(less - 1));
    return less - 1;
}

// sortNonZeroNumbers with depth partitions left before std::sort takes over. The smaller side
// is sorted by a call, the larger one by the loop, so that the calls nest at most log2(n)
// deep.
void sortParts(double* first, double* last, int depth) {
    constexpr long smallPart = kSmallPart > kInsertionPart ? kSmallPart : kInsertionPart;
    while (last - first > smallPart) {
        if (depth-- == 0) {
            std::sort(first, last);
            return;
        }
        double* median = partition(first, last);
        if (median - first < last - median) {
            sortParts(first, median, depth);
            first = median + 1;
        } else {
            sortParts(median + 1, last, depth);
            last = median;
        }
    }
    if (last - first > 1) {
        sortSmallPart(first, last);
    }
}

}  // namespace

namespace velto_detail {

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

void sortNonZeroNumbers(double* first, double* last) {
    int depth = 0;
    for (long n = last - first; n > 1; n >>= 1) {
        depth += 2;
    }
    sortParts(first, last, depth);
}

}  // namespace velto_detail
