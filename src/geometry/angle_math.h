// Constants and helpers shared by the geometry sources (not exported).
#ifndef VELTO_GEOMETRY_ANGLE_MATH_H
#define VELTO_GEOMETRY_ANGLE_MATH_H

namespace velto_detail {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kTurnsPerRadian = 0.15915494309189535;  // 1/(2π), multiplied, never divided
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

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
