// Planar distances, polar points, nearest points and the extreme one of three points.
#include <velto15/geometry.h>

#include <cmath>

namespace {

// Writes into result the one of three points that prefer picks, the earlier one on a tie:
// prefer(a, b) is true when a is to be kept over b.
template <class Prefer>
void pickOfThree(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3,
                 KyGePoint3d& result, Prefer prefer) {
    const KyGePoint3d& kept = prefer(p1, p2) ? p1 : p2;
    result = prefer(kept, p3) ? kept : p3;
}

}  // namespace

namespace Velto {

double distsqTo(const KyGePoint3d& p, const KyGePoint3d& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return dx * dx + dy * dy;
}

double distanTo(const KyGePoint3d& p, const KyGePoint3d& q) {
    return std::sqrt(distsqTo(p, q));
}

KyGePoint3d convertTo(const KyGePoint3d& base, double angle, double distance) {
    return KyGePoint3d(base.x + distance * std::cos(angle), base.y + distance * std::sin(angle),
                       0.0);
}

void rSwap(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

int getMinDistanceIndex(const KyGePoint3d& point, const KyArray<KyGePoint3d>& points) {
    const int count = points.length();
    if (count <= 0) {
        return -1;
    }
    double best = point.distanceTo(points[0]);
    int index = 0;
    for (int i = 1; i < count; ++i) {
        const double d = point.distanceTo(points[i]);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

void minX(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result) {
    pickOfThree(p1, p2, p3, result,
                [](const KyGePoint3d& a, const KyGePoint3d& b) { return a.x <= b.x; });
}

void maxX(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result) {
    pickOfThree(p1, p2, p3, result,
                [](const KyGePoint3d& a, const KyGePoint3d& b) { return a.x >= b.x; });
}

void minY(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result) {
    pickOfThree(p1, p2, p3, result,
                [](const KyGePoint3d& a, const KyGePoint3d& b) { return a.y <= b.y; });
}

void maxY(KyGePoint3d p1, KyGePoint3d p2, KyGePoint3d p3, KyGePoint3d& result) {
    pickOfThree(p1, p2, p3, result,
                [](const KyGePoint3d& a, const KyGePoint3d& b) { return a.y >= b.y; });
}

}  // namespace Velto
