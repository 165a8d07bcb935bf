// The portable normalisation by masks, which processors without SSE2 run, against fixAngle.
#include <velto15.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/angle_math.h"
#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// fixAngle is the reference. Bits are compared so that a zero of the wrong sign or a difference in
// the last place counts as a failure.
TEST(NormalAngleByMasks, SameBitsAsFixAngle) {
    // Among these, -1e-17 is so small that adding a turn rounds to the double 2π itself, which is
    // no longer below a full turn.
    const double edges[] = {0.0,
                            -0.0,
                            kTwoPi,
                            -kTwoPi,
                            std::nextafter(kTwoPi, 0.0),
                            std::nextafter(kTwoPi, 7.0),
                            -1e-17,
                            -kMinSubnormal,
                            kMinSubnormal,
                            -0x1.fffffffffffffp+51,
                            0x1.0000000000001p53,
                            0x1.0000000000002p53,
                            0x1p54,
                            kMaxDouble,
                            kInf,
                            -kInf,
                            kNaN};
    for (double angle : edges) {
        EXPECT_TRUE(sameBits(velto_detail::normalAngleByMasks(angle), Velto::fixAngle(angle)))
            << std::hexfloat << angle;
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-1080, 64);
    for (int i = 0; i < 100000; ++i) {
        // Scaling by a random power of two spreads the angles over many magnitudes, from values
        // that underflow to subnormals or zero up to nearly 2^64; a plain uniform draw would
        // hardly ever give a tiny angle.
        const double angle = std::ldexp(mantissa(random), exponent(random));
        ASSERT_TRUE(sameBits(velto_detail::normalAngleByMasks(angle), Velto::fixAngle(angle)))
            << std::hexfloat << angle;
    }
}

}  // namespace
