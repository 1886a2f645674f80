// The body mesh: smooth rest normals of the rings, both halves of the vertex
// array with their body-atlas coordinates, and the 800-triangle index list.
#include <cstdint>
#include <initializer_list>

#include "scene/Fish.h"
#include "scene/FishGeometry.h"

namespace {

Vec3 Unit(const Vec3& v) {
  Vec3 out;
  D3DXVec3Normalize(&out, &v);
  return out;
}

Vec3 UnitCross(const Vec3& a, const Vec3& b) {
  Vec3 out;
  D3DXVec3Cross(&out, &a, &b);
  return Unit(out);
}

}  // namespace

void Fish::BuildBodyMesh() {
  const auto& p = RingRestPoints;
  auto& n = RingRestNormals;

  // Inner rings: the mean of the faces around each point; the back and belly
  // lines have faces on one side only.
  for (int r = 1; r < FishRingCount - 1; ++r) {
    for (int j = 0; j < FishRingPointCount; ++j) {
      const Vec3& c = p[r][j];
      const Vec3 head = Unit(p[r - 1][j] - c);
      const Vec3 tail = Unit(p[r + 1][j] - c);
      Vec3 sum(0.0f, 0.0f, 0.0f);
      if (j == 0) {
        const Vec3 down = Unit(p[r][j + 1] - c);
        sum = UnitCross(head, down) + UnitCross(down, tail);
      } else if (j == FishRingPointCount - 1) {
        const Vec3 up = Unit(p[r][j - 1] - c);
        sum = UnitCross(tail, up) + UnitCross(up, head);
      } else {
        const Vec3 up = Unit(p[r][j - 1] - c);
        const Vec3 down = Unit(p[r][j + 1] - c);
        sum = UnitCross(up, head) + UnitCross(head, down) + UnitCross(down, tail) +
              UnitCross(tail, up);
      }
      n[r][j] = Unit(sum);
    }
  }
  // The snout faces forward, the tail's end faces the side.
  for (int j = 0; j < FishRingPointCount; ++j) {
    n[FishRingCount - 1][j] = Vec3(1.0f, 0.0f, 0.0f);
    n[0][j] = Vec3(0.0f, 0.0f, 1.0f);
  }
  // Both halves share the back and belly lines of the body proper, so the
  // normals there must lie in the mirror plane.
  for (int r = 0; r < 20; ++r) {
    for (int j : {0, FishRingPointCount - 1}) {
      n[r][j].x = 0.0f;
      n[r][j] = Unit(n[r][j]);
    }
  }
  // The back line under the dorsal fin points straight up.
  for (int r = 7; r <= 16; ++r) n[r][0] = Vec3(0.0f, 1.0f, 0.0f);

  for (int r = 0; r < FishRingCount; ++r) {
    for (int j = 0; j < FishRingPointCount; ++j) {
      const Vec3& pos = p[r][j];
      const Vec3& nor = n[r][j];

      SceneVertex& right = BodyVertices[0][r][j];
      right.Position = pos;
      right.Normal = nor;
      MapToBodyAtlas(right, BodyLength);
      if (right.Tu < 0.001953125f) right.Tu = 0.001953125f;  // keep the snout off the atlas's wrap

      // The mirror image shares the right half's atlas coordinates.
      SceneVertex& left = BodyVertices[1][r][j];
      left.Position = Vec3(-pos.x, pos.y, pos.z);
      left.Normal = Vec3(-nor.x, nor.y, nor.z);
      left.Tu = right.Tu;
      left.Tv = right.Tv;
    }
  }

  // Two triangles per quad on each half; the left half's are mirrored, so their
  // second and third corners swap to keep the front side outward.
  std::uint16_t* out = BodyIndices;
  for (int r = 0; r < FishRingCount - 1; ++r) {
    for (int j = 0; j < FishRingPointCount - 1; ++j) {
      const int a = r * FishRingPointCount + j;
      const int b = FishBodyHalfVertexCount + a;
      const int quads[12] = {a, a + 1, a + 9, a + 9, a + 1, a + 10,
                             b, b + 9, b + 1, b + 9, b + 10, b + 1};
      for (int index : quads) *out++ = static_cast<std::uint16_t>(index);
    }
  }
}
