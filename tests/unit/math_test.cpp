/*
 * Checks the vector, matrix and plane functions and the random generator against hand-worked
 * values and geometric properties. Most matrix tests build a matrix, send a point through Apply
 * and compare the result within a tolerance, so they test what a matrix does rather than how its
 * cells are filled. The random tests share one generator state and one optional script across the
 * process. Each therefore seeds the generator and sets or clears the script before it draws
 * numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/Random.h"
#include "app/VectorMath.h"

namespace {

// An absolute tolerance; checks whose intermediate values grow larger pass 1e-4 instead.
constexpr float Tol = 1e-5f;

// Treats p as a row vector with w = 1 and divides by the resulting w. Affine matrices leave w at
// 1, but a perspective matrix puts the view depth there, so p must not have depth 0 in that case.
D3DXVECTOR3 Apply(const D3DXMATRIX& m, const D3DXVECTOR3& p) {
  D3DXVECTOR4 r;
  D3DXVec3Transform(&r, &p, &m);
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

void ExpectNear(const D3DXVECTOR3& expected, const D3DXVECTOR3& actual, float tol = Tol) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

void ExpectMatrixNear(const D3DXMATRIX& expected, const D3DXMATRIX& actual, float tol = Tol) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(expected.m[r][c], actual.m[r][c], tol) << r << "," << c;
}

TEST(Normalize, UnitLengthAndZeroForDegenerateVectors) {
  struct Case {
    D3DXVECTOR3 in, out;
  } cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{0, -2, 0}, {0, -1, 0}},
      {{0, 0, 0}, {0, 0, 0}},
      {{1e-30f, 0, 0}, {0, 0, 0}},        // too short: its square underflows
      {{-1e-45f, 1e-45f, 0}, {0, 0, 0}},  // denormal
  };
  for (const Case& c : cases) {
    // Filled with 9s so that a function which returns early on a zero vector without writing its
    // output fails.
    D3DXVECTOR3 out(9, 9, 9);
    D3DXVec3Normalize(&out, &c.in);
    ExpectNear(c.out, out);
  }
  D3DXVECTOR3 v(0, 3, 4);
  D3DXVec3Normalize(&v, &v);  // in place
  ExpectNear({0, 0.6f, 0.8f}, v);
}

TEST(Rotation, AxesFollowTheRowVectorConvention) {
  // The sine and cosine of 0.7 differ (about 0.64 and 0.76), as do the components of p, so a
  // swapped axis or a wrong sign cannot cancel out.
  const float a = 0.7f, c = std::cos(a), s = std::sin(a);
  const D3DXVECTOR3 p(0.3f, -1.2f, 2.5f);
  D3DXMATRIX m;
  // Clockwise looking along the axis toward the origin.
  D3DXMatrixRotationX(&m, a);
  ExpectNear({p.x, p.y * c - p.z * s, p.y * s + p.z * c}, Apply(m, p));
  D3DXMatrixRotationY(&m, a);
  ExpectNear({p.x * c + p.z * s, p.y, -p.x * s + p.z * c}, Apply(m, p));
  D3DXMatrixRotationZ(&m, a);
  ExpectNear({p.x * c - p.y * s, p.x * s + p.y * c, p.z}, Apply(m, p));
  // A quarter turn about y takes +z to +x.
  D3DXMatrixRotationY(&m, 1.5707964f);
  ExpectNear({1, 0, 0}, Apply(m, {0, 0, 1}));
}

TEST(Rotation, IsOrthonormal) {
  D3DXMATRIX* (*makers[])(D3DXMATRIX*, float) = {D3DXMatrixRotationX, D3DXMatrixRotationY,
                                                   D3DXMatrixRotationZ};
  for (auto make : makers) {
    for (float angle : {-2.0f, 0.3f, 3.0f}) {
      D3DXMATRIX m;
      make(&m, angle);
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          float dot = 0;
          // Dot product of rows i and j: 1 for a row with itself, 0 for two different rows.
          for (int k = 0; k < 3; ++k) dot += m.m[i][k] * m.m[j][k];
          EXPECT_NEAR(i == j ? 1.0f : 0.0f, dot, Tol);
        }
        // Compared exactly, because the fourth row and column hold constants that no sine or
        // cosine enters.
        EXPECT_EQ(0.0f, m.m[i][3]);
        EXPECT_EQ(0.0f, m.m[3][i]);
      }
      EXPECT_EQ(1.0f, m._44);
      // Determinant +1: a rotation, not a mirror.
      const float det = m._11 * (m._22 * m._33 - m._23 * m._32) -
                        m._12 * (m._21 * m._33 - m._23 * m._31) +
                        m._13 * (m._21 * m._32 - m._22 * m._31);
      EXPECT_NEAR(1.0f, det, Tol);
    }
  }
}

TEST(Multiply, AppliesTheLeftMatrixFirst) {
  D3DXMATRIX t, r, tr, rt;
  D3DXMatrixTranslation(&t, 5, 0, 0);
  D3DXMatrixRotationY(&r, 1.5707964f);
  D3DXMatrixMultiply(&tr, &t, &r);
  D3DXMatrixMultiply(&rt, &r, &t);
  const D3DXVECTOR3 origin(0, 0, 0);
  // The translation gives (5, 0, 0), and the quarter turn about y then takes +x to -z. In the
  // other order the turn leaves the origin where it is and only the move shows.
  ExpectNear({0, 0, -5}, Apply(tr, origin));  // moved to +x, then turned
  ExpectNear({5, 0, 0}, Apply(rt, origin));   // turned, then moved
  ExpectMatrixNear(tr, t * r);
  // The output may alias an input.
  D3DXMATRIX a = t;
  // Writing result cells straight into the output would overwrite values of the left matrix that
  // later cells still need.
  D3DXMatrixMultiply(&a, &a, &r);
  ExpectMatrixNear(tr, a);
}

TEST(Transform, ScalingTranslationAndFourVectors) {
  D3DXMATRIX s, t;
  D3DXMatrixScaling(&s, 2, 3, 4);
  D3DXMatrixTranslation(&t, 1, 2, 3);
  ExpectNear({2, -3, 8}, Apply(s, {1, -1, 2}));
  ExpectNear({2, 1, 5}, Apply(t, {1, -1, 2}));
  // A direction (w = 0) ignores the translation.
  D3DXVECTOR4 dir(1, -1, 2, 0), out;
  D3DXVec4Transform(&out, &dir, &t);
  EXPECT_FLOAT_EQ(1, out.x);
  EXPECT_FLOAT_EQ(-1, out.y);
  EXPECT_FLOAT_EQ(2, out.z);
  EXPECT_FLOAT_EQ(0, out.w);
  D3DXMATRIX id;
  D3DXMatrixIdentity(&id);
  // D3DXMatrixScaling returns its output pointer, hence the dereference. The call overwrites the
  // translation in t, which is no longer needed here, and the factors multiply to 2 * 0.5 = 3 *
  // 1/3 = 4 * 0.25 = 1.
  ExpectMatrixNear(id, s * *D3DXMatrixScaling(&t, 0.5f, 1.0f / 3, 0.25f));
}

TEST(LookAt, PutsTheEyeAtTheOriginAndTheTargetOnPlusZ) {
  const D3DXVECTOR3 eye(3, 4, -10), at(-1, 0, 6), up(0, 1, 0);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  ExpectNear({0, 0, 0}, Apply(view, eye));
  D3DXVECTOR3 d = at - eye;
  // The offset is (-4, -4, 16), so the target must land at depth sqrt(288), about 16.97. A view
  // matrix only turns and moves, so distances survive.
  ExpectNear({0, 0, D3DXVec3Length(&d)}, Apply(view, at), 1e-4f);
  // A point above the eye stays in the upper half; one to the right of the
  // line of sight (left-handed: up x forward) lands on +x.
  EXPECT_GT(Apply(view, eye + D3DXVECTOR3(0, 1, 0)).y, 0.0f);
  D3DXVECTOR3 right;
  // up x d is (16, 0, 4). It is not normalised, which is enough here because only the sign of x
  // and a zero y are checked.
  D3DXVec3Cross(&right, &up, &d);
  EXPECT_GT(Apply(view, eye + right).x, 0.0f);
  EXPECT_NEAR(0.0f, Apply(view, eye + right).y, 1e-4f);
}

TEST(Perspective, MapsNearToZeroAndFarToOne) {
  const float fov = 0.8f, aspect = 4.0f / 3.0f, zn = 1.0f, zf = 100.0f;
  D3DXMATRIX proj;
  D3DXMatrixPerspectiveFovLH(&proj, fov, aspect, zn, zf);
  EXPECT_NEAR(0.0f, Apply(proj, {0, 0, zn}).z, Tol);
  EXPECT_NEAR(1.0f, Apply(proj, {0, 0, zf}).z, Tol);
  // Depth is not linear between the planes: z = 10 already maps to 100/99 * 0.9, about 0.91.
  EXPECT_GT(Apply(proj, {0, 0, 10}).z, 0.0f);
  EXPECT_LT(Apply(proj, {0, 0, 10}).z, 1.0f);
  // The top edge of the field of view lands on y = 1, the right edge on x = 1.
  const float z = 10.0f, halfHeight = z * std::tan(fov / 2);
  // Half the height at depth 10 is 10 * tan(0.4), about 4.23, and half the width is 4/3 of that.
  EXPECT_NEAR(1.0f, Apply(proj, {0, halfHeight, z}).y, Tol);
  EXPECT_NEAR(1.0f, Apply(proj, {halfHeight * aspect, 0, z}).x, Tol);
  // w carries the view depth.
  D3DXVECTOR4 clip;
  const D3DXVECTOR3 p(0, 0, 7);
  D3DXVec3Transform(&clip, &p, &proj);
  EXPECT_NEAR(7.0f, clip.w, Tol);
}

TEST(Plane, FromPointsHasUnitNormalAlongTheCrossProduct) {
  const D3DXVECTOR3 p1(0, -20, 0), p2(0, -20, 5), p3(5, -20, 0);
  D3DXPLANE plane;
  D3DXPlaneFromPoints(&plane, &p1, &p2, &p3);  // (0,0,5) x (5,0,0) = (0,25,0)
  // Points on the plane satisfy a*x + b*y + c*z + d = 0, so with normal (0, 1, 0) and y = -20, d
  // is 20. Reversing the normal reverses d with it.
  EXPECT_NEAR(0, plane.a, Tol);
  EXPECT_NEAR(1, plane.b, Tol);
  EXPECT_NEAR(0, plane.c, Tol);
  EXPECT_NEAR(20, plane.d, Tol);
  D3DXPlaneFromPoints(&plane, &p1, &p3, &p2);  // the other side
  EXPECT_NEAR(-1, plane.b, Tol);
  EXPECT_NEAR(-20, plane.d, Tol);
}

TEST(Reflect, IsAnInvolutionThatFixesItsPlaneAndIgnoresScale) {
  const D3DXVECTOR3 p1(1, 2, 3), p2(4, -1, 0), p3(-2, 5, 1);
  D3DXPLANE unit;
  D3DXPlaneFromPoints(&unit, &p1, &p2, &p3);
  D3DXMATRIX m, scaledMirror, twice;
  D3DXMatrixReflect(&m, &unit);
  // The same plane with a normal of length 7. The mirror only matches if the function normalises
  // all four coefficients, d included.
  const D3DXPLANE scaled(unit.a * 7, unit.b * 7, unit.c * 7, unit.d * 7);
  D3DXMatrixReflect(&scaledMirror, &scaled);
  ExpectMatrixNear(m, scaledMirror);

  D3DXMatrixMultiply(&twice, &m, &m);
  D3DXMATRIX id;
  D3DXMatrixIdentity(&id);
  ExpectMatrixNear(id, twice, 1e-5f);

  for (const D3DXVECTOR3& p : {p1, p2, p3}) ExpectNear(p, Apply(m, p), 1e-4f);
  // A point off the plane goes to the same distance on the other side.
  const D3DXVECTOR3 n(unit.a, unit.b, unit.c);
  // The normal has unit length, so 2.5 is a true distance from the plane.
  const D3DXVECTOR3 q = p1 + n * 2.5f;
  ExpectNear(p1 - n * 2.5f, Apply(m, q), 1e-4f);

  // The floor mirror of the scene: y = -20.
  const D3DXPLANE floor(0, 2, 0, 40);
  // Normalised, the plane is (0, 1, 0, 20). A point at y = 5 is 25 above it and lands 25 below, at
  // -45.
  D3DXMatrixReflect(&m, &floor);
  ExpectNear({1, -45, 3}, Apply(m, {1, 5, 3}), 1e-4f);
}

TEST(Random, FollowsTheRuntimeFormula) {
  // A script left in place would answer Rand instead of the seeded generator.
  ClearRandScript();
  SeedRand(1);
  // The well-known first values of this generator from seed 1.
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(e, Rand());

  for (unsigned seed : {0u, 12345u, 0xFFFFFFFFu}) {
    SeedRand(seed);
    std::uint32_t state = seed;
    for (int i = 0; i < 100; ++i) {
      // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. From seed 0 the
      // first state is 2531011, and its bits 16 to 30 give 38.
      state = state * 214013u + 2531011u;
      ASSERT_EQ(static_cast<int>((state >> 16) & 0x7FFF), Rand());
    }
    // The state is the full 32 bits, not the 15 that Rand returns.
    EXPECT_EQ(state, RandState());
  }
  SeedRand(7);
  const int first = Rand();
  SeedRand(7);
  EXPECT_EQ(first, Rand());
}

TEST(Random, ScriptReplacesTheStreamAndLeavesTheStateAlone) {
  SeedRand(99);
  const unsigned before = RandState();
  const int script[] = {0, 32767, 16384};
  SetRandScript(script, 3);
  EXPECT_EQ(0, Rand());
  EXPECT_EQ(32767, Rand());
  // RandUnit takes one entry of the script like Rand does and divides it by 32767, so 1.0 is a
  // possible result.
  EXPECT_FLOAT_EQ(16384.0f / 32767.0f, RandUnit());
  EXPECT_EQ(0, Rand());  // starts over
  EXPECT_FLOAT_EQ(1.0f, RandUnit());
  EXPECT_EQ(before, RandState());
  ClearRandScript();
  SeedRand(99);
  const int unscripted = Rand();
  // The draw above moved the state on, so the seed is set again before the two streams are
  // compared.
  SeedRand(99);
  SetRandScript(nullptr, 0);  // ends a script, too
  EXPECT_EQ(unscripted, Rand());
}

}  // namespace
