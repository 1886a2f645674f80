/*
 * Derives the head's side direction from two spine joints for the next update, and its yaw from
 * the first segment's normal for the eyes.
 */
#include "render/HeadFrame.h"

#include <cmath>

namespace {

constexpr int NeckJoint = 17;

}  // namespace

void WriteHeadFrame(Fish& fish) {
  const Vec3 toHead(fish.SpineX[0] - fish.SpineX[NeckJoint], 0.0f,
                    fish.SpineZ[0] - fish.SpineZ[NeckJoint]);
  Vec3 d;
  // A head straight along z gives (0, 0, 1), which makes HeadSide equal to SideAxis.
  D3DXVec3Normalize(&d, &toHead);
  // The body-frame vector (d.z, 0, -d.x) in the world.
  fish.HeadSide = fish.SideAxis * d.z + fish.ForwardAxis * -d.x;
  fish.HeadUp = fish.UpAxis;
}

void WriteHeadFrames(Fish* fish, int count) {
  for (int i = 0; i < count; ++i) WriteHeadFrame(fish[i]);
}

float HeadYaw(const Fish& fish) { return std::atan2(fish.SegmentNormalZ[0], fish.SegmentNormalX[0]); }
