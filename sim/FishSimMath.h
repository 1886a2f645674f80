// Small helpers shared by the per-fish simulation: vector shorthands over the
// D3DX-style math, and turns in the swim plane.
#pragma once

#include <cmath>

#include "app/VectorMath.h"

namespace fishsim {

inline float Dot(const Vec3& a, const Vec3& b) { return D3DXVec3Dot(&a, &b); }

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  Vec3 r;
  D3DXVec3Cross(&r, &a, &b);
  return r;
}

inline float Length(const Vec3& v) { return D3DXVec3Length(&v); }

// The unit vector of v; the zero vector for a zero (or vanishing) v, as
// D3DXVec3Normalize gives it. Inline, by one reciprocal: the spine and the drag
// normalise about a hundred vectors per fish and frame.
inline Vec3 Normalized(const Vec3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const float inverse = 1.0f / length;
  if (!(length > 0.0f) || !std::isfinite(inverse)) return Vec3(0.0f, 0.0f, 0.0f);
  return Vec3(v.x * inverse, v.y * inverse, v.z * inverse);
}

// The sine and cosine of the angles 0, a, 2a, ... in turn, by the angle-sum
// rule: one trigonometric call for a whole run of evenly spaced angles.
class AngleSteps {
 public:
  explicit AngleSteps(float step) : stepSin_(std::sin(step)), stepCos_(std::cos(step)) {}

  float Sin() const { return sin_; }
  float Cos() const { return cos_; }

  void Next() {
    const float s = sin_ * stepCos_ + cos_ * stepSin_;
    cos_ = cos_ * stepCos_ - sin_ * stepSin_;
    sin_ = s;
  }

 private:
  float stepSin_, stepCos_;
  float sin_ = 0.0f, cos_ = 1.0f;
};

// sin(a - b) and cos(a - b) from the sine and cosine of both.
inline float SinOfDifference(float sinA, float cosA, float sinB, float cosB) { return sinA * cosB - cosA * sinB; }

// Turns the pair of axes (a, b) by angle within their plane:
// a -> cos a - sin b, b -> sin a + cos b.
inline void TurnAxisPair(Vec3& a, Vec3& b, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const Vec3 oldA = a;
  const Vec3 oldB = b;
  a = c * oldA - s * oldB;
  b = s * oldA + c * oldB;
}

// A point or vector of the swim plane (the body frame's x and z).
struct PlanarPoint {
  float x, z;
};

// Turns planar points by a fixed angle: (x, z) -> (cos a x - sin a z, sin a x + cos a z).
struct PlanarTurn {
  float c, s;

  explicit PlanarTurn(float angle) : c(std::cos(angle)), s(std::sin(angle)) {}
  PlanarTurn(float cosine, float sine) : c(cosine), s(sine) {}

  PlanarPoint operator()(float x, float z) const { return {c * x - s * z, s * x + c * z}; }
};

}  // namespace fishsim
