// The angle constants of the scene's arithmetic, each defined once at each
// precision it is computed in: single precision for everything that runs per
// frame, double for the shape tables the builder evaluates once per fish.
#pragma once

namespace angles {

constexpr float Pi = 3.14159274f;  // the float nearest pi
constexpr float TwoPi = 2.0f * Pi;
constexpr float HalfPi = 0.5f * Pi;
constexpr float QuarterPi = 0.25f * Pi;
// Degrees to radians: pi / 180 rounded to single precision.
constexpr float DegreesToRadians = 0.0174532924f;

constexpr double PiDouble = 3.14159265358979323846;
// The shape tables' own factor, given to nine places.
constexpr double DegreesToRadiansDouble = 0.017453292;

}  // namespace angles
