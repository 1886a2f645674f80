// A fish as the scene has it before its first update, for the simulation's
// tests: built into a zero-filled block, with both pectoral rigs run once with
// a step of 0, as scene set-up does; and the fixture of the step tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "render/SceneGlobalsReset.h"
#include "sim/Spine.h"
#include "tests/unit/fish_built.h"

// Tests of one simulation step: the scene globals at their load values, the
// step at its fixed length, and the globals reset again afterwards.
class SimStepTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSceneGlobals();
    dt = SimStep;
  }
  void TearDown() override { ResetSceneGlobals(); }
};

inline FishBlock SetUpFish(float x = 0, float y = 0, float z = 0, float heading = 0) {
  FishBlock f = BuildFish(x, y, z, heading);
  f->RigLeftPectoralFin(0.0f);
  f->RigRightPectoralFin(0.0f);
  return f;
}

// Rebuilds the spine from the bends and twist the fish holds, the way a step does.
inline SliceCentres RebuildSpine(Fish& f) {
  SliceCentres slices;
  BuildSpine(f, slices);
  return slices;
}

inline void ExpectNearVec(const Vec3& expected, const Vec3& actual, float tol) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

// Unit length and mutually perpendicular.
inline void ExpectOrthonormal(const Vec3& a, const Vec3& b, const Vec3& c, float tol) {
  EXPECT_NEAR(1.0f, Length(a), tol);
  EXPECT_NEAR(1.0f, Length(b), tol);
  EXPECT_NEAR(1.0f, Length(c), tol);
  EXPECT_NEAR(0.0f, Dot(a, b), tol);
  EXPECT_NEAR(0.0f, Dot(b, c), tol);
  EXPECT_NEAR(0.0f, Dot(a, c), tol);
}
