// The host's geometry: points, vectors, affine matrices, planes and the global tolerance.
// Points and vectors are three doubles copied by value; matrices act on column vectors.
#ifndef KYHOST_GEOMETRY_H
#define KYHOST_GEOMETRY_H

#include <kyhost/export.h>

class KyGeMatrix3d;
class KyGePlanarEnt;

// The tolerance of the tolerant operations: lengths and differences up to equalityTol count
// as zero.
class KyGeTol {
  public:
    double equalityTol = 1e-10;
};

class KYHOST_API KyGeContext {
  public:
    // The global tolerance, passed to every tolerant operation; the host may change it.
    static KyGeTol gTol;
};

class KYHOST_API KyGeVector3d {
  public:
    KyGeVector3d() = default;
    KyGeVector3d(double x, double y, double z) : x(x), y(y), z(z) {}

    // Euclidean length, without overflow or underflow on the way.
    double length() const;
    double dotProduct(const KyGeVector3d& v) const;
    // this × v.
    KyGeVector3d crossProduct(const KyGeVector3d& v) const;

    // True when the length is at most tol.equalityTol.
    bool isZeroLength(const KyGeTol& tol = KyGeContext::gTol) const;
    // Scales the vector to unit length; a vector of zero length within tol, or one with a
    // component that is not finite, is left as it is.
    KyGeVector3d& normalize(const KyGeTol& tol = KyGeContext::gTol);
    // True when both vectors are of non-zero length within tol and their unit vectors differ
    // by at most tol.equalityTol, whatever their lengths.
    bool isCodirectionalTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;
    // The angle in [0, 2π) of the vector's projection on the plane, from the plane's first
    // axis towards its second; 0 when the projection has zero length.
    double angleOnPlane(const KyGePlanarEnt& plane) const;
    // Applies the linear part of m (its upper-left 3×3), in place.
    KyGeVector3d& transformBy(const KyGeMatrix3d& m);

    KyGeVector3d operator+(const KyGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    KyGeVector3d operator-(const KyGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    KyGeVector3d operator-() const { return {-x, -y, -z}; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The vector scaled by s.
inline KyGeVector3d operator*(double s, const KyGeVector3d& v) {
    return {s * v.x, s * v.y, s * v.z};
}

class KYHOST_API KyGePoint3d {
  public:
    KyGePoint3d() = default;
    KyGePoint3d(double x, double y, double z) : x(x), y(y), z(z) {}

    // Three-dimensional Euclidean distance.
    double distanceTo(const KyGePoint3d& p) const;
    // Applies m with its translation, in place.
    KyGePoint3d& transformBy(const KyGeMatrix3d& m);

    KyGePoint3d operator+(const KyGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    KyGeVector3d operator-(const KyGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A 4×4 transform of column vectors: a point p goes to M·(p, 1), a vector v to M·(v, 0).
class KYHOST_API KyGeMatrix3d {
  public:
    // The identity.
    KyGeMatrix3d();

    // Entry at row and column, both in 0..3.
    double operator()(unsigned row, unsigned column) const;
    double& operator()(unsigned row, unsigned column);

    // The product this · m: m is applied first.
    KyGeMatrix3d operator*(const KyGeMatrix3d& m) const;

    // Makes the transform (u, v, w) → origin + u·xAxis + v·yAxis + w·zAxis.
    KyGeMatrix3d& setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                                 const KyGeVector3d& yAxis, const KyGeVector3d& zAxis);
    // Writes the origin and the three axes back, as setCoordSystem takes them.
    void getCoordSystem(KyGePoint3d& origin, KyGeVector3d& xAxis, KyGeVector3d& yAxis,
                        KyGeVector3d& zAxis) const;

    // Inverts the matrix in place; a singular matrix is left as it is.
    KyGeMatrix3d& invert();

    // From the coordinate system of the plane through the world origin with that normal to
    // world coordinates. The plane's axes follow the arbitrary-axis rule of drawing exchange:
    // with N the unit normal, X = (0, 1, 0) × N when |Nx| and |Ny| are both below 1/64 and
    // X = (0, 0, 1) × N otherwise, Y = N × X, both of unit length. A normal of zero length
    // or with a component that is not finite gives the identity.
    static KyGeMatrix3d planeToWorld(const KyGeVector3d& normal);
    // The inverse of planeToWorld for the same normal.
    static KyGeMatrix3d worldToPlane(const KyGeVector3d& normal);

  private:
    double entry_[4][4];
};

// Base of the host's three-dimensional geometric entities.
class KYHOST_API KyGeEntity3d {
  public:
    virtual ~KyGeEntity3d();

  protected:
    KyGeEntity3d() = default;
    KyGeEntity3d(const KyGeEntity3d&) = default;
    KyGeEntity3d& operator=(const KyGeEntity3d&) = default;
};

// An entity that lies in a plane: a point of the plane and two axis vectors spanning it.
class KYHOST_API KyGePlanarEnt : public KyGeEntity3d {
  public:
    KyGePoint3d pointOnPlane() const { return origin_; }
    // The unit normal firstAxis × secondAxis (zero length when the axes are parallel).
    KyGeVector3d normal() const;
    void getCoordSystem(KyGePoint3d& origin, KyGeVector3d& firstAxis,
                        KyGeVector3d& secondAxis) const;

  protected:
    KyGePlanarEnt(const KyGePoint3d& origin, const KyGeVector3d& firstAxis,
                  const KyGeVector3d& secondAxis);

  private:
    KyGePoint3d origin_;
    KyGeVector3d firstAxis_;
    KyGeVector3d secondAxis_;
};

class KYHOST_API KyGePlane : public KyGePlanarEnt {
  public:
    // The world XY plane.
    KyGePlane();
    // The plane through origin spanned by the two axes.
    KyGePlane(const KyGePoint3d& origin, const KyGeVector3d& firstAxis,
              const KyGeVector3d& secondAxis);
    ~KyGePlane() override;
};

#endif  // KYHOST_GEOMETRY_H
