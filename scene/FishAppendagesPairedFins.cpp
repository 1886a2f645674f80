// The paired fins at rest: both pectoral rigs with their membranes' normals and
// texture coordinates, and both pelvic strips. They are laid out in the plane
// x = 0 in design units; the animation places them on the body.
#include <cmath>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "scene/FishGeometry.h"

using angles::Pi;

namespace {

// Texture coordinates of a design point moved by its fin's offset in the atlas.
void MapToAtlas(SceneVertex& v, const Vec3& offset) {
  const Vec3 p = v.Position + offset;
  v.Tu = -p.z / 25.0f;
  v.Tv = (12.5f - p.y) / 12.5f;
}

// Roots and tips of five rays, lerped along a root line and a tip line.
void LayRays(SceneVertex* rays, const Vec3& root0, const Vec3& root4, const Vec3& tip0,
             const Vec3& tip4) {
  for (int k = 0; k < 5; ++k) {
    const float f = k / 4.0f;
    rays[2 * k].Position = Lerp(root0, root4, f);
    rays[2 * k + 1].Position = Lerp(tip0, tip4, f);
  }
}

// Pulls the tip of ray k toward its root.
void ShortenRay(SceneVertex* rays, int k, float f) {
  rays[2 * k + 1].Position = Lerp(rays[2 * k].Position, rays[2 * k + 1].Position, f);
}

struct MembraneRow {
  int first;
  int count;
  float fractions[4];
};

// Where the membrane's points lie on each ray, from root to tip.
constexpr MembraneRow MembraneRows[FishPectoralRayCount] = {
    {0, 3, {0.0f, 0.31352f, 1.0f, 0.0f}},
    {3, 4, {0.0f, 0.17114f, 0.61335f, 1.0f}},
    {7, 4, {0.0f, 0.13309f, 0.54386f, 1.0f}},
    {11, 4, {0.0f, 0.14225f, 0.68726f, 1.0f}},
    {15, 3, {0.0f, 0.16927f, 1.0f, 0.0f}}};

void BuildPectoralFin(SceneVertex* rays, float* lengths, float* angles, float* current,
                      SceneVertex* membrane, float normalX, float scale) {
  LayRays(rays, Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, -1.2f, -0.43f),
          Vec3(0.0f, 3.16f, -7.56f) * 1.1f, Vec3(0.0f, -1.6f, -2.75f));
  ShortenRay(rays, 0, 0.4f);
  ShortenRay(rays, 1, 0.75f);

  const Vec3 atlasOffset(0.0f, 9.95f, -17.8f);
  for (int i = 0; i < 2 * FishPectoralRayCount; ++i) {
    rays[i].Normal = Vec3(normalX, 0.0f, 0.0f);
    MapToAtlas(rays[i], atlasOffset);
    rays[i].Position *= scale;
  }

  for (int k = 0; k < FishPectoralRayCount; ++k) {
    const Vec3 d = rays[2 * k + 1].Position - rays[2 * k].Position;
    lengths[k] = D3DXVec3Length(&d);
    angles[k] = std::atan(d.y / std::fabs(d.z));
    current[k] = 0.0f;
  }

  // The membrane's positions come from the rig every step; only its normals
  // and texture coordinates are fixed here.
  for (int k = 0; k < FishPectoralRayCount; ++k) {
    const SceneVertex& root = rays[2 * k];
    const SceneVertex& tip = rays[2 * k + 1];
    const MembraneRow& row = MembraneRows[k];
    for (int j = 0; j < row.count; ++j) {
      SceneVertex& m = membrane[row.first + j];
      const float f = row.fractions[j];
      m.Normal = Vec3(normalX, 0.0f, 0.0f);
      m.Tu = root.Tu + f * (tip.Tu - root.Tu);
      m.Tv = root.Tv + f * (tip.Tv - root.Tv);
    }
  }
}

void BuildPelvicFin(SceneVertex* strip, float* lengths, float* angles, float scale) {
  LayRays(strip, Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, -0.7f, -0.4f), Vec3(0.0f, 1.2f, -5.5f),
          Vec3(0.0f, -1.2f, -4.0f));
  ShortenRay(strip, 0, 0.5f);
  ShortenRay(strip, 3, 0.75f);
  ShortenRay(strip, 4, 0.5f);

  const Vec3 atlasOffset(0.0f, 10.33f, -0.58f);
  for (int i = 0; i < 2 * FishPelvicRayCount; ++i) {
    strip[i].Normal = Vec3(0.0f, -1.0f, 0.0f);
    MapToAtlas(strip[i], atlasOffset);
    strip[i].Position *= scale;
  }

  Vec3 rootLine = strip[0].Position - strip[8].Position;
  D3DXVec3Normalize(&rootLine, &rootLine);
  for (int k = 0; k < FishPelvicRayCount; ++k) {
    Vec3 ray = strip[2 * k + 1].Position - strip[2 * k].Position;
    lengths[k] = 0.75f * D3DXVec3Length(&ray);
    D3DXVec3Normalize(&ray, &ray);
    float c = D3DXVec3Dot(&rootLine, &ray);
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    angles[k] = Pi - std::acos(c);
  }
}

}  // namespace

void Fish::BuildPectoralFins() {
  const float scale = DesignUnitScale(*this);
  BuildPectoralFin(LeftPectoralRays, LeftPectoralRayLengths, LeftPectoralRayAngles,
                   LeftPectoralRayCurrent, LeftPectoralMembrane, -1.0f, scale);
  BuildPectoralFin(RightPectoralRays, RightPectoralRayLengths, RightPectoralRayAngles,
                   RightPectoralRayCurrent, RightPectoralMembrane, 1.0f, scale);
}

void Fish::BuildPelvicFins() {
  const float scale = DesignUnitScale(*this);
  BuildPelvicFin(LeftPelvicFin, LeftPelvicRayLengths, LeftPelvicRayAngles, scale);
  BuildPelvicFin(RightPelvicFin, RightPelvicRayLengths, RightPelvicRayAngles, scale);
}
