// Planar distances, polar points, nearest points and the extreme one of three points.
#include <velto15.h>

#include <gtest/gtest.h>

#include <cmath>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// The differences are 3 in x and 4 in y, so the squared distance is 9 + 16 = 25 exactly. The 200
// between the z values must not count.
TEST(Distances, PlanarOnly) {
    const KyGePoint3d p(1, 2, 100);
    const KyGePoint3d q(4, 6, -100);
    EXPECT_EQ(Velto::distsqTo(p, q), 25.0);
    EXPECT_EQ(Velto::distanTo(p, q), 5.0);
    EXPECT_EQ(Velto::distanTo(q, p), 5.0);
    EXPECT_EQ(Velto::distanTo(p, p), 0.0);
}

// The cosine of the double kHalfPi is about 6e-17, not 0, so x is compared with the same
// expression instead of with 1. A negative distance goes the opposite way from the angle, as the
// last check shows.
TEST(ConvertTo, PolarPointWithZeroZ) {
    const KyGePoint3d p = Velto::convertTo({1, 2, 7}, kHalfPi, 3);
    EXPECT_TRUE(sameBits(p.x, 1 + 3 * std::cos(kHalfPi)));
    EXPECT_EQ(p.y, 5.0);
    EXPECT_TRUE(sameBits(p.z, 0.0));
    expectNear(Velto::convertTo({0, 0, -1}, kPi, 2), {-2, 0, 0}, kTol);
    expectNear(Velto::convertTo({1, 1, 0}, 0.5, -1), {1 - std::cos(0.5), 1 - std::sin(0.5), 0},
               0.0);
}

// -0.0 and 0.0 are equal under ==, so only a comparison of bits shows that the sign of the zero
// moved too.
TEST(RSwap, ExchangesBits) {
    double a = -0.0;
    double b = 3.5;
    Velto::rSwap(a, b);
    EXPECT_TRUE(sameBits(a, 3.5));
    EXPECT_TRUE(sameBits(b, -0.0));
}

// Appends in list order, so the position in the braces is the index that the tests expect.
KyArray<KyGePoint3d> pointsOf(std::initializer_list<KyGePoint3d> list) {
    KyArray<KyGePoint3d> points;
    for (const KyGePoint3d& p : list) {
        points.append(p);
    }
    return points;
}

// An empty array gives -1. At equal distance the lower index wins: (1, 0, 0) and (0, -1, 0) are
// both 1 away, and the answer is 1, not 2.
TEST(GetMinDistanceIndex, NearestInSpaceLowestIndexFirst) {
    const KyGePoint3d origin(0, 0, 0);
    EXPECT_EQ(Velto::getMinDistanceIndex(origin, KyArray<KyGePoint3d>()), -1);
    EXPECT_EQ(Velto::getMinDistanceIndex(origin, pointsOf({{9, 9, 9}})), 0);
    EXPECT_EQ(Velto::getMinDistanceIndex(origin, pointsOf({{5, 0, 0}, {0, 1, 0}, {0, 0, 3}})), 1);
    EXPECT_EQ(Velto::getMinDistanceIndex(origin, pointsOf({{3, 0, 0}, {1, 0, 0}, {0, -1, 0}})), 1);
    // Nearer in the plane but farther in space.
    EXPECT_EQ(Velto::getMinDistanceIndex(origin, pointsOf({{1, 0, 5}, {2, 0, 0}})), 1);
    // A point at a distance that is not a number is passed over, except as the first.
    EXPECT_EQ(Velto::getMinDistanceIndex(origin, pointsOf({{4, 0, 0}, {kNaN, 0, 0}, {3, 0, 0}})),
              2);
    // The first point is the starting best, and no later distance compares as less than one that
    // is not a number, so index 0 stays.
    EXPECT_EQ(Velto::getMinDistanceIndex(origin, pointsOf({{kNaN, 0, 0}, {1, 0, 0}})), 0);
}

// The points carry z = 1, 2 and 3 in order, so the result reveals which one was copied even when
// the compared coordinates tie.
struct ThreeCase {
    const char* name;
    void (*pick)(KyGePoint3d, KyGePoint3d, KyGePoint3d, KyGePoint3d&);
    KyGePoint3d p1, p2, p3;
    int expected;  // 1, 2 or 3
};

TEST(ExtremeOfThree, WholePointEarliestOnTies) {
    const ThreeCase cases[] = {
        {"maxX", Velto::maxX, {1, 0, 1}, {3, 0, 2}, {2, 0, 3}, 2},
        {"maxX all equal", Velto::maxX, {1, 5, 1}, {1, 6, 2}, {1, 7, 3}, 1},
        {"maxX last", Velto::maxX, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, 3},
        {"minX", Velto::minX, {1, 0, 1}, {3, 0, 2}, {0, 0, 3}, 3},
        {"minX tie of first and third", Velto::minX, {0, 0, 1}, {3, 0, 2}, {0, 0, 3}, 1},
        {"maxY", Velto::maxY, {0, 4, 1}, {0, 3, 2}, {0, 2, 3}, 1},
        {"maxY tie of second and third", Velto::maxY, {0, 1, 1}, {0, 3, 2}, {0, 3, 3}, 2},
        {"minY tie of second and third", Velto::minY, {0, 5, 1}, {0, 2, 2}, {0, 2, 3}, 2},
        {"minY ignores x", Velto::minY, {-9, 5, 1}, {9, 4, 2}, {0, 6, 3}, 2},
    };
    for (const ThreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No point in the table has a coordinate of 99, so a result left unwritten fails.
        KyGePoint3d result(99, 99, 99);
        c.pick(c.p1, c.p2, c.p3, result);
        const KyGePoint3d& expected = c.expected == 1 ? c.p1 : c.expected == 2 ? c.p2 : c.p3;
        expectNear(result, expected, 0.0);  // z tells which point was copied
    }
}

}  // namespace
