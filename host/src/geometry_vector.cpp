// The stand-in host's vectors and points, and the global tolerance.
#include <kyhost/geometry.h>

#include <cmath>

KyGeTol KyGeContext::gTol;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The length of (x, y, z), each part divided by the largest before it is squared, so that no
// square overflows or underflows. Written out because standard libraries differ: libc++'s
// three-argument std::hypot squares the parts as they are.
double scaledLength(double x, double y, double z) {
    x = std::fabs(x);
    y = std::fabs(y);
    z = std::fabs(z);
    const double largest = x < y ? (y < z ? z : y) : (x < z ? z : x);
    if (largest == 0.0) {
        return 0.0;
    }
    const double a = x / largest;
    const double b = y / largest;
    const double c = z / largest;
    return largest * std::sqrt(a * a + b * b + c * c);
}

// The unit vector of v; false when v has zero length within tol or is not finite.
bool unitVector(const KyGeVector3d& v, const KyGeTol& tol, KyGeVector3d& unit) {
    const double length = v.length();
    if (!(length > tol.equalityTol) || !std::isfinite(length)) {
        return false;
    }
    unit = KyGeVector3d(v.x / length, v.y / length, v.z / length);
    return true;
}

}  // namespace

double KyGeVector3d::length() const {
    return scaledLength(x, y, z);
}

double KyGeVector3d::dotProduct(const KyGeVector3d& v) const {
    return x * v.x + y * v.y + z * v.z;
}

KyGeVector3d KyGeVector3d::crossProduct(const KyGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

bool KyGeVector3d::isZeroLength(const KyGeTol& tol) const {
    return length() <= tol.equalityTol;
}

KyGeVector3d& KyGeVector3d::normalize(const KyGeTol& tol) {
    unitVector(*this, tol, *this);
    return *this;
}

bool KyGeVector3d::isCodirectionalTo(const KyGeVector3d& v, const KyGeTol& tol) const {
    KyGeVector3d a;
    KyGeVector3d b;
    if (!unitVector(*this, tol, a) || !unitVector(v, tol, b)) {
        return false;
    }
    return (a - b).length() <= tol.equalityTol;
}

double KyGeVector3d::angleOnPlane(const KyGePlanarEnt& plane) const {
    KyGePoint3d origin;
    KyGeVector3d firstAxis;
    KyGeVector3d secondAxis;
    plane.getCoordSystem(origin, firstAxis, secondAxis);
    // An orthonormal frame of the plane: e1 along the first axis, e2 a quarter turn on
    // towards the second. The vector's part along the normal drops out of both products.
    const KyGeTol exact{0.0};
    KyGeVector3d e1;
    KyGeVector3d e2;
    if (!unitVector(firstAxis, exact, e1) ||
        !unitVector(plane.normal().crossProduct(e1), exact, e2)) {
        return 0.0;
    }
    double angle = std::atan2(dotProduct(e2), dotProduct(e1));
    if (angle < 0.0) {
        angle += kTwoPi;
    }
    return angle >= kTwoPi || std::isnan(angle) ? 0.0 : angle;
}

KyGeVector3d& KyGeVector3d::transformBy(const KyGeMatrix3d& m) {
    const KyGeVector3d v = *this;
    x = m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z;
    y = m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z;
    z = m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z;
    return *this;
}

double KyGePoint3d::distanceTo(const KyGePoint3d& p) const {
    return scaledLength(p.x - x, p.y - y, p.z - z);
}

KyGePoint3d& KyGePoint3d::transformBy(const KyGeMatrix3d& m) {
    const KyGePoint3d p = *this;
    x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    z = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
    // A bottom row other than (0, 0, 0, 1) makes the transform projective.
    const double w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    if (w != 1.0) {
        x /= w;
        y /= w;
        z /= w;
    }
    return *this;
}
