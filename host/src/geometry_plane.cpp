// The stand-in host's planar entities.
#include <kyhost/geometry.h>

// Describes a plane by an origin and two axes, stored as given, and derives the normal from them
// on request.
KyGeEntity3d::~KyGeEntity3d() = default;

KyGePlanarEnt::KyGePlanarEnt(const KyGePoint3d& origin, const KyGeVector3d& firstAxis,
                             const KyGeVector3d& secondAxis)
    : origin_(origin), firstAxis_(firstAxis), secondAxis_(secondAxis) {}

// Follows the right-hand rule: axes (2, 0, 0) and (0, 3, 0) have the cross product (0, 0, 6),
// which gives (0, 0, 1).
KyGeVector3d KyGePlanarEnt::normal() const {
    KyGeVector3d n = firstAxis_.crossProduct(secondAxis_);
    const double length = n.length();
    // Parallel or zero axes have no normal; the zero vector is returned instead of dividing by
    // zero.
    return length > 0.0 ? KyGeVector3d(n.x / length, n.y / length, n.z / length) : n;
}

void KyGePlanarEnt::getCoordSystem(KyGePoint3d& origin, KyGeVector3d& firstAxis,
                                   KyGeVector3d& secondAxis) const {
    origin = origin_;
    firstAxis = firstAxis_;
    secondAxis = secondAxis_;
}

KyGePlane::KyGePlane()
    : KyGePlanarEnt(KyGePoint3d(0.0, 0.0, 0.0), KyGeVector3d(1.0, 0.0, 0.0),
                    KyGeVector3d(0.0, 1.0, 0.0)) {}

KyGePlane::KyGePlane(const KyGePoint3d& origin, const KyGeVector3d& firstAxis,
                     const KyGeVector3d& secondAxis)
    : KyGePlanarEnt(origin, firstAxis, secondAxis) {}

KyGePlane::~KyGePlane() = default;
