#include <gtest/gtest.h>

#include <cmath>

#include "render/SceneGlobalsReset.h"
#include "sim/Stroke.h"
#include "tests/unit/spine_fish.h"

namespace {

TEST(StrokeTables, PeriodFromTheSteeringLength) {
  struct Case {
    float steering;
    int period, slowed;
  } cases[] = {
      {0.0f, 75, 75},   {5.0f, 75, 75},  {19.9f, 75, 75}, {20.0f, 50, 70}, {30.0f, 47, 67},
      {60.0f, 40, 60},  {84.0f, 34, 54}, {99.9f, 30, 50}, {100.0f, 25, 45}, {1000.0f, 25, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steering);
    EXPECT_EQ(c.period, StrokePeriodForSteering(c.steering));
    EXPECT_EQ(c.slowed, SlowedStrokePeriod(c.period));
  }
}

TEST(StrokeTables, GainAmplitudeAndFirstHalfBeat) {
  struct Case {
    int period;
    float gain, amplitude, firstHalf;
  } cases[] = {
      {25, 0.7f, 1.8f, 0.58f},   {40, 0.64f, 0.816f, 0.67f}, {41, 0.636f, 0.76576f, 0.683f},
      {50, 0.6f, 0.4f, 0.8f},    {51, 0.596f, 0.36896f, 0.808f}, {75, 0.5f, 0.2f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    EXPECT_NEAR(c.gain, StrokeTurnGain(c.period), 1e-6f);
    EXPECT_NEAR(c.amplitude, StrokeAmplitude(c.period), 2e-6f);
    EXPECT_NEAR(c.firstHalf, FirstHalfBeatFactor(c.period), 1e-6f);
  }
}

TEST(StrokeTables, ASlowFishDoesNotSteer) {
  struct Case {
    float speed, factor;
  } cases[] = {{0.0f, 0.0f}, {10.0f, 0.0f}, {12.5f, 0.25f}, {20.0f, 1.0f}, {20.5f, 1.0f}, {90.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(c.factor, SteeringSpeedFactor(c.speed), 1e-6f) << c.speed;
}

using StrokeTest = SimStepTest;

constexpr float H = 1.0f / 60.0f;
constexpr float Pi = 3.14159265f;
// 1000 tail beats of phase.
const float BehaviourPhaseLimit = 360000 * 0.0174532924f;

TEST_F(StrokeTest, FirstStepChoosesTheCruiseBeforeItsStroke) {
  FishBlock f = BuildFish(0, 10, 0);
  f->SwimTarget = Vec3(0, 10, 50);
  RunBehaviourStep(*f, H);
  EXPECT_EQ(FishBehaviourCruise, f->BehaviourCode);
  EXPECT_EQ(1000.0f, f->BehaviourDuration);
  EXPECT_EQ(0.0f, f->BehaviourTimer);
  EXPECT_EQ(42, f->TailBeatPeriod);
  EXPECT_NEAR(2 * Pi / 0.42f * H, f->TailBeatPhase, 1e-6f);
}

TEST_F(StrokeTest, OneStrokeFromRest) {
  // From rest the bend spring has not moved yet, so its new rate is the
  // target bend itself (stiffness 60 times the step).
  struct Case {
    const char* what;
    Vec3 position, target;
    float speed;
    int period;
    float speedHistory, bendTarget;
  } cases[] = {
      {"aside but too slow to steer", {0, 10, 0}, {30, 10, 40}, 0.0f, 42, 53.571429f, 0.2464308f},
      {"target aside, steering", {0, 10, 60}, {10, 10, 0}, 25.0f, 39, 57.692308f, 0.4117385f},
      {"behind, near the far limit: full turn, slower beat", {0, 10, 80}, {10, 10, 0}, 25.0f, 54, 41.666667f,
       0.6761487f},
      {"near the floor: slower beat", {0, 4, 0}, {0, 4, 50}, 0.0f, 62, 36.290323f, 0},
      {"at the target: turning only", {3, 10, 4}, {0, 10, 0}, 25.0f, 75, 30.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FishBlock f = BuildFish(c.position.x, c.position.y, c.position.z);
    f->SwimTarget = c.target;
    f->Speed = c.speed;
    AdvanceHistory(*f);
    RunBehaviourStep(*f, H);
    EXPECT_EQ(c.period, f->TailBeatPeriod);
    EXPECT_NEAR(c.speedHistory, f->SpeedHistory[1], 2e-4f);
    EXPECT_EQ(0.0f, f->BendAngle);
    EXPECT_EQ(0.0f, f->BendHistory[1]);
    EXPECT_EQ(0.0f, f->SegmentBends[0]);
    if (c.period == 62) {
      EXPECT_NEAR(2 * StrokeAmplitude(62) * FirstHalfBeatFactor(62) * std::sin(2 * Pi / 0.62f * H), f->BendRate,
                  2e-6f);
    } else if (c.period == 75) {
      // Only the turn: the target lies behind and slightly left (turn -0.6).
      EXPECT_NEAR(-0.6f * StrokeTurnGain(75), f->BendRate, 2e-6f);
    } else {
      EXPECT_NEAR(c.bendTarget, f->BendRate, 2e-6f);
    }
  }
}

TEST_F(StrokeTest, FarTargetsPullNoHarderThanAHundredUnits) {
  // Beyond z = 70 the pull is capped before the steering forces are added, so a
  // wall force can cancel it and leave the fish at its target.
  FishBlock f = BuildFish(0, 10, 100);
  f->SwimTarget = Vec3(0, 10, 250);
  f->PlaneForce = Vec3(0, 0, -95);
  RunBehaviourStep(*f, H);
  EXPECT_EQ(75, f->TailBeatPeriod);
  EXPECT_EQ(0.0f, f->BendRate);
}

TEST_F(StrokeTest, BoundaryLimitsAreStrict) {
  // Near a boundary the far target's pull is capped (beyond z = 70 only), a
  // backward steering forces a full turn and the beat slows (by 20, between z = 70
  // and 190 only); on each limit itself the fish counts as inside. A fast fish
  // (speed 25) uses the whole turn; from rest the bend spring's new rate is the
  // target bend.
  struct Case {
    const char* what;
    Vec3 position, toTarget, force;
    int period;
    float turn;
    bool beats;  // false: steering below 10, a bend without oscillation
  };
  const Vec3 none(0, 0, 0);
  const Vec3 farAhead(0, 0, 180), behindRight(30, 0, -80);  // the latter: steering 85.4, turn 0.351
  const Vec3 pushBack(0, 0, -95);  // takes a capped pull down to 5, an uncapped one to 85
  const float aside = 30 / std::sqrt(30.0f * 30 + 80 * 80);
  const Case cases[] = {
      {"far target at z 70: not capped", {0, 10, 70}, farAhead, pushBack, 33, 0, true},
      {"far target at z 70.5: capped", {0, 10, 70.5f}, farAhead, pushBack, 75, 0, false},
      {"far target at z 0: not capped", {0, 10, 0}, farAhead, pushBack, 33, 0, true},
      {"behind at z 70: inside", {0, 10, 70}, behindRight, none, 33, aside, true},
      {"behind at z 70.5: full turn, slower", {0, 10, 70.5f}, behindRight, none, 53, 1, true},
      {"ahead at z 189.9: slower", {0, 10, 189.9f}, {0, 0, 60}, none, 60, 0, true},
      {"ahead at z 190: past the slowing band", {0, 10, 190}, {0, 0, 60}, none, 40, 0, true},
      {"behind at z 190: full turn, not slower", {0, 10, 190}, behindRight, none, 33, 1, true},
      {"behind at y 5: inside", {0, 5, 0}, behindRight, none, 33, aside, true},
      {"behind at y 4.99: full turn, slower", {0, 4.99f, 0}, behindRight, none, 53, 1, true},
      {"behind at z -100: inside", {0, 10, -100}, behindRight, none, 33, aside, true},
      {"behind at z -100.01: full turn, slower", {0, 10, -100.01f}, behindRight, none, 53, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FishBlock f = BuildFish(c.position.x, c.position.y, c.position.z);
    f->SwimTarget = c.position + c.toTarget;
    f->PlaneForce = c.force;
    f->Speed = 25.0f;
    RunBehaviourStep(*f, H);
    EXPECT_EQ(c.period, f->TailBeatPeriod);
    const float phase = 2 * Pi / (c.period / 100.0f) * H;
    const float beat = c.beats ? 2 * StrokeAmplitude(c.period) * FirstHalfBeatFactor(c.period) * std::sin(phase) : 0;
    EXPECT_NEAR(c.turn * StrokeTurnGain(c.period) + beat, f->BendRate, 2e-5f);
  }
}

TEST_F(StrokeTest, BodyTwistsTowardATargetAboveTheHead) {
  FishBlock f = BuildFish(0, 10, 0);
  f->SwimTarget = Vec3(0, 40, 40);
  RunBehaviourStep(*f, H);
  // Early in the beat (cosine positive) the twist target is -15 degrees times
  // the target's lift (0.6).
  EXPECT_EQ(0.0f, f->TwistAngle);
  EXPECT_NEAR(-15 * 0.0174532924f * 0.6f, f->TwistRate, 1e-6f);
}

TEST_F(StrokeTest, BehaviourRestartsAfterAThousandBeats) {
  FishBlock f = BuildFish(0, 10, 0);
  f->SwimTarget = Vec3(0, 10, 50);
  RunBehaviourStep(*f, H);
  const float omegaH = f->TailBeatPhase;

  // The last half-beat is weaker: a bend at the trough is 0.53 of the full one.
  f->TailBeatPhase = BehaviourPhaseLimit - Pi / 2 - omegaH;
  f->BehaviourTimer = 5.0f;
  f->BendAngle = f->BendRate = 0;
  RunBehaviourStep(*f, H);
  EXPECT_NEAR(-2 * StrokeAmplitude(42) * 0.53f, f->BendRate, 2e-4f);
  EXPECT_EQ(1000.0f, f->BehaviourDuration);

  // Passing 1000 beats relaxes the bend and asks for a new choice...
  f->TailBeatPhase = BehaviourPhaseLimit - omegaH / 2;
  f->BendAngle = 0.2f;
  f->BendRate = 0.3f;
  RunBehaviourStep(*f, H);
  EXPECT_EQ(0.0f, f->BehaviourDuration);
  // The spring: stiffness 60, damping 10; the angle moves by the old rate.
  EXPECT_NEAR(0.2f + H * 0.3f, f->BendAngle, 1e-7f);
  EXPECT_NEAR(0.3f + H * (-0.2f * 60 - 10 * 0.3f), f->BendRate, 1e-6f);
  // ...which the next step makes, starting the phase again.
  RunBehaviourStep(*f, H);
  EXPECT_EQ(1000.0f, f->BehaviourDuration);
  EXPECT_EQ(0.0f, f->BehaviourTimer);
  EXPECT_NEAR(omegaH, f->TailBeatPhase, 1e-6f);
}

TEST_F(StrokeTest, BehaviourAlsoEndsAfterItsDuration) {
  FishBlock f = BuildFish();
  RunBehaviourStep(*f, H);
  f->TailBeatPhase = 100.0f;
  f->BehaviourTimer = 1000.0f - H / 2;
  RunBehaviourStep(*f, H);
  EXPECT_EQ(0.0f, f->BehaviourTimer);
  EXPECT_LT(f->TailBeatPhase, 1.0f);
}

}  // namespace
