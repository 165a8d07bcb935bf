// Sorting numbers by networks of minima and maxima, merges and partitions without branches.
#include "network_sort.h"

#include <algorithm>
#include <cmath>

#include "support/branch_hints.h"
#include "support/sse2.h"

#if VELTO_HAVE_SSE2

// Loops over registers are unrolled completely, so that the registers stay registers: g++
// does that at -O2 only for the smallest loops. clang unrolls them by itself, and with the
// sanitizers' instrumentation it cannot, where a requested unrolling would be an error.
#if defined(__GNUC__) && !defined(__clang__)
#define VELTO_UNROLL _Pragma("GCC unroll 16")
#else
#define VELTO_UNROLL
#endif

namespace {

// The longest run that is sorted in registers without a buffer.
constexpr long kRegisterRun = 16;

// True when no value is a zero or not a number.
bool allNonZeroNumbers(const double* first, const double* last) {
    bool all = true;
    for (const double* p = first; p < last; ++p) {
        all &= std::fabs(*p) > 0.0;
    }
    return all;
}

// The least power of two that is at least count.
long powerOfTwoAtLeast(long count) {
    long power = 1;
    while (power < count) {
        power *= 2;
    }
    return power;
}

// The value at index i of count values, or infinity past them: the padding of the networks.
double valueOrPadding(const double* first, long i, long count) {
    return i < count ? first[i] : HUGE_VAL;
}

// The 8-value network of 19 exchanges in 6 rounds, on both lanes of v.
VELTO_ALWAYS_INLINE void network8(__m128d* v) {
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
VELTO_ALWAYS_INLINE void network16(__m128d* v) {
    using velto_detail::exchange;
    network8(v);
    network8(v + 8);
    VELTO_UNROLL
    for (long i = 0; i < 8; ++i) {
        exchange(v[i], v[i + 8]);
    }
    exchange(v[4], v[8]), exchange(v[5], v[9]), exchange(v[6], v[10]), exchange(v[7], v[11]);
    exchange(v[2], v[4]), exchange(v[3], v[5]), exchange(v[6], v[8]), exchange(v[7], v[9]);
    exchange(v[10], v[12]), exchange(v[11], v[13]);
    VELTO_UNROLL
    for (long i = 1; i < 15; i += 2) {
        exchange(v[i], v[i + 1]);
    }
}

// Stores the first count values that the registers hold, two to a register, to out.
template <long Registers>
VELTO_ALWAYS_INLINE void storeFirst(const __m128d* v, double* out, long count) {
    VELTO_UNROLL
    for (long i = 0; i < Registers; ++i) {
        if (2 * i + 1 < count) {
            _mm_storeu_pd(out + 2 * i, v[i]);
        } else if (2 * i < count) {
            _mm_store_sd(out + 2 * i, v[i]);
        }
    }
}

// 2 to 4 values from `from` to `to`, by their own networks.
void sortUpTo4(const double* from, double* to, long count) {
    using velto_detail::exchange;
    __m128d a = _mm_load_sd(from), b = _mm_load_sd(from + 1);
    if (count == 2) {
        exchange(a, b);
    } else if (count == 3) {
        __m128d c = _mm_load_sd(from + 2);
        velto_detail::sort3(a, b, c);
        _mm_store_sd(to + 2, c);
    } else {
        __m128d c = _mm_load_sd(from + 2), d = _mm_load_sd(from + 3);
        exchange(a, c), exchange(b, d), exchange(a, b), exchange(c, d), exchange(b, c);
        _mm_storeu_pd(to + 2, _mm_unpacklo_pd(c, d));
    }
    // In pairs, as every sort here stores: the caller may read them so.
    _mm_storeu_pd(to, _mm_unpacklo_pd(a, b));
}

// 5 to 8 values from `from` to `to`, padded with infinity to 8, by one lane of network8.
void sortUpTo8(const double* from, double* to, long count) {
    __m128d v[8];
    VELTO_UNROLL
    for (long i = 0; i < 8; ++i) {
        v[i] = _mm_set_sd(valueOrPadding(from, i, count));
    }
    network8(v);
    __m128d pairs[4];
    VELTO_UNROLL
    for (long i = 0; i < 4; ++i) {
        pairs[i] = _mm_unpacklo_pd(v[2 * i], v[2 * i + 1]);
    }
    storeFirst<4>(pairs, to, count);
}

// Sorts a bitonic sequence (one that rises and then falls, or falls and then rises) of
// 2 Registers values, two to a register in order: exchanges half its length apart, then half
// of that, and so on down to neighbours, the last between the two lanes of each register.
template <long Registers>
VELTO_ALWAYS_INLINE void sortBitonicRegisters(__m128d* v) {
    using velto_detail::exchange;
    VELTO_UNROLL
    for (long distance = Registers / 2; distance >= 1; distance /= 2) {
        VELTO_UNROLL
        for (long base = 0; base < Registers; base += 2 * distance) {
            VELTO_UNROLL
            for (long i = base; i < base + distance; ++i) {
                exchange(v[i], v[i + distance]);
            }
        }
    }
    if constexpr (Registers == 1) {
        __m128d low = v[0];
        __m128d high = _mm_unpackhi_pd(v[0], v[0]);
        exchange(low, high);
        v[0] = _mm_unpacklo_pd(low, high);
    } else {
        VELTO_UNROLL
        for (long i = 0; i < Registers; i += 2) {
            __m128d low = _mm_unpacklo_pd(v[i], v[i + 1]);
            __m128d high = _mm_unpackhi_pd(v[i], v[i + 1]);
            exchange(low, high);
            v[i] = _mm_unpacklo_pd(low, high);
            v[i + 1] = _mm_unpackhi_pd(low, high);
        }
    }
}

// sortBitonicRegisters on the 2 Registers values at v; stores the first count of them to out.
template <long Registers>
void sortBitonicAt(const double* v, double* out, long count) {
    __m128d registers[Registers];
    VELTO_UNROLL
    for (long i = 0; i < Registers; ++i) {
        registers[i] = _mm_loadu_pd(v + 2 * i);
    }
    sortBitonicRegisters<Registers>(registers);
    storeFirst<Registers>(registers, out, count);
}

// Sorts a bitonic sequence of size values at v, size a power of two, and stores the first
// count of them to out (which may be v): exchanges 16 or more values apart pass over v, the
// rest in registers, 16 values at a time.
void sortBitonic(double* v, long size, double* out, long count) {
    using velto_detail::exchange;
    for (long distance = size / 2; distance >= kRegisterRun; distance /= 2) {
        for (long base = 0; base < size; base += 2 * distance) {
            for (long i = base; i < base + distance; i += 2) {
                __m128d a = _mm_loadu_pd(v + i);
                __m128d b = _mm_loadu_pd(v + i + distance);
                exchange(a, b);
                _mm_storeu_pd(v + i, a);
                _mm_storeu_pd(v + i + distance, b);
            }
        }
    }
    if (size >= kRegisterRun) {
        for (long base = 0; base < count; base += kRegisterRun) {
            sortBitonicAt<kRegisterRun / 2>(v + base, out + base, count - base);
        }
    } else if (size == 8) {
        sortBitonicAt<4>(v, out, count);
    } else if (size == 4) {
        sortBitonicAt<2>(v, out, count);
    } else if (size == 2) {
        sortBitonicAt<1>(v, out, count);
    } else {
        *out = *v;
    }
}

// Merges the ascending runs v[0, m) and v[m, m + r) to out, m a power of two and 1 <= r <= m,
// the values behind them up to v[m + max(2, r rounded up to a power of two)) infinity. The
// first exchanges of a merge by networks pair a with b backwards: those with b's padding
// change nothing and are left out. Each half is then bitonic, every value of the first no
// greater than any of the second, and the second half's padding stays behind.
void mergeRuns(double* v, long m, long r, double* out) {
    using velto_detail::exchange;
    for (long j = 0; j < r; j += 2) {
        const __m128d pair = _mm_loadu_pd(v + m - 2 - j);
        __m128d a = _mm_shuffle_pd(pair, pair, 1);
        __m128d b = _mm_loadu_pd(v + m + j);
        exchange(a, b);
        _mm_storeu_pd(v + m - 2 - j, _mm_shuffle_pd(a, a, 1));
        _mm_storeu_pd(v + m + j, b);
    }
    sortBitonic(v, m, out, m);
    sortBitonic(v + m, powerOfTwoAtLeast(r), out + m, r);
}

// The sorted low lanes of Registers registers followed by their sorted high lanes backwards,
// paired into registers in that order: one bitonic sequence of 2 Registers values.
template <long Registers>
VELTO_ALWAYS_INLINE void lanesAsBitonic(const __m128d* lanes, __m128d* bitonic) {
    VELTO_UNROLL
    for (long i = 0; i < Registers / 2; ++i) {
        bitonic[i] = _mm_unpacklo_pd(lanes[2 * i], lanes[2 * i + 1]);
        bitonic[Registers / 2 + i] =
            _mm_unpackhi_pd(lanes[Registers - 1 - 2 * i], lanes[Registers - 2 - 2 * i]);
    }
}

// 9 to 16 values from `from` to `to`: the first 8 in the low lanes and the rest, padded with
// infinity, in the high lanes of network8, then the low lanes followed by the high lanes
// backwards, paired into registers, merged as a bitonic sequence.
void sortUpTo16(const double* from, double* to, long count) {
    __m128d v[8];
    VELTO_UNROLL
    for (long i = 0; i < 8; ++i) {
        v[i] =
            _mm_unpacklo_pd(_mm_load_sd(from + i), _mm_set_sd(valueOrPadding(from, 8 + i, count)));
    }
    network8(v);
    __m128d rising[8];
    lanesAsBitonic<8>(v, rising);
    sortBitonicRegisters<8>(rising);
    storeFirst<8>(rising, to, count);
}

// 32 values from `from` to `to`: the first 16 in the low lanes and the rest in the high lanes
// of network16, then merged as sortUpTo16 merges.
void sort32(const double* from, double* to) {
    __m128d lanes[16];
    VELTO_UNROLL
    for (long i = 0; i < 16; ++i) {
        lanes[i] = _mm_loadh_pd(_mm_load_sd(from + i), from + 16 + i);
    }
    network16(lanes);
    __m128d rising[16];
    lanesAsBitonic<16>(lanes, rising);
    VELTO_UNROLL
    for (long i = 0; i < 8; ++i) {
        velto_detail::exchange(rising[i], rising[8 + i]);
    }
    sortBitonicRegisters<8>(rising);
    sortBitonicRegisters<8>(rising + 8);
    VELTO_UNROLL
    for (long i = 0; i < 16; ++i) {
        _mm_storeu_pd(to + 2 * i, rising[i]);
    }
}

// Sorts count values, 2 <= count <= kNetworkSortLimit, from `from` to `out` (which may be
// `from`). Past 16 values, v is a buffer of kNetworkSortLimit values for the runs and their
// padding (it may be out). Any count past 16 but 32 is sorted as its largest power of two
// below it and the rest, each into v, and the two merged to out.
void sortRun(const double* from, double* v, double* out, long count) {
    if (count <= 4) {
        sortUpTo4(from, out, count);
    } else if (count <= 8) {
        sortUpTo8(from, out, count);
    } else if (count <= kRegisterRun) {
        sortUpTo16(from, out, count);
    } else if (count == 2 * kRegisterRun) {
        sort32(from, out);
    } else {
        long head = kRegisterRun;
        while (2 * head < count) {
            head *= 2;
        }
        const long rest = count - head;
        sortRun(from, v, v, head);
        if (rest == 1) {
            v[head] = from[head];
        } else {
            sortRun(from + head, v + head, v + head, rest);
        }
        std::fill(v + count, v + head + std::max(2L, powerOfTwoAtLeast(rest)), HUGE_VAL);
        mergeRuns(v, head, rest, out);
    }
}

}  // namespace

namespace velto_detail {

bool sortedByNetwork(double* first, double* last) {
    const long count = last - first;
    if (count < 3 || count > kNetworkSortLimit || !allNonZeroNumbers(first, last)) {
        return false;
    }
    double runs[kNetworkSortLimit];
    sortRun(first, runs, first, count);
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
