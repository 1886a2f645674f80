#include <cmath>
#include <cstddef>
#include <cstring>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "sim/FishSimMath.h"
#include "sim/SceneGlobals.h"

using namespace angles;
using namespace fishsim;

namespace {

constexpr int FlutterPivotRing = 20;  // the tail fin swings about its front edge's top
constexpr int FirstFlutterRing = 21;
constexpr float MinFlutterRate = 0.75f;

// Three coordinates and a zero pad in one register-sized value. Its
// arithmetic is lane by lane, in the same order as on a Vec3, so the results
// are the same bits; it only saves the compiler from spilling twelve scalars.
typedef float Quad __attribute__((vector_size(16)));

Quad ToQuad(const Vec3& a) { return Quad{a.x, a.y, a.z, 0.0f}; }

// Writes a vertex's position and normal: the position as one whole register,
// its pad landing on the normal's x, which the normal's own store then sets.
void StoreVertex(SceneVertex& out, const Quad& position, const Quad& normal) {
  static_assert(offsetof(SceneVertex, Normal) == sizeof(Vec3), "the normal follows the position");
  std::memcpy(&out, &position, sizeof(Quad));
  out.Normal.x = normal[0];
  out.Normal.y = normal[1];
  out.Normal.z = normal[2];
}

// Hangs the rest rings on the link frames: the right half at +x along each
// link's side vector, the left half at -x.
void HangRings(Fish& f) {
  for (int r = 0; r < FishRingCount; ++r) {
    const int j = f.RingJoint[r];
    // Copies: the vertex stores below could otherwise alias the frame.
    const Quad tangent = ToQuad(f.SegmentTangent[j]);
    const Quad side = ToQuad(f.SegmentSide[j]);
    const Quad up = ToQuad(f.SegmentUp[j]);
    const Quad centre = ToQuad(f.SpineJoints[j]) + f.RingJointOffset[r] * tangent;
    const Vec3* rests = f.RingRestPoints[r];
    const Vec3* normals = f.RingRestNormals[r];
    SceneVertex* right = f.BodyVertices[0][r];
    SceneVertex* left = f.BodyVertices[1][r];
    for (int p = 0; p < FishRingPointCount; ++p) {
      const Vec3 rest = rests[p];
      const Vec3 n = normals[p];
      const Quad across = rest.x * side;
      const Quad lift = rest.y * up;
      // The rest normal's z (toward the head) maps onto -tangent; not renormalised.
      const Quad along = -n.z * tangent;
      const Quad normalAcross = n.x * side;
      const Quad normalUp = n.y * up;
      StoreVertex(right[p], centre + across + lift, along + normalAcross + normalUp);
      StoreVertex(left[p], centre - across + lift, along - normalAcross + normalUp);
    }
  }
}

// The tail rings swing about a vertical axis through one pivot, a wave running
// across the tail's height.
void FlutterTail(Fish& f, float time) {
  const Vec3& pivot = f.BodyVertices[1][FlutterPivotRing][0].Position;
  const float px = pivot.x;
  const float pz = pivot.z;
  const float rate = f.FinWaveRate < MinFlutterRate ? MinFlutterRate : f.FinWaveRate;
  const float peak = (12.0f / (rate + 10.1f)) * 10.0f * DegreesToRadians;
  // sin(7 t - 0.75 p) for the nine points, from sin and cos of 7 t and of the lags.
  const float wave = 7.0f * time;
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
  FlutterTail(*this, simTime);
  PlaceEyes(*this);
}
