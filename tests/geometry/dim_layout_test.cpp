// Construction points of dimension arcs.
#include <velto15.h>

#include <gtest/gtest.h>

#include <cmath>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// The radius is the planar distance from centre to arcPoint; expected keeps the z of point,
// whatever z the other two have.
struct ArcPointCase {
    const char* name;
    KyGePoint3d point;
    KyGePoint3d centre;
    KyGePoint3d arcPoint;
    KyGePoint3d expected;
};

class ComputeArcPoint : public ToleranceTest {};

// In the first row (3, 4) lies 5 from the centre and the radius is 10, so the point moves out to
// (6, 8). In the third row the radius is that of (3, 4), again 5, without the z of -50, and (1, 5)
// goes from 4 to 5 above the centre. A point on the centre has no direction to move in and stays.
TEST_F(ComputeArcPoint, MovesRadiallyOntoTheCircle) {
    const ArcPointCase cases[] = {
        {"outward, z kept", {3, 4, 7}, {0, 0, 0}, {10, 0, 0}, {6, 8, 7}},
        {"inward", {30, 40, 0}, {0, 0, 0}, {0, 5, 0}, {3, 4, 0}},
        {"about another centre, planar radius", {1, 5, 2}, {1, 1, 9}, {4, 5, -50}, {1, 6, 2}},
        {"point on the centre stays", {2, 3, 4}, {2, 3, 0}, {10, 0, 0}, {2, 3, 4}},
        {"point on the centre within tolerance stays",
         {2 + 1e-11, 3, 4},
         {2, 3, 0},
         {10, 0, 0},
         {2 + 1e-11, 3, 4}},
        {"arc point on the centre: radius 0", {3, 4, 7}, {1, 1, 0}, {1, 1, 5}, {1, 1, 7}},
    };
    for (const ArcPointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // computeArcPoint changes point in place, so the call works on copies and the table row
        // stays as the reference.
        KyGePoint3d point = c.point;
        KyGePoint3d centre = c.centre;
        KyGePoint3d arcPoint = c.arcPoint;
        Velto::computeArcPoint(point, centre, arcPoint);
        expectNear(point, c.expected, kTol);
    }
}

// The point is 1e-4 from the centre, which the tolerance of 1e-3 takes as lying on it. It must
// stay exactly where it is instead of moving out to x = 5.
TEST_F(ComputeArcPoint, CentreToleranceFollowsTheHost) {
    KyGeContext::gTol.equalityTol = 1e-3;
    KyGePoint3d point(1e-4, 0, 0);
    KyGePoint3d centre(0, 0, 0);
    KyGePoint3d arcPoint(5, 0, 0);
    Velto::computeArcPoint(point, centre, arcPoint);
    EXPECT_EQ(point.x, 1e-4);
}

// The z values 1 and 2 of first and second serve as marks: they tell after the call whether the
// two points were exchanged.
struct GetAnglesCase {
    const char* name;
    KyGePoint3d first;
    KyGePoint3d second;
    KyGePoint3d arcPoint;
    double start;
    double end;
    bool exchanged;
};

// The arc runs counterclockwise from start to end. With first at 0 and second at π/2, an arc point
// at 5π/4 lies off the quarter between them, so the points change places and the arc goes from π/2
// round through 5π/4 to 0. An arc point in the direction of either end counts as on the arc and
// causes no exchange. End may be smaller than start; it is not raised by a turn here.
TEST(GetAngles, ArcRunsThroughTheArcPoint) {
    const GetAnglesCase cases[] = {
        {"quarter arc through its middle", {1, 0, 1}, {0, 1, 2}, {1, 1, 0}, 0, kHalfPi, false},
        {"arc point on the other side", {1, 0, 1}, {0, 1, 2}, {-1, -1, 0}, kHalfPi, 0, true},
        {"arc point in the direction of first",
         {1, 0, 1},
         {0, -1, 2},
         {2, 0, 0},
         0,
         3 * kHalfPi,
         false},
        {"arc point in the direction of second",
         {1, 0, 1},
         {0, -1, 2},
         {0, -3, 0},
         0,
         3 * kHalfPi,
         false},
        {"long way round", {0, 1, 1}, {1, 0, 2}, {-1, 0, 0}, kHalfPi, 0, false},
        {"long way round reversed", {1, 0, 1}, {0, 1, 2}, {-1, 0, 0}, kHalfPi, 0, true},
    };
    for (const GetAnglesCase& c : cases) {
        SCOPED_TRACE(c.name);
        KyGePoint3d centre(0, 0, 0);
        KyGePoint3d first = c.first;
        KyGePoint3d second = c.second;
        KyGePoint3d arcPoint = c.arcPoint;
        // No row expects -1, so an angle that the call fails to write shows up as an error.
        double start = -1;
        double end = -1;
        Velto::getAngles(centre, first, second, arcPoint, start, end);
        EXPECT_NEAR(start, c.start, kTol);
        EXPECT_NEAR(end, c.end, kTol);
        // Whole points are exchanged: z shows which one is where.
        expectNear(first, c.exchanged ? c.second : c.first, 0.0);
        expectNear(second, c.exchanged ? c.first : c.second, 0.0);
    }
}

// start, end and radius describe an arc about the origin in the tests that use this table; point
// is both the input and the place of the result.
struct BumpCase {
    const char* name;
    double start;
    double end;
    double radius;
    KyGePoint3d point;
    KyGePoint3d expected;
};

// The candidates lie at one third and two thirds of the sweep. For 0 to π and radius 2 they are at
// 60° and 120°, about (1, 1.73) and (-1, 1.73), so (1, 1) goes to the first and (-1, 1) to the
// second. The z of the point is kept. With a zero sweep both candidates fall together at the start
// angle.
TEST(BumpDimLinePnt, TakesTheNearerThirdOfTheSweep) {
    const KyGePoint3d third = Velto::convertTo({0, 0, 0}, kPi / 3, 2);
    const KyGePoint3d twoThirds = Velto::convertTo({0, 0, 0}, 2 * kPi / 3, 2);
    const BumpCase cases[] = {
        {"near the first third", 0, kPi, 2, {1, 1, 5}, {third.x, third.y, 5}},
        {"near the second third", 0, kPi, 2, {-1, 1, 5}, {twoThirds.x, twoThirds.y, 5}},
        // Candidates at −0.25 and 0.25 exactly, mirror images in the x axis.
        {"equally near: the first",
         -0.75,
         0.75,
         2,
         {3, 0, 5},
         {2 * std::cos(0.25), -2 * std::sin(0.25), 5}},
        // End below start: raised a turn, the sweep runs from 3π/2 to 5π/2 through 0.
        {"end raised by a turn",
         3 * kHalfPi,
         kHalfPi,
         2,
         {2, -1, 0},
         {2 * std::cos(3 * kHalfPi + kPi / 3), 2 * std::sin(3 * kHalfPi + kPi / 3), 0}},
        {"zero sweep", 1, 1, 3, {9, 9, 1}, {3 * std::cos(1.0), 3 * std::sin(1.0), 1}},
    };
    for (const BumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        KyGePoint3d point = c.point;
        // The last argument has no number in it: a result computed from it would not be a number
        // either and would miss the expected point.
        Velto::bumpDimLinePnt(c.start, c.end, c.radius, point, {0, 0, 0}, {kNaN, kNaN, kNaN});
        expectNear(point, c.expected, kTol);
    }
}

TEST(BumpDimLinePnt, AboutAnyCentreAndFarBelowTheStart) {
    // Seen from the centre (10, 10) this is (-1, 3), nearer to the candidate at 120° than to the
    // one at 60°.
    KyGePoint3d point(9, 13, 0);
    Velto::bumpDimLinePnt(0, kPi, 2, point, {10, 10, 0}, {});
    expectNear(point, {10 + 2 * std::cos(2 * kPi / 3), 10 + 2 * std::sin(2 * kPi / 3), 0}, kTol);
    // Fifty turns below: raised all the same, ends on the same candidates.
    KyGePoint3d far(-1, 1, 0);
    Velto::bumpDimLinePnt(0, kPi - 50 * kTwoPi, 2, far, {0, 0, 0}, {});
    // The tolerance is fixed at 1e-9 here, as an end of about -311 brought up by fifty turns
    // carries rounding errors into the angle.
    expectNear(far, {2 * std::cos(2 * kPi / 3), 2 * std::sin(2 * kPi / 3), 0}, 1e-9);
}

// A distance that is not a number compares as nearer to nothing, so no candidate is taken and the
// point keeps its bits. The calls must also end: -1e300 plus a turn is -1e300 again, and a loop
// that adds turns until end passes start would run for ever.
TEST(BumpDimLinePnt, LeavesThePointWhenNoCandidateHasADistance) {
    const struct {
        const char* name;
        double start;
        double end;
        double radius;
        KyGePoint3d point;
    } cases[] = {
        {"end not a number", 0, kNaN, 2, {1, 1, 0}},
        {"start not a number", kNaN, 1, 2, {1, 1, 0}},
        {"end minus infinity", 0, -kInf, 2, {1, 1, 0}},
        {"end so far below that a turn changes nothing", 0, -1e300, 2, {1, 1, 0}},
        {"start infinite", kInf, 1, 2, {1, 1, 0}},
        {"start minus infinity", -kInf, 1, 2, {1, 1, 0}},
        {"radius not a number", 0, 1, kNaN, {1, 1, 0}},
        {"point not a number", 0, 1, 2, {kNaN, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KyGePoint3d point = c.point;
        Velto::bumpDimLinePnt(c.start, c.end, c.radius, point, {0, 0, 0}, {});
        // Bits are compared because one row has a not-a-number x, which would not equal itself
        // under ==.
        EXPECT_TRUE(sameBits(point.x, c.point.x));
        EXPECT_TRUE(sameBits(point.y, c.point.y));
        EXPECT_TRUE(sameBits(point.z, c.point.z));
    }
}

}  // namespace
