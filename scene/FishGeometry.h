// Small pieces of fish geometry that the builder (scene/) and the simulation
// (sim/) both work out: the lerp of two points, the scale of the design units,
// the body atlas's mapping, and where the unpaired fins' rays stand on the body.
#pragma once

#include "app/SceneVertex.h"
#include "app/VectorMath.h"
#include "scene/Fish.h"

// The point a fraction f of the way from a to b.
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float f) { return a + (b - a) * f; }

// The shape tables are written for a fish 25 design units long; this is the
// length of one design unit on the fish as built.
inline float DesignUnitScale(const Fish& fish) { return fish.BodyLength / 25.0f; }

// The body atlas's coordinates of a body-frame vertex: u runs from 0 at the
// head tip to 1 a body length behind it, v is 0.692 at the spine's height and
// falls by 1 for each half body length upward.
inline void MapToBodyAtlas(SceneVertex& v, float bodyLength) {
  v.Tu = -v.Position.z / bodyLength;
  v.Tv = 0.692f - v.Position.y / (bodyLength / 2.0f);
}

// Where each dorsal ray stands on the back line: between point 0 of ring
// DorsalRootRing[k] and of the next ring, at DorsalRootFraction[k] of the way
// (evenly spaced in z).
inline constexpr int DorsalRootRing[FishDorsalRayCount] = {6, 8, 8, 9, 9, 10, 11, 11, 13, 14, 15};
inline constexpr float DorsalRootFraction[FishDorsalRayCount] = {0.9167f, 0.1f,    0.7f, 0.3f, 0.9f, 0.5f,
                                                                 0.1333f, 0.9333f, 0.1f, 0.3f, 0.5f};

// The root of dorsal ray k on the left body half's back line, as it stands now.
inline Vec3 DorsalRayRoot(const Fish& fish, int k) {
  const int ring = DorsalRootRing[k];
  return Lerp(fish.BodyVertices[1][ring][0].Position, fish.BodyVertices[1][ring + 1][0].Position,
              DorsalRootFraction[k]);
}

// The roots of the anal rays on the left body half's belly line, as it stands
// now: 0.75 of the way from ring 10 to ring 11, 0.33 of the way from ring 11
// to ring 12, then on rings 12 to 15.
inline void AnalRayRoots(const Fish& fish, Vec3 roots[FishAnalRayCount]) {
  auto belly = [&fish](int ring) -> const Vec3& {
    return fish.BodyVertices[1][ring][FishRingPointCount - 1].Position;
  };
  roots[0] = Lerp(belly(10), belly(11), 0.75f);
  roots[1] = Lerp(belly(11), belly(12), 0.33f);
  roots[2] = belly(12);
  roots[3] = belly(13);
  roots[4] = belly(14);
  roots[5] = belly(15);
}
