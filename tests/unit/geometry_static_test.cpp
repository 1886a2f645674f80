// The floor grid, the picture-block cube, the picture positions and the
// waypoints against the numbers the drawing and the school rely on.
#include <gtest/gtest.h>

#include <set>

#include "scene/SceneLayout.h"
#include "scene/StaticGeometry.h"

namespace {

void ExpectVec(const Vec3& v, float x, float y, float z) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
}

// Normal of triangle (a, b, c) as the device's clockwise-front rule sees it in
// a left-handed world: (b - a) x (c - a) points to the front side.
Vec3 FrontNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 u = b - a, v = c - a;
  return Vec3(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST(FloorGrid, SizesMatchTheBuffers) {
  EXPECT_EQ(FloorVertexCount, 121);
  EXPECT_EQ(FloorIndexCount, 600);
  EXPECT_EQ(FloorVertexBytes, 3872u);
  EXPECT_EQ(FloorIndexBytes, 1200u);
  EXPECT_EQ(CubeVertexBytes, 768u);
  EXPECT_EQ(CubeIndexBytes, 72u);
}

TEST(FloorGrid, VerticesSpanTheFloorWithTheirTextureRepeats) {
  SceneVertex v[FloorVertexCount];
  BuildFloorVertices(FloorHeight, v);
  struct Case { int r; float x, z, tu, tv; };
  const Case cases[] = {
      {0, -1200, 1200, 0, 0},     {10, 1200, 1200, 100, 0}, {11, -1200, 960, 0, 10},
      {60, 0, 0, 50, 50},         {110, -1200, -1200, 0, 100}, {120, 1200, -1200, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    ExpectVec(v[c.r].Position, c.x, -20, c.z);
    EXPECT_EQ(v[c.r].Tu, c.tu);
    EXPECT_EQ(v[c.r].Tv, c.tv);
  }
  for (const SceneVertex& s : v) {
    EXPECT_EQ(s.Position.y, -20.0f);
    ExpectVec(s.Normal, 0, 1, 0);
  }
}

TEST(FloorGrid, IndicesCoverEveryCellFacingUp) {
  SceneVertex v[FloorVertexCount];
  std::uint16_t idx[FloorIndexCount];
  BuildFloorVertices(FloorHeight, v);
  BuildFloorIndices(idx);
  const std::uint16_t first[6] = {11, 0, 12, 12, 0, 1};
  const std::uint16_t last[6] = {119, 108, 120, 120, 108, 109};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(idx[i], first[i]);
    EXPECT_EQ(idx[FloorIndexCount - 6 + i], last[i]);
  }
  std::set<std::pair<float, float>> covered;
  for (int t = 0; t < FloorTriangleCount; ++t) {
    const Vec3 &a = v[idx[3 * t]].Position, &b = v[idx[3 * t + 1]].Position, &c = v[idx[3 * t + 2]].Position;
    const Vec3 n = FrontNormal(a, b, c);
    EXPECT_GT(n.y, 0) << "triangle " << t << " faces down";
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.z, 0);
    EXPECT_EQ(n.y, 240.0f * 240.0f) << "triangle " << t << " is not half a cell";
    covered.insert({(a.x + b.x + c.x) / 3, (a.z + b.z + c.z) / 3});
  }
  EXPECT_EQ(covered.size(), 200u);  // no triangle twice
}

TEST(Cube, VerticesFacesAndWinding) {
  SceneVertex v[CubeVertexCount];
  std::uint16_t idx[CubeIndexCount];
  BuildCubeVertices(v);
  BuildCubeIndices(idx);
  const Vec3 normals[CubeFaceCount] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  const float tex[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (int f = 0; f < CubeFaceCount; ++f) {
    SCOPED_TRACE(f);
    const int pattern[6] = {0, 1, 2, 3, 2, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(idx[6 * f + i], 4 * f + pattern[i]);
    for (int c = 0; c < 4; ++c) {
      const SceneVertex& s = v[4 * f + c];
      EXPECT_EQ(s.Normal, normals[f]);
      EXPECT_EQ(Dot(s.Position, normals[f]), 0.5f);  // on the face's plane
      EXPECT_EQ(std::abs(s.Position.x), 0.5f);
      EXPECT_EQ(std::abs(s.Position.y), 0.5f);
      EXPECT_EQ(std::abs(s.Position.z), 0.5f);
      EXPECT_EQ(s.Tu, tex[c][0]);
      EXPECT_EQ(s.Tv, tex[c][1]);
    }
    for (int t = 0; t < 2; ++t) {
      const int* tri = &pattern[3 * t];
      const Vec3 n = FrontNormal(v[4 * f + tri[0]].Position, v[4 * f + tri[1]].Position, v[4 * f + tri[2]].Position);
      EXPECT_GT(Dot(n, normals[f]), 0) << "triangle " << t << " faces inward";
    }
    // Texture v grows downward: the corners with v = 1 lie lower than those with v = 0,
    // or, on the top and bottom faces, toward -z and +z as the table orders them.
    if (f < 4) {
      EXPECT_LT(v[4 * f].Position.y, v[4 * f + 1].Position.y);
      EXPECT_LT(v[4 * f + 2].Position.y, v[4 * f + 3].Position.y);
    }
  }
  // Face 0, the picture, seen from -z: texture u runs left to right (+x), v top to bottom.
  ExpectVec(v[0].Position, -0.5f, -0.5f, -0.5f);
  ExpectVec(v[1].Position, -0.5f, 0.5f, -0.5f);
  ExpectVec(v[2].Position, 0.5f, -0.5f, -0.5f);
  ExpectVec(v[3].Position, 0.5f, 0.5f, -0.5f);
  ExpectVec(v[20].Position, 0.5f, -0.5f, -0.5f);
  ExpectVec(v[23].Position, -0.5f, -0.5f, 0.5f);
}

TEST(Layout, PicturesAndWaypoints) {
  Vec3 pictures[PictureCount], waypoints[PictureCount];
  FillPicturePositions(pictures);
  FillWaypoints(pictures, waypoints);
  const float x[PictureCount] = {-400, -200, 0, 200, 400, -300, -100, 100, 300};
  for (int k = 0; k < PictureCount; ++k) {
    SCOPED_TRACE(k);
    const float y = k < 5 ? 30.0f : 130.0f;
    ExpectVec(pictures[k], x[k], y, 150);
    // Every waypoint lies 10 above and 150 in front of its picture.
    ExpectVec(waypoints[k], pictures[k].x, pictures[k].y + 10, pictures[k].z - 150);
  }
  ExpectVec(waypoints[0], -400, 40, 0);
  ExpectVec(waypoints[5], -300, 140, 0);
}

}  // namespace
