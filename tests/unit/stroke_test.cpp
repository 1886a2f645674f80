#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
