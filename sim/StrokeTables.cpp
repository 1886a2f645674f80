/*
 * Steering length picks the tail-beat period, which then sets turn gain, amplitude and first-half
 * weakening; speed separately scales the turn.
 */
#include <algorithm>

#include "sim/Stroke.h"

namespace {

int ClampPeriod(int period) { return std::clamp(period, StrokePeriodMin, StrokePeriodMax); }

}  // namespace

// The cast truncates: a length of 21 gives 49.75, hence 49.
int StrokePeriodForSteering(float m) {
  int period;
  if (m < 20.0f) {
    period = 75;
  } else if (m < 100.0f) {
    // (30 - 50) / (100 - 20): from 50 at a length of 20 to 30 just below 100.
    period = static_cast<int>(-0.25f * (m - 20.0f) + 50.0f);
  } else {
    period = 25;
  }
  return ClampPeriod(period);
}

int SlowedStrokePeriod(int period) { return ClampPeriod(period + 20); }

float StrokeTurnGain(int period) { return static_cast<float>(period) * -0.004f + 0.8f; }

// Falls from 1.8 at 25 to about 0.13 near 67, then rises to 0.2 at 75.
float StrokeAmplitude(int period) {
  const float p = static_cast<float>(period);
  return (p * 0.00096f) * p + p * -0.128f + 4.4f;
}

float FirstHalfBeatFactor(int period) {
  const float p = static_cast<float>(period);
  // The pieces meet, at 0.67 for 40 and 0.8 for 50.
  if (period <= 40) return 0.58f + 0.006f * (p - 25.0f);
  if (period <= 50) return 0.67f + 0.013f * (p - 40.0f);
  return 0.8f + 0.008f * (p - 50.0f);
}

float SteeringSpeedFactor(float speed) {
  if (speed <= 10.0f) return 0.0f;
  if (speed <= 20.0f) return (speed - 10.0f) * 0.1f;
  return 1.0f;
}
