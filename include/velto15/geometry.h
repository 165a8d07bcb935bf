// Scalar, angle and point utilities for laying out dimensions.
// Angles are radians, counter-clockwise from the positive x axis; their normal form is
// [0, 2π). "Planar" operations use only x and y of a point. Yes/no answers are int 1 or 0.
#ifndef VELTO15_GEOMETRY_H
#define VELTO15_GEOMETRY_H

#include <kyhost/array.h>
#include <kyhost/geometry.h>
#include <velto15/export.h>

namespace Velto {

// The angle in [0, 2π). Not-a-number, the infinities and magnitudes from about 2^53 up (where
// subtracting 1 changes nothing) count as 0. Computed as (t − trunc(t)) × 2π with
// t = angle × 0.15915494309189535, so the last bits follow those steps.
VELTO_API double fixAngle(double angle);

// The angle in [0, π] at the centre that a chord subtends in a circle: 0 for a negative chord
// or one that is not a number, π for a radius below 1e-6 or not a number, π for a chord as
// long as the diameter or longer.
VELTO_API double includedAngle(double chord, double radius);

// 1 when angle lies strictly inside the range running counter-clockwise from start to end,
// all three normalised first; angles equal within tolerance to start or end are outside,
// unless all three coincide. A start and end of the same normal form make an empty range.
VELTO_API int inAngRange(double angle, double start, double end);

// The sign (−1, 0 or +1) of a − b, where values within the relative tolerance
// |a − b| < (equalityTol / 2) · |a + b| of KyGeContext::gTol (read at every call) count as
// equal. Zero equals only zero; values of opposite signs are never equal; 0 when either is
// not a number.
VELTO_API int fuzzySignEq(double a, double b);

// 1 when the points lie at most 1e-10 apart in the plane (a fixed bound, not the host's
// tolerance).
VELTO_API int equalTo(const KyGePoint3d& p, const KyGePoint3d& q);

// The planar direction in [0, 2π) from the first point to the second; 0 when they coincide
// in the plane.
VELTO_API double angleTo(const KyGePoint3d& from, const KyGePoint3d& to);

// Planar distance, and its square.
VELTO_API double distanTo(const KyGePoint3d& p, const KyGePoint3d& q);
VELTO_API double distsqTo(const KyGePoint3d& p, const KyGePoint3d& q);

// The point at distance from base in the direction angle, in the plane; its z is always 0.
VELTO_API KyGePoint3d convertTo(const KyGePoint3d& base, double angle, double distance);

// Exchanges a and b.
VELTO_API void rSwap(double& a, double& b);

// 1 when x and y of point each lie between the corners' values (in either order), ends
// included within the tolerance of fuzzySignEq; z is not looked at. A coordinate that is
// not a number excludes nothing.
VELTO_API int inBox(const KyGePoint3d& point, const KyGePoint3d& corner1,
                    const KyGePoint3d& corner2);

// The index of the point of points nearest to point in three dimensions, the lowest index
// among equally near ones; −1 for an empty array. A point at a distance that is not a number
// is passed over, except at index 0: nothing compares below such a first distance.
VELTO_API int getMinDistanceIndex(const KyGePoint3d& point, const KyArray<KyGePoint3d>& points);

// Orders break angles along the arc from start to end, in place, dropping and clipping none.
// When start <= end the values are sorted ascending as they are. When start > end (the arc
// passes through 0) each value below start is first lifted by whole turns until it is not
// below start, the values are sorted, and each is then normalised with fixAngle: the result
// lists the angles in the order met going counter-clockwise from start.
// Lifting adds one turn at a time to a value at most 1024 turns below start; a value farther
// below takes its whole turns at once (its last bits may differ from adding them one by one).
// A value thus costs at most about 1024 additions.
// A value that cannot be lifted (not a number, minus infinity, one so large in magnitude that
// adding a turn changes nothing, or any value when start is infinite) is left as it is.
// The sort is stable by the comparison a < b; a not-a-number value stays where it is and no
// value passes it, as with exchanges of neighbours. O(n log n), no allocation.
VELTO_API void sortBreaks(KyArray<double>& breaks, double start, double end);

// Write into result the whole point (x, y and z) with the least or greatest x or y among the
// three; on equal coordinates the earliest argument wins.
VELTO_API void minX(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result);
VELTO_API void maxX(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result);
VELTO_API void minY(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result);
VELTO_API void maxY(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result);

}  // namespace Velto

#endif  // VELTO15_GEOMETRY_H
