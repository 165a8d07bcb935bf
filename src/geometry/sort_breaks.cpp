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

#if VELTO_HAVE_SSE2
// Two values exchanged when the first is greater, by masks, not a branch: which of two values
// is greater is a coin toss. Read and written as one pair, as the steps after it read them.
void sortTwo(double* p) {
    const __m128d pair = _mm_loadu_pd(p);
    const __m128d swapped = _mm_shuffle_pd(pair, pair, 1);
    const __m128d greater = _mm_cmpgt_pd(pair, swapped);
    const __m128d exchange = _mm_unpacklo_pd(greater, greater);
    _mm_storeu_pd(p, _mm_or_pd(_mm_and_pd(exchange, swapped), _mm_andnot_pd(exchange, pair)));
}
#else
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

// Two values exchanged when the first is greater, by masks, not a branch: which of two values
// is greater is a coin toss.
void sortTwo(double* p) {
    const double a = p[0];
    const double b = p[1];
    const bool exchange = a > b;
    p[0] = pickBits(exchange, b, a);
    p[1] = pickBits(exchange, a, b);
}
#endif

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
        sortTwo(first);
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

// Nearly every value lies less than a turn below start, at random whether at all: one turn is
// added by a mask, and only a value still below goes the long way. Adding +0.0 turns -0.0
// into +0.0, which sorts alike and normalises alike. With SSE2 two values at a time, until a
// pair holds a value still below.
void liftBelowStart(double* first, double* last, double start) {
    double* p = first;
#if VELTO_HAVE_SSE2
    const __m128d from = _mm_set1_pd(start);
    const __m128d turn = _mm_set1_pd(velto_detail::kTwoPi);
    for (; last - p >= 2; p += 2) {
        const __m128d values = _mm_loadu_pd(p);
        const __m128d once = _mm_add_pd(values, _mm_and_pd(_mm_cmplt_pd(values, from), turn));
        if (_mm_movemask_pd(_mm_cmplt_pd(once, from)) != 0) {
            break;
        }
        _mm_storeu_pd(p, once);
    }
#endif
    for (; p < last; ++p) {
        const double once = *p + velto_detail::keepIf(*p < start, velto_detail::kTwoPi);
        *p = once < start ? velto_detail::liftToStart(*p, start) : once;
    }
}

#if VELTO_HAVE_SSE2
// normalAngle's steps on both lanes of angles, into normal; false, with normal unset, when a
// lane has 2^31 or more turns, which SSE2 cannot convert two at a time.
bool normalPair(__m128d angles, __m128d& normal) {
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d usable =
        _mm_cmplt_pd(_mm_sub_pd(_mm_sub_pd(angles, _mm_set1_pd(1.0)), angles), _mm_set1_pd(-0.25));
    const __m128d turns =
        _mm_mul_pd(_mm_and_pd(angles, usable), _mm_set1_pd(velto_detail::kTurnsPerRadian));
    if (_mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, turns), _mm_set1_pd(0x1p31))) != 3) {
        return false;
    }
    const __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(turns));
    const __m128d turn = _mm_set1_pd(velto_detail::kTwoPi);
    __m128d r = _mm_mul_pd(_mm_sub_pd(turns, whole), turn);
    r = _mm_add_pd(r, _mm_and_pd(_mm_cmplt_pd(r, _mm_setzero_pd()), turn));
    normal = _mm_and_pd(r, _mm_cmplt_pd(r, turn));
    return true;
}
#endif

// Every value in normal form. With SSE2 two values at a time, until a pair has too many turns.
void normaliseAll(double* first, double* last) {
    double* p = first;
#if VELTO_HAVE_SSE2
    for (; last - p >= 2; p += 2) {
        __m128d normal;
        if (!normalPair(_mm_loadu_pd(p), normal)) {
            break;
        }
        _mm_storeu_pd(p, normal);
    }
#endif
    for (; p < last; ++p) {
        *p = velto_detail::normalAngle(*p);
    }
}

// sortBreaks on count > 0 values. Out of line, so that an empty array returns before any
// stack frame or set-up.
VELTO_NOINLINE void sortNonEmptyBreaks(double* first, int count, double start, double end) {
    double* const last = first + count;
    const bool wraps = start > end;
    if (count == 3 && sortedThree(first, start, wraps)) {
        return;
    }
    if (wraps) {
        liftBelowStart(first, last, start);
    }
    sortAsNeighbourExchanges(first, last);
    if (wraps) {
        normaliseAll(first, last);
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
