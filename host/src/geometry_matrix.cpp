// The stand-in host's 4×4 transforms and the plane systems of normals.
#include <kyhost/geometry.h>

#include <cassert>
#include <cmath>
#include <utility>

namespace {

// Below this in both x and y a normal counts as near the world Z axis.
constexpr double kPolarCap = 1.0 / 64.0;

// A zero vector is returned unchanged, which avoids dividing by zero.
KyGeVector3d unitOrZero(const KyGeVector3d& v) {
    const double length = v.length();
    return length > 0.0 ? KyGeVector3d(v.x / length, v.y / length, v.z / length) : v;
}

}  // namespace

// Starts as the identity, so code that builds a matrix sets just the entries that differ.
KyGeMatrix3d::KyGeMatrix3d() {
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            entry_[row][column] = row == column ? 1.0 : 0.0;
        }
    }
}

double KyGeMatrix3d::operator()(unsigned row, unsigned column) const {
    // The assert vanishes when NDEBUG is defined, so callers must keep both indexes within 0 to 3.
    assert(row < 4 && column < 4);
    return entry_[row][column];
}

double& KyGeMatrix3d::operator()(unsigned row, unsigned column) {
    assert(row < 4 && column < 4);
    return entry_[row][column];
}

// The product applies m first and this matrix second. It is built in a separate object, so m may
// be this matrix itself.
KyGeMatrix3d KyGeMatrix3d::operator*(const KyGeMatrix3d& m) const {
    KyGeMatrix3d product;
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (unsigned k = 0; k < 4; ++k) {
                sum += entry_[row][k] * m.entry_[k][column];
            }
            product.entry_[row][column] = sum;
        }
    }
    return product;
}

KyGeMatrix3d& KyGeMatrix3d::setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                                           const KyGeVector3d& yAxis, const KyGeVector3d& zAxis) {
    // Listed by column, while entry_ is indexed by row first; the loop below swaps the two
    // indexes.
    const double columns[4][3] = {{xAxis.x, xAxis.y, xAxis.z},
                                  {yAxis.x, yAxis.y, yAxis.z},
                                  {zAxis.x, zAxis.y, zAxis.z},
                                  {origin.x, origin.y, origin.z}};
    for (unsigned column = 0; column < 4; ++column) {
        for (unsigned row = 0; row < 3; ++row) {
            entry_[row][column] = columns[column][row];
        }
        // The bottom row becomes (0, 0, 0, 1), which keeps the transform affine whatever the
        // matrix held before.
        entry_[3][column] = column == 3 ? 1.0 : 0.0;
    }
    return *this;
}

// Reads back the columns that setCoordSystem writes. The bottom row is not reported, so a
// projective part would be lost.
void KyGeMatrix3d::getCoordSystem(KyGePoint3d& origin, KyGeVector3d& xAxis, KyGeVector3d& yAxis,
                                  KyGeVector3d& zAxis) const {
    xAxis = KyGeVector3d(entry_[0][0], entry_[1][0], entry_[2][0]);
    yAxis = KyGeVector3d(entry_[0][1], entry_[1][1], entry_[2][1]);
    zAxis = KyGeVector3d(entry_[0][2], entry_[1][2], entry_[2][2]);
    origin = KyGePoint3d(entry_[0][3], entry_[1][3], entry_[2][3]);
}

KyGeMatrix3d& KyGeMatrix3d::invert() {
    // Gauss-Jordan elimination with partial pivoting on a copy, so that a singular matrix
    // can be left untouched.
    double a[4][4];
    // Starts as the identity and receives every row operation done on a; once a has become the
    // identity, this holds the inverse.
    KyGeMatrix3d inverse;
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            a[row][column] = entry_[row][column];
        }
    }
    for (unsigned pivot = 0; pivot < 4; ++pivot) {
        // Choosing the largest entry in the column limits rounding errors and finds a usable row
        // when the diagonal entry is 0, as in a quarter turn about Z.
        unsigned best = pivot;
        for (unsigned row = pivot + 1; row < 4; ++row) {
            if (std::fabs(a[row][pivot]) > std::fabs(a[best][pivot])) {
                best = row;
            }
        }
        const double p = a[best][pivot];
        // No usable pivot: the matrix is returned unchanged and no error is reported, so a caller
        // that must know has to test for it.
        if (p == 0.0 || !std::isfinite(p)) {
            return *this;
        }
        // Both matrices must swap the same rows, or the inverse would belong to a different row
        // order.
        std::swap(a[best], a[pivot]);
        std::swap(inverse.entry_[best], inverse.entry_[pivot]);
        for (unsigned column = 0; column < 4; ++column) {
            a[pivot][column] /= p;
            inverse.entry_[pivot][column] /= p;
        }
        for (unsigned row = 0; row < 4; ++row) {
            // Saved before the inner loop, which overwrites a[row][pivot] with 0 on its way.
            const double factor = a[row][pivot];
            if (row == pivot || factor == 0.0) {
                continue;
            }
            for (unsigned column = 0; column < 4; ++column) {
                a[row][column] -= factor * a[pivot][column];
                inverse.entry_[row][column] -= factor * inverse.entry_[pivot][column];
            }
        }
    }
    *this = inverse;
    return *this;
}

// Derives the X and Y axes from the normal alone, so the same normal gives the same axes. Normal
// (0, 0, 1) gives the world axes; normal (1, 0, 0) gives X = (0, 1, 0) and Y = (0, 0, 1).
KyGeMatrix3d KyGeMatrix3d::planeToWorld(const KyGeVector3d& normal) {
    KyGeMatrix3d m;
    const double length = normal.length();
    // Written as a negation so that a NaN length also ends here, with the identity as the result.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return m;
    }
    const KyGeVector3d n(normal.x / length, normal.y / length, normal.z / length);
    // Near the Z axis, the Z axis itself would be almost parallel to n and its cross product close
    // to zero, so the Y axis serves as the reference there.
    const KyGeVector3d reference = std::fabs(n.x) < kPolarCap && std::fabs(n.y) < kPolarCap
                                       ? KyGeVector3d(0.0, 1.0, 0.0)
                                       : KyGeVector3d(0.0, 0.0, 1.0);
    // The cross product of two unit vectors is shorter than 1 unless they are perpendicular, hence
    // the scaling.
    const KyGeVector3d xAxis = unitOrZero(reference.crossProduct(n));
    const KyGeVector3d yAxis = unitOrZero(n.crossProduct(xAxis));
    return m.setCoordSystem(KyGePoint3d(0.0, 0.0, 0.0), xAxis, yAxis, n);
}

KyGeMatrix3d KyGeMatrix3d::worldToPlane(const KyGeVector3d& normal) {
    // The plane system is orthonormal about the world origin: its inverse is its transpose.
    const KyGeMatrix3d toWorld = planeToWorld(normal);
    // The translation stays zero, as in planeToWorld.
    KyGeMatrix3d m;
    for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 3; ++column) {
            m.entry_[row][column] = toWorld.entry_[column][row];
        }
    }
    return m;
}
