// The fins drawn as plain strips: the two pelvic fins under the belly, the
// dorsal fin on the back and the anal fin behind the belly. Each step their
// roots are placed on the freshly skinned body and their tips from the rays'
// lengths and angles; only positions and the wave phases change.
#include <cmath>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "scene/FishGeometry.h"
#include "sim/FishSimMath.h"
#include "sim/SceneGlobals.h"

using namespace angles;
using namespace fishsim;

namespace {

// How far each dorsal ray's elevation drops at high speed, in radians.
const float DorsalFoldAngles[FishDorsalRayCount] = {1.117011f,  1.047198f, 1.047198f, 1.047198f,
                                                    0.8901179f, 0.8377581f, 0.8028514f, 0.6981317f,
                                                    0.6632251f, 0.4712389f, 0.2967060f};

// The period of the dorsal fin's second wave phase, by which it is kept reduced.
const float DorsalWavePeriodB = TwoPi / 0.75f;

// The fin strips were tuned with degrees turned into radians by this shorter
// factor, one unit in the last place below DegreesToRadians.
constexpr float FinDegrees = 0.01745329f;

// Sines and cosines of the fixed lags between neighbouring rays, so that each
// fin needs one trigonometric call per wave rather than one per ray.
struct LagTable {
  float sin[FishDorsalRayCount];
  float cos[FishDorsalRayCount];

  explicit LagTable(float step) {
    for (int k = 0; k < FishDorsalRayCount; ++k) {
      sin[k] = std::sin(step * static_cast<float>(k));
      cos[k] = std::cos(step * static_cast<float>(k));
    }
  }
};

const LagTable& UnitLags() {
  static const LagTable table(1.0f);
  return table;
}

const LagTable& DorsalLags() {
  static const LagTable table(0.63f);
  return table;
}

const LagTable& DorsalLagsB() {
  static const LagTable table(0.75f * 0.63f);
  return table;
}

const Vec3& BodyPoint(const Fish& f, int half, int ring, int point) {
  return f.BodyVertices[half][ring][point].Position;
}

// Turns of a direction about y and then x, as the row-vector rotation
// matrices of the math library would.
Vec3 TurnAboutY(const Vec3& v, float a) {
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Vec3 TurnAboutX(const Vec3& v, float a) {
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// A pelvic fin on one body half: five rays along the root line from just above
// the belly of ring 8 toward the belly of ring 9, turned about the vertical by
// `outward` (+1 left, -1 right) times half their rest angle, which turns each
// fin out to its own side, and flapped down and up, both fins together.
void FlapPelvicFin(const Fish& f, int half, float outward, const float* lengths, const float* angles,
                   SceneVertex* fin, float time) {
  const float spd = f.Speed < 12.0f ? 12.0f : f.Speed;
  const Vec3& a = BodyPoint(f, half, 8, 7);
  const Vec3& b = BodyPoint(f, half, 9, 8);
  const Vec3 d = 0.8f * (b - a);
  const Vec3 n = Normalized(d);
  // The slow swing only lowers the fin and shrinks with the square of the speed.
  const float amp = (5.0f / spd) * QuarterPi * (15.0f / spd);
  const float swing = amp * (std::sin(0.5f * time) - 1.0f);
  // An 8-degree flutter running from ray 0 to ray 4, 1 rad behind per ray.
  const float flutterSin = std::sin(4.7f * time);
  const float flutterCos = std::cos(4.7f * time);
  const LagTable& lag = UnitLags();
  for (int k = 0; k < FishPelvicRayCount; ++k) {
    const Vec3 root = a + (static_cast<float>(k) / 4.0f) * d;
    const float yaw = outward * angles[k] / 2.0f;
    const float flap = swing + 0.13962634f * SinOfDifference(flutterSin, flutterCos, lag.sin[k], lag.cos[k]);
    const Vec3 ray = TurnAboutX(TurnAboutY(n, yaw), flap);
    fin[2 * k].Position = root;
    fin[2 * k + 1].Position = root + lengths[k] * ray;
  }
}

}  // namespace

void Fish::FlapLeftPelvicFin() {
  FlapPelvicFin(*this, 1, 1.0f, LeftPelvicRayLengths, LeftPelvicRayAngles, LeftPelvicFin, simTime);
}

void Fish::FlapRightPelvicFin() {
  FlapPelvicFin(*this, 0, -1.0f, RightPelvicRayLengths, RightPelvicRayAngles, RightPelvicFin, simTime);
}

void Fish::WaveDorsalFin() {
  const float h = dt;
  SceneVertex* fin = DorsalFinVertices;
  // The roots stand where the fin was built on the body.
  for (int k = 0; k < FishDorsalRayCount; ++k) fin[2 * k].Position = DorsalRayRoot(*this, k);

  // The yaw of the last back-line segment under the fin, from straight back,
  // positive toward +x. The two-argument form keeps the rays on the right side
  // when the body bends so hard that the segment points forward.
  const Vec3 e = BodyPoint(*this, 1, 16, 0) - BodyPoint(*this, 1, 15, 0);
  const float tailYaw = std::atan2(e.x, -e.z);

  const float rateA = FinWaveRate;
  DorsalWavePhaseA += rateA * h;
  const float fromSpeed = 0.65625f * Speed;
  const float rateB = fromSpeed > rateA ? fromSpeed : rateA;
  DorsalWavePhaseB += rateB * h;
  // The phase enters only through sin(0.75 phase): reduce it by that period so
  // that it keeps its precision.
  if (DorsalWavePhaseB >= DorsalWavePeriodB) DorsalWavePhaseB = std::fmod(DorsalWavePhaseB, DorsalWavePeriodB);

  const float spd = Speed < 12.0f ? 12.0f : Speed;
  const float ratio = 12.0f / spd;
  const float fold = 1.0f - ratio * ratio * ratio * ratio;
  const float s = std::sin(DorsalWavePhaseA / 16.0f);
  const float s2 = s * s;
  const float s4 = s2 * s2;
  const float raise = 0.8f * (1.0f - s4 * s4) + 0.2f;
  const float slowA = Speed / 7.0f;
  const float slowB = Speed / 60.0f;
  const float fadeA = 1.0f / (slowA * slowA + 1.0f);
  const float fadeB = 1.0f / (slowB * slowB + 1.0f);
  const float yawScale = 22.0f / (spd + 10.0f);
  // Both waves run along the fin with a lag of 0.63 rad per ray.
  const float waveASin = std::sin(DorsalWavePhaseA);
  const float waveACos = std::cos(DorsalWavePhaseA);
  const float waveBSin = std::sin(0.75f * DorsalWavePhaseB);
  const float waveBCos = std::cos(0.75f * DorsalWavePhaseB);
  const LagTable& lagA = DorsalLags();
  const LagTable& lagB = DorsalLagsB();
  for (int k = 0; k < FishDorsalRayCount; ++k) {
    const float fk = static_cast<float>(k);
    const float length = DorsalRayLengths[k];
    const float elevation = (DorsalRayAngles[k] - fold * DorsalFoldAngles[k]) * raise;
    float yaw = ((15.0f - fk) / 15.0f) * fadeA * (15.0f * FinDegrees) *
                    SinOfDifference(waveASin, waveACos, lagA.sin[k], lagA.cos[k]) +
                ((20.0f - fk) / 20.0f) * fadeB * (20.0f * FinDegrees) *
                    SinOfDifference(waveBSin, waveBCos, lagB.sin[k], lagB.cos[k]) -
                tailYaw * fk / 10.0f;
    yaw = yaw * yawScale;
    const float ce = std::cos(elevation);
    fin[2 * k + 1].Position = fin[2 * k].Position + Vec3(-length * ce * std::sin(yaw), length * std::sin(elevation),
                                                         -length * ce * std::cos(yaw));
  }
}

void Fish::WaveAnalFin() {
  const float h = dt;
  const float time = simTime;
  SceneVertex* fin = AnalFinVertices;
  Vec3 roots[FishAnalRayCount];
  AnalRayRoots(*this, roots);

  AnalFinWavePhase += 1.1f * FinWaveRate * h;
  const float spd = Speed < 6.0f ? 6.0f : Speed;
  // The fin turns against 80 % of the yaw of spine link 11 (its normal's angle
  // from +x); the two-argument form keeps that right when the normal's x turns negative.
  const float linkYaw = -0.8f * std::atan2(SegmentNormalZ[11], SegmentNormalX[11]);
  const float foldBack = 36.0f / (spd * spd);
  const float wave = 0.25f * (std::sin(AnalFinWavePhase / 4.0f) + 1.0f) + 0.5f;
  const float sway = (6.0f / spd) * (10.0f * FinDegrees);
  const float swaySin = std::sin(6.0f * time);
  const float swayCos = std::cos(6.0f * time);
  const LagTable& lag = UnitLags();
  for (int k = 0; k < FishAnalRayCount; ++k) {
    const float length = AnalFinRayLengths[k];
    const float elevation = foldBack * AnalFinRayAngles[k] * wave;
    const float yaw = linkYaw + sway * SinOfDifference(swaySin, swayCos, lag.sin[k], lag.cos[k]);
    const float ce = std::cos(elevation);
    fin[2 * k + 1].Position = roots[k];
    fin[2 * k].Position =
        roots[k] + Vec3(-length * ce * std::sin(yaw), -length * std::sin(elevation), -length * ce * std::cos(yaw));
  }
}
