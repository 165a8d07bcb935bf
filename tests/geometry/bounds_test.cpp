// The geometry functions at the very values where their limits lie.
#include <velto15.h>

#include <gtest/gtest.h>

#include <cmath>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// The least radius is refused only below it: a circle of exactly that radius still gives the
// angle of its chord.
TEST(IncludedAngleBound, LeastRadiusItselfComputesFromTheChord) {
    constexpr double kLeastRadius = 1e-6;
    EXPECT_TRUE(sameBits(Velto::includedAngle(kLeastRadius, kLeastRadius),
                         std::asin(0.5) + std::asin(0.5)));
    EXPECT_TRUE(sameBits(Velto::includedAngle(0.0, kLeastRadius), 0.0));
    EXPECT_TRUE(sameBits(Velto::includedAngle(0.0, std::nextafter(kLeastRadius, 0.0)), kPi));
}

class FuzzySignEqBound : public ToleranceTest {};

// With tolerance 0.5 the bound on |a + b| / |a - b| is 2 / 0.5 = 4, and 5 and 3 give exactly
// 8 / 2 = 4 (all exact in binary). Values count as equal only when the ratio lies above the
// bound, so these two still differ; the next double above 3 brings the ratio just above it.
TEST_F(FuzzySignEqBound, RatioEqualToTheBoundIsNoEquality) {
    KyGeContext::gTol.equalityTol = 0.5;
    EXPECT_EQ(Velto::fuzzySignEq(5.0, 3.0), 1);
    EXPECT_EQ(Velto::fuzzySignEq(3.0, 5.0), -1);
    EXPECT_EQ(Velto::fuzzySignEq(5.0, std::nextafter(3.0, 4.0)), 0);
}

}  // namespace
