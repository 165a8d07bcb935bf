// Constants and helpers shared by the geometry sources (not exported).
#ifndef VELTO_GEOMETRY_ANGLE_MATH_H
#define VELTO_GEOMETRY_ANGLE_MATH_H

#include <cstdint>
#include <cstring>

#include "support/sse2.h"

namespace velto_detail {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kTurnsPerRadian = 0.15915494309189535;  // 1/(2π), multiplied, never divided
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

// value when keep holds, +0.0 otherwise, by a mask on its bits instead of a branch.
inline double keepIf(bool keep, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= std::uint64_t{0} - static_cast<std::uint64_t>(keep);
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

// fixAngle's steps with every test a mask on the bits, on any processor. Whether an angle is
// negative is a coin toss to the processor when angles come at random, so no test branches.
inline double normalAngleByMasks(double angle) {
    // (angle - 1) - angle is 0 where subtracting 1 leaves the angle unchanged, not a number
    // for the infinities and not-a-number, and at most -0.5 for every other angle: one ordered
    // comparison finds the angles that count as 0.
    angle = keepIf((angle - 1.0) - angle < -0.25, angle);
    // From here |angle| < 2^54, so |turns| is far below 2^63 and converts to an integer.
    const double turns = angle * kTurnsPerRadian;
    // The whole turns lose the sign of a -0.0 or of turns in (-1, 0); subtracting them still
    // gives the fraction, and a fraction of -0.0 (turns -0.0 only) becomes +0.0 below.
    double r = (turns - static_cast<double>(static_cast<long long>(turns))) * kTwoPi;
    r += kTwoPi * static_cast<double>(r < 0.0);
    // r now lies in [0, 2π]; only a value that rounded up to 2π is taken as 0.
    return keepIf(r < kTwoPi, r);
}

#if VELTO_HAVE_SSE2
// fixAngle, inline for the library's own loops: the same steps as normalAngleByMasks, whose
// comments hold here too, with SSE2 comparisons that give their masks in the floating-point
// registers. Written portably, compilers turn the selections into branches or take the bits
// through the integer registers, which costs about twice the time.
inline double normalAngle(double angle) {
    const __m128d a = _mm_set_sd(angle);
    const __m128d usable =
        _mm_cmplt_sd(_mm_sub_sd(_mm_sub_sd(a, _mm_set_sd(1.0)), a), _mm_set_sd(-0.25));
    const __m128d turns = _mm_mul_sd(_mm_and_pd(a, usable), _mm_set_sd(kTurnsPerRadian));
    const __m128d whole = _mm_cvtsi64_sd(_mm_setzero_pd(), _mm_cvttsd_si64(turns));
    const __m128d turn = _mm_set_sd(kTwoPi);
    __m128d r = _mm_mul_sd(_mm_sub_sd(turns, whole), turn);
    r = _mm_add_sd(r, _mm_and_pd(_mm_cmplt_sd(r, _mm_setzero_pd()), turn));
    r = _mm_and_pd(r, _mm_cmplt_sd(r, turn));
    return _mm_cvtsd_f64(r);
}
#else
// fixAngle, inline for the library's own loops.
inline double normalAngle(double angle) {
    return normalAngleByMasks(angle);
}
#endif

// The direction in (−π, π] of the vector (dx, dy) from the positive x axis, by atan(dy / dx)
// and quadrant corrections; 0 for the zero vector, ±π/2 for dx of either sign of zero, and
// −π when dx < 0 and a negative dy / dx underflows to zero.
double polarAngle(double dy, double dx);

// angle raised by whole turns until it is not below start: one turn at a time when it lies at
// most 1024 turns below, otherwise its whole turns at once and then single turns. A value that
// cannot be lifted (not a number, minus infinity, one that adding a turn leaves unchanged,
// or any value when start - angle is not finite) comes back as it is. Otherwise the result
// is below start only when start is so large that the turns cannot be counted exactly.
double liftToStart(double angle, double start);

}  // namespace velto_detail

#endif  // VELTO_GEOMETRY_ANGLE_MATH_H
