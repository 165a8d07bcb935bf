// The stand-in host's geometry: matrix inverse, plane systems of normals, vector operations.
#include <kyhost.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry_test_support.h"

namespace {

using velto_test::expectNear;
using velto_test::kPi;
using velto_test::kTol;

// Covers the bottom row too, so a stray projective entry is noticed. A tolerance of 0.0 demands
// equal values, and a NaN entry fails with any tolerance.
void expectNearIdentity(const KyGeMatrix3d& m, double tol) {
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            EXPECT_NEAR(m(row, column), row == column ? 1.0 : 0.0, tol)
                << "entry " << row << "," << column;
        }
    }
}

// Worked out here instead of with normalize(), so that expected values do not depend on the code
// under test. The vector must not be zero: the division would give NaN.
KyGeVector3d unit(const KyGeVector3d& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// A rotation about a random axis, scaled per axis by 0.5 to 2, moved by up to 100.
KyGeMatrix3d randomTransform(std::mt19937& random) {
    std::uniform_real_distribution<double> component(-1.0, 1.0);
    std::uniform_real_distribution<double> scale(0.5, 2.0);
    std::uniform_real_distribution<double> offset(-100.0, 100.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    // The braced list evaluates its three draws from left to right, which keeps the sequence of
    // random numbers in a fixed order.
    const KyGeVector3d k = unit({component(random), component(random), component(random)});
    const double theta = angle(random);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Rodrigues' rotation matrix about k.
    const double r[3][3] = {
        {c + k.x * k.x * (1 - c), k.x * k.y * (1 - c) - k.z * s, k.x * k.z * (1 - c) + k.y * s},
        {k.y * k.x * (1 - c) + k.z * s, c + k.y * k.y * (1 - c), k.y * k.z * (1 - c) - k.x * s},
        {k.z * k.x * (1 - c) - k.y * s, k.z * k.y * (1 - c) + k.x * s, c + k.z * k.z * (1 - c)}};
    // No scale is below 0.5, so the matrix can always be inverted: its determinant is the product
    // of the three scales, between 0.125 and 8.
    const double scales[3] = {scale(random), scale(random), scale(random)};
    KyGeMatrix3d m;
    for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 3; ++column) {
            // One factor per column stretches the image of each axis, which amounts to scaling
            // first and rotating afterwards.
            m(row, column) = r[row][column] * scales[column];
        }
        // The fourth column holds the move. The bottom row keeps the 0, 0, 0, 1 of the default
        // matrix.
        m(row, 3) = offset(random);
    }
    return m;
}

TEST(GeMatrix, DefaultIsIdentity) {
    expectNearIdentity(KyGeMatrix3d(), 0.0);
}

TEST(GeMatrix, InverseOfRandomTransformsGivesIdentityBothWays) {
    // A fixed seed, so that a failing index in the trace can be reproduced.
    std::mt19937 random(20240611);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const KyGeMatrix3d m = randomTransform(random);
        KyGeMatrix3d inverse = m;
        inverse.invert();
        // Both orders are checked, since rounding can leave one product close to the identity and
        // the other further off.
        expectNearIdentity(m * inverse, kTol);
        expectNearIdentity(inverse * m, kTol);
    }
}

TEST(GeMatrix, InverseNeedsPivoting) {
    // A zero in the first diagonal entry: elimination without row exchanges divides by zero.
    KyGeMatrix3d m;
    m(0, 0) = 0.0;
    m(0, 1) = 1.0;
    m(1, 0) = 1.0;
    m(1, 1) = 0.0;
    // The whole matrix maps (x, y, z) to (y, x, z + 5), so its inverse is (y, x, z - 5). The
    // entries are small whole numbers, which is why the product is expected without tolerance.
    m(2, 3) = 5.0;
    KyGeMatrix3d inverse = m;
    inverse.invert();
    expectNearIdentity(m * inverse, 0.0);
}

TEST(GeMatrix, SingularMatrixIsLeftUnchanged) {
    KyGeMatrix3d m;
    // The first two axes are parallel, so the determinant is zero and no inverse exists. The call
    // returns no status here; the unchanged matrix is what a caller can observe.
    m.setCoordSystem(KyGePoint3d(1, 2, 3), KyGeVector3d(1, 0, 0), KyGeVector3d(2, 0, 0),
                     KyGeVector3d(0, 0, 1));
    KyGeMatrix3d copy = m;
    copy.invert();
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            EXPECT_EQ(copy(row, column), m(row, column));
        }
    }
}

TEST(GeMatrix, CoordSystemRoundTripsAndMovesPointsButNotVectors) {
    const KyGePoint3d origin(10, 20, 30);
    // A quarter turn about Z with Z doubled. The matrix is not symmetric, so confusing rows with
    // columns would change the results below.
    const KyGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 2);
    KyGeMatrix3d m;
    m.setCoordSystem(origin, x, y, z);

    KyGePoint3d o;
    KyGeVector3d gx, gy, gz;
    m.getCoordSystem(o, gx, gy, gz);
    EXPECT_EQ(o.x, 10.0);
    EXPECT_EQ(o.y, 20.0);
    EXPECT_EQ(o.z, 30.0);
    expectNear(gx, x, 0.0);
    expectNear(gy, y, 0.0);
    expectNear(gz, z, 0.0);

    KyGePoint3d p(1, 2, 3);
    p.transformBy(m);  // origin + 1·x + 2·y + 3·z
    // By component: 10 + 0 - 2 + 0 = 8, 20 + 1 + 0 + 0 = 21 and 30 + 0 + 0 + 6 = 36.
    expectNear(p - KyGePoint3d(0, 0, 0), KyGeVector3d(8, 21, 36), 0.0);
    KyGeVector3d v(1, 2, 3);
    v.transformBy(m);
    // The same sum without the origin: (8 - 10, 21 - 20, 36 - 30).
    expectNear(v, KyGeVector3d(-2, 1, 6), 0.0);
}

TEST(GeMatrix, PointTransformDividesByAProjectiveBottomRow) {
    KyGeMatrix3d m;
    // Every point now gets the divisor 2, so (2, 4, 6) comes out halved although the upper rows
    // are still the identity.
    m(3, 3) = 2.0;
    KyGePoint3d p(2, 4, 6);
    p.transformBy(m);
    expectNear(p - KyGePoint3d(0, 0, 0), KyGeVector3d(1, 2, 3), 0.0);
}

struct PlaneCase {
    const char* name;
    // Need not have unit length; the plane system is expected to normalise it.
    KyGeVector3d normal;
    KyGeVector3d xAxis;  // expected plane axes
    KyGeVector3d yAxis;
};

TEST(GePlaneSystem, ArbitraryAxisRule) {
    // Just inside the polar cap the reference is the world Y axis, just outside world Z.
    const KyGeVector3d insideCap = unit({0.015, -0.015, 1.0});
    // Normalised, its x is about 0.0160, while the larger components of insideCap are about
    // 0.0150; the switch lies between. Yet insideCap is further from the pole, about 0.021 in all,
    // so the cap is judged by each component and not by the distance.
    const KyGeVector3d outsideCap = unit({0.016, 0.0, 1.0});
    // In each row the plane's X axis is the reference axis × N and its Y axis is N × X. For world
    // X outside the cap: (0, 0, 1) × (1, 0, 0) = (0, 1, 0), then (1, 0, 0) × (0, 1, 0) = (0, 0,
    // 1).
    const PlaneCase cases[] = {
        {"world Z", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"scaled world Z", {0, 0, 5}, {1, 0, 0}, {0, 1, 0}},
        {"reversed Z", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {"world X", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"world Y", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        // (0, 1, 0) × N = (Nz, 0, -Nx)
        {"inside polar cap", insideCap, unit({insideCap.z, 0, -insideCap.x}),
         unit(insideCap.crossProduct(unit({insideCap.z, 0, -insideCap.x})))},
        // (0, 0, 1) × N = (-Ny, Nx, 0)
        {"outside polar cap", outsideCap, unit({-outsideCap.y, outsideCap.x, 0}),
         unit(outsideCap.crossProduct(unit({-outsideCap.y, outsideCap.x, 0})))},
    };
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KyGeMatrix3d m = KyGeMatrix3d::planeToWorld(c.normal);
        KyGePoint3d origin;
        KyGeVector3d x, y, z;
        m.getCoordSystem(origin, x, y, z);
        // A normal fixes only a direction, so the plane system keeps the world origin.
        expectNear(origin - KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 0), 0.0);
        expectNear(x, c.xAxis, kTol);
        expectNear(y, c.yAxis, kTol);
        expectNear(z, unit(c.normal), kTol);
    }
}

TEST(GePlaneSystem, WorldZGivesTheIdentityExactly) {
    expectNearIdentity(KyGeMatrix3d::planeToWorld(KyGeVector3d(0, 0, 1)), 0.0);
    // A length of 3 must not leave rounding behind either: the tolerance is zero here too.
    expectNearIdentity(KyGeMatrix3d::worldToPlane(KyGeVector3d(0, 0, 3)), 0.0);
}

TEST(GePlaneSystem, DegenerateNormalsGiveTheIdentity) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No length, an infinite length and a NaN: none gives a usable direction, and the identity
    // keeps NaN out of the matrices.
    const KyGeVector3d normals[] = {{0, 0, 0}, {inf, 0, 0}, {nan, 0, 1}};
    for (const KyGeVector3d& n : normals) {
        expectNearIdentity(KyGeMatrix3d::planeToWorld(n), 0.0);
        expectNearIdentity(KyGeMatrix3d::worldToPlane(n), 0.0);
    }
}

TEST(GePlaneSystem, PlaneToWorldAndWorldToPlaneAreInverse) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> component(-1.0, 1.0);
    // The range reaches past the edge of the cap, which the case above places between 0.015 and
    // 0.016, so components can fall on either side of it.
    std::uniform_real_distribution<double> nearCap(-0.02, 0.02);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        // Half of the normals near the polar cap, where the reference axis switches.
        const bool cap = i % 2 == 0;
        // Even indices take the cap, alternating between the two poles: 0 gives z = 1, 2 gives z =
        // -1. Odd indices take a free direction.
        const KyGeVector3d n(cap ? nearCap(random) : component(random),
                             cap ? nearCap(random) : component(random),
                             cap ? (i % 4 == 0 ? 1.0 : -1.0) : component(random));
        const KyGeMatrix3d toWorld = KyGeMatrix3d::planeToWorld(n);
        const KyGeMatrix3d toPlane = KyGeMatrix3d::worldToPlane(n);
        expectNearIdentity(toWorld * toPlane, kTol);
        expectNearIdentity(toPlane * toWorld, kTol);
        // A right-handed orthonormal system.
        KyGePoint3d origin;
        KyGeVector3d x, y, z;
        toWorld.getCoordSystem(origin, x, y, z);
        // In a left-handed system the product would be -z, which the inverse checks above cannot
        // notice.
        expectNear(x.crossProduct(y), z, kTol);
        EXPECT_NEAR(x.length(), 1.0, kTol);
        EXPECT_NEAR(y.length(), 1.0, kTol);
    }
}

struct AngleCase {
    const char* name;
    KyGePlane plane;
    KyGeVector3d vector;
    // In radians, at least 0 and below 2π.
    double expected;
};

TEST(GeVector, AngleOnPlane) {
    const KyGePoint3d somewhere(5, -3, 2);
    // Angles run from the first axis towards the second. In the YZ row the 5 lies along the normal
    // and drops out, leaving the second axis: π/2. The flipped axis reverses the sense, so π/2
    // becomes 3π/2. The skew axis (1, 1, 0) sets only the sense; the angle is still measured at
    // right angles to the first axis. Input without a direction in the plane gives 0.
    const AngleCase cases[] = {
        {"first axis", KyGePlane(), {2, 0, 0}, 0.0},
        {"second axis", KyGePlane(), {0, 3, 0}, kPi / 2},
        {"opposite", KyGePlane(), {-1, 0, 0}, kPi},
        {"below", KyGePlane(), {0, -1, 0}, 3 * kPi / 2},
        {"normal part ignored", KyGePlane(), {1, 1, 9}, kPi / 4},
        {"along the normal", KyGePlane(), {0, 0, 1}, 0.0},
        {"zero vector", KyGePlane(), {0, 0, 0}, 0.0},
        {"origin does not matter", KyGePlane(somewhere, {1, 0, 0}, {0, 1, 0}), {0, 1, 0}, kPi / 2},
        {"YZ plane", KyGePlane(somewhere, {0, 1, 0}, {0, 0, 1}), {5, 0, 1}, kPi / 2},
        {"flipped second axis",
         KyGePlane(somewhere, {1, 0, 0}, {0, -1, 0}),
         {0, 1, 0},
         3 * kPi / 2},
        {"skew second axis", KyGePlane(somewhere, {2, 0, 0}, {1, 1, 0}), {0, 1, 0}, kPi / 2},
        // -1e-300 + 2π rounds to 2π, which must not come out.
        {"just below the first axis", KyGePlane(), {1, -1e-300, 0}, 0.0},
        {"parallel axes", KyGePlane(somewhere, {1, 0, 0}, {2, 0, 0}), {0, 1, 0}, 0.0},
        {"not a number", KyGePlane(), {std::nan(""), 1, 0}, 0.0},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = c.vector.angleOnPlane(c.plane);
        // The closeness check alone would accept a tiny negative angle where 0 is expected; the
        // bounds do not.
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 2 * kPi);
        EXPECT_NEAR(angle, c.expected, kTol);
    }
}

TEST(GeVector, ToleranceIsReadAtEachCall) {
    // The tolerance is global and shared with other tests, so it has to be put back. The checks
    // before that are EXPECT, not ASSERT, so a failure cannot skip the restoring line.
    const KyGeTol saved = KyGeContext::gTol;
    // A length between the default tolerance and the 1e-6 set below, so the answer changes with
    // the setting.
    const KyGeVector3d small(1e-8, 0, 0);
    EXPECT_FALSE(small.isZeroLength());
    KyGeContext::gTol.equalityTol = 1e-6;
    EXPECT_TRUE(small.isZeroLength());
    KyGeVector3d v = small;
    v.normalize();
    EXPECT_EQ(v.x, 1e-8);  // zero within the tolerance: left alone
    KyGeContext::gTol = saved;
    // The same vector is normalised now that the old tolerance is back, so no earlier value was
    // kept.
    v.normalize();
    EXPECT_EQ(v.x, 1.0);
}

TEST(GeVector, NormalizeKeepsDirectionAtExtremeMagnitudes) {
    // The square of 1e300 exceeds the range of a double and that of 1e-300 vanishes to 0, so a
    // plain root of the summed squares would fail for both vectors.
    const double huge = 1e300;
    const double tiny = 1e-300;
    KyGeVector3d big(huge, huge, 0);
    big.normalize();
    expectNear(big, {std::sqrt(0.5), std::sqrt(0.5), 0}, kTol);
    KyGeVector3d small(3 * tiny, 4 * tiny, 0);
    // A length of 5e-300 counts as zero under the default tolerance and would be left alone; a
    // tolerance of 0.0 lets it through.
    small.normalize(KyGeTol{0.0});
    expectNear(small, {0.6, 0.8, 0}, kTol);
    KyGeVector3d zero(0, 0, 0);
    zero.normalize();
    expectNear(zero, {0, 0, 0}, 0.0);
}

struct CodirectionalCase {
    const char* name;
    KyGeVector3d a;
    KyGeVector3d b;
    bool expected;
};

TEST(GeVector, IsCodirectionalTo) {
    // The rows with 1e-12 and 1e-8 enclose the default tolerance. A zero vector has no direction,
    // so it matches nothing, not even another zero vector.
    const CodirectionalCase cases[] = {
        {"same", {0, 0, 1}, {0, 0, 1}, true},
        {"different lengths", {0, 0, 1}, {0, 0, 5}, true},
        {"opposite", {0, 0, 1}, {0, 0, -1}, false},
        {"perpendicular", {0, 0, 1}, {1, 0, 0}, false},
        {"within tolerance", {0, 0, 1}, {1e-12, 0, 1}, true},
        {"outside tolerance", {0, 0, 1}, {1e-8, 0, 1}, false},
        {"zero vector", {0, 0, 0}, {0, 0, 1}, false},
        {"both zero", {0, 0, 0}, {0, 0, 0}, false},
        {"not a number", {std::nan(""), 0, 1}, {0, 0, 1}, false},
    };
    for (const CodirectionalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.expected);
        // Asked both ways, because the answer must not depend on which vector comes first.
        EXPECT_EQ(c.b.isCodirectionalTo(c.a), c.expected);
    }
}

TEST(GeVector, CrossProductAndScaling) {
    expectNear(KyGeVector3d(1, 0, 0).crossProduct({0, 1, 0}), {0, 0, 1}, 0.0);
    expectNear(KyGeVector3d(0, 1, 0).crossProduct({1, 0, 0}), {0, 0, -1}, 0.0);
    // By component: 2·6 - 3·5 = -3, 3·4 - 1·6 = 6 and 1·5 - 2·4 = -3.
    expectNear(KyGeVector3d(1, 2, 3).crossProduct({4, 5, 6}), {-3, 6, -3}, 0.0);
    expectNear(2.5 * KyGeVector3d(1, -2, 4), {2.5, -5, 10}, 0.0);
}

TEST(GePoint, DistanceIsThreeDimensionalAndDoesNotOverflow) {
    // Differences of 3, 4 and 12 give the root of 169. Without z the result would be 5.
    EXPECT_EQ(KyGePoint3d(1, 2, 3).distanceTo({4, 6, 15}), 13.0);
    // The allowance is relative: near 5e300 neighbouring doubles lie far more than kTol apart.
    // Squaring 3e300 directly would overflow.
    EXPECT_NEAR(KyGePoint3d(0, 0, 0).distanceTo({3e300, 4e300, 0}), 5e300, 5e300 * kTol);
}

}  // namespace
