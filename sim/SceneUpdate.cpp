/*
 * Advances the whole scene by one fixed step per update. The clock moves first, then the formation
 * and the school centre, since the later stages read them; steering forces are worked out for the
 * whole school before any fish moves. The camera's chase point and the swim targets then follow
 * the centre's new position, and at last each fish is simulated, skinned and finned. The stages
 * pass their results through the scene globals, so their order in UpdateScene matters.
 */
#include "sim/SceneUpdate.h"

#include <cmath>

#include "app/Angles.h"
#include "app/Random.h"
#include "sim/Avoidance.h"
#include "sim/FishSimMath.h"
#include "sim/SceneCodes.h"
#include "sim/SceneGlobals.h"
#include "sim/SimGlobals.h"

using angles::DegreesToRadians;
using angles::TwoPi;

namespace {

constexpr float LegPullLimit = 80.0f;
constexpr float LegPullGain = 2.0f;
constexpr float LegDamping = 3.0f;
constexpr float ArrivalDistance = 1.0f;
constexpr float ArrivalSpeed = 0.01f;

constexpr float ChasePullLimit = 100.0f;
constexpr float ChaseStiffness = 0.8f;
constexpr float ChaseDamping = 1.5f;

// v, or v scaled down to length limit when its length (given) exceeds it.
Vec3 Capped(const Vec3& v, float length, float limit) {
  // A zero vector leaves here too, so the normalisation below sees only vectors longer than the
  // limit.
  if (!(length > limit)) return v;
  Vec3 n;
  D3DXVec3Normalize(&n, &v);
  return n * limit;
}

// The cast truncates: a draw of 0.5 gives 4.4995 and so 4, and even a draw of 1 gives 8, never 9.
std::int32_t DrawWaypointIndex() { return static_cast<std::int32_t>(8.999f * RandUnit()); }

}  // namespace

void AdvanceSimClock() {
  dt = SimStep;
  ++SimStepCount;
  // Counted, not summed: a float sum would stall after a few days of running.
  simTime = static_cast<float>(static_cast<double>(SimStepCount) / 60.0);
}

void SwitchFormation() {
  // The camera director is holding its overhead view.
  if (CameraMode == ShotLongLens && OverheadSubMode == OverheadView &&
      FormationTimer > FormationSwitchTime) {
    // Puts the switch off by a random time. If the draw is too small to lift the limit to the
    // timer, the test below still switches in this same call.
    FormationSwitchTime += 8.0f * RandUnit();
  }
  if (FormationTimer > FormationSwitchTime) {
    FormationTimer = 0.0f;
    if (FormationMode == FormationCircling) {
      FormationSwitchTime = 50.0f + 10.0f * RandUnit();
      FormationMode = FormationGathered;
    } else {
      FormationSwitchTime = 15.0f + 10.0f * RandUnit();
      FormationMode = FormationCircling;
      // Flipped only on entering the circling formation, so successive circling spells run in
      // opposite directions.
      CirclingDirection = CirclingDirection == 1 ? -1 : 1;
    }
  }
  FormationTimer += dt;
}

void LayOutFormation() {
  const float t = simTime;
  for (int i = 0; i < SchoolFishCount; ++i) {
    if (FormationMode == FormationCircling) {
      // One turn takes 20 s, with neighbouring fish 20 degrees apart. At t = 5 with direction 1,
      // fish 3 is at 90 + 60 = 150 degrees, about (-34.6, 0, 15).
      const float a = static_cast<float>(CirclingDirection) * (TwoPi / 20.0f) * t +
                      static_cast<float>(20 * i) * DegreesToRadians;
      FormationOffsets[i] = Vec3(40.0f * std::cos(a), 0.0f, 30.0f * std::sin(a));
    } else {
      FormationOffsets[i] = Vec3(0.0f, 0.0f, 0.0f);
    }
  }
}

void SteerSchoolCentre() {
  const float h = dt;
  Vec3 w = Waypoints[WaypointIndex];

  if (RestTimer > RestLength) {  // leg start
    SchoolResting = 0;
    std::int32_t r;
    do {
      // Redrawn until it differs from the current waypoint, so a leg has somewhere to go.
      r = DrawWaypointIndex();
    } while (r == WaypointIndex);
    WaypointIndex = r;
    w = Waypoints[r];
    const Vec3 toward = w - SchoolCentre;
    D3DXVec3Normalize(&LegDirection, &toward);
    SchoolDamping = LegDamping;
    LegMaxSpeed = 6.0f + 10.0f * RandUnit();
    // With -1 against a length of 0 the leg-start test stays false for the whole leg, because the
    // timer runs only while resting.
    RestTimer = -1.0f;
    RestLength = 0.0f;
  }

  const Vec3 offset = w - SchoolCentre;
  const float dist = D3DXVec3Length(&offset);
  const Vec3 pull = Capped(offset, dist, LegPullLimit);

  Vec3 accel = pull * LegPullGain - SchoolCentreVelocity * SchoolDamping;
  // Within the arrival distance the pull is dropped and half the damping remains: at 3.0 the
  // velocity shrinks by 1.5 / 60, or 2.5 percent, per step.
  if (dist < ArrivalDistance) accel = SchoolCentreVelocity * (-0.5f * SchoolDamping);

  if (SchoolResting == 0) {
    SchoolCentreVelocity += accel * h;
    if (D3DXVec3Length(&SchoolCentreVelocity) > LegMaxSpeed) {
      // Above the limit the velocity is replaced by one along the leg's starting direction, which
      // also drops any sideways part.
      SchoolCentreVelocity = LegDirection * LegMaxSpeed;
    }
    SchoolCentre += SchoolCentreVelocity * h;
  } else {
    SchoolCentreVelocity = Vec3(0.0f, 0.0f, 0.0f);
  }

  SchoolCentreSpeed = D3DXVec3Length(&SchoolCentreVelocity);

  if (SchoolResting == 0 && dist < ArrivalDistance && SchoolCentreSpeed < ArrivalSpeed) {
    SchoolResting = 1;
    RestTimer = 0.0f;
    RestLength = 20.0f + 25.0f * RandUnit();
  }
  if (SchoolResting == 1) RestTimer += h;

  SchoolCentreCopy = SchoolCentre;
}

void MoveCameraChasePoint() {
  const float h = dt;
  const Vec3 offset = SchoolCentre - CameraChasePoint;
  const Vec3 pull = Capped(offset, D3DXVec3Length(&offset), ChasePullLimit);
  // For pulls under the cap the damping of 1.5 lies below the critical 2 * sqrt(0.8), about 1.79,
  // so the point slightly overshoots before settling.
  const Vec3 accel = pull * ChaseStiffness - CameraChaseVelocity * ChaseDamping;
  CameraChaseVelocity += accel * h;
  CameraChasePoint += CameraChaseVelocity * h;
}

void SetSwimTargets(Fish* fish) {
  const float t = simTime;
  const Vec3 b = SchoolCentreCopy;
  // True in the first minute, false in the second, and so on; the leading fish trade sides at each
  // change.
  const bool even = static_cast<std::int32_t>(t / 60.0f) % 2 == 0;
  const float side = even ? 1.0f : -1.0f;

  fish[0].SwimTarget = b + Vec3(100.0f * side, 0.0f, 250.0f);
  fish[0].SwimTarget.x += 10.0f * std::sin(TwoPi * t / 10.0f);
  fish[1].SwimTarget = b + Vec3(-100.0f * side, 5.0f, 250.0f);
  fish[2].SwimTarget = b + Vec3(-100.0f * side, -5.0f, 250.0f);
  fish[2].SwimTarget.x += 20.0f * std::cos(TwoPi * t / 20.0f);
  for (int i = 3; i < SchoolFishCount; ++i) fish[i].SwimTarget = b + FormationOffsets[i];
}

// The skin must be updated before the strip fins, whose roots are placed on the freshly skinned
// body.
void StepFish(Fish& fish) {
  fish.SimulateStep();
  fish.UpdateEyes();
  fish.UpdateSkin();
  fish.FlapLeftPelvicFin();
  fish.FlapRightPelvicFin();
  fish.WaveDorsalFin();
  fish.WaveAnalFin();
}

std::int32_t UpdateScene(Fish* fish, float elapsedTime) {
  // The elapsed time only decides whether to step; its size is ignored. Zero, negative and NaN
  // values leave the scene untouched.
  if (!(elapsedTime > 0.0f)) return 0;
  AdvanceSimClock();
  SwitchFormation();
  LayOutFormation();
  SteerSchoolCentre();
  ComputeSteeringForces(fish);
  MarkerGate = 0;
  MoveCameraChasePoint();
  SetSwimTargets(fish);
  for (int i = 0; i < SchoolFishCount; ++i) StepFish(fish[i]);
  return 0;
}
