// Tolerant comparisons of numbers and points.
#include <velto15/geometry.h>

#include <cmath>

namespace {

// (1e-10)² in double arithmetic: the largest squared planar distance of two equal points.
constexpr double kEqualPointsDistanceSquared = 1.0000000000000001e-20;

}  // namespace

namespace Velto {

int fuzzySignEq(double a, double b) {
    if (a == b || std::isnan(a) || std::isnan(b)) {
        return 0;
    }
    double sum = a + b;
    double difference = a - b;
    if (std::isinf(sum) && std::isfinite(a) && std::isfinite(b)) {
        // Two huge values of one sign: halved, their sum does not overflow and the ratio is
        // the same, where the overflowed sum would call any two of them equal.
        sum = a * 0.5 + b * 0.5;
        difference = a * 0.5 - b * 0.5;
    }
    const double ratio = std::fabs(sum / difference);
    if (ratio > 2.0 / KyGeContext::gTol.equalityTol) {
        return 0;
    }
    return a > b ? 1 : -1;
}

int equalTo(const KyGePoint3d& p, const KyGePoint3d& q) {
    return distsqTo(p, q) <= kEqualPointsDistanceSquared ? 1 : 0;
}

int inBox(const KyGePoint3d& point, const KyGePoint3d& corner1, const KyGePoint3d& corner2) {
    const double KyGePoint3d::*const coordinates[] = {&KyGePoint3d::x, &KyGePoint3d::y};
    for (const auto c : coordinates) {
        const int s1 = fuzzySignEq(corner1.*c, point.*c);
        const int s2 = fuzzySignEq(point.*c, corner2.*c);
        if (s1 != 0 && s2 != 0 && s1 != s2) {
            return 0;
        }
    }
    return 1;
}

}  // namespace Velto
