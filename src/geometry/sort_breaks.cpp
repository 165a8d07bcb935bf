// Ordering of break angles along an arc, and lifting angles by whole turns.
#include <velto15/geometry.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "angle_math.h"
#include "network_sort.h"
#include "support/branch_hints.h"

namespace {

// A value at most this many turns below the start is lifted one turn at a time, as the
// plain steps do; one farther below takes its whole turns at once first. The single turns
// stop after two more, which only a start too large to count turns in ever needs.
constexpr int kSingleTurns = 1024;
// Runs up to this length are sorted by insertion, which is stable and fast on few values.
constexpr long kInsertionSortLimit = 16;
// Sorts a run that holds no not-a-number value with the order of a stable sort. Values that
// compare equal are identical, except zeros of the two signs: those are gathered in their
// order at the front, the rest is sorted without regard to stability, and the zeros are then
// rotated in behind the negative values.
void sortNumberRun(double* first, double* last) {
    if (last - first <= kInsertionSortLimit) {
        velto_detail::insertionSort(first, last);
        return;
    }
    double* zerosEnd = first;
    for (double* p = first; p < last; ++p) {
        if (*p == 0.0) {
            std::swap(*zerosEnd++, *p);
        }
    }
    velto_detail::sortNonZeroNumbers(zerosEnd, last);
    double* negativesEnd = std::lower_bound(zerosEnd, last, 0.0);
    std::rotate(first, zerosEnd, negativesEnd);
}

// yes when pick holds, else no, by masks on their bits.
double pickBits(bool pick, double yes, double no) {
    std::uint64_t yesBits;
    std::uint64_t noBits;
    std::memcpy(&yesBits, &yes, sizeof yesBits);
    std::memcpy(&noBits, &no, sizeof noBits);
    const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(pick);
    const std::uint64_t bits = (yesBits & mask) | (noBits & ~mask);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

#if VELTO_HAVE_SSE2
// Three values, the most common count, lifted (when the arc wraps), sorted and normalised in
// registers and written once. Returns false, having written nothing, when a value needs more
// than one turn or is a zero or not a number once lifted: the general steps take those.
bool sortedThree(double* p, double start, bool wraps) {
    __m128d a = _mm_load_sd(p), b = _mm_load_sd(p + 1), c = _mm_load_sd(p + 2);
    if (wraps) {
        const __m128d from = _mm_set_sd(start);
        const __m128d turn = _mm_set_sd(velto_detail::kTwoPi);
        a = _mm_add_sd(a, _mm_and_pd(_mm_cmplt_sd(a, from), turn));
        b = _mm_add_sd(b, _mm_and_pd(_mm_cmplt_sd(b, from), turn));
        c = _mm_add_sd(c, _mm_and_pd(_mm_cmplt_sd(c, from), turn));
        const __m128d below = _mm_or_pd(_mm_or_pd(_mm_cmplt_sd(a, from), _mm_cmplt_sd(b, from)),
                                        _mm_cmplt_sd(c, from));
        if (_mm_movemask_pd(below) & 1) {
            return false;
        }
    }
    const __m128d sign = _mm_set_sd(-0.0);
    const __m128d zero = _mm_setzero_pd();
    const __m128d usable = _mm_and_pd(_mm_and_pd(_mm_cmpgt_sd(_mm_andnot_pd(sign, a), zero),
                                                 _mm_cmpgt_sd(_mm_andnot_pd(sign, b), zero)),
                                      _mm_cmpgt_sd(_mm_andnot_pd(sign, c), zero));
    if (!(_mm_movemask_pd(usable) & 1)) {
        return false;
    }
    velto_detail::sort3(a, b, c);
    if (wraps) {
        a = _mm_set_sd(velto_detail::normalAngle(_mm_cvtsd_f64(a)));
        b = _mm_set_sd(velto_detail::normalAngle(_mm_cvtsd_f64(b)));
        c = _mm_set_sd(velto_detail::normalAngle(_mm_cvtsd_f64(c)));
    }
    _mm_storeu_pd(p, _mm_unpacklo_pd(a, b));
    _mm_store_sd(p + 2, c);
    return true;
}
#else
// Without SSE2, three values take the general steps.
bool sortedThree(double*, double, bool) {
    return false;
}
#endif

// Sorts each run between not-a-number values by itself: those stay in place. Two values
// are exchanged when the first is greater, as a pass does.
void sortAsNeighbourExchanges(double* first, double* last) {
    const long count = last - first;
    if (count < 2) {
        return;
    }
    if (count == 2) {
        // By masks, not a branch: which of two values is greater is a coin toss.
        const double a = first[0];
        const double b = first[1];
        const bool exchange = a > b;
        first[0] = pickBits(exchange, b, a);
        first[1] = pickBits(exchange, a, b);
        return;
    }
    if (velto_detail::sortedByNetwork(first, last)) {
        return;
    }
    if (last - first <= kInsertionSortLimit) {
        velto_detail::insertionSort(first, last);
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

namespace {

// sortBreaks on count > 0 values. Out of line, so that an empty array returns before any
// stack frame or set-up.
VELTO_NOINLINE void sortNonEmptyBreaks(double* first, int count, double start, double end) {
    double* const last = first + count;
    const bool wraps = start > end;
    if (count == 3 && sortedThree(first, start, wraps)) {
        return;
    }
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

}  // namespace

namespace Velto {

void sortBreaks(KyArray<double>& breaks, double start, double end) {
    const int count = breaks.length();
    if (count > 0) {
        sortNonEmptyBreaks(breaks.asArrayPtr(), count, start, end);
    }
}

}  // namespace Velto
