// Angle normalisation, directions, chord angles and angle ranges.
#include <velto15/geometry.h>

#include <cmath>

#include "angle_math.h"

namespace velto_detail {
namespace {

// trunc(t) by a conversion to an integer, with the sign of t kept for -0.0 and (-1, 0):
// the same value as std::trunc for |t| < 2^63, without a library call.
double truncateTowardZero(double t) {
    return std::copysign(static_cast<double>(static_cast<long long>(t)), t);
}

}  // namespace
}  // namespace velto_detail

using velto_detail::kHalfPi;
using velto_detail::kPi;
using velto_detail::kTurnsPerRadian;
using velto_detail::kTwoPi;
using velto_detail::polarAngle;
using velto_detail::truncateTowardZero;

namespace Velto {

double fixAngle(double angle) {
    if (std::isnan(angle) || angle - 1.0 == angle) {
        angle = 0.0;
    }
    // From here |angle| < 2^54, so |turns| is far below 2^63.
    const double turns = angle * kTurnsPerRadian;
    double r = (turns - truncateTowardZero(turns)) * kTwoPi;
    if (r < 0.0) {
        r += kTwoPi;
    }
    if (r >= kTwoPi) {
        r -= kTwoPi;
    }
    return r;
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
    return fixAngle(polarAngle(to.y - from.y, to.x - from.x));
}

double includedAngle(double chord, double radius) {
    // Negated comparisons so that not-a-number takes the same way out as a negative chord or
    // a too small radius.
    if (!(chord >= 0.0)) {
        return 0.0;
    }
    if (!(radius >= 1e-6)) {
        return kPi;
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
    double a = fixAngle(angle);
    const double s = fixAngle(start);
    double e = fixAngle(end);
    if (s > e) {
        e += kTwoPi;
    }
    if (s > a) {
        a += kTwoPi;
    }
    return fuzzySignEq(a, s) == fuzzySignEq(e, a) ? 1 : 0;
}

}  // namespace Velto
