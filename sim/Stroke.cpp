#include "sim/Stroke.h"

#include <cmath>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "sim/FishSimMath.h"
#include "sim/SceneGlobals.h"
#include "sim/SimGlobals.h"

using namespace angles;
using namespace fishsim;

namespace {

// A behaviour lasts 1000 tail beats (1000 turns of the phase).
const float BehaviourPhaseLimit = static_cast<float>(1000 * 360) * DegreesToRadians;
constexpr float BehaviourSeconds = 1000.0f;
constexpr float FarTargetZ = 70.0f;        // beyond it a far target's pull is capped
constexpr float SlowBandEndZ = 190.0f;     // the stroke slows between FarTargetZ and this
constexpr float FarTargetPull = 100.0f;
constexpr float SpringStiffness = 60.0f;
constexpr float SpringDamping = 10.0f;
const float MaxTwist = 15.0f * DegreesToRadians;
constexpr float TwistDrift = 0.000174532921f;  // 0.01 degree

// The scene update's steering pushes added to a pull toward the target.
Vec3 WithSteeringForces(const Fish& f, Vec3 pull) {
  pull += 100.0f * f.AvoidanceForce;
  pull += f.PlaneForce;
  pull += f.FloorForce;
  pull += f.FrontWallForce;
  return pull;
}

// One explicit Euler step of a damped spring of unit mass toward `target`.
void StepSpring(float target, float& angle, float& rate, float h) {
  const float accel = (target - angle) * SpringStiffness - SpringDamping * rate;
  angle += h * rate;
  rate += h * accel;
}

}  // namespace

void RunBehaviourStep(Fish& f, float h) {
  f.BehaviourTimer += h;
  if (f.BehaviourTimer > f.BehaviourDuration) {
    f.BehaviourTimer = 0.0f;
    f.TailBeatPhase = 0.0f;
    f.BehaviourCode = FishBehaviourCruise;
    f.BehaviourDuration = BehaviourSeconds;
  }
  switch (f.BehaviourCode) {
    case FishBehaviourCruise:
      f.CruiseStroke(h);
      break;
    default:
      break;
  }
}

void Fish::CruiseStroke(float h) {

  // Steering vector.
  Vec3 toTarget = SwimTarget - Position;
  if (Position.z > FarTargetZ) {
    const float distance = Length(toTarget);
    if (distance > FarTargetPull) toTarget = FarTargetPull * (toTarget / distance);
  }
  toTarget = WithSteeringForces(*this, toTarget);
  const float steering = Length(toTarget);
  const Vec3 u = Normalized(toTarget);
  float turn = Dot(u, SideAxis);
  const bool nearBoundary = Position.z > FarTargetZ || Position.y < BottomLimitY || Position.z < FrontLimitZ;
  if (nearBoundary && Dot(u, ForwardAxis) < 0.0f) {
    // A target behind the fish near a boundary forces a full turn.
    if (turn > 0.0f) turn = 1.0f;
    if (turn < 0.0f) turn = -1.0f;
  }

  // Tail-beat period, slowed near a boundary.
  int period = StrokePeriodForSteering(steering);
  if ((Position.z > FarTargetZ && Position.z < SlowBandEndZ) || Position.y < BottomLimitY ||
      Position.z < FrontLimitZ) {
    period = SlowedStrokePeriod(period);
  }
  TailBeatPeriod = period;
  const float seconds = static_cast<float>(period) / 100.0f;
  const float omega = TwoPi / seconds;
  SpeedHistory[HistoryIndex] = (0.75f / seconds) * 30.0f;
  float gain = StrokeTurnGain(period);
  float amplitude = StrokeAmplitude(period);
  TailBeatPhase += omega * h;

  // Amplitude shaping.
  if (steering < 10.0f) amplitude = 0.0f;  // at the target: turn only
  if (TailBeatPhase < Pi) amplitude *= FirstHalfBeatFactor(period);
  if (BehaviourPhaseLimit - Pi < TailBeatPhase) amplitude = 0.53f * amplitude;
  if (TailBeatPhase <= BehaviourPhaseLimit) gain *= SteeringSpeedFactor(Speed);

  // Head bend.
  float bendTarget = turn * gain + 2.0f * amplitude * std::sin(TailBeatPhase);
  if (TailBeatPhase > BehaviourPhaseLimit) {
    bendTarget = 0.0f;
    BehaviourDuration = 0.0f;  // the next behaviour step chooses again
  }
  StepSpring(bendTarget, BendAngle, BendRate, h);
  BendHistory[HistoryIndex] = BendAngle;
  SegmentBends[0] = BendAngle;

  // Body twist toward the target's side of the head's plane, its sign
  // following the half of the tail beat.
  const Vec3 u2 = Normalized(WithSteeringForces(*this, SwimTarget - Position));
  const float above = Dot(u2, HeadUp);
  float twistTarget = std::cos(TailBeatPhase) < 0.0f ? MaxTwist * above : -MaxTwist * above;
  twistTarget += std::sin((TwoPi / 2.0f) * BehaviourTimer) * TwistDrift;
  StepSpring(twistTarget, TwistAngle, TwistRate, h);
}
