// Sorting numbers by networks of minima and maxima, merges and partitions without branches.
#include "network_sort.h"

#include <algorithm>
#include <cmath>

#include "support/sse2.h"

#if VELTO_HAVE_SSE2

namespace {

constexpr long kBlock = 8;

// True when no value is a zero or not a number.
bool allNonZeroNumbers(const double* first, const double* last) {
    bool all = true;
    for (const double* p = first; p < last; ++p) {
        all &= std::fabs(*p) > 0.0;
    }
    return all;
}

// a and b in ascending order, in both lanes. Neither holds a zero or not a number, so a
// minimum and a maximum give the pair whichever operand they prefer.
void exchange(__m128d& a, __m128d& b) {
    const __m128d low = _mm_min_pd(a, b);
    b = _mm_max_pd(b, a);
    a = low;
}

// The 8-value network of 19 exchanges in 6 rounds, on both lanes of v.
void network8(__m128d* v) {
    exchange(v[0], v[2]), exchange(v[1], v[3]), exchange(v[4], v[6]), exchange(v[5], v[7]);
    exchange(v[0], v[4]), exchange(v[1], v[5]), exchange(v[2], v[6]), exchange(v[3], v[7]);
    exchange(v[0], v[1]), exchange(v[2], v[3]), exchange(v[4], v[5]), exchange(v[6], v[7]);
    exchange(v[2], v[4]), exchange(v[3], v[5]);
    exchange(v[1], v[4]), exchange(v[3], v[6]);
    exchange(v[1], v[2]), exchange(v[3], v[4]), exchange(v[5], v[6]);
}

// 3 and 4 values by their own networks, in place.
void sort3(double* p) {
    __m128d a = _mm_load_sd(p), b = _mm_load_sd(p + 1), c = _mm_load_sd(p + 2);
    exchange(a, c), exchange(a, b), exchange(b, c);
    _mm_store_sd(p, a), _mm_store_sd(p + 1, b), _mm_store_sd(p + 2, c);
}

void sort4(double* p) {
    __m128d a = _mm_load_sd(p), b = _mm_load_sd(p + 1);
    __m128d c = _mm_load_sd(p + 2), d = _mm_load_sd(p + 3);
    exchange(a, c), exchange(b, d), exchange(a, b), exchange(c, d), exchange(b, c);
    _mm_store_sd(p, a), _mm_store_sd(p + 1, b), _mm_store_sd(p + 2, c), _mm_store_sd(p + 3, d);
}

// 5 to 8 values, padded with infinity to one block.
void sortOneBlock(double* first, long count) {
    __m128d v[kBlock];
    for (long i = 0; i < kBlock; ++i) {
        v[i] = _mm_set_sd(i < count ? first[i] : HUGE_VAL);
    }
    network8(v);
    for (long i = 0; i < count; ++i) {
        _mm_store_sd(first + i, v[i]);
    }
}

// Sorts each block of 8 of values, a multiple of 16 long: block 2k in the low lanes and block
// 2k + 1 in the high lanes of one network.
void sortBlocks(double* values, long count) {
    for (long base = 0; base < count; base += 2 * kBlock) {
        double* low = values + base;
        double* high = low + kBlock;
        __m128d v[kBlock];
        for (long i = 0; i < kBlock; ++i) {
            v[i] = _mm_loadh_pd(_mm_load_sd(low + i), high + i);
        }
        network8(v);
        for (long i = 0; i < kBlock; ++i) {
            _mm_storel_pd(low + i, v[i]);
            _mm_storeh_pd(high + i, v[i]);
        }
    }
}

// Merges the ascending runs a and b, m values each, into out, from both ends at once: the
// front takes the lesser value (a's of equal ones), the back the greater (b's of equal ones),
// so that both fill their halves of the one merged order. m steps each read within the runs.
void mergeRuns(const double* a, const double* b, long m, double* out) {
    long i = 0;
    long j = 0;
    long ia = m - 1;
    long jb = m - 1;
    for (long k = 0; k < m; ++k) {
        const double x = a[i];
        const double y = b[j];
        const bool takeB = y < x;
        out[k] = takeB ? y : x;
        j += takeB;
        i += !takeB;
        const double xe = a[ia];
        const double ye = b[jb];
        const bool takeA = xe > ye;
        out[2 * m - 1 - k] = takeA ? xe : ye;
        ia -= takeA;
        jb -= !takeA;
    }
}

// 9 to kNetworkSortLimit values: padded with infinity to a power of two of at least 16,
// sorted in blocks of 8, merged run by run between two buffers.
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
    sortBlocks(from, padded);
    for (long run = kBlock; run < padded; run *= 2) {
        for (long base = 0; base < padded; base += 2 * run) {
            mergeRuns(from + base, from + base + run, run, to + base);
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
        sort3(first);
    } else if (count == 4) {
        sort4(first);
    } else if (count <= kBlock) {
        sortOneBlock(first, count);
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
