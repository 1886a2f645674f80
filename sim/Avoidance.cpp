/*
 * Turns the positions of the school into forces stored on each fish; nothing is moved here. The
 * boundary forces depend on one fish's position alone, while avoidance sums two terms over its
 * pairs with the other fish. PrevPairDistances carries the distances from one call to the next, so
 * the pairwise pass belongs once in each update.
 */
#include "sim/Avoidance.h"

#include <cmath>

#include "sim/SceneGlobals.h"
#include "sim/SimGlobals.h"

namespace {

constexpr float PictureRowPlaneZ = 150.0f;
constexpr float PlaneForceFull = 300.0f;
// The fade falls by 10 per unit, which is 300 / (80 - 50); if one of these constants changes, the
// slope in PlaneForceAt must follow, or the force jumps at the end of the fade.
constexpr float PlaneFadeStart = 50.0f;
constexpr float PlaneFadeEnd = 80.0f;
constexpr float FloorPush = 300.0f;
constexpr float FrontWallPush = 100.0f;

constexpr float ApproachHorizon = 3.0f;   // seconds to contact at which the term starts
constexpr float ApproachRange = 60.0f;
constexpr float ApproachHeightWindow = 30.0f;

constexpr float SeparationScale = 80.0f;
constexpr float SeparationFloor = 0.2f;
constexpr float SeparationGain = 0.15f;
constexpr float SeparationHeightWindow = 25.0f;
constexpr float SeparationVertical = 2.5f;
constexpr float SeparationOverall = 1.2f;
constexpr float FastSpeed = 20.0f;

constexpr float AvoidanceFinal = 0.5f;

}  // namespace

// At z = 85, s is -65, the weight 300 - 15 * 10 = 150 and the force -150 along z. Exactly on the
// plane the push is toward +z.
Vec3 PlaneForceAt(const Vec3& position) {
  const float s = position.z - PictureRowPlaneZ;
  const float a = std::fabs(s);
  float w;
  if (a > PlaneFadeEnd) {
    w = 0.0f;
  } else if (a > PlaneFadeStart) {
    w = PlaneForceFull - (a - PlaneFadeStart) * 10.0f;
  } else {
    w = PlaneForceFull;
  }
  return {0.0f, 0.0f, s < 0.0f ? -w : w};
}

Vec3 FloorForceAt(const Vec3& position) {
  return {0.0f, position.y < BottomLimitY ? FloorPush : 0.0f, 0.0f};
}

Vec3 FrontWallForceAt(const Vec3& position) {
  return {0.0f, 0.0f, position.z < FrontLimitZ ? FrontWallPush : 0.0f};
}

Vec3 ApproachTerm(const Vec3& offset, float distance, const Vec3& direction, float prevDistance,
                  float step) {
  const Vec3 zero(0.0f, 0.0f, 0.0f);
  const float change = distance - prevDistance;
  // An unchanged, growing or NaN distance leaves here, so no division by a zero closing speed
  // follows.
  if (!(change < 0.0f)) return zero;
  const float closingSpeed = -change / step;
  // A pair 10 apart that was 11 apart 0.1 s ago closes at 10 per second: contact in 1 s, k = 2/3
  // and a push of 1/3, before y is doubled.
  const float contactTime = distance / closingSpeed;
  float k = (ApproachHorizon - contactTime) / ApproachHorizon;
  if (k < 0.0f) k = 0.0f;
  if (std::fabs(offset.y) > ApproachHeightWindow || distance > ApproachRange) return zero;
  Vec3 f = direction * -k * 0.5f;
  f.y *= 2.0f;
  return f;
}

Vec3 SeparationTerm(const Vec3& offset, float distance, const Vec3& direction, float speed) {
  if (std::fabs(offset.y) > SeparationHeightWindow) return {0.0f, 0.0f, 0.0f};
  const float d = distance < 1.0f ? 1.0f : distance;
  // At distance 40 the weight is 0.5, and 0.09 after gain and overall scale, with y 2.5 times
  // stronger. From 64 on it stays at the floor of 0.2, so distant fish still push.
  float w = (SeparationScale - d) / SeparationScale;
  if (w < SeparationFloor) w = SeparationFloor;
  w *= SeparationGain;
  Vec3 f = direction * -w;
  f.y *= SeparationVertical;
  f *= SeparationOverall;
  // The factor starts at 1 at speed 20, so the force does not jump; speed 35 gives 5.
  if (speed > FastSpeed) f *= 1.0f + 8.0f * (speed - FastSpeed) / 30.0f;
  return f;
}

void ComputeBoundaryForces(Fish* fish) {
  for (int i = 0; i < SchoolFishCount; ++i) fish[i].PlaneForce = PlaneForceAt(fish[i].Position);
  for (int i = 0; i < SchoolFishCount; ++i) fish[i].FloorForce = FloorForceAt(fish[i].Position);
  for (int i = 0; i < SchoolFishCount; ++i) {
    fish[i].FrontWallForce = FrontWallForceAt(fish[i].Position);
  }
}

void ComputePairwiseAvoidance(Fish* fish) {
  const float h = dt;
  for (int i = 0; i < SchoolFishCount; ++i) {
    Fish& f = fish[i];
    Vec3 sum(0.0f, 0.0f, 0.0f);
    for (int j = 0; j < SchoolFishCount; ++j) {
      const Vec3 o = fish[j].Position - f.Position;
      const float d = D3DXVec3Length(&o);
      PairOffsets[i][j] = o;
      PairDistances[i][j] = d;
      if (j == i) continue;
      Vec3 n;
      D3DXVec3Normalize(&n, &o);
      sum += ApproachTerm(o, d, n, PrevPairDistances[i][j], h);
      sum += SeparationTerm(o, d, n, f.Speed);
    }
    f.AvoidanceForce = sum * AvoidanceFinal;
  }
  // A second call without movement would find no distance changed and lose the approach term.
  for (int i = 0; i < SchoolFishCount; ++i) {
    for (int j = 0; j < SchoolFishCount; ++j) PrevPairDistances[i][j] = PairDistances[i][j];
  }
}

void ComputeSteeringForces(Fish* fish) {
  ComputeBoundaryForces(fish);
  ComputePairwiseAvoidance(fish);
}
