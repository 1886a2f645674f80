// The unpaired fins at rest, standing on the body mesh: the dorsal fin on the
// back line and the anal fin on the belly line, both with the body's atlas
// mapping and two index lists of the same triangles in opposite orders.
#include <cmath>
#include <cstdint>

#include "scene/Fish.h"
#include "scene/FishGeometry.h"

namespace {

// Two triangles per gap between neighbouring rays (vertex pairs 2k, 2k+1),
// front to back, and the same triangles back to front.
void FillRayIndices(std::uint16_t* forward, std::uint16_t* reversed, int gaps) {
  const int last = 2 * gaps - 1;  // 19 for the dorsal fin, 9 for the anal fin
  for (int k = 0; k < gaps; ++k) {
    const int f[6] = {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 1, 2 * k + 3, 2 * k + 2};
    const int r[6] = {last - 2 * k, last + 2 - 2 * k, last + 1 - 2 * k,
                      last - 2 * k, last + 1 - 2 * k, last - 1 - 2 * k};
    for (int i = 0; i < 6; ++i) {
      forward[6 * k + i] = static_cast<std::uint16_t>(f[i]);
      reversed[6 * k + i] = static_cast<std::uint16_t>(r[i]);
    }
  }
}

}  // namespace

void Fish::BuildDorsalFin() {
  const float scale = DesignUnitScale(*this);
  static const float Lengths[FishDorsalRayCount] = {2.4f, 2.7f, 2.7f, 2.5f, 2.5f, 2.5f,
                                                     2.5f, 2.5f, 2.6f, 3.7f, 1.9f};
  DorsalWavePhaseA = 0.0f;
  DorsalWavePhaseB = 0.0f;
  for (int k = 0; k < FishDorsalRayCount; ++k) {
    DorsalRayLengths[k] = scale * Lengths[k];
    const Vec3 root = DorsalRayRoot(*this, k);
    const float length = DorsalRayLengths[k], angle = DorsalRayAngles[k];
    const Vec3 tip = root + Vec3(0.0f, length * std::sin(angle), -length * std::cos(angle));

    SceneVertex& r = DorsalFinVertices[2 * k];
    r.Position = root;
    r.Normal = Vec3(0.0f, 1.0f, 0.0f);
    MapToBodyAtlas(r, BodyLength);
    SceneVertex& t = DorsalFinVertices[2 * k + 1];
    t.Position = tip;
    t.Normal = Vec3(-1.0f, 0.0f, 0.0f);
    MapToBodyAtlas(t, BodyLength);
  }
  FillRayIndices(DorsalFinIndices, DorsalFinIndicesReversed, FishDorsalRayCount - 1);
}

void Fish::BuildAnalFin() {
  const float scale = DesignUnitScale(*this);
  static const float Lengths[FishAnalRayCount] = {1.4f, 2.2f, 2.4f, 2.5f, 2.6f, 3.0f};
  // Angles below the backward direction: 90, 75, 65, 44, 25 and 6 degrees.
  static const float Angles[FishAnalRayCount] = {1.570796f,  1.308997f,  1.134464f,
                                                  0.7679449f, 0.4363323f, 0.1047198f};
  AnalFinWavePhase = 0.0f;

  Vec3 roots[FishAnalRayCount];
  AnalRayRoots(*this, roots);
  for (int k = 0; k < FishAnalRayCount; ++k) {
    AnalFinRayLengths[k] = scale * Lengths[k];
    AnalFinRayAngles[k] = Angles[k];
    const float length = AnalFinRayLengths[k], angle = AnalFinRayAngles[k];

    // The anal fin stores each ray tip first.
    SceneVertex& t = AnalFinVertices[2 * k];
    t.Position = roots[k] + Vec3(0.0f, -length * std::sin(angle), -length * std::cos(angle));
    t.Normal = Vec3(-1.0f, 0.0f, 0.0f);
    MapToBodyAtlas(t, BodyLength);
    SceneVertex& r = AnalFinVertices[2 * k + 1];
    r.Position = roots[k];
    r.Normal = Vec3(0.0f, -1.0f, 0.0f);
    MapToBodyAtlas(r, BodyLength);
  }
  FillRayIndices(AnalFinIndices, AnalFinIndicesReversed, FishAnalRayCount - 1);
}
