#include "sim/Spine.h"

#include <cmath>

#include "app/Angles.h"
#include "sim/FishSimMath.h"

using namespace angles;
using namespace fishsim;

namespace {

// The rings are written once per frame, so the walk steps by the frame's fixed
// 1/60 s whatever the simulation step is.
constexpr float HistoryStepSeconds = 0.0166666675f;
constexpr int HeadJoint = 7;  // where head and body meet, laid out at the origin

int PreviousSlot(int slot) { return slot > 0 ? slot - 1 : FishHistoryLength - 1; }

void LayOutHead(Fish& f) {
  const float bend = f.SegmentBends[0];
  float x = 0.0f;
  float z = 0.0f;
  f.SpineX[HeadJoint] = 0.0f;
  f.SpineZ[HeadJoint] = 0.0f;
  f.SpineJoints[HeadJoint] = Vec3(0.0f, 0.0f, 0.0f);
  // The head curls progressively toward its tip: link 6-i stands at 10 i
  // degrees per unit of bend.
  AngleSteps angle(10.0f * DegreesToRadians * bend);
  for (int i = 0; i < FishHeadLinkCount; ++i, angle.Next()) {
    const float length = f.LinkLengths[6 - i];
    x += length * angle.Sin();
    z += length * angle.Cos();
    const int joint = 6 - i;
    f.SpineX[joint] = x;
    f.SpineZ[joint] = z;
    f.SpineJoints[joint] = Vec3(x, 0.0f, z);
  }
  for (int k = 0; k < FishHeadLinkCount; ++k) {
    const Vec3 t = Normalized(f.SpineJoints[k + 1] - f.SpineJoints[k]);
    f.SegmentTangent[k] = t;
    f.SegmentSide[k] = Vec3(-t.z, 0.0f, t.x);
    f.SegmentUp[k] = Vec3(0.0f, 1.0f, 0.0f);
  }
}

void LayOutBody(Fish& f) {
  float x[FishBodyJointCount];
  float y[FishBodyJointCount];
  float z[FishBodyJointCount];
  x[0] = y[0] = z[0] = 0.0f;
  // Each link's angle is absolute in the body frame: 16 degrees per unit of
  // bend for link 7, 16 (i+1) for link 7+i.
  for (int i = 0; i < FishBodyLinkCount; ++i) {
    const float length = f.LinkLengths[HeadJoint + i];
    const float angle = static_cast<float>(16 * (i + 1)) * DegreesToRadians * f.SegmentBends[i];
    x[i + 1] = x[i] + length * std::sin(angle);
    z[i + 1] = z[i] - length * std::cos(angle);
  }
  // The twist rolls the sideways bend about the body axis; the head stays flat.
  const float c = std::cos(-f.TwistAngle);
  const float s = std::sin(-f.TwistAngle);
  for (int i = 1; i < FishBodyJointCount; ++i) {
    y[i] = x[i] * s;
    x[i] = x[i] * c;
  }
  for (int i = 0; i < FishBodyJointCount; ++i) {
    f.SpineX[HeadJoint + i] = x[i];
    f.SpineZ[HeadJoint + i] = z[i];
    f.SpineJoints[HeadJoint + i] = Vec3(x[i], y[i], z[i]);
  }
  // The links roll progressively toward the tail, by 2 i / 20 of the twist:
  // none at link 7, 1.9 times the twist at link 26.
  AngleSteps roll(f.TwistAngle / 10.0f);
  for (int i = 0; i < FishBodyLinkCount; ++i, roll.Next()) {
    const int link = HeadJoint + i;
    const Vec3 t = Normalized(f.SpineJoints[link + 1] - f.SpineJoints[link]);
    const Vec3 side = Normalized(Vec3(-t.z, 0.0f, t.x));
    const Vec3 up = Normalized(Cross(side, t));
    const float cr = roll.Cos();
    const float sr = roll.Sin();
    f.SegmentTangent[link] = t;
    f.SegmentSide[link] = cr * side - sr * up;
    f.SegmentUp[link] = sr * side + cr * up;
  }
}

void PlaceSliceCentres(const Fish& f, SliceCentres& out) {
  for (int k = 0; k < FishMassSliceCount; ++k) {
    const int j = f.MassPointJoint[k];
    const Vec3 p = f.SegmentTangent[j] * f.MassPointOffset[k] + f.SpineJoints[j];
    out.x[k] = p.x;
    out.z[k] = p.z;
  }
}

void TurnPlanar(const PlanarTurn& turn, float& x, float& z) {
  const PlanarPoint p = turn(x, z);
  x = p.x;
  z = p.z;
}

void TurnPlanar(const PlanarTurn& turn, Vec3& v) { TurnPlanar(turn, v.x, v.z); }

// Moves the centre of mass to the origin, then turns the spine by the angle that
// best brings the slice centres onto last step's positions along the body axis.
void Recentre(Fish& f, SliceCentres& slices) {
  float mx = 0.0f;
  float mz = 0.0f;
  for (int k = 0; k < FishMassSliceCount; ++k) {
    mx += f.MassPointMass[k] * slices.x[k];
    mz += f.MassPointMass[k] * slices.z[k];
  }
  const float cx = mx / f.TotalMass;
  const float cz = mz / f.TotalMass;
  for (int k = 0; k < FishMassSliceCount; ++k) {
    slices.x[k] -= cx;
    slices.z[k] -= cz;
  }
  for (int j = 0; j < FishJointCount; ++j) {
    f.SpineX[j] -= cx;
    f.SpineZ[j] -= cz;
    f.SpineJoints[j].x = f.SpineX[j];
    f.SpineJoints[j].z = f.SpineZ[j];
  }

  float a = 0.0f;
  float b = 0.0f;
  for (int k = 0; k < FishMassSliceCount; ++k) {
    a += f.MassPointMass[k] * slices.x[k] * f.MassPointRefZ[k];
    b += f.MassPointMass[k] * slices.z[k] * f.MassPointRefZ[k];
  }
  // The turn by atan(a / b), its cosine and sine taken straight from the ratio.
  const float ratio = a / b;
  const float cosTurn = 1.0f / std::sqrt(1.0f + ratio * ratio);
  const PlanarTurn turn(cosTurn, ratio * cosTurn);
  for (int k = 0; k < FishMassSliceCount; ++k) TurnPlanar(turn, slices.x[k], slices.z[k]);
  for (int j = 0; j < FishJointCount; ++j) {
    TurnPlanar(turn, f.SpineX[j], f.SpineZ[j]);
    f.SpineJoints[j].x = f.SpineX[j];
    f.SpineJoints[j].z = f.SpineZ[j];
  }
  for (int k = 0; k < FishLinkCount; ++k) {
    TurnPlanar(turn, f.SegmentTangent[k]);
    TurnPlanar(turn, f.SegmentSide[k]);
    TurnPlanar(turn, f.SegmentUp[k]);
  }
  for (int k = 0; k < FishLinkCount; ++k) {
    const Vec3& t = f.SegmentTangent[k];
    const float rho = std::sqrt(t.x * t.x + t.z * t.z);
    f.SegmentNormalZ[k] = t.x / rho;
    f.SegmentNormalX[k] = -t.z / rho;
  }
  for (int k = 0; k < FishMassSliceCount; ++k) f.MassPointRefZ[k] = slices.z[k];
}

}  // namespace

void AdvanceHistory(Fish& f) {
  f.HistoryIndex = f.HistoryIndex + 1;
  if (f.HistoryIndex >= FishHistoryLength) f.HistoryIndex = 0;
}

void SampleBodyBends(Fish& f) {
  // Walk back through the rings: s is the distance the head swam between the
  // step `slot` and now, prevS that of the step after it.
  int slot = f.HistoryIndex;
  int prevSlot = slot;
  float s = 0.0f;
  float prevS = 0.0f;
  int steps = 0;
  for (int k = 1; k < FishBodyJointCount; ++k) {
    const float arc = f.JointArcPositions[k];
    while (steps == 0 || s < arc) {
      // The stroke never stores a speed below 30 and the build fills 10, so
      // about a hundred slots always suffice; never walk past the oldest one.
      if (steps == FishHistoryLength - 1) break;
      prevSlot = slot;
      prevS = s;
      slot = PreviousSlot(slot);
      s = prevS + HistoryStepSeconds * f.SpeedHistory[slot];
      ++steps;
    }
    if (s < arc) {
      f.SegmentBends[k] = f.BendHistory[slot];
      continue;
    }
    const float t = (arc - prevS) / (s - prevS);
    f.SegmentBends[k] = f.BendHistory[prevSlot] + (f.BendHistory[slot] - f.BendHistory[prevSlot]) * t;
  }
}

void BuildSpine(Fish& f, SliceCentres& out) {
  LayOutHead(f);
  LayOutBody(f);
  PlaceSliceCentres(f, out);
  Recentre(f, out);
}
