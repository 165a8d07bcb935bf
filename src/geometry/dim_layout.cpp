// Construction points of dimension arcs.
#include <velto15/dim_layout.h>

#include <velto15/geometry.h>

#include <cmath>
#include <utility>

#include "angle_math.h"

namespace Velto {

// Moves point along its ray from centre onto the circle through arcPoint, keeping its z: centre
// (0, 0), arcPoint (10, 0) and point (3, 4) give (6, 8).
void computeArcPoint(KyGePoint3d& point, KyGePoint3d& centre, KyGePoint3d& arcPoint) {
    KyGeVector3d direction(point.x - centre.x, point.y - centre.y, 0.0);
    if (direction.isZeroLength(KyGeContext::gTol)) {
        return;
    }
    direction.normalize(KyGeContext::gTol);
    const KyGeVector3d radial = distanTo(centre, arcPoint) * direction;
    point.x = centre.x + radial.x;
    point.y = centre.y + radial.y;
}

void getAngles(KyGePoint3d& centre, KyGePoint3d& first, KyGePoint3d& second, KyGePoint3d& arcPoint,
               double& start, double& end) {
    start = fixAngle(angleTo(centre, first));
    end = fixAngle(angleTo(centre, second));
    const double middle = fixAngle(angleTo(centre, arcPoint));
    // Both parts lie in [0, 2π), so their sum exceeds a turn only when arcPoint is outside the
    // sweep from start to end: 0, π/2 and middle π give π + 3π/2, and the ends swap.
    const double toMiddle = fixAngle(middle - start);
    const double fromMiddle = fixAngle(end - middle);
    if (fromMiddle + toMiddle > velto_detail::kTwoPi) {
        rSwap(start, end);
        // The points follow their angles, so first still lies at start.
        std::swap(first, second);
    }
}

void bumpDimLinePnt(double start, double end, double radius, KyGePoint3d& dimLinePnt,
                    KyGePoint3d centre, KyGePoint3d /*unused*/) {
    const double raisedEnd = velto_detail::liftToStart(end, start);
    if (!(raisedEnd >= start)) {
        return;  // the end cannot be raised to the start
    }
    // Start 3π/2 and end π/2, raised to 5π/2, give sweep π and candidates at 11π/6 and 13π/6.
    const double sweep = raisedEnd - start;
    const KyGePoint3d firstThird = convertTo(centre, start + sweep * 0.3333333333333333, radius);
    const KyGePoint3d secondThird = convertTo(centre, start + sweep * 0.6666666666666666, radius);
    const double toFirst = distsqTo(dimLinePnt, firstThird);
    const double toSecond = distsqTo(dimLinePnt, secondThird);
    // A tie takes the first third; a not-a-number distance loses to the other, and two leave
    // dimLinePnt unchanged.
    const bool secondIsNearer = toSecond < toFirst || std::isnan(toFirst);
    if (std::isnan(secondIsNearer ? toSecond : toFirst)) {
        return;
    }
    const KyGePoint3d& nearer = secondIsNearer ? secondThird : firstThird;
    dimLinePnt.x = nearer.x;
    dimLinePnt.y = nearer.y;
}

}  // namespace Velto
