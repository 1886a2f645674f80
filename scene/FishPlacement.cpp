/*
 * Scatters the school at random, builds each fish where it lands and measures the pairwise start
 * distances. Distances read Position, which BuildModel sets, so the school must be built before
 * they are measured.
 */
#include "scene/FishPlacement.h"

#include <cmath>

#include "app/Random.h"

namespace {

constexpr int ClusterSize = 3;          // fish 0, 1 and 2
constexpr float RowSpacing = 50.0f;
constexpr float RowHalfWidth = RowSpacing * SchoolFishCount / 2;  // 450

}  // namespace

Vec3 DrawFishStartPosition(int i) {
  const float fi = static_cast<float>(i);
  // Separate statements fix the draw order x, y, z; as constructor arguments the calls could run
  // in any order.
  Vec3 p;
  if (i >= ClusterSize) {
    // Before jitter the row runs from 50 * 3 - 450 = -300 for fish 3 to 50 * 17 - 450 = 400 for
    // fish 17.
    p.x = RowSpacing * fi - RowHalfWidth + 20.0f * RandUnit();
    p.y = 10.0f + 140.0f * RandUnit();
    p.z = -91.0f + 90.0f * RandUnit();
  } else {
    p.x = 50.0f + 20.0f * fi + 5.0f * RandUnit();
    p.y = 50.0f + 10.0f * fi + 5.0f * RandUnit();
    p.z = 310.0f + 5.0f * fi + 5.0f * RandUnit();
  }
  return p;
}

void PlaceAndBuildSchool(Fish* fish, Vec3 followers[SchoolFishCount]) {
  for (int i = 0; i < SchoolFishCount; ++i) {
    const Vec3 p = DrawFishStartPosition(i);
    fish[i].BuildModel(p.x, p.y, p.z, 0.0f);
    followers[i] = p;
  }
}

void MeasureStartDistances(const Fish* fish, float distances[SchoolFishCount][SchoolFishCount]) {
  for (int i = 0; i < SchoolFishCount; ++i) {
    for (int j = 0; j < SchoolFishCount; ++j) {
      const Vec3 d = fish[j].Position - fish[i].Position;
      distances[i][j] = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
  }
}

std::int32_t DrawPalettePhase() { return RandUnit() > 0.5f ? -1 : 1; }

std::int32_t DrawStartWaypoint() { return static_cast<std::int32_t>(RandUnit() * 8.999f); }
