// The eye mesh: a shallow cone cap on a short cylindrical band around the x
// axis, textured with the eye disc of the body atlas, and the eye placement.
#include <cmath>
#include <cstdint>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "scene/FishGeometry.h"

namespace {

// Fixes the mesh size: 1 centre + 2 * 18 ring points = 37 vertices, and 3 * 18 = 54 triangles.
// FishEyeVertexCount and FishEyeTriangleCount must change with it.
constexpr int RimCount = 18;

}  // namespace

void Fish::BuildEyes() {
  EyeSetBack = 1.83f;
  EyeSpread = 0.76f;
  LeftEyePosition = Vec3(0.0f, 0.92f, 0.0f);
  RightEyePosition = Vec3(0.0f, 0.92f, 0.0f);

  // Design units, scaled to the body at the end.
  const double centreX = -0.3, capHeight = 0.1, radius = 0.63, bandLength = 0.7;
  const double frontX = centreX + capHeight;
  // Gives -0.2 + 0.3969 / 0.1 = 3.769. The line from this point to a rim point is perpendicular to
  // the cap's slope: (-3.969, 0.63) times (0.1, 0.63) sums to zero. Normalised, it is therefore
  // the rim normal.
  const double apexX = frontX + radius * radius / capHeight;  // the cap cone's apex
  const double discU = 2.3, discV = 12.5 - 5.0;                // eye disc in the atlas

  SceneVertex* v = EyeVertices;
  v[0].Position = Vec3(static_cast<float>(centreX), 0.0f, 0.0f);
  v[0].Normal = Vec3(-1.0f, 0.0f, 0.0f);
  v[0].Tu = static_cast<float>(discU / 25.0);
  v[0].Tv = static_cast<float>(discV / 12.5);

  for (int k = 1; k <= RimCount; ++k) {
    // Runs from 20 to 360 degrees, so point 18 closes the ring at y = 0, z = -0.63.
    const double angle = k * 2.0 * angles::PiDouble / RimCount;
    const double sy = radius * std::sin(angle), sz = -radius * std::cos(angle);
    const float tu = static_cast<float>((discU + radius * std::cos(angle)) / 25.0);
    const float tv = static_cast<float>((discV - radius * std::sin(angle)) / 12.5);

    SceneVertex& front = v[k];
    front.Position = Vec3(static_cast<float>(frontX), static_cast<float>(sy), static_cast<float>(sz));
    const Vec3 fromApex(static_cast<float>(frontX - apexX), static_cast<float>(sy), static_cast<float>(sz));
    D3DXVec3Normalize(&front.Normal, &fromApex);
    front.Tu = tu;
    front.Tv = tv;

    SceneVertex& back = v[k + RimCount];
    back.Position = Vec3(static_cast<float>(frontX + bandLength), static_cast<float>(sy),
                         static_cast<float>(sz));
    back.Normal = Vec3(0.0f, static_cast<float>(std::sin(angle)), static_cast<float>(-std::cos(angle)));
    // The back ring repeats the front ring's coordinates, so the band stretches the disc's edge
    // colours along x.
    back.Tu = tu;
    back.Tv = tv;
  }

  // Ring numbers run from 1 to 18 and wrap: prev(1) is 18 and next(18) is 1. Vertex 0 is the cap
  // centre and stays out of the ring.
  auto prev = [](int k) { return k == 1 ? RimCount : k - 1; };
  auto next = [](int k) { return k == RimCount ? 1 : k + 1; };
  std::uint16_t* out = EyeIndices;
  auto emit = [&out](int a, int b, int c) {
    *out++ = static_cast<std::uint16_t>(a);
    *out++ = static_cast<std::uint16_t>(b);
    *out++ = static_cast<std::uint16_t>(c);
  };
  for (int k = 1; k <= RimCount; ++k) emit(0, k, prev(k));
  // These two loops tile the band. For k = 1 they give (1, 19, 18) and (1, 20, 19): one triangle
  // on a front edge, one on a back edge.
  for (int k = 1; k <= RimCount; ++k) emit(k, k + RimCount, prev(k));
  for (int k = 1; k <= RimCount; ++k) emit(k, next(k) + RimCount, k + RimCount);

  // Scaling comes last because the texture coordinates above are worked out in design units. The
  // scale is uniform, so the normals stay valid.
  const float scale = DesignUnitScale(*this);
  for (SceneVertex& vertex : EyeVertices) vertex.Position *= scale;
}
