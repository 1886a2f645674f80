// The body mesh: rest normals, the two mirrored halves, atlas coordinates and
// the index list.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/unit/fish_built.h"

namespace {

class FishMesh : public RestFishSuite {};

TEST_F(FishMesh, IndexListCoversBothHalvesInOrder) {
  const std::uint16_t* idx = f().BodyIndices;
  for (int r = 0; r < FishRingCount - 1; ++r) {
    for (int j = 0; j < FishRingPointCount - 1; ++j) {
      const int a = r * 9 + j, b = 234 + a;
      const int expected[12] = {a, a + 1, a + 9, a + 9, a + 1, a + 10,
                                b, b + 9, b + 1, b + 9, b + 10, b + 1};
      const int t = (r * 8 + j) * 4;  // first of the quad's four triangles
      for (int i = 0; i < 12; ++i) ASSERT_EQ(expected[i], idx[t * 3 + i]) << "triangle " << t;
    }
  }
  // Half 0 triangles address only the right half, half 1 only the left; the
  // body proper ends at ring 20, the tail fin lies between rings 20 and 25.
  for (int t = 0; t < FishBodyTriangleCount; ++t) {
    const bool leftHalf = (t % 4) >= 2;
    for (int i = 0; i < 3; ++i) {
      const int v = idx[t * 3 + i];
      ASSERT_LT(v, FishBodyVertexCount);
      EXPECT_EQ(leftHalf, v >= FishBodyHalfVertexCount) << "triangle " << t;
      const int ring = (v % FishBodyHalfVertexCount) / 9;
      if (t < FishBodyProperTriangleCount) {
        EXPECT_LE(ring, 20) << "triangle " << t;
      } else {
        EXPECT_GE(ring, 20) << "triangle " << t;
      }
    }
  }
}

TEST_F(FishMesh, LeftHalfMirrorsTheRightHalf) {
  for (int r = 0; r < FishRingCount; ++r) {
    for (int j = 0; j < FishRingPointCount; ++j) {
      const SceneVertex& right = f().BodyVertices[0][r][j];
      const SceneVertex& left = f().BodyVertices[1][r][j];
      EXPECT_EQ(f().RingRestPoints[r][j], right.Position);
      EXPECT_EQ(f().RingRestNormals[r][j], right.Normal);
      EXPECT_EQ(Vec3(-right.Position.x, right.Position.y, right.Position.z), left.Position);
      EXPECT_EQ(Vec3(-right.Normal.x, right.Normal.y, right.Normal.z), left.Normal);
      EXPECT_EQ(right.Tu, left.Tu);
      EXPECT_EQ(right.Tv, left.Tv);
    }
  }
  // Each left triangle is its right twin moved by 234, second and third swapped.
  for (int t = 0; t < FishBodyTriangleCount; t += 2) {
    if (t % 4 != 0) continue;
    for (int k = 0; k < 2; ++k) {
      const std::uint16_t* right = &f().BodyIndices[(t + k) * 3];
      const std::uint16_t* left = &f().BodyIndices[(t + k + 2) * 3];
      EXPECT_EQ(right[0] + 234, left[0]);
      EXPECT_EQ(right[1] + 234, left[2]);
      EXPECT_EQ(right[2] + 234, left[1]);
    }
  }
}

TEST_F(FishMesh, EveryTriangleFacesOutward) {
  for (int t = 0; t < FishBodyTriangleCount; ++t) {
    const std::uint16_t* tri = &f().BodyIndices[t * 3];
    const SceneVertex& a = BodyVertex(f(), tri[0]);
    const SceneVertex& b = BodyVertex(f(), tri[1]);
    const SceneVertex& c = BodyVertex(f(), tri[2]);
    const Vec3 n = FaceNormal(a.Position, b.Position, c.Position);
    ASSERT_GT(Length(n), 0.0f) << "degenerate triangle " << t;
    // No vertex normal points against the face; a few fixed normals (the
    // snout's, the belly line's) stand at right angles to it. Together they
    // lean clearly outward.
    Vec3 sum(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
      const Vec3& vn = BodyVertex(f(), tri[i]).Normal;
      EXPECT_GT(Dot(n, vn) / Length(n), -1e-6f) << "triangle " << t << " vertex " << tri[i];
      sum += vn;
    }
    EXPECT_GT(Dot(n, sum) / Length(n), 0.0f) << "triangle " << t;
  }
}

TEST_F(FishMesh, NormalsAreUnitWithTheFixedOnesInPlace) {
  for (int r = 0; r < FishRingCount; ++r) {
    for (int j = 0; j < FishRingPointCount; ++j) {
      EXPECT_NEAR(1.0f, Length(f().RingRestNormals[r][j]), 1e-5f) << r << "/" << j;
    }
  }
  for (int j = 0; j < FishRingPointCount; ++j) {
    EXPECT_EQ(Vec3(0, 0, 1), f().RingRestNormals[0][j]);   // snout
    EXPECT_EQ(Vec3(1, 0, 0), f().RingRestNormals[25][j]);  // end of the tail
    EXPECT_EQ(Vec3(-1, 0, 0), f().BodyVertices[1][25][j].Normal);
  }
  for (int r = 0; r < 20; ++r) {
    for (int j : {0, 8}) {
      EXPECT_EQ(0.0f, f().RingRestNormals[r][j].x) << r << "/" << j;
      EXPECT_EQ(f().BodyVertices[0][r][j].Normal, f().BodyVertices[1][r][j].Normal);
    }
  }
  for (int r = 7; r <= 16; ++r) EXPECT_EQ(Vec3(0, 1, 0), f().RingRestNormals[r][0]) << r;
  // The back line outside the dorsal fin still leans: forward on the head,
  // and the belly line faces down.
  EXPECT_GT(f().RingRestNormals[3][0].z, 0.0f);
  for (int r = 1; r < 20; ++r) EXPECT_LT(f().RingRestNormals[r][8].y, 0.0f) << r;
  // The flat tail fin: the two halves face opposite sides.
  for (int r = 20; r < FishRingCount; ++r) {
    for (int j = 0; j < FishRingPointCount; ++j) {
      EXPECT_GT(f().BodyVertices[0][r][j].Normal.x, 0.0f) << r << "/" << j;
      EXPECT_LT(f().BodyVertices[1][r][j].Normal.x, 0.0f) << r << "/" << j;
    }
  }
}

TEST_F(FishMesh, AtlasCoordinates) {
  for (int r = 0; r < FishRingCount; ++r) {
    for (int j = 0; j < FishRingPointCount; ++j) {
      const SceneVertex& v = f().BodyVertices[0][r][j];
      EXPECT_NEAR(std::fmax(-v.Position.z / 20.0f, 1.0f / 512), v.Tu, 1e-6f);
      EXPECT_NEAR(0.692f - v.Position.y / 10.0f, v.Tv, 1e-6f);
    }
  }
  const struct {
    int ring, point;
    float u, v;
  } cases[] = {
      {0, 0, 0.001953125f, 0.692f}, {0, 4, 0.001953125f, 0.692f}, {1, 0, 0.002f, 0.668f},
      {9, 0, 0.34f, 0.388f},        {9, 4, 0.34f, 0.644f},        {9, 8, 0.34f, 0.852f},
      {25, 0, 1.0f, 0.3584f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.u, f().BodyVertices[0][c.ring][c.point].Tu, 1e-6f) << c.ring << "/" << c.point;
    EXPECT_NEAR(c.v, f().BodyVertices[0][c.ring][c.point].Tv, 1e-6f) << c.ring << "/" << c.point;
  }
  EXPECT_EQ(0.001953125f, f().BodyVertices[1][0][4].Tu);
}

}  // namespace
