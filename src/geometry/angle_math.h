// Constants and helpers shared by the geometry sources (not exported).
#ifndef VELTO_GEOMETRY_ANGLE_MATH_H
#define VELTO_GEOMETRY_ANGLE_MATH_H

#include <cstdint>
#include <cstring>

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

// fixAngle, inline for the library's own loops. Every test selects by a mask instead of
// branching: whether an angle is negative is a coin toss to the processor when angles come at
// random.
inline double normalAngle(double angle) {
    // (angle - 1) - angle is 0 where subtracting 1 leaves the angle unchanged, not a number
    // for the infinities and not-a-number, and at most -0.5 for every other angle: one ordered
    // comparison finds the angles that count as 0.
    angle = keepIf((angle - 1.0) - angle < -0.25, angle);
    // From here |angle| < 2^54, so |turns| is far below 2^63 and converts to an integer.
    const double turns = angle * kTurnsPerRadian;
    // The whole turns lose the sign of a -0.0 or of turns in (-1, 0); subtracting them still
    // gives the fraction, and a fraction of -0.0 (turns -0.0 only) becomes +0.0 below.
    double r = (turns - static_cast<double>(static_cast<long long>(turns))) * kTwoPi;
    // A whole turn times 0 or 1: the compiler makes that a mask without leaving the
    // floating-point registers.
    r += kTwoPi * static_cast<double>(r < 0.0);
    // r now lies in [0, 2π]; only a value that rounded up to 2π is taken as 0.
    return keepIf(r < kTwoPi, r);
}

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
