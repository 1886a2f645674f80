#include <gtest/gtest.h>

#include <cmath>

#include "render/SceneGlobalsReset.h"
#include "sim/Hydro.h"
#include "tests/unit/spine_fish.h"

namespace {

constexpr float H = 1.0f / 60.0f;
constexpr float LinearDrag = 9.6f;
constexpr float QuadraticDrag = 0.670208f;
constexpr float FinDrag = 2.695f;
constexpr float Damping = 22.05f;

// The body's drag coefficients, segment 0 (behind the head tip) first.
constexpr float SegmentCoefficients[FishDragSampleCount] = {
    1.3088f, 2.048f,  2.5984f, 3.0496f, 3.3888f, 3.5744f, 3.6704f, 3.7088f, 3.7152f, 3.7056f, 3.6672f, 3.5808f,
    3.376f,  3.0848f, 2.7424f, 2.3232f, 1.8944f, 1.52f,   1.328f,  1.5968f, 2.2688f, 2.796591f, 1.057899f, 0.281533f};

float Drag(float c, float q) { return LinearDrag * c * q + QuadraticDrag * c * q * q; }

// A straight fish at its first update's pose: spine rebuilt, fins posed on it,
// and the fins' previous chords equal to the current ones.
struct StraightFish {
  FishBlock fish;
  SliceCentres slices;
  FinChords before;

  explicit StraightFish(float heading = 0.0f) : fish(SetUpFish(0, 0, 0, heading)) {
    slices = RebuildSpine(*fish);
    fish->RigLeftPectoralFin(H);
    fish->RigRightPectoralFin(H);
    before = FinChordsInSwimPlane(*fish);
  }

  float Inertia() const {
    float inertia = 0;
    for (int k = 0; k < FishMassSliceCount; ++k) {
      inertia += fish->MassPointMass[k] * slices.z[k] * slices.z[k];
    }
    return inertia;
  }
};

TEST(HydroForces, StillStraightFishFeelsNothing) {
  StraightFish s;
  const WaterForces w = ComputeWaterForces(*s.fish, s.slices, s.before, H);
  EXPECT_EQ(0.0f, w.x);
  EXPECT_EQ(0.0f, w.z);
  EXPECT_NEAR(0.0f, w.turning, 1e-6f);
  EXPECT_NEAR(s.Inertia(), w.inertia, 1e-6f * s.Inertia());
  EXPECT_EQ(0.0f, s.fish->VerticalForce);
  EXPECT_EQ(0.0f, s.fish->PitchTorque);
  for (int k = 0; k < FishMassSliceCount; ++k) {
    EXPECT_EQ(s.slices.x[k], s.fish->MassPointPrevX[k]);
    EXPECT_EQ(s.slices.z[k], s.fish->MassPointPrevZ[k]);
  }
}

TEST(HydroForces, SidewaysMotionIsResistedByEverySegment) {
  // Moving along its own side axis, every segment and both fins push back at
  // full speed; the fins, closed, only add to the moment.
  struct Case {
    float heading, speed;
  } cases[] = {{0.0f, 3.0f}, {0.0f, -12.0f}, {0.5f, 7.5f}, {-2.0f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    SCOPED_TRACE(c.speed);
    StraightFish s(c.heading);
    const float sx = std::cos(c.heading);
    const float sz = std::sin(c.heading);
    s.fish->PlanarVelocity = Vec3(c.speed * sx, 0, c.speed * sz);
    const WaterForces w = ComputeWaterForces(*s.fish, s.slices, s.before, H);

    const float q = std::fabs(c.speed);
    const float sign = c.speed > 0 ? 1.0f : -1.0f;
    float body = 0;
    float moment = 0;
    for (int k = 0; k < FishDragSampleCount; ++k) {
      body += Drag(SegmentCoefficients[k], q);
      moment += -sign * Drag(SegmentCoefficients[k], q) * (s.slices.z[k] + s.slices.z[k + 1]) / 2.0f;
    }
    const float* fins[] = {s.fish->LeftPectoralRootTip, s.fish->RightPectoralRootTip};
    for (const float* rootTip : fins) moment += -sign * Drag(FinDrag, q) * (rootTip[1] + rootTip[3]) / 2.0f;

    const float along = -sign * body - Damping * c.speed;
    EXPECT_NEAR(along * sx, w.x, 2e-4f * std::fabs(along));
    EXPECT_NEAR(along * sz, w.z, 2e-4f * std::fabs(along));
    // The moment about the centre of mass, turned with the heading: a body-frame
    // arm z along the side gives a moment -z f in the swim plane.
    EXPECT_NEAR(-moment, w.turning, 2e-4f * std::fabs(moment) + 1e-2f);
    EXPECT_EQ(0.0f, s.fish->VerticalForce);
  }
}

TEST(HydroForces, ForwardMotionMeetsOnlyTheWaterDamping) {
  StraightFish s;
  s.fish->PlanarVelocity = Vec3(0, 0, 25.0f);
  const WaterForces w = ComputeWaterForces(*s.fish, s.slices, s.before, H);
  EXPECT_NEAR(0.0f, w.x, 1e-3f);
  EXPECT_NEAR(-Damping * 25.0f, w.z, 1e-3f);
  EXPECT_NEAR(0.0f, w.turning, 1e-3f);
}

TEST(HydroForces, TiltedSegmentsPushPartlyAlongTheUpDirection) {
  const float heading = 0.5f;
  for (float tilt : {0.0f, 0.5236f, 1.0472f, 1.5707964f}) {
    SCOPED_TRACE(tilt);
    StraightFish s(heading);
    for (Vec3& side : s.fish->SegmentSide) side = Vec3(std::cos(tilt), std::sin(tilt), 0);
    const float speed = 6.0f;
    s.fish->PlanarVelocity = Vec3(speed * std::cos(heading), 0, speed * std::sin(heading));
    const WaterForces w = ComputeWaterForces(*s.fish, s.slices, s.before, H);

    const float share = std::cos(tilt);
    float planar = 0, vertical = 0, pitch = 0;
    for (int k = 0; k < FishDragSampleCount; ++k) {
      const float drag = Drag(SegmentCoefficients[k], speed * share);
      planar += drag * share;
      vertical += -drag * std::sin(tilt);
      pitch += ((s.slices.z[k] + s.slices.z[k + 1]) / 2.0f) * drag * std::sin(tilt);
    }
    const float along = -planar - Damping * speed;
    EXPECT_NEAR(along * std::cos(heading), w.x, 1e-3f + 2e-4f * std::fabs(along));
    EXPECT_NEAR(along * std::sin(heading), w.z, 1e-3f + 2e-4f * std::fabs(along));
    EXPECT_NEAR(vertical, s.fish->VerticalForce, 1e-3f + 2e-4f * std::fabs(vertical));
    EXPECT_NEAR(pitch, s.fish->PitchTorque, 1e-3f + 2e-4f * std::fabs(pitch));
  }
}

TEST(HydroMotion, TurningRateTurnsTheAxesAsAHeadingWould) {
  StraightFish s;
  const float rate = 0.9f;
  s.fish->HeadingRate = rate;
  s.fish->PrevInertia = s.Inertia();
  MoveRigidBody(*s.fish, s.slices, {0, 0, 0, s.Inertia()}, H);
  EXPECT_NEAR(rate, s.fish->HeadingRate, 1e-6f);
  EXPECT_NEAR(H * rate, s.fish->Heading, 1e-7f);
  const float a = H * rate;
  ExpectNearVec(Vec3(-std::sin(a), 0, std::cos(a)), s.fish->ForwardAxis, 1e-6f);
  ExpectNearVec(Vec3(std::cos(a), 0, std::sin(a)), s.fish->SideAxis, 1e-6f);
  ExpectNearVec(Vec3(0, 1, 0), s.fish->UpAxis, 1e-6f);
}

TEST(HydroMotion, AngularMomentumIsKeptAcrossAChangeOfShape) {
  struct Case {
    float rate, prevInertiaFactor, torque, expectedRate;  // rates in rad/s, torque over the inertia
  } cases[] = {
      {0.6f, 2.0f, 0.0f, 1.2f},  // the body drew in to half its inertia
      {0.6f, 0.5f, 0.0f, 0.3f},  // and spread out to twice
      {0.0f, 0.0f, 6.0f, 6.0f * H},  // first step: no previous inertia; from the moment alone
      {0.6f, 1.0f, -6.0f, 0.6f - 6.0f * H},
  };
  for (const Case& c : cases) {
    StraightFish s;
    const float inertia = s.Inertia();
    s.fish->HeadingRate = c.rate;
    s.fish->PrevInertia = c.prevInertiaFactor * inertia;
    MoveRigidBody(*s.fish, s.slices, {0, 0, c.torque * inertia, inertia}, H);
    EXPECT_NEAR(c.expectedRate, s.fish->HeadingRate, 1e-6f);
    EXPECT_EQ(inertia, s.fish->PrevInertia);
    // The heading and the axes both turn by the new rate.
    const float a = H * c.expectedRate;
    EXPECT_NEAR(a, s.fish->Heading, 1e-7f);
    ExpectNearVec(Vec3(-std::sin(a), 0, std::cos(a)), s.fish->ForwardAxis, 1e-6f);
    ExpectNearVec(Vec3(std::cos(a), 0, std::sin(a)), s.fish->SideAxis, 1e-6f);
  }
}

TEST(HydroMotion, RightingRollWorksWhileTheBodyBends) {
  struct Case {
    float headUpY, headSideY, factor;
  } cases[] = {
      {1.0f, 0.0f, 0.1f},    // upright: slowest; a level head side counts as not raised
      {-1.0f, 0.0f, 1.0f},   // upside down: fastest
      {0.0f, 0.0f, 0.55f},   // on its side
      {1.0f, 0.3f, -0.1f},   // head side raised: rolls the other way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    StraightFish s;
    s.fish->BendRate = -6.0f;
    s.fish->HeadUp = Vec3(0, c.headUpY, 0);
    s.fish->HeadSide = Vec3(1, c.headSideY, 0);
    MoveRigidBody(*s.fish, s.slices, {0, 0, 0, s.Inertia()}, H);
    const float roll = c.factor * H * 6.0f * 0.125f;
    ExpectNearVec(Vec3(-std::sin(roll), std::cos(roll), 0), s.fish->UpAxis, 1e-6f);
    ExpectNearVec(Vec3(std::cos(roll), std::sin(roll), 0), s.fish->SideAxis, 1e-6f);
  }
}

TEST(HydroMotion, PitchRateIsDampedAndTurnsTheForwardAxis) {
  StraightFish s;
  const float pitchInertia = s.Inertia();
  s.fish->PitchRate = 0.8f;
  MoveRigidBody(*s.fish, s.slices, {0, 0, 0, pitchInertia}, H);
  const float rate = 0.8f + (-3000.0f * 0.8f / pitchInertia) * H;
  EXPECT_NEAR(rate, s.fish->PitchRate, 1e-6f);
  const float a = H * rate;
  ExpectNearVec(Vec3(0, -std::sin(a), std::cos(a)), s.fish->ForwardAxis, 1e-6f);
  ExpectNearVec(Vec3(0, std::cos(a), std::sin(a)), s.fish->UpAxis, 1e-6f);
}

TEST(HydroMotion, VelocityMovesTheFishAlongItsAxes) {
  StraightFish s(0.5f);
  const float heading = 0.5f;
  // 9 units per second forward and 2 to its right, in the swim plane.
  const float forward = 9.0f, right = 2.0f;
  s.fish->PlanarVelocity = Vec3(right * std::cos(heading) - forward * std::sin(heading), 0,
                                right * std::sin(heading) + forward * std::cos(heading));
  s.fish->VerticalVelocity = 0.5f;
  const Vec3 start = s.fish->Position;
  MoveRigidBody(*s.fish, s.slices, {0, 0, 0, s.Inertia()}, H);
  EXPECT_NEAR(std::sqrt(forward * forward + right * right), s.fish->Speed, 1e-5f);
  ExpectNearVec(right * s.fish->SideAxis + forward * s.fish->ForwardAxis, s.fish->SwimVelocity, 1e-5f);
  const float vertical = 0.5f + (-1000.0f * 0.5f / s.fish->TotalMass) * H;
  EXPECT_NEAR(vertical, s.fish->VerticalVelocity, 1e-6f);
  ExpectNearVec(start + H * s.fish->SwimVelocity + H * vertical * s.fish->UpAxis, s.fish->Position, 1e-6f);
  ExpectNearVec(Vec3(H * s.fish->PlanarVelocity.x, 0, H * s.fish->PlanarVelocity.z),
                s.fish->PlanarCentre, 1e-6f);
}

TEST(HydroMotion, AxesStayOrthonormalUnderAnyForces) {
  StraightFish s;
  // Start from a frame that has drifted: one step puts it right again.
  s.fish->ForwardAxis = Vec3(0.05f, 0.02f, 1.0f);
  s.fish->SideAxis = Vec3(1.0f, -0.03f, 0.01f);
  s.fish->UpAxis = Vec3(0.02f, 1.0f, 0.04f);
  unsigned seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
  };
  for (int step = 0; step < 3000; ++step) {
    s.fish->BendRate = 8.0f * next();
    s.fish->PitchRate += 2.0f * next();
    s.fish->HeadUp = s.fish->UpAxis;
    s.fish->HeadSide = s.fish->SideAxis;
    MoveRigidBody(*s.fish, s.slices, {400.0f * next(), 400.0f * next(), 3000.0f * next(), s.Inertia()}, H);
    const Fish& f = *s.fish;
    ExpectOrthonormal(f.ForwardAxis, f.SideAxis, f.UpAxis, 1e-5f);
    ExpectNearVec(Cross(f.ForwardAxis, f.SideAxis), f.UpAxis, 1e-5f);
    if (HasFailure()) break;
  }
}

class HydroStepTest : public SimStepTest {
 protected:
  // One scene update's worth for this fish, with the head frame the drawing
  // would leave (upright head: the body's own axes).
  static void Update(Fish& f) {
    ++SimStepCount;
    simTime = static_cast<float>(SimStepCount) / 60.0f;
    f.SimulateStep();
    f.UpdateEyes();
    f.UpdateSkin();
    f.FlapLeftPelvicFin();
    f.FlapRightPelvicFin();
    f.WaveDorsalFin();
    f.WaveAnalFin();
    f.HeadSide = f.SideAxis;
    f.HeadUp = f.UpAxis;
  }
};

TEST_F(HydroStepTest, FirstStepOfAStillFishMovesNothing) {
  // The bend of the first step has not reached the spring's angle yet, the
  // slices start where they are, and the fins' jump from their set-up pose
  // pushes the two sides equally and oppositely.
  FishBlock f = SetUpFish(5, 30, -8);
  f->SwimTarget = Vec3(5, 30, 100);
  Update(*f);
  EXPECT_EQ(1, f->HistoryIndex);
  EXPECT_EQ(Vec3(0, 0, 0), f->PlanarVelocity);
  EXPECT_EQ(0.0f, f->Speed);
  EXPECT_NEAR(0.0f, f->HeadingRate, 1e-7f);
  EXPECT_EQ(Vec3(5, 30, -8), f->Position);
  EXPECT_GT(f->PrevInertia, 0.0f);
  EXPECT_NE(0.0f, f->BendRate);
}

TEST_F(HydroStepTest, FishSwimsTowardATargetAhead) {
  FishBlock f = SetUpFish(0, 30, 0);
  f->SwimTarget = Vec3(0, 30, 300);
  for (int i = 0; i < 180; ++i) {
    Update(*f);
    ExpectOrthonormal(f->ForwardAxis, f->SideAxis, f->UpAxis, 1e-5f);
    ASSERT_FALSE(HasFailure()) << i;
  }
  // Three seconds of beating its tail take it well on its way.
  EXPECT_GT(f->Position.z, 30.0f);
  EXPECT_GT(f->Speed, 10.0f);
  EXPECT_LT(std::fabs(f->Position.x), f->Position.z);
}

}  // namespace
