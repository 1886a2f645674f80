// Small helpers shared by the per-fish simulation: the single-precision angle
// constants the motion was tuned with, vector shorthands over the D3DX-style
// math, and a turn in the swim plane.
#pragma once

#include <cmath>

#include "app/VectorMath.h"

namespace fishsim {

constexpr float DegreesToRadians = 0.0174532924f;
constexpr float Pi = 3.14159274f;
constexpr float TwoPi = 6.28318548f;

inline float Dot(const Vec3& a, const Vec3& b) { return D3DXVec3Dot(&a, &b); }

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  Vec3 r;
  D3DXVec3Cross(&r, &a, &b);
  return r;
}

inline float Length(const Vec3& v) { return D3DXVec3Length(&v); }

// The unit vector of v; the zero vector for a zero (or vanishing) v.
inline Vec3 Normalized(const Vec3& v) {
  Vec3 r;
  D3DXVec3Normalize(&r, &v);
  return r;
}

inline Vec3 Lerp(const Vec3& a, const Vec3& b, float f) { return a + (b - a) * f; }

// A point or vector of the swim plane (the body frame's x and z).
struct PlanarPoint {
  float x, z;
};

// Turns planar points by a fixed angle: (x, z) -> (cos a x - sin a z, sin a x + cos a z).
struct PlanarTurn {
  float c, s;

  explicit PlanarTurn(float angle) : c(std::cos(angle)), s(std::sin(angle)) {}

  PlanarPoint operator()(float x, float z) const { return {c * x - s * z, s * x + c * z}; }
};

}  // namespace fishsim
