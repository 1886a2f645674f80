#include <cmath>

#include "scene/Fish.h"
#include "sim/FishSimMath.h"
#include "sim/SceneGlobals.h"

using namespace fishsim;

namespace {

constexpr int FlutterPivotRing = 20;  // the tail fin swings about its front edge's top
constexpr int FirstFlutterRing = 21;
constexpr float MinFlutterRate = 0.75f;

// Hangs the rest rings on the link frames: the right half at +x along each
// link's side vector, the left half at -x.
void HangRings(Fish& f) {
  for (int r = 0; r < FishRingCount; ++r) {
    const int j = f.RingJoint[r];
    // Copies: the vertex stores below could otherwise alias the frame.
    const Vec3 tangent = f.SegmentTangent[j];
    const Vec3 side = f.SegmentSide[j];
    const Vec3 up = f.SegmentUp[j];
    const Vec3 centre = f.SpineJoints[j] + f.RingJointOffset[r] * tangent;
    for (int p = 0; p < FishRingPointCount; ++p) {
      const Vec3 rest = f.RingRestPoints[r][p];
      const Vec3 n = f.RingRestNormals[r][p];
      const Vec3 across = rest.x * side;
      const Vec3 lift = rest.y * up;
      // The rest normal's z (toward the head) maps onto -tangent; not renormalised.
      const Vec3 along = -n.z * tangent;
      const Vec3 normalAcross = n.x * side;
      const Vec3 normalUp = n.y * up;
      SceneVertex& right = f.BodyVertices[0][r][p];
      SceneVertex& left = f.BodyVertices[1][r][p];
      right.Position = centre + across + lift;
      left.Position = centre - across + lift;
      right.Normal = along + normalAcross + normalUp;
      left.Normal = along - normalAcross + normalUp;
    }
  }
}

// The tail rings swing about a vertical axis through one pivot, a wave running
// across the tail's height.
void FlutterTail(Fish& f) {
  const Vec3& pivot = f.BodyVertices[1][FlutterPivotRing][0].Position;
  const float px = pivot.x;
  const float pz = pivot.z;
  const float rate = f.FinWaveRate < MinFlutterRate ? MinFlutterRate : f.FinWaveRate;
  const float peak = (12.0f / (rate + 10.1f)) * 10.0f * DegreesToRadians;
  // sin(7 t - 0.75 p) for the nine points, from sin and cos of 7 t and of the lags.
  const float wave = 7.0f * simTime;
  const float waveSin = std::sin(wave);
  const float waveCos = std::cos(wave);
  AngleSteps lag(0.75f);
  for (int p = 0; p < FishRingPointCount; ++p, lag.Next()) {
    const float a = peak * SinOfDifference(waveSin, waveCos, lag.Sin(), lag.Cos());
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    for (int half = 0; half < 2; ++half) {
      for (int r = FirstFlutterRing; r < FishRingCount; ++r) {
        Vec3& v = f.BodyVertices[half][r][p].Position;
        const float dx = v.x - px;
        const float dz = v.z - pz;
        v.x = px + ca * dx - sa * dz;
        v.z = pz + sa * dx + ca * dz;
      }
    }
  }
}

// The eyes sit EyeSetBack behind the head tip along link 0 and EyeSpread to
// each side, in the swim plane.
void PlaceEyes(Fish& f) {
  const float x0 = f.SpineX[0];
  const float z0 = f.SpineZ[0];
  const float nx = f.SegmentNormalX[0];
  const float nz = f.SegmentNormalZ[0];
  const float b = f.EyeSetBack;
  const float e = f.EyeSpread;
  f.LeftEyePosition.x = x0 + b * nz - e * nx;
  f.LeftEyePosition.z = z0 - b * nx - e * nz;
  f.RightEyePosition.x = x0 + b * nz + e * nx;
  f.RightEyePosition.z = z0 - b * nx + e * nz;
}

}  // namespace

void Fish::UpdateSkin() {
  HangRings(*this);
  FlutterTail(*this);
  PlaceEyes(*this);
}
