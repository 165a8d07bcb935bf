// Angle normalisation, directions, chord angles and angle ranges.
#include <velto15.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// The expected value is compared bit for bit, so each literal must be the exact double that the
// calculation produces, including its rounding and the sign of zero.
struct AngleCase {
    const char* name;
    double angle;
    double expected;
};

TEST(FixAngle, FollowsItsStepsToTheBit) {
    const AngleCase cases[] = {
        {"zero", 0.0, 0.0},
        {"minus zero becomes zero", -0.0, 0.0},
        {"one turn", kTwoPi, 0.0},
        {"minus one turn", -kTwoPi, 0.0},
        {"three half turns", 3 * kPi, kPi},
        {"minus half turn", -kPi, kPi},
        {"minus quarter turn", -kHalfPi, 0x1.2d97c7f3321d2p+2},  // 3π/2
        // (7 × 0.15915494309189535 − 1) × 6.283185307179586, not 7 − 2π (…740p-1)
        {"seven", 7.0, 0x1.6f0255dde9746p-1},
        {"just below zero lands just below a turn", -1e-15, 0x1.921fb54442d17p+2},
        {"1e10", 1e10, 0x1.718878f3d2b35p+2},
        {"2^53 is still reduced", 0x1p53, 0x1.2d97c7f3321d2p+2},
        {"2^60", 0x1p60, 0.0},
        {"largest double", kMaxDouble, 0.0},
        {"infinity", kInf, 0.0},
        {"minus infinity", -kInf, 0.0},
        {"not a number", kNaN, 0.0},
        {"negative subnormal", -kMinSubnormal, 0.0},
    };
    for (const AngleCase& c : cases) {
        // The trace adds the row's name to a failure message. The checks are EXPECT, so one
        // failing row doesn't stop the rest of the table.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameBits(Velto::fixAngle(c.angle), c.expected));
    }
}

// The steps as they read, with the library's truncation.
double fixAngleByItsSteps(double angle) {
    // NaN needs its own test because it never compares equal to itself. The second test catches
    // infinities and magnitudes where subtracting 1 rounds back to the same value. The cut-off
    // differs by sign: 2^53 - 1 is representable, so 2^53 goes on to be reduced, while -2^53 - 1
    // rounds to -2^53 and becomes 0.
    if (std::isnan(angle) || angle - 1.0 == angle) {
        angle = 0.0;
    }
    // The factor is 1/2π, so t counts turns.
    const double t = angle * 0.15915494309189535;
    // Dropping the whole turns keeps the sign of the angle, so r may still be negative here. For
    // -π/2, t is -0.25 and r is -π/2, which the next step lifts to 3π/2. For -0.0 the subtraction
    // gives +0.0, which removes the minus sign.
    double r = (t - std::trunc(t)) * kTwoPi;
    if (r < 0.0) {
        r += kTwoPi;
    }
    // Adding a turn to a tiny negative r can round to exactly one turn: -1e-17 + 2π gives 2π. This
    // step turns that into 0 and keeps the result below a turn.
    if (r >= kTwoPi) {
        r -= kTwoPi;
    }
    return r;
}

TEST(FixAngle, MatchesItsStepsAcrossMagnitudes) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    // The low exponents reach subnormals and underflow to zero, and the high ones pass 2^53, where
    // large angles start to be replaced by 0.
    std::uniform_int_distribution<int> exponent(-1080, 64);
    for (int i = 0; i < 100000; ++i) {
        const double angle = std::ldexp(mantissa(random), exponent(random));
        const double r = Velto::fixAngle(angle);
        // ASSERT ends the test at the first mismatch instead of reporting up to 100000 of them,
        // and hexfloat prints the angle exactly so that it can be reproduced.
        ASSERT_TRUE(sameBits(r, fixAngleByItsSteps(angle))) << std::hexfloat << angle;
        // The range 0 <= r < 2π is checked separately, because matching the reference steps would
        // not reveal an error common to both.
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, kTwoPi);
    }
}

struct EdgeCase {
    const char* name;
    double angle;
};

TEST(FixAngle, MatchesItsStepsAtTheEdges) {
    const EdgeCase cases[] = {
        {"just below a turn", std::nextafter(kTwoPi, 0.0)},
        {"just above a turn", std::nextafter(kTwoPi, 7.0)},
        {"just above zero", kMinSubnormal},
        {"just below zero, rounds up to a turn", -1e-17},
        {"just below minus a turn", std::nextafter(-kTwoPi, -7.0)},
        {"2^52 - 0.5 below zero", -0x1.fffffffffffffp+51},
        {"2^53 below zero", -0x1p53},
        // From 2^53 to 2^54 subtracting 1 changes a value with an odd last bit only.
        {"above 2^53, odd last bit", 0x1.0000000000001p53},
        {"above 2^53, even last bit", 0x1.0000000000002p53},
        {"below -2^53, odd last bit", -0x1.0000000000003p53},
        {"just below 2^54", std::nextafter(0x1p54, 0.0)},
        {"2^54", 0x1p54},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // These rows carry no expected value; the reference steps supply it, so a change to
        // fixAngleByItsSteps changes what this test demands.
        EXPECT_TRUE(sameBits(Velto::fixAngle(c.angle), fixAngleByItsSteps(c.angle)));
    }
}

struct DirectionCase {
    const char* name;
    KyGePoint3d to;
    double expected;
};

TEST(AngleTo, PlanarDirectionInNormalForm) {
    const DirectionCase cases[] = {
        {"same point", {0, 0, 0}, 0.0},
        {"same point in the plane", {0, 0, 4}, 0.0},
        {"east", {2, 0, 0}, 0.0},
        {"north", {0, 3, 0}, kHalfPi},
        {"west", {-1, 0, 0}, kPi},
        {"west with minus zero", {-1, -0.0, 0}, kPi},
        {"south", {0, -1, 0}, 0x1.2d97c7f3321d2p+2},  // 3π/2 by fixAngle(−π/2)
        {"south-west", {-1, -1, 0}, 5 * kPi / 4},
        {"north-east", {1, 1, 0}, kPi / 4},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The z coordinate has no effect: a point straight above the origin counts as the same
        // point and gives 0.
        EXPECT_NEAR(Velto::angleTo(KyGePoint3d(0, 0, 0), c.to), c.expected, kTol);
    }
    // West and south must also match to the bit, which the tolerance above would not show.
    EXPECT_TRUE(sameBits(Velto::angleTo({0, 0, 0}, {-1, 0, 0}), kPi));
    EXPECT_TRUE(sameBits(Velto::angleTo({0, 0, 0}, {0, -1, 0}), Velto::fixAngle(-kHalfPi)));
    // With a start away from the origin the difference counts: (4 - 5, 4 - 5) is (-1, -1), so the
    // direction is 5π/4 despite the z of 9.
    EXPECT_NEAR(Velto::angleTo({5, 5, 0}, {4, 4, 9}), 5 * kPi / 4, kTol);
}

struct ChordCase {
    const char* name;
    double chord;
    double radius;
    double expected;
};

// The regular case is 2 × asin(chord / (2 × radius)). The limits are fixed results: a chord that
// is zero, negative or NaN gives 0, while a radius that is too small, negative or NaN, or a chord
// of at least the diameter, gives π.
TEST(IncludedAngle, ChordOverRadius) {
    const ChordCase cases[] = {
        {"negative chord", -1, 5, 0.0},
        {"zero chord", 0, 5, 0.0},
        {"radius zero", 1, 0, kPi},
        {"radius below the least", 1, 5e-7, kPi},
        {"negative radius", 1, -2, kPi},
        {"chord longer than the diameter", 20, 5, kPi},
        {"chord equal to the diameter", 10, 5, kPi},
        {"chord equal to the radius", 5, 5, std::asin(0.5) + std::asin(0.5)},
        {"chord not a number", kNaN, 5, 0.0},
        {"radius not a number", 1, kNaN, kPi},
        {"infinite chord", kInf, 5, kPi},
        {"both infinite", kInf, kInf, kPi},
        {"infinite radius", 1, kInf, 0.0},
    };
    for (const ChordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameBits(Velto::includedAngle(c.chord, c.radius), c.expected));
    }
    // The same circle as in the table, here checked against its geometric value: 2 × asin(0.5) is
    // π/3.
    EXPECT_NEAR(Velto::includedAngle(5, 5), kPi / 3, kTol);
}

struct LargeCircleCase {
    const char* name;
    double chord;
    double radius;
    double expected;
};

// Doubling 1.7e308 exceeds the largest double, and dividing by that infinity would give an angle
// of 0 instead of 2 × asin(1 / 3.4).
TEST(IncludedAngle, RadiusWhoseDoubleOverflows) {
    // Twice these radii is infinite. Scaled down by a power of two (exact), the same circles
    // give the same bits.
    const LargeCircleCase cases[] = {
        {"chord 1e308, radius 1.7e308", 1e308, 1.7e308, 2 * std::asin(1 / 3.4)},
        {"chord equal to the radius", kMaxDouble, kMaxDouble, kPi / 3},
        {"short chord", 1e300, 1e308, 2 * std::asin(5e-9)},
    };
    for (const LargeCircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = Velto::includedAngle(c.chord, c.radius);
        EXPECT_NEAR(angle, c.expected, kTol);
        // A factor of 2^-4 is enough to keep the doubled radius finite, so this compares the large
        // circle with one on the ordinary path.
        EXPECT_TRUE(sameBits(angle, Velto::includedAngle(c.chord * 0x1p-4, c.radius * 0x1p-4)));
    }
    // The angle is about 5.6e-309, a subnormal. A comparison within kTol would accept 0 as well,
    // so two bounds are used.
    EXPECT_GT(Velto::includedAngle(1, kMaxDouble), 0.0);
    EXPECT_LT(Velto::includedAngle(1, kMaxDouble), 1e-300);
}

struct RangeCase {
    const char* name;
    double angle;
    double start;
    double end;
    int expected;
};

// The results depend on the global KyGeContext::gTol, which one of the tests changes, so these
// tests share the ToleranceTest base.
class InAngRange : public ToleranceTest {};

// A start greater than the end means the range passes through zero: from 6.0 to 0.5, both 6.2 and
// 0.1 are inside and 0.7 is not. Equal ends form an empty range, except that an angle coinciding
// with both gives 1. A full turn normalises to 0, so 0 to 2π is empty too, and an infinite end
// becomes 0, which makes 1.0 to infinity contain 3.0.
TEST_F(InAngRange, StrictlyInsideTheCounterClockwiseRange) {
    const RangeCase cases[] = {
        {"inside", 1.0, 0.5, 1.5, 1},
        {"at the start", 0.5, 0.5, 1.5, 0},
        {"at the end", 1.5, 0.5, 1.5, 0},
        {"before the start", 0.3, 0.5, 1.5, 0},
        {"range across zero", 0.1, 6.0, 0.5, 1},
        {"range across zero, above zero side", 6.2, 6.0, 0.5, 1},
        {"outside a range across zero", 0.7, 6.0, 0.5, 0},
        {"three coincide", 1.0, 1.0, 1.0, 1},
        {"three coincide within tolerance", 1.0 + 1e-12, 1.0, 1.0, 1},
        {"empty range", 3.0, 0.5, 0.5, 0},
        {"start 0, end a turn: empty", 3.0, 0.0, kTwoPi, 0},
        {"start 0, end a turn, angle 0", 0.0, 0.0, kTwoPi, 1},
        {"arguments normalised first", 1.0 + kTwoPi, 0.5 - kTwoPi, 1.5 + 2 * kTwoPi, 1},
        {"just below a turn inside a range across zero", -1e-15, 6.0, 0.5, 1},
        {"not-a-number angle counts as 0", kNaN, 6.0, 0.5, 1},
        {"infinite end counts as 0", 3.0, 1.0, kInf, 1},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Velto::inAngRange(c.angle, c.start, c.end), c.expected);
    }
}

TEST_F(InAngRange, ReadsTheToleranceAtEachCall) {
    // The offset of 1e-9 lies between the tolerance in force at first and the 1e-8 set below, so
    // the same arguments change from inside to equal to the start. The first call must come before
    // the assignment.
    const double nearStart = 1.0 + 1e-9;
    EXPECT_EQ(Velto::inAngRange(nearStart, 1.0, 2.0), 1);
    KyGeContext::gTol.equalityTol = 1e-8;  // now equal to the start
    EXPECT_EQ(Velto::inAngRange(nearStart, 1.0, 2.0), 0);
}

}  // namespace
