// Sorting numbers without a branch on their values (not exported).
#ifndef VELTO_GEOMETRY_NETWORK_SORT_H
#define VELTO_GEOMETRY_NETWORK_SORT_H

#include "support/sse2.h"

namespace velto_detail {

#if VELTO_HAVE_SSE2
// a and b in ascending order, in both lanes, when neither holds a zero or not a number: a
// minimum and a maximum then give the pair whichever operand they prefer.
inline void exchange(__m128d& a, __m128d& b) {
    const __m128d low = _mm_min_pd(a, b);
    b = _mm_max_pd(b, a);
    a = low;
}

// a, b and c in ascending order, under exchange's condition.
inline void sort3(__m128d& a, __m128d& b, __m128d& c) {
    exchange(a, c), exchange(a, b), exchange(b, c);
}
#endif

// The most values that sortedByNetwork sorts; none without SSE2.
constexpr long kNetworkSortLimit = VELTO_HAVE_SSE2 ? 128 : 0;

// Sorts 3 to kNetworkSortLimit values ascending when none of them is a zero or not a number,
// and returns true; otherwise, and without SSE2, leaves them as they are and returns false.
// Values that compare equal are then identical, so the order in which the sort leaves them
// cannot show: the result is the stable order. Branches on no value: up to 8 values pass
// one network of minima and maxima, padded with infinity to 4 or 8; 9 to 16 pass it as two
// runs of 8, one in each lane of the registers, and 32 as two runs of 16, merged by networks
// in registers. Any other count is sorted as its largest power of two below it and the rest,
// each so, and the two runs merged by a network that leaves out the exchanges with the
// padding of the shorter one, two values to a register. Allocates nothing.
bool sortedByNetwork(double* first, double* last);

// Sorts by insertion, stable by a < b: a not-a-number value is never greater than another,
// so it stays where it is and nothing passes it, as with exchanges of neighbours.
void insertionSort(double* first, double* last);

// Sorts values of which none is a zero or not a number ascending (equal values are then
// identical, so this is the stable order), in O(n log n) and without allocating: a
// partition around a median of three that branches on no value, down to parts that
// sortedByNetwork sorts, or, without SSE2, parts of 16 sorted by insertion. Parts still
// large after 2 log2(n) partitions go to std::sort.
void sortNonZeroNumbers(double* first, double* last);

}  // namespace velto_detail

#endif  // VELTO_GEOMETRY_NETWORK_SORT_H
