// Angle normalisation, directions, chord angles and angle ranges.
#include <velto15/geometry.h>

#include <cmath>

#include "angle_math.h"

namespace Velto {

double fixAngle(double angle) {
    return velto_detail::normalAngle(angle);
}

}  // namespace Velto

namespace velto_detail {

double polarAngle(double dy, double dx) {
    if (dx == 0.0) {
        if (dy == 0.0) {
            return 0.0;
        }
        return dy > 0.0 ? kHalfPi : -kHalfPi;
    }
    const double r = std::atan(dy / dx);
    if (dx > 0.0) {
        return r;
    }
    return dy < 0.0 ? r - kPi : r + kPi;
}

}  // namespace velto_detail

namespace Velto {

double angleTo(const KyGePoint3d& from, const KyGePoint3d& to) {
    return velto_detail::normalAngle(velto_detail::polarAngle(to.y - from.y, to.x - from.x));
}

double includedAngle(double chord, double radius) {
    // Negated comparisons so that not-a-number takes the same way out as a negative chord or
    // a too small radius.
    if (!(chord >= 0.0)) {
        return 0.0;
    }
    if (!(radius >= 1e-6)) {
        return velto_detail::kPi;
    }
    // A radius above about 9e307 doubles to infinity: then the quotient is halved instead.
    const double diameter = radius + radius;
    double ratio = std::isinf(diameter) ? chord / radius * 0.5 : chord / diameter;
    if (!(ratio <= 1.0)) {
        ratio = 1.0;
    }
    return std::asin(ratio) + std::asin(ratio);
}

int inAngRange(double angle, double start, double end) {
    double a = velto_detail::normalAngle(angle);
    const double s = velto_detail::normalAngle(start);
    double e = velto_detail::normalAngle(end);
    // normalAngle never answers -0.0, so adding +0.0 keeps the bits.
    e += velto_detail::keepIf(s > e, velto_detail::kTwoPi);
    a += velto_detail::keepIf(s > a, velto_detail::kTwoPi);
    return fuzzySignEq(a, s) == fuzzySignEq(e, a) ? 1 : 0;
}

}  // namespace Velto
