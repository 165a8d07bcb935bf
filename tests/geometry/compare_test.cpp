// Tolerant comparisons of numbers and points.
#include <velto15.h>

#include <gtest/gtest.h>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// The test runs each row in both orders and expects -expected for the exchanged pair, so a row
// with 0 claims equality both ways.
struct SignCase {
    const char* name;
    double a;
    double b;
    int expected;
};

// The tests of this fixture may overwrite the global KyGeContext::gTol and do not put it back in
// their own bodies; EqualTo below, a plain TEST, saves and restores it by hand.
class FuzzySignEq : public ToleranceTest {};

// Equality asks for |a + b| / |a - b| above 2 / tolerance. For 1 and 1 + 1e-12 the ratio is about
// 2e12, for 1 and 1 + 1e-9 about 2e9, so the two rows hold only for a tolerance between roughly
// 1e-12 and 1e-9. The rows with huge values matter because a + b overflows to infinity there, and
// an infinite ratio would make clearly different values look equal.
TEST_F(FuzzySignEq, SignWithRelativeTolerance) {
    const SignCase cases[] = {
        {"equal", 1, 1, 0},
        {"greater", 2, 1, 1},
        {"less", 1, 2, -1},
        {"within tolerance", 1.0, 1.0 + 1e-12, 0},
        {"outside tolerance", 1.0, 1.0 + 1e-9, -1},
        {"zero equals only zero", 0.0, kMinSubnormal, -1},
        {"zero and minus zero", 0.0, -0.0, 0},
        {"opposite signs never equal", kMinNormal, -kMinNormal, 1},
        {"zero below the least normal", 0.0, kMinNormal, -1},
        {"least normal and its double", kMinNormal, 2 * kMinNormal, -1},
        {"subnormals", 3 * kMinSubnormal, 2 * kMinSubnormal, 1},
        {"not a number first", kNaN, 1, 0},
        {"not a number second", 1, kNaN, 0},
        {"infinity above a number", kInf, 1, 1},
        {"minus infinity below infinity", -kInf, kInf, -1},
        {"infinities equal", kInf, kInf, 0},
        {"huge values whose sum overflows differ", kMaxDouble, 1e308, 1},
        {"huge values whose sum overflows are equal", kMaxDouble, kMaxDouble * (1 - 1e-15), 0},
        {"huge negative values", -1e308, -kMaxDouble, 1},
        {"huge values of opposite signs", kMaxDouble, -kMaxDouble, 1},
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Velto::fuzzySignEq(c.a, c.b), c.expected);
        EXPECT_EQ(Velto::fuzzySignEq(c.b, c.a), -c.expected);
    }
}

TEST_F(FuzzySignEq, ReadsTheToleranceAtEachCall) {
    EXPECT_EQ(Velto::fuzzySignEq(1.0, 1.0 + 1e-9), -1);
    // The bound drops to 2 / 1e-8 = 2e8, and the ratio of about 2e9 now lies above it.
    KyGeContext::gTol.equalityTol = 1e-8;
    EXPECT_EQ(Velto::fuzzySignEq(1.0, 1.0 + 1e-9), 0);
    KyGeContext::gTol.equalityTol = 0.5;  // still: a value and its double differ
    // A value and its double have the ratio 3 / 1 = 3, still under the bound 2 / 0.5 = 4.
    EXPECT_EQ(Velto::fuzzySignEq(kMinNormal, 2 * kMinNormal), -1);
    KyGeContext::gTol.equalityTol = 0.0;  // no tolerance: the plain sign
    // 1 + 0x1p-52 is the next double above 1, the smallest difference there is at this place.
    EXPECT_EQ(Velto::fuzzySignEq(1.0, 1.0 + 0x1p-52), -1);
}

struct PointPairCase {
    const char* name;
    KyGePoint3d p;
    KyGePoint3d q;
    int expected;
};

// The diagonal rows show that the distance counts and not each coordinate: 6e-11 in x and y gives
// about 8.5e-11, within 1e-10, while 8e-11 gives about 1.13e-10, beyond it. Infinite points are
// unequal even to themselves, as infinity minus infinity is not a number.
TEST(EqualTo, FixedPlanarBound) {
    const PointPairCase cases[] = {
        {"half the bound", {0, 0, 0}, {5e-11, 0, 0}, 1},
        {"at the bound", {0, 0, 0}, {1e-10, 0, 0}, 1},
        {"twice the bound", {0, 0, 0}, {2e-10, 0, 0}, 0},
        {"differ only in z", {0, 0, 0}, {0, 0, 5}, 1},
        {"diagonal within the bound", {1, 1, 0}, {1 + 6e-11, 1 + 6e-11, 0}, 1},
        {"diagonal beyond the bound", {1, 1, 0}, {1 + 8e-11, 1 + 8e-11, 0}, 0},
        {"not a number", {kNaN, 0, 0}, {kNaN, 0, 0}, 0},
        {"infinite", {kInf, 0, 0}, {kInf, 0, 0}, 0},
    };
    for (const PointPairCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Velto::equalTo(c.p, c.q), c.expected);
        EXPECT_EQ(Velto::equalTo(c.q, c.p), c.expected);
    }
}

TEST(EqualTo, IgnoresTheHostTolerance) {
    const KyGeTol saved = KyGeContext::gTol;
    KyGeContext::gTol.equalityTol = 1.0;
    // The points lie 2e-10 apart: equal under the tolerance of 1.0 just set, unequal under the
    // fixed bound. EXPECT_EQ does not leave the test on failure, so the line that restores the
    // tolerance is still reached.
    EXPECT_EQ(Velto::equalTo({0, 0, 0}, {2e-10, 0, 0}), 0);
    KyGeContext::gTol = saved;
}

struct BoxCase {
    const char* name;
    KyGePoint3d point;
    KyGePoint3d corner1;
    KyGePoint3d corner2;
    int expected;
};

class InBox : public ToleranceTest {};

// The corners may come in any order, and each axis is judged alone. The row with a not-a-number x
// fits fuzzySignEq, which gives 0 for such values and so never reports the point as outside.
TEST_F(InBox, BetweenTheCornersInXAndY) {
    const BoxCase cases[] = {
        {"inside, corners reversed, z ignored", {1, 1, 9}, {2, 2, 0}, {0, 0, 0}, 1},
        {"inside", {1, 1, 0}, {0, 0, 0}, {2, 2, 0}, 1},
        {"on a corner's x", {2, 1, 0}, {0, 0, 0}, {2, 2, 0}, 1},
        {"on a corner's y within tolerance", {1, 2 + 1e-12, 0}, {0, 0, 0}, {2, 2, 0}, 1},
        {"left of both corners", {-1, 1, 0}, {0, 0, 0}, {2, 2, 0}, 0},
        {"above both corners", {1, 3, 0}, {2, 2, 0}, {0, 0, 0}, 0},
        {"degenerate box", {1, 1, 0}, {1, 0, 0}, {1, 2, 0}, 1},
        {"beside a degenerate box", {1.5, 1, 0}, {1, 0, 0}, {1, 2, 0}, 0},
        {"not-a-number coordinate excludes nothing", {kNaN, 1, 0}, {0, 0, 0}, {2, 2, 0}, 1},
        {"infinite coordinate", {kInf, 1, 0}, {0, 0, 0}, {2, 2, 0}, 0},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Velto::inBox(c.point, c.corner1, c.corner2), c.expected);
    }
}

}  // namespace
