// Ordering of break angles along an arc, and lifting angles by whole turns.
#include <velto15/geometry.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "angle_math.h"
#include "support/sse2.h"

namespace {

// A value at most this many turns below the start is lifted one turn at a time, as the
// plain steps do; one farther below takes its whole turns at once first. The single turns
// stop after two more, which only a start too large to count turns in ever needs.
constexpr int kSingleTurns = 1024;
// Runs up to this length are sorted by insertion, which is stable and fast on few values.
constexpr long kInsertionSortLimit = 16;
#if VELTO_HAVE_SSE2
// Up to this many values that hold neither a zero nor not-a-number are sorted by a network of
// compare-exchanges, which branches on no value (an insertion sort mispredicts about once per
// value on random input). Equal values are identical then, so the order in which the network
// leaves them cannot show. SSE2 gives each exchange as a minimum and a maximum; written
// portably, compilers keep a branch in each.
constexpr long kNetworkSize = 8;

// True when no value is a zero or not a number.
bool allNonZeroNumbers(const double* first, const double* last) {
    bool all = true;
    for (const double* p = first; p < last; ++p) {
        all &= std::fabs(*p) > 0.0;
    }
    return all;
}

// a and b in ascending order.
void exchange(__m128d& a, __m128d& b) {
    const __m128d low = _mm_min_sd(a, b);
    b = _mm_max_sd(b, a);
    a = low;
}

// Sorts up to kNetworkSize values, none of them zero or not a number: padded with infinity,
// they pass an 8-value network of 19 exchanges in 6 rounds.
void networkSort(double* first, double* last) {
    const long count = last - first;
    double values[kNetworkSize];
    std::fill(values, values + kNetworkSize, HUGE_VAL);
    std::copy(first, last, values);
    __m128d v[kNetworkSize];
    for (long i = 0; i < kNetworkSize; ++i) {
        v[i] = _mm_set_sd(values[i]);
    }
    exchange(v[0], v[2]), exchange(v[1], v[3]), exchange(v[4], v[6]), exchange(v[5], v[7]);
    exchange(v[0], v[4]), exchange(v[1], v[5]), exchange(v[2], v[6]), exchange(v[3], v[7]);
    exchange(v[0], v[1]), exchange(v[2], v[3]), exchange(v[4], v[5]), exchange(v[6], v[7]);
    exchange(v[2], v[4]), exchange(v[3], v[5]);
    exchange(v[1], v[4]), exchange(v[3], v[6]);
    exchange(v[1], v[2]), exchange(v[3], v[4]), exchange(v[5], v[6]);
    for (long i = 0; i < kNetworkSize; ++i) {
        values[i] = _mm_cvtsd_f64(v[i]);
    }
    std::copy(values, values + count, first);
}

// Sorts first to last by the network when it can; false when it cannot.
bool sortedByNetwork(double* first, double* last) {
    if (last - first > kNetworkSize || !allNonZeroNumbers(first, last)) {
        return false;
    }
    networkSort(first, last);
    return true;
}
#else
// Without SSE2 small arrays are sorted by insertion.
bool sortedByNetwork(double*, double*) {
    return false;
}
#endif

// Stable by a < b. A not-a-number value is never greater than another, so it stays where it
// is and nothing passes it, as with exchanges of neighbours.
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

// Sorts a run that holds no not-a-number value with the order of a stable sort. Values that
// compare equal are identical, except zeros of the two signs: those are gathered in their
// order at the front, the rest is sorted without regard to stability, and the zeros are then
// rotated in behind the negative values.
void sortNumberRun(double* first, double* last) {
    if (last - first <= kInsertionSortLimit) {
        insertionSort(first, last);
        return;
    }
    double* zerosEnd = first;
    for (double* p = first; p < last; ++p) {
        if (*p == 0.0) {
            std::swap(*zerosEnd++, *p);
        }
    }
    std::sort(zerosEnd, last);
    double* negativesEnd = std::lower_bound(zerosEnd, last, 0.0);
    std::rotate(first, zerosEnd, negativesEnd);
}

// Sorts each run between not-a-number values by itself: those stay in place.
void sortAsNeighbourExchanges(double* first, double* last) {
    if (sortedByNetwork(first, last)) {
        return;
    }
    if (last - first <= kInsertionSortLimit) {
        insertionSort(first, last);
        return;
    }
    double* runStart = first;
    for (double* p = first; p < last; ++p) {
        if (std::isnan(*p)) {
            sortNumberRun(runStart, p);
            runStart = p + 1;
        }
    }
    sortNumberRun(runStart, last);
}

}  // namespace

namespace velto_detail {

double liftToStart(double angle, double start) {
    if (!(angle < start)) {
        return angle;
    }
    const double gap = start - angle;
    if (!std::isfinite(gap) || angle + kTwoPi == angle) {
        return angle;
    }
    if (gap > kSingleTurns * kTwoPi) {
        angle += std::floor(gap * kTurnsPerRadian) * kTwoPi;
    }
    for (int i = 0; i < kSingleTurns + 2 && angle < start; ++i) {
        angle += kTwoPi;
    }
    return angle;
}

}  // namespace velto_detail

namespace Velto {

void sortBreaks(KyArray<double>& breaks, double start, double end) {
    const int count = breaks.length();
    if (count <= 0) {
        return;
    }
    double* const first = breaks.asArrayPtr();
    double* const last = first + count;
    const bool wraps = start > end;
    if (wraps) {
        // Nearly every value lies less than a turn below start, at random whether at all: one
        // turn is added by a mask, and only a value still below goes the long way. Adding
        // +0.0 turns -0.0 into +0.0, which sorts alike and normalises alike.
        for (double* p = first; p < last; ++p) {
            const double once = *p + velto_detail::keepIf(*p < start, velto_detail::kTwoPi);
            *p = once < start ? velto_detail::liftToStart(*p, start) : once;
        }
    }
    sortAsNeighbourExchanges(first, last);
    if (wraps) {
        for (double* p = first; p < last; ++p) {
            *p = velto_detail::normalAngle(*p);
        }
    }
}

}  // namespace Velto
