/*
 * Fills caller-supplied arrays with the vertices and indices of the floor grid and the cube,
 * without touching a device. The index functions rely on the numbering their vertex counterparts
 * lay down, row by row for the floor and four per face for the cube, so either order can change
 * only together with the other.
 */
#include "scene/StaticGeometry.h"

namespace {

struct CubeFace {
  Vec3 normal;
  Vec3 corners[4];
};

constexpr float H = 0.5f;

// Corners in the order that pairs them with the texture coordinates
// (0,1), (0,0), (1,1), (1,0): bottom left, top left, bottom right, top right
// as seen from outside the face.
constexpr CubeFace CubeFaces[CubeFaceCount] = {
    {{0, 0, -1}, {{-H, -H, -H}, {-H, H, -H}, {H, -H, -H}, {H, H, -H}}},
    {{1, 0, 0}, {{H, -H, -H}, {H, H, -H}, {H, -H, H}, {H, H, H}}},
    {{0, 0, 1}, {{H, -H, H}, {H, H, H}, {-H, -H, H}, {-H, H, H}}},
    {{-1, 0, 0}, {{-H, -H, H}, {-H, H, H}, {-H, -H, -H}, {-H, H, -H}}},
    {{0, 1, 0}, {{-H, H, -H}, {-H, H, H}, {H, H, -H}, {H, H, H}}},
    {{0, -1, 0}, {{H, -H, -H}, {H, -H, H}, {-H, -H, -H}, {-H, -H, H}}},
};

constexpr float CubeTexCoords[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};

}  // namespace

void BuildFloorVertices(float floorY, SceneVertex out[FloorVertexCount]) {
  for (int k = 0; k < FloorGridSide; ++k) {
    for (int m = 0; m < FloorGridSide; ++m) {
      SceneVertex& v = out[FloorGridSide * k + m];
      v.Position = Vec3(FloorCellSize * m - FloorHalfWidth, floorY, FloorHalfWidth - FloorCellSize * k);
      v.Normal = Vec3(0, 1, 0);
      v.Tu = FloorTextureRepeat * m;
      v.Tv = FloorTextureRepeat * k;
    }
  }
}

void BuildFloorIndices(std::uint16_t out[FloorIndexCount]) {
  int n = 0;
  for (int k = 0; k < FloorGridSide - 1; ++k) {
    for (int m = 0; m < FloorGridSide - 1; ++m) {
      // The loops stop one short of the grid side: the last cell, k = m = 9, has r = 108 and its
      // far corner r + 12 = 120 is the last vertex.
      const int r = FloorGridSide * k + m;
      const int cell[6] = {r + FloorGridSide, r, r + FloorGridSide + 1,
                           r + FloorGridSide + 1, r, r + 1};
      for (int i : cell) out[n++] = static_cast<std::uint16_t>(i);
    }
  }
}

// Corners are repeated per face, 24 vertices rather than 8, because each face needs its own normal
// and texture coordinates.
void BuildCubeVertices(SceneVertex out[CubeVertexCount]) {
  for (int f = 0; f < CubeFaceCount; ++f) {
    for (int c = 0; c < 4; ++c) {
      SceneVertex& v = out[4 * f + c];
      v.Position = CubeFaces[f].corners[c];
      v.Normal = CubeFaces[f].normal;
      v.Tu = CubeTexCoords[c][0];
      v.Tv = CubeTexCoords[c][1];
    }
  }
}

void BuildCubeIndices(std::uint16_t out[CubeIndexCount]) {
  // The triangles share the edge 1-2; the second runs it backwards so that both wind the same way.
  static constexpr int Pattern[6] = {0, 1, 2, 3, 2, 1};
  for (int f = 0; f < CubeFaceCount; ++f) {
    for (int i = 0; i < 6; ++i) out[6 * f + i] = static_cast<std::uint16_t>(4 * f + Pattern[i]);
  }
}
