// The internal direction of a vector, before normalisation.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/angle_math.h"
#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// dy stands before dx, the argument order of polarAngle and of std::atan2.
struct PolarCase {
    const char* name;
    double dy;
    double dx;
    double expected;
};

// Expected values are the arctangent of dy / dx, shifted by π where dx is negative: (1, -1) gives
// -π/4 + π = 3π/4. Unlike std::atan2, a dy of minus zero with negative dx gives +π. In the
// underflow row the ratio becomes 0, leaving -π.
TEST(PolarAngle, QuadrantsAndAxes) {
    const PolarCase cases[] = {
        {"zero vector", 0.0, 0.0, 0.0},
        {"zero vector, minus zeros", -0.0, -0.0, 0.0},
        {"up", 2.0, 0.0, kHalfPi},
        {"up, dx minus zero", 2.0, -0.0, kHalfPi},
        {"down", -2.0, 0.0, -kHalfPi},
        {"right", 0.0, 3.0, 0.0},
        {"left", 0.0, -3.0, kPi},
        {"left, dy minus zero", -0.0, -3.0, kPi},
        {"first quadrant", 1.0, 1.0, std::atan(1.0)},
        {"second quadrant", 1.0, -1.0, std::atan(-1.0) + kPi},
        {"third quadrant", -1.0, -1.0, std::atan(1.0) - kPi},
        {"fourth quadrant", -1.0, 1.0, std::atan(-1.0)},
        {"third quadrant, ratio underflows", -1e-300, -1e300, -kPi},
        {"dy not a number, dx zero", kNaN, 0.0, -kHalfPi},
    };
    for (const PolarCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameBits(velto_detail::polarAngle(c.dy, c.dx), c.expected));
    }
    // Checked with isnan, since not-a-number values can differ in their bits.
    EXPECT_TRUE(std::isnan(velto_detail::polarAngle(1.0, kNaN)));
}

}  // namespace
