/*
 * Checks the state a newly built fish holds before its first step: its axes, its starting values
 * and the joints and links of its straight spine. Each test builds its own fish, so one may change
 * its fish without touching another's. The last test compares whole objects byte by byte, which
 * relies on the zero-filled block from BuildFish: bytes the build leaves alone, padding included,
 * are then equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "tests/unit/fish_built.h"

namespace {

// Near z = -26.6, the far end of the spine, neighbouring floats lie about 2e-6 apart, so this
// allows roughly ten rounding steps.
constexpr float Tol = 2e-5f;

void ExpectVec(const Vec3& expected, const Vec3& actual, float tol = Tol) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

TEST(FishStart, FrameFollowsTheHeading) {
  struct Case {
    float heading;
    Vec3 forward, side;
  } cases[] = {
      {0.0f, {0, 0, 1}, {1, 0, 0}},
      {0.5f, {-0.479426f, 0, 0.877583f}, {0.877583f, 0, 0.479426f}},
      {3.14159265f, {0, 0, -1}, {-1, 0, 0}},
  };
  // Forward is (-sin h, 0, cos h) and side is (cos h, 0, sin h), so a positive heading turns the
  // fish from +z toward -x.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    FishBlock f = BuildFish(1.5f, -4.0f, 7.25f, c.heading);
    ExpectVec(c.forward, f->StartForward);
    ExpectVec(c.side, f->StartSide);
    ExpectVec(c.forward, f->ForwardAxis);
    ExpectVec(c.side, f->SideAxis);
    ExpectVec(c.side, f->HeadSide);
    EXPECT_EQ(Vec3(0, 1, 0), f->UpAxis);
    EXPECT_EQ(Vec3(0, 1, 0), f->HeadUp);
    EXPECT_EQ(Vec3(1.5f, -4.0f, 7.25f), f->Position);
    EXPECT_EQ(Vec3(1.5f, -4.0f, 7.25f), f->PlanarCentre);
    EXPECT_EQ(c.heading, f->Heading);
    EXPECT_EQ(Vec3(0, 0, 0), f->PlanarVelocity);
    EXPECT_EQ(Vec3(0, 0, 0), f->SwimVelocity);
  }
}

TEST(FishStart, StateIsReadyForTheFirstStep) {
  FishBlock f = BuildFish();
  for (int i = 0; i < FishHistoryLength; ++i) {
    ASSERT_EQ(0.0f, f->BendHistory[i]);
    ASSERT_EQ(10.0f, f->SpeedHistory[i]);
  }
  EXPECT_EQ(0, f->HistoryIndex);
  // A zero-filled block cannot supply this value or the two phases (three quarters of a turn in
  // radians); the build has to write them.
  EXPECT_EQ(-100, f->BehaviourCode);
  EXPECT_FLOAT_EQ(4.712389f, f->LeftPectoralPhase);
  EXPECT_FLOAT_EQ(4.712389f, f->RightPectoralPhase);
  // Fields the first step expects to read as zero.
  const float zeros[] = {f->BehaviourDuration, f->BehaviourTimer, f->TailBeatPhase, f->BendAngle,
                         f->BendRate, f->HeadingRate, f->PitchRate, f->PrevInertia,
                         f->VerticalVelocity, f->Speed, f->TwistAngle, f->TwistRate, f->EyeYaw,
                         f->EyeRoll, f->NextSaccadeTime, f->LeftPectoralSpread,
                         f->RightPectoralSpread, f->FinWaveRate};
  for (float z : zeros) EXPECT_EQ(0.0f, z);
  for (int k = 0; k < FishLinkCount; ++k) {
    EXPECT_EQ(0.0f, f->SegmentNormalX[k]);
    EXPECT_EQ(0.0f, f->SegmentNormalZ[k]);
  }
}

TEST(FishSkeleton, RestJointsLinksAndArcs) {
  FishBlock f = BuildFish();
  for (float raw : f->HeadLinkLengthsRaw) EXPECT_FLOAT_EQ(1.1f, raw);
  for (float raw : f->BodyLinkLengthsRaw) EXPECT_FLOAT_EQ(1.0f, raw);
  EXPECT_EQ(5.0f, f->HeadLinkScale);
  EXPECT_EQ(12, f->LengthJoint);
  EXPECT_EQ(20.0f, f->BodyLength);
  // The head counts 5 x 1.1 + 6 x 1.1 = 12.1 and twelve body links add 12, so a length of 20 gives
  // 20 / 24.1.
  EXPECT_NEAR(0.8298755f, f->ModelScale, 1e-7f);

  const float head[8] = {0, -4.564316f, -5.477179f, -6.390042f, -7.302905f, -8.215768f,
                         -9.128631f, -10.041494f};
  for (int k = 0; k < FishJointCount; ++k) {
    // Joint 7 ends the head, so joint 19 lies twelve body links on: -10.041494 - 12 x 0.8298755 =
    // -20.
    const float expected = k < 8 ? head[k] : -10.041494f - 0.8298755f * (k - 7);
    EXPECT_NEAR(expected, f->SpineZ[k], Tol) << "joint " << k;
    EXPECT_EQ(0.0f, f->SpineX[k]);
    EXPECT_EQ(Vec3(0, 0, f->SpineZ[k]), f->SpineJoints[k]);
  }
  EXPECT_EQ(0.0f, f->SpineZ[0]);
  EXPECT_EQ(-20.0f, f->SpineZ[19]);
  EXPECT_NEAR(-26.639004f, f->SpineZ[27], Tol);

  for (int k = 0; k < FishLinkCount; ++k) {
    const float expected = k == 0 ? 4.564316f : k < 7 ? 0.912863f : 0.829876f;
    EXPECT_NEAR(expected, f->LinkLengths[k], 3e-6f) << "link " << k;
    EXPECT_EQ(Vec3(0, 0, -1), f->SegmentTangent[k]);
    EXPECT_EQ(Vec3(1, 0, 0), f->SegmentSide[k]);
    EXPECT_EQ(Vec3(0, 1, 0), f->SegmentUp[k]);
  }
  for (int k = 0; k < FishBodyJointCount; ++k) {
    EXPECT_NEAR(0.8298755f * k, f->JointArcPositions[k], Tol) << "arc " << k;
  }
  EXPECT_NEAR(16.597509f, f->JointArcPositions[20], Tol);
}

TEST(FishBuild, PositionAndHeadingChangeOnlyTheStartFields) {
  FishBlock a = BuildFish(0, 0, 0, 0);
  FishBlock b = BuildFish(-31.0f, 12.5f, 44.0f, 2.25f);
  FishBlock again = BuildFish(0, 0, 0, 0);
  EXPECT_EQ(0, std::memcmp(a.get(), again.get(), sizeof(Fish))) << "the build is not repeatable";

  // Put a's values into b's start fields; everything else must already agree.
  b->PlanarCentre = a->PlanarCentre;
  // UpAxis and HeadUp need no copy because they are (0, 1, 0) at both headings. A new field that
  // depends on the start position or heading must be added to this list, or the byte comparison
  // fails.
  b->Position = a->Position;
  b->Heading = a->Heading;
  b->StartForward = a->StartForward;
  b->StartSide = a->StartSide;
  b->ForwardAxis = a->ForwardAxis;
  b->SideAxis = a->SideAxis;
  b->HeadSide = a->HeadSide;
  const auto* pa = reinterpret_cast<const unsigned char*>(a.get());
  const auto* pb = reinterpret_cast<const unsigned char*>(b.get());
  for (std::size_t i = 0; i < sizeof(Fish); ++i) {
    ASSERT_EQ(pa[i], pb[i]) << "fish differ at byte offset " << i;
  }
}

}  // namespace
