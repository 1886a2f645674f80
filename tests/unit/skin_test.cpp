#include <gtest/gtest.h>

#include <cmath>

#include "app/Random.h"
#include "render/SceneGlobalsReset.h"
#include "tests/unit/spine_fish.h"

namespace {

constexpr float Deg = 0.0174532924f;
// The tail's swing at its peak: 12 / 10.85 x 10 degrees, about 11.06 degrees.
constexpr float FlutterPeak = 12.0f / 10.85f * 10.0f * Deg;

class SkinTest : public testing::Test {
 protected:
  void SetUp() override { ResetSceneGlobals(); }
  void TearDown() override {
    ClearRandScript();
    ResetSceneGlobals();
  }
};

// A spine bent and twisted the way a swimming fish's is.
void BendAndTwist(Fish& f) {
  f.SegmentBends[0] = 0.8f;
  for (int k = 1; k < FishBodyJointCount; ++k) f.SegmentBends[k] = 0.7f * std::sin(0.5f * k + 1.0f);
  f.TwistAngle = 0.22f;
  RebuildSpine(f);
}

TEST_F(SkinTest, StraightFishWearsItsRestMesh) {
  // The flutter of rings 21 to 25 at two moments: 0, and where point 0 swings
  // to its peak.
  for (float time : {0.0f, 3.14159265f / 14.0f}) {
    SCOPED_TRACE(time);
    simTime = time;
    FishBlock built = BuildFish();
    FishBlock f = BuildFish();
    f->UpdateSkin();
    const Vec3 pivot = built->BodyVertices[1][20][0].Position;
    for (int half = 0; half < 2; ++half) {
      for (int r = 0; r < FishRingCount; ++r) {
        for (int p = 0; p < FishRingPointCount; ++p) {
          SCOPED_TRACE(testing::Message() << "half " << half << " ring " << r << " point " << p);
          const SceneVertex& rest = built->BodyVertices[half][r][p];
          const SceneVertex& v = f->BodyVertices[half][r][p];
          Vec3 expected = rest.Position;
          if (r > 20) {
            const float a = FlutterPeak * std::sin(7.0f * time - 0.75f * p);
            const float dx = expected.x - pivot.x, dz = expected.z - pivot.z;
            expected.x = pivot.x + std::cos(a) * dx - std::sin(a) * dz;
            expected.z = pivot.z + std::sin(a) * dx + std::cos(a) * dz;
          }
          ExpectNearVec(expected, v.Position, 2e-5f);
          ExpectNearVec(rest.Normal, v.Normal, 1e-6f);
          EXPECT_EQ(rest.Tu, v.Tu);
          EXPECT_EQ(rest.Tv, v.Tv);
        }
      }
    }
  }
  // A quarter period in, point 0 of the tail stands at the peak of its swing.
  simTime = 3.14159265f / 14.0f;
  FishBlock f = BuildFish();
  f->UpdateSkin();
  const Vec3 pivot = f->BodyVertices[1][20][0].Position;
  const Vec3 d = f->BodyVertices[1][25][0].Position - pivot;
  EXPECT_NEAR(FlutterPeak, std::atan2(d.x, -d.z), 1e-5f);
}

TEST_F(SkinTest, HalvesAreMirrorImagesInEachLinksMidPlane) {
  for (float time : {0.0f, 1.3f}) {
    simTime = time;
    FishBlock f = BuildFish();
    BendAndTwist(*f);
    f->UpdateSkin();
    for (int r = 0; r < FishRingCount; ++r) {
      const int j = f->RingJoint[r];
      const Vec3& t = f->SegmentTangent[j];
      const Vec3& s = f->SegmentSide[j];
      const Vec3& u = f->SegmentUp[j];
      const Vec3 centre = f->SpineJoints[j] + f->RingJointOffset[r] * t;
      for (int p = 0; p < FishRingPointCount; ++p) {
        SCOPED_TRACE(testing::Message() << "ring " << r << " point " << p);
        const SceneVertex& right = f->BodyVertices[0][r][p];
        const SceneVertex& left = f->BodyVertices[1][r][p];
        const Vec3& rest = f->RingRestPoints[r][p];
        const Vec3& n = f->RingRestNormals[r][p];
        if (r > 20) {
          // The flat tail: both halves are the same points.
          EXPECT_EQ(right.Position, left.Position);
          continue;
        }
        // Apart by twice the rest width along the link's side, and their
        // midpoint on the link's mid-plane at the rest height.
        ExpectNearVec(2.0f * rest.x * s, right.Position - left.Position, 2e-5f);
        ExpectNearVec(centre + rest.y * u, 0.5f * (right.Position + left.Position), 2e-5f);
        ExpectNearVec(2.0f * n.x * s, right.Normal - left.Normal, 2e-6f);
        ExpectNearVec(-n.z * t + n.y * u, 0.5f * (right.Normal + left.Normal), 2e-6f);
      }
    }
  }
}

TEST_F(SkinTest, TailSwingsAboutOnePivotKeepingItsShape) {
  simTime = 0.37f;
  FishBlock f = BuildFish();
  BendAndTwist(*f);
  f->UpdateSkin();
  const Vec3 pivot = f->BodyVertices[1][20][0].Position;
  FishBlock still = BuildFish();
  BendAndTwist(*still);
  for (int p = 0; p < FishRingPointCount; ++p) {
    // At a moment when point p does not swing, its tail points hang unswung.
    simTime = 0.75f * p / 7.0f;
    still->UpdateSkin();
    for (int r = 21; r < FishRingCount; ++r) {
      const Vec3 swung = f->BodyVertices[0][r][p].Position - pivot;
      const Vec3 plain = still->BodyVertices[0][r][p].Position - pivot;
      EXPECT_NEAR(plain.y, swung.y, 1e-6f);
      EXPECT_NEAR(std::hypot(plain.x, plain.z), std::hypot(swung.x, swung.z), 2e-5f);
      const float a = FlutterPeak * std::sin(7.0f * 0.37f - 0.75f * p);
      EXPECT_NEAR(a, std::atan2(plain.x * swung.z - plain.z * swung.x, plain.x * swung.x + plain.z * swung.z),
                  1e-4f);
    }
    EXPECT_EQ(pivot, still->BodyVertices[1][20][0].Position);
  }
}

TEST_F(SkinTest, EyesSitBehindTheHeadTipOnEitherSide) {
  for (bool bent : {false, true}) {
    SCOPED_TRACE(bent);
    FishBlock f = BuildFish();
    if (bent) {
      BendAndTwist(*f);
    } else {
      RebuildSpine(*f);
    }
    f->UpdateSkin();
    const float nx = f->SegmentNormalX[0], nz = f->SegmentNormalZ[0];
    const Vec3 tip(f->SpineX[0], 0, f->SpineZ[0]);
    // 1.83 back along link 0 (toward the tail: (nz, -nx)) and 0.76 to each side.
    const Vec3 back = tip + 1.83f * Vec3(nz, 0, -nx);
    const Vec3 side = 0.76f * Vec3(nx, 0, nz);
    ExpectNearVec(Vec3(back.x - side.x, 0.92f, back.z - side.z), f->LeftEyePosition, 1e-5f);
    ExpectNearVec(Vec3(back.x + side.x, 0.92f, back.z + side.z), f->RightEyePosition, 1e-5f);
    if (!bent) {
      ExpectNearVec(Vec3(-0.76f, 0.92f, f->SpineZ[0] - 1.83f), f->LeftEyePosition, 1e-5f);
    }
  }
}

TEST_F(SkinTest, SaccadesPickTheirAnglesAndNextMoment) {
  struct Case {
    int u1, u2, u3;
    float yawDegrees, rollDegrees;
  } cases[] = {
      {0, 0, 32767, 12, -15},          // both ends of the range shape to the middle
      {32767, 16384, 16384, 19, -12},  // just above the middle: the high end
      {16384, 16383, 16383, 5, -18},   // just below it: the low end
      {8192, 24576, 8192, 12 + 7 * (1 - 0.0625f), -15 + 3 * (0.0625f - 1)},  // v = +-1/2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u1);
    const int script[] = {c.u1, c.u2, c.u3};
    SetRandScript(script, 3);
    simTime = 2.5f;
    FishBlock f = BuildFish();
    f->UpdateEyes();
    EXPECT_NEAR(2.5f + 0.05f + c.u1 / 32767.0f, f->NextSaccadeTime, 1e-5f);
    EXPECT_NEAR(c.yawDegrees * Deg, f->EyeYaw, 2e-5f);
    EXPECT_NEAR(c.rollDegrees * Deg, f->EyeRoll, 2e-5f);
  }
}

TEST_F(SkinTest, NoSaccadeUntilItsMomentHasPassed) {
  ClearRandScript();
  SeedRand(77);
  const unsigned state = RandState();
  FishBlock f = BuildFish();
  f->NextSaccadeTime = 4.0f;
  f->EyeYaw = 0.1f;
  for (float time : {3.5f, 4.0f}) {
    simTime = time;
    f->UpdateEyes();
    EXPECT_EQ(0.1f, f->EyeYaw);
    EXPECT_EQ(4.0f, f->NextSaccadeTime);
  }
  EXPECT_EQ(state, RandState());  // nothing was drawn
  simTime = 4.0001f;
  f->UpdateEyes();
  EXPECT_GT(f->NextSaccadeTime, 4.05f);
  EXPECT_LE(f->NextSaccadeTime, 5.0502f);
  EXPECT_GE(f->EyeYaw, 5 * Deg);
  EXPECT_LE(f->EyeYaw, 19 * Deg);
}

}  // namespace
