// Hangs the rings, the mass slices and the drag samples on the rest spine by a
// link and a distance along it, and weighs the slices and the drag segments.
#include <cassert>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "scene/FishGeometry.h"
#include "scene/FishProfiles.h"

namespace {

struct LinkPlace {
  int link;
  float offset;
};

// The first link whose front joint is at or ahead of z and whose back joint is
// behind it; a position exactly on a joint belongs to the link that starts there.
LinkPlace FindLink(const float* spineZ, float z) {
  for (int k = 0; k < FishLinkCount; ++k) {
    if (spineZ[k] >= z && z > spineZ[k + 1]) return {k, spineZ[k] - z};
  }
  assert(false && "position beyond the spine");
  return {FishLinkCount - 1, spineZ[FishLinkCount - 1] - z};
}

}  // namespace

void Fish::BuildLinkTables() {
  const float scale = DesignUnitScale(*this);

  for (int r = 0; r < FishRingCount; ++r) {
    const LinkPlace place = FindLink(SpineZ, RingRestPoints[r][0].z);
    RingJoint[r] = place.link;
    RingJointOffset[r] = place.offset;
  }

  // Each slice is an elliptic cross-section of the slice's height and of the
  // width curve's half-width at its centre, one unscaled unit long.
  TotalMass = 0.0f;
  for (int k = 0; k < FishMassSliceCount; ++k) {
    const double halfWidth = (FishWidthCurve(k + 0.5) - 3.5) / 3.0;
    MassPointMass[k] = static_cast<float>(angles::HalfPi * FishSliceHeight[k] * halfWidth);
    TotalMass += MassPointMass[k];
  }
  const float volumeScale = scale * scale * scale;
  for (float& mass : MassPointMass) mass *= volumeScale;
  TotalMass *= volumeScale;

  float centres[FishMassSliceCount];
  float moment = 0.0f;
  for (int k = 0; k < FishMassSliceCount; ++k) {
    centres[k] = -(k + 0.5f) * scale;
    const LinkPlace place = FindLink(SpineZ, centres[k]);
    MassPointJoint[k] = place.link;
    MassPointOffset[k] = place.offset;
    moment += MassPointMass[k] * centres[k];
  }
  const float centreOfMass = moment / TotalMass;
  for (int k = 0; k < FishMassSliceCount; ++k) {
    MassPointRefZ[k] = centres[k] - centreOfMass;
    MassPointPrevZ[k] = MassPointRefZ[k];
    MassPointPrevX[k] = 0.0f;
  }

  // Drag acts on the boundaries between slices, with the mean height of the two
  // slices that meet there; the last three taper toward the tail.
  for (int k = 0; k < FishDragSampleCount; ++k) {
    const double meanHeight = (FishSliceHeight[k] + FishSliceHeight[k + 1]) / 2.0;
    SegmentDragCoefficient[k] = static_cast<float>(meanHeight * scale * scale);
  }
  SegmentDragCoefficient[21] *= 0.9317f;
  SegmentDragCoefficient[22] *= 0.4829f;
  SegmentDragCoefficient[22] *= 0.6f;
  SegmentDragCoefficient[23] *= 0.1331f;
  SegmentDragCoefficient[23] *= 0.5f;

  for (int k = 0; k < FishDragSampleCount; ++k) {
    DragSampleJoint[k] = FindLink(SpineZ, -(k + 1.0f) * scale).link;
  }
}
