// Helpers of the geometry tests of the library and of the stand-in host: angle constants,
// exact and tolerant comparisons, and a fixture that restores the host's global tolerance.
#ifndef VELTO_TESTS_COMMON_GEOMETRY_TEST_SUPPORT_H
#define VELTO_TESTS_COMMON_GEOMETRY_TEST_SUPPORT_H

#include <kyhost/geometry.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace velto_test {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double kMaxDouble = std::numeric_limits<double>::max();
// For results that the steps do not fix to the bit.
constexpr double kTol = 1e-12;

inline std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Same bits: tells -0.0 from 0.0 and matches a not-a-number with any other.
inline ::testing::AssertionResult sameBits(double actual, double expected) {
    if (bitsOf(actual) == bitsOf(expected) || (actual != actual && expected != expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hexfloat << actual << " is not " << expected << std::defaultfloat;
}

inline void expectNear(const KyGePoint3d& actual, const KyGePoint3d& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void expectNear(const KyGeVector3d& actual, const KyGeVector3d& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Gives every test the host's default tolerance and puts back what a test changed.
class ToleranceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = KyGeContext::gTol;
        KyGeContext::gTol.equalityTol = 1e-10;
    }
    void TearDown() override { KyGeContext::gTol = saved_; }

  private:
    KyGeTol saved_;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_COMMON_GEOMETRY_TEST_SUPPORT_H
