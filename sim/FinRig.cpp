#include "sim/FinRig.h"

#include <cmath>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "sim/FishSimMath.h"

using namespace angles;
using namespace fishsim;

namespace {

// The fin's own side: -1 for the left fin (body half 1), +1 for the right (half 0).
constexpr float LeftSide = -1.0f;
constexpr float RightSide = 1.0f;

// The sine of a direction's heading: its sideways part over its full length,
// within -1..1; no direction at all counts as -1.
float HeadingSine(float side, float x, float y, float z) {
  float f = side * x / std::sqrt(x * x + y * y + z * z);
  if (std::isnan(f)) f = -1.0f;
  if (f > 1.0f) f = 1.0f;
  if (f < -1.0f) f = -1.0f;
  return f;
}

// asin of that sine behind the fin, pi - asin in front of it.
float FinAngle(float side, float x, float y, float z) {
  const float a = std::asin(HeadingSine(side, x, y, z));
  return z < 0.0f ? a : Pi - a;
}

// The sine and cosine of FinAngle(...) + bias without the angle itself:
// sin(asin f) = f, and cos is sqrt(1 - f^2) behind the fin, its negative in
// front; the bias is added by the angle-sum rule.
struct HeadingTurn {
  float sin, cos;
};

HeadingTurn FinHeading(float side, const Vec3& d, float biasSin, float biasCos) {
  const float f = HeadingSine(side, d.x, d.y, d.z);
  const float root = std::sqrt(1.0f - f * f);
  const float c = d.z < 0.0f ? root : -root;
  return {f * biasCos + c * biasSin, c * biasCos - f * biasSin};
}

// One fin's fields, so that both rigs run the same code.
struct PectoralRig {
  float side;
  SceneVertex (*half)[FishRingPointCount];
  SceneVertex* rays;
  const float* rayLengths;
  const float* rayAngles;
  float* rayCurrent;
  float phase;
  float spread;
  float* rootTip;
  float* opening;
  SceneVertex* membrane;
};

// One stretch of a membrane row: its length, the body vertex (or the midpoint of
// two) that it aims at, and its outward bias in degrees.
struct MembraneStep {
  float length;
  int ringA, pointA, ringB, pointB;
  float biasDegrees;
};

// The sine and cosine of each stretch's bias, worked out once.
struct BiasTable {
  float sin[FishPectoralRayCount][3];
  float cos[FishPectoralRayCount][3];

  BiasTable();
};

struct MembraneRow {
  int firstVertex;
  int stepCount;
  MembraneStep steps[3];
};

const MembraneRow MembraneRows[FishPectoralRayCount] = {
    {0, 2, {{0.9042670f, 8, 4, 8, 4, 10.0f}, {1.979973f, 9, 4, 9, 4, 5.0f}, {}}},
    {3, 3, {{0.7471389f, 8, 4, 8, 4, 9.0f}, {1.927160f, 9, 4, 9, 4, 7.0f}, {1.685028f, 10, 4, 10, 4, 3.0f}}},
    {7, 3, {{0.5894223f, 8, 4, 8, 4, 8.0f}, {1.819198f, 9, 4, 9, 4, 6.0f}, {2.020130f, 10, 4, 10, 4, 2.0f}}},
    {11, 3, {{0.4393989f, 8, 4, 8, 4, 2.0f}, {1.683492f, 9, 4, 9, 4, 2.0f}, {0.9660289f, 9, 4, 10, 4, 1.0f}}},
    {15, 2, {{0.3187997f, 8, 5, 8, 5, 2.0f}, {1.564580f, 9, 6, 9, 6, 0.0f}, {}}},
};

BiasTable::BiasTable() {
  for (int k = 0; k < FishPectoralRayCount; ++k) {
    for (int i = 0; i < 3; ++i) {
      const float bias = MembraneRows[k].steps[i].biasDegrees * DegreesToRadians;
      sin[k][i] = std::sin(bias);
      cos[k][i] = std::cos(bias);
    }
  }
}

const BiasTable& Biases() {
  static const BiasTable table;
  return table;
}

// The three body vertices at the fin's base, pinned to the spine in the swim plane.
constexpr int FinRootVertices[3][2] = {{7, 4}, {8, 5}, {7, 5}};

void PoseRig(Fish& f, const PectoralRig& rig) {
  auto body = [&](int ring, int point) -> Vec3& { return rig.half[ring][point].Position; };

  // The skinning reduced to the swim plane; y stays as the last skinning left it.
  for (const auto& rp : FinRootVertices) {
    const int r = rp[0];
    const int p = rp[1];
    const int j = f.RingJoint[r];
    const float o = f.RingJointOffset[r];
    const float q = f.RingRestPoints[r][p].x;
    const float nx = f.SegmentNormalX[j];
    const float nz = f.SegmentNormalZ[j];
    Vec3& v = body(r, p);
    v.x = f.SpineX[j] + o * nz + rig.side * q * nx;
    v.z = f.SpineZ[j] - o * nx + rig.side * q * nz;
  }

  const Vec3 root0 = body(7, 4);
  const Vec3 rootEnd = 0.44f * body(7, 5) + 0.56f * body(8, 5);

  const float phi = rig.phase;
  const float elevScale = 1.0f + 0.35f * std::sin(0.37f * phi);
  // The spread amplitude never changes from 0 in the scene; the phase terms
  // that only scale it are then skipped, and every closed ray's spread is 0.
  const bool closed = rig.spread == 0.0f;
  float lag = 0.0f;
  float spreadScale = 0.0f;
  if (!closed) {
    lag = 0.5f + 0.5f * std::sqrt((std::sin(phi) + 1.0f) / 2.0f);
    spreadScale = 1.0f + 0.08f * std::sin(1.35f * phi);
  }

  for (int k = 0; k < FishPectoralRayCount; ++k) {
    const float spreadAngle =
        closed ? 0.0f
               : ((std::sin(phi - 0.33f * static_cast<float>(k) * lag) + 1.0f) / 2.0f) * rig.spread * spreadScale;
    rig.rayCurrent[k] = spreadAngle;
    if (k == 0) *rig.opening = spreadAngle;
    const float elevation = (rig.rayAngles[k] + 5.0f * DegreesToRadians - 0.2f * spreadAngle) * elevScale;
    const float ce = std::cos(elevation);
    const float se = std::sin(elevation);
    const float spreadSin = spreadAngle == 0.0f ? 0.0f : std::sin(spreadAngle);
    const float spreadCos = spreadAngle == 0.0f ? 1.0f : std::cos(spreadAngle);

    const Vec3 root = root0 + (static_cast<float>(k) / 4.0f) * (rootEnd - root0);
    const float length = rig.rayLengths[k];
    const Vec3 tip = root + Vec3(rig.side * length * ce * spreadSin, length * se, -length * ce * spreadCos);
    rig.rays[2 * k].Position = root;
    rig.rays[2 * k + 1].Position = tip;
    if (k == 0) {
      rig.rootTip[0] = root.x;
      rig.rootTip[1] = root.z;
      rig.rootTip[2] = tip.x;
      rig.rootTip[3] = tip.z;
    }

    // Each stretch aims from the unspread guide chain toward its target; the
    // spread only turns the membrane away from the guide.
    const MembraneRow& row = MembraneRows[k];
    const BiasTable& bias = Biases();
    SceneVertex* out = rig.membrane + row.firstVertex;
    out[0].Position = root;
    Vec3 guide = root;
    for (int i = 0; i < row.stepCount; ++i) {
      const MembraneStep& step = row.steps[i];
      const Vec3 target = (body(step.ringA, step.pointA) + body(step.ringB, step.pointB)) * 0.5f;
      const HeadingTurn heading = FinHeading(rig.side, target - guide, bias.sin[k][i], bias.cos[k][i]);
      const float planar = step.length * ce;
      const float rise = step.length * se;
      // The membrane stretch is turned on by the spread (heading + spread).
      const float turnedSin = heading.sin * spreadCos + heading.cos * spreadSin;
      const float turnedCos = heading.cos * spreadCos - heading.sin * spreadSin;
      out[i + 1].Position = out[i].Position + Vec3(rig.side * planar * turnedSin, rise, -planar * turnedCos);
      if (i + 1 < row.stepCount) guide += Vec3(rig.side * planar * heading.sin, rise, -planar * heading.cos);
    }
  }
}

}  // namespace

float FinAngleLeft(float x, float y, float z) { return FinAngle(LeftSide, x, y, z); }
float FinAngleRight(float x, float y, float z) { return FinAngle(RightSide, x, y, z); }

void FinOffsetLeft(float a, float r, float* dx, float* dz) {
  *dx = -r * std::sin(a);
  *dz = -r * std::cos(a);
}

void FinOffsetRight(float a, float r, float* dx, float* dz) {
  *dx = r * std::sin(a);
  *dz = -r * std::cos(a);
}

// The pose does not depend on the step length; it is the set-up call's 0 or dt.
void Fish::RigLeftPectoralFin(float) {
  PoseRig(*this, {LeftSide, BodyVertices[1], LeftPectoralRays, LeftPectoralRayLengths, LeftPectoralRayAngles,
                  LeftPectoralRayCurrent, LeftPectoralPhase, LeftPectoralSpread, LeftPectoralRootTip,
                  &LeftPectoralOpening, LeftPectoralMembrane});
}

void Fish::RigRightPectoralFin(float) {
  PoseRig(*this, {RightSide, BodyVertices[0], RightPectoralRays, RightPectoralRayLengths, RightPectoralRayAngles,
                  RightPectoralRayCurrent, RightPectoralPhase, RightPectoralSpread, RightPectoralRootTip,
                  &RightPectoralOpening, RightPectoralMembrane});
}
