// Construction points of dimension arcs, in the plane (x and y).
#ifndef VELTO15_DIM_LAYOUT_H
#define VELTO15_DIM_LAYOUT_H

#include <kyhost/geometry.h>
#include <velto15/export.h>

namespace Velto {

// Moves point along the ray from centre through it onto the circle about centre that passes
// through arcPoint (planar radius); point.z keeps its value. A point on the centre within
// KyGeContext::gTol stays where it is.
VELTO_API void computeArcPoint(KyGePoint3d& point, KyGePoint3d& centre, KyGePoint3d& arcPoint);

// Writes the start and end angles (in [0, 2π)) of the arc about centre from first to second,
// exchanging both the angles and the points first and second (whole points) when needed so
// that the counter-clockwise arc from start to end runs through the direction of arcPoint.
VELTO_API void getAngles(KyGePoint3d& centre, KyGePoint3d& first, KyGePoint3d& second,
                         KyGePoint3d& arcPoint, double& start, double& end);

// Moves the dimension-line point onto the nearer of two candidates on the arc of the given
// radius about centre: the points at one and at two thirds of the sweep from start to end
// (end raised by whole turns until it is not below start, guarded as in sortBreaks). The point
// takes the candidate's x and y and keeps its z; on equal squared planar distances the first
// candidate wins. When neither distance is a number (an angle, the radius or a point not
// finite, or an end that cannot be raised) the point is left as it is. unused is not read.
VELTO_API void bumpDimLinePnt(double start, double end, double radius, KyGePoint3d& dimLinePnt,
                              KyGePoint3d centre, KyGePoint3d unused);

}  // namespace Velto

#endif  // VELTO15_DIM_LAYOUT_H
