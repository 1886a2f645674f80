// The eyes and fins at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "tests/unit/fish_built.h"

namespace {

constexpr float Pi = 3.14159265f;

// Adds nothing to RestFishSuite but a name for the suite. The tests here only read the fish they
// get from f(), so none depends on another having run.
class FishAppendages : public RestFishSuite {};

// Checks each component on its own, so a failure names the axis as well as the part and its index.
void ExpectVec(const Vec3& expected, const Vec3& actual, float tol, const char* what, int k) {
  EXPECT_NEAR(expected.x, actual.x, tol) << what << " " << k;
  EXPECT_NEAR(expected.y, actual.y, tol) << what << " " << k;
  EXPECT_NEAR(expected.z, actual.z, tol) << what << " " << k;
}

// A triangle with its winding, whatever corner it is listed from.
std::array<int, 3> Canonical(const std::uint16_t* t) {
  std::array<int, 3> a = {t[0], t[1], t[2]};
  // Rotating the smallest index to the front keeps the cyclic order: (5, 3, 4) becomes (3, 4, 5),
  // while the opposite winding (5, 4, 3) becomes (3, 5, 4) and stays different.
  std::rotate(a.begin(), std::min_element(a.begin(), a.end()), a.end());
  return a;
}

TEST_F(FishAppendages, EyeMesh) {
  EXPECT_FLOAT_EQ(1.83f, f().EyeSetBack);
  EXPECT_FLOAT_EQ(0.76f, f().EyeSpread);
  EXPECT_FLOAT_EQ(0.92f, f().LeftEyePosition.y);
  EXPECT_FLOAT_EQ(0.92f, f().RightEyePosition.y);

  const SceneVertex* v = f().EyeVertices;
  // The centre stands 0.08 in front of the front ring, which makes the cap a shallow cone.
  ExpectVec({-0.24f, 0, 0}, v[0].Position, 1e-6f, "centre", 0);
  EXPECT_EQ(Vec3(-1, 0, 0), v[0].Normal);
  EXPECT_NEAR(0.092f, v[0].Tu, 1e-6f);
  EXPECT_NEAR(0.6f, v[0].Tv, 1e-6f);
  for (int k = 1; k <= 18; ++k) {
    // Steps of 20 degrees. The count starts at 1 because vertex 0 is the centre, and k = 18 closes
    // the circle at sine 0, cosine 1.
    const float a = k * 2 * Pi / 18, s = std::sin(a), c = std::cos(a);
    const SceneVertex& front = v[k];
    // The back ring follows the front one at vertices 19 to 36, which makes 37 in all.
    const SceneVertex& back = v[k + 18];
    ExpectVec({-0.16f, 0.504f * s, -0.504f * c}, front.Position, 1e-5f, "front", k);
    ExpectVec({0.40f, 0.504f * s, -0.504f * c}, back.Position, 1e-5f, "back", k);
    // Perpendicular to the cone's slope: (-0.504, 0.08) scaled to unit length gives 0.98764 and
    // 0.15677.
    ExpectVec({-0.98764f, 0.15677f * s, -0.15677f * c}, front.Normal, 1e-5f, "front normal", k);
    ExpectVec({0, s, -c}, back.Normal, 1e-6f, "back normal", k);
    // In the atlas the rim is a circle of radius 0.63 around (2.3, 7.5), on axes divided by 25 and
    // 12.5. The centre vertex follows from the same numbers: 2.3 / 25 = 0.092 and 7.5 / 12.5 =
    // 0.6.
    EXPECT_NEAR((2.3f + 0.63f * c) / 25, front.Tu, 1e-6f) << k;
    EXPECT_NEAR((7.5f - 0.63f * s) / 12.5f, front.Tv, 1e-6f) << k;
    // The back ring repeats the front ring's atlas coordinates exactly, so the band between them
    // carries the colours of the rim straight back.
    EXPECT_EQ(front.Tu, back.Tu);
    EXPECT_EQ(front.Tv, back.Tv);
  }

  const std::uint16_t* idx = f().EyeIndices;
  // Neighbours wrap within 1 to 18, since 0 is the centre and not part of the ring.
  auto prev = [](int k) { return k == 1 ? 18 : k - 1; };
  auto next = [](int k) { return k == 18 ? 1 : k + 1; };
  for (int k = 1; k <= 18; ++k) {
    // The index list holds 18 cap triangles, then two runs of 18 band triangles. For k = 1 they
    // are (0, 1, 18), (1, 19, 18) and (1, 20, 19).
    const int cap[3] = {0, k, prev(k)}, band1[3] = {k, k + 18, prev(k)},
              band2[3] = {k, next(k) + 18, k + 18};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cap[i], idx[(k - 1) * 3 + i]) << "cap " << k;
      EXPECT_EQ(band1[i], idx[(17 + k) * 3 + i]) << "band " << k;
      EXPECT_EQ(band2[i], idx[(35 + k) * 3 + i]) << "band " << k;
    }
  }
  // The cap faces -x; the band faces away from the axis.
  for (int t = 0; t < FishEyeTriangleCount; ++t) {
    const std::uint16_t* tri = &idx[t * 3];
    const Vec3 n = FaceNormal(v[tri[0]].Position, v[tri[1]].Position, v[tri[2]].Position);
    // The strict comparison also rejects a triangle without area, whose zero normal would give 0.
    for (int i = 0; i < 3; ++i) EXPECT_GT(Dot(n, v[tri[i]].Normal), 0.0f) << "eye triangle " << t;
  }
}

struct RayRow {
  Vec3 root, tip;
  // Pectoral angles are the ray's elevation above the horizontal. Pelvic angles are measured from
  // the line of the roots instead, and pelvic lengths are 0.75 of the distance from root to tip.
  float rootU, rootV, tipU, tipV, length, angle;
};

// Expects the root at the even vertex and the tip at the odd one. The anal fin stores its pairs
// the other way round and cannot be checked with this.
void ExpectRays(const SceneVertex* rays, const float* lengths, const float* angles,
                const RayRow* rows, const char* what) {
  for (int k = 0; k < 5; ++k) {
    const SceneVertex& root = rays[2 * k];
    const SceneVertex& tip = rays[2 * k + 1];
    const RayRow& row = rows[k];
    ExpectVec(row.root, root.Position, 1e-5f, what, k);
    ExpectVec(row.tip, tip.Position, 1e-5f, what, k);
    EXPECT_NEAR(row.rootU, root.Tu, 1e-5f) << what << " " << k;
    EXPECT_NEAR(row.rootV, root.Tv, 1e-5f) << what << " " << k;
    EXPECT_NEAR(row.tipU, tip.Tu, 1e-5f) << what << " " << k;
    EXPECT_NEAR(row.tipV, tip.Tv, 1e-5f) << what << " " << k;
    EXPECT_NEAR(row.length, lengths[k], 1e-5f) << what << " " << k;
    EXPECT_NEAR(row.angle, angles[k], 1e-5f) << what << " " << k;
  }
}

TEST_F(FishAppendages, PectoralRigs) {
  // Ray 0 runs 1.11232 up and 2.66112 back, so its length is 2.88424 and its angle atan2(1.11232,
  // 2.66112) = 0.395918. Atlas coordinates move by -z / 20 and -y / 10 from the first root.
  const RayRow rows[5] = {
      {{0, 0, 0}, {0, 1.11232f, -2.66112f}, 0.712f, 0.204f, 0.84506f, 0.09277f, 2.88424f, 0.395918f},
      {{0, -0.24f, -0.086f}, {0, 1.2642f, -4.1762f}, 0.7163f, 0.228f, 0.92081f, 0.07758f, 4.35802f,
       0.352406f},
      {{0, -0.48f, -0.172f}, {0, 0.7504f, -4.4264f}, 0.7206f, 0.252f, 0.93332f, 0.12896f, 4.42875f,
       0.281525f},
      {{0, -0.72f, -0.258f}, {0, -0.2648f, -3.3132f}, 0.7249f, 0.276f, 0.87766f, 0.23048f, 3.08892f,
       0.147904f},
      {{0, -0.96f, -0.344f}, {0, -1.28f, -2.2f}, 0.7292f, 0.3f, 0.822f, 0.332f, 1.88338f, -0.170735f},
  };
  // One table serves both sides because every x is 0. The sides differ in their normals, checked
  // below.
  ExpectRays(f().LeftPectoralRays, f().LeftPectoralRayLengths, f().LeftPectoralRayAngles, rows, "left");
  ExpectRays(f().RightPectoralRays, f().RightPectoralRayLengths, f().RightPectoralRayAngles, rows,
             "right");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Vec3(-1, 0, 0), f().LeftPectoralRays[i].Normal);
    EXPECT_EQ(Vec3(1, 0, 0), f().RightPectoralRays[i].Normal);
  }
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(0.0f, f().LeftPectoralRayCurrent[k]);
    EXPECT_EQ(0.0f, f().RightPectoralRayCurrent[k]);
  }
}

TEST_F(FishAppendages, PectoralMembranesHoldNormalsAndAtlasOnly) {
  // Membrane vertex, its ray and the fraction from root to tip.
  const struct {
    // The rays carry 3, 4, 4, 4 and 3 membrane vertices, numbered from root to tip and ray after
    // ray.
    int vertex, ray;
    float f;
  } points[] = {{0, 0, 0},        {1, 0, 0.31352f}, {2, 0, 1},        {3, 1, 0},
                {4, 1, 0.17114f}, {5, 1, 0.61335f}, {6, 1, 1},        {7, 2, 0},
                {8, 2, 0.13309f}, {9, 2, 0.54386f}, {10, 2, 1},       {11, 3, 0},
                {12, 3, 0.14225f}, {13, 3, 0.68726f}, {14, 3, 1},     {15, 4, 0},
                {16, 4, 0.16927f}, {17, 4, 1}};
  for (const auto& p : points) {
    // make_pair turns the arrays into pointers, so both sides run through the same checks without
    // copying vertices.
    for (const auto& side : {std::make_pair(f().LeftPectoralMembrane, f().LeftPectoralRays),
                             std::make_pair(f().RightPectoralMembrane, f().RightPectoralRays)}) {
      const SceneVertex& m = side.first[p.vertex];
      const SceneVertex& root = side.second[2 * p.ray];
      const SceneVertex& tip = side.second[2 * p.ray + 1];
      // Vertex 1 on ray 0, for example, has Tu = 0.712 + 0.31352 * (0.84506 - 0.712), about
      // 0.7537.
      EXPECT_NEAR(root.Tu + p.f * (tip.Tu - root.Tu), m.Tu, 1e-6f) << p.vertex;
      EXPECT_NEAR(root.Tv + p.f * (tip.Tv - root.Tv), m.Tv, 1e-6f) << p.vertex;
      EXPECT_EQ(root.Normal, m.Normal);
      EXPECT_EQ(Vec3(0, 0, 0), m.Position);  // the rig places them
    }
  }
  // Joining neighbouring rays of 3, 4, 4, 4 and 3 vertices takes 5 + 6 + 6 + 5 = 22 triangles, or
  // 66 indices, so the last triangle starts at 63.
  const std::uint16_t first[3] = {0, 1, 4}, last[3] = {13, 14, 17};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i], PectoralMembraneIndices[i]);
    EXPECT_EQ(last[i], PectoralMembraneIndices[63 + i]);
  }
  std::set<int> used(std::begin(PectoralMembraneIndices), std::end(PectoralMembraneIndices));
  // Eighteen different indices with 17 as the largest can only be 0 to 17, so no membrane vertex
  // is left out.
  EXPECT_EQ(18u, used.size());
  EXPECT_EQ(17, *used.rbegin());
}

TEST_F(FishAppendages, PelvicStrips) {
  // The root line descends at atan(0.14 / 0.08) = 1.05165. Ray 0 rises atan(0.48 / 2.2) = 0.21482
  // above the horizontal, which adds up to the 1.26647 in its row. Its length is 0.75 * 2.25176 =
  // 1.68882.
  const RayRow rows[5] = {
      {{0, 0, 0}, {0, 0.48f, -2.2f}, 0.0232f, 0.1736f, 0.1332f, 0.1256f, 1.68882f, 1.26647f},
      {{0, -0.14f, -0.08f}, {0, 0.48f, -4.1f}, 0.0272f, 0.1876f, 0.2282f, 0.1256f, 3.05065f, 1.20467f},
      {{0, -0.28f, -0.16f}, {0, 0, -3.8f}, 0.0312f, 0.2016f, 0.2132f, 0.1736f, 2.73807f, 1.12842f},
      {{0, -0.42f, -0.24f}, {0, -0.465f, -2.685f}, 0.0352f, 0.2156f, 0.15745f, 0.2201f, 1.83406f,
       1.03325f},
      {{0, -0.56f, -0.32f}, {0, -0.76f, -1.76f}, 0.0392f, 0.2296f, 0.1112f, 0.2496f, 1.09037f,
       0.913644f},
  };
  ExpectRays(f().LeftPelvicFin, f().LeftPelvicRayLengths, f().LeftPelvicRayAngles, rows, "left");
  ExpectRays(f().RightPelvicFin, f().RightPelvicRayLengths, f().RightPelvicRayAngles, rows, "right");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Vec3(0, -1, 0), f().LeftPelvicFin[i].Normal);
    EXPECT_EQ(Vec3(0, -1, 0), f().RightPelvicFin[i].Normal);
  }
}

// The side view of the body is laid flat on the atlas: 20 units of length span the full width, and
// height runs against Tv. The last dorsal root at y = 1.532, z = -14 lands at (0.7, 0.5388).
void ExpectBodyMapping(const SceneVertex& v, const char* what, int k) {
  EXPECT_NEAR(-v.Position.z / 20.0f, v.Tu, 1e-6f) << what << " " << k;
  EXPECT_NEAR(0.692f - v.Position.y / 10.0f, v.Tv, 1e-6f) << what << " " << k;
}

TEST_F(FishAppendages, DorsalFin) {
  const float lengths[11] = {2.4f, 2.7f, 2.7f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.6f, 3.7f, 1.9f};
  EXPECT_EQ(0.0f, f().DorsalWavePhaseA);
  EXPECT_EQ(0.0f, f().DorsalWavePhaseB);
  for (int k = 0; k < FishDorsalRayCount; ++k) {
    const SceneVertex& root = f().DorsalFinVertices[2 * k];
    const SceneVertex& tip = f().DorsalFinVertices[2 * k + 1];
    // The table holds lengths before the 0.8 scale, so ray 0 is 1.92 long.
    const float length = 0.8f * lengths[k];
    EXPECT_NEAR(length, f().DorsalRayLengths[k], 1e-6f) << k;
    EXPECT_NEAR(-4.4f - 0.96f * k, root.Position.z, 1e-4f) << k;
    EXPECT_EQ(0.0f, root.Position.x);
    const Vec3 ray = tip.Position - root.Position;
    ExpectVec({0, length * std::sin(DorsalRayAngles[k]), -length * std::cos(DorsalRayAngles[k])}, ray,
              1e-5f, "dorsal ray", k);
    // Root normals point up like the back, tip normals sideways, so lighting blends from one to
    // the other along the ray.
    EXPECT_EQ(Vec3(0, 1, 0), root.Normal);
    EXPECT_EQ(Vec3(-1, 0, 0), tip.Normal);
    ExpectBodyMapping(root, "dorsal root", k);
    ExpectBodyMapping(tip, "dorsal tip", k);
    // The roots stand on the back line, between their two rings.
    EXPECT_GT(root.Position.y, 1.5f);
  }
  ExpectVec({0, 2.8273f, -4.4f}, f().DorsalFinVertices[0].Position, 1e-4f, "first root", 0);
  ExpectVec({0, 1.532f, -14.0f}, f().DorsalFinVertices[20].Position, 1e-5f, "last root", 10);
  // The last ray lies level at rest: its tip keeps the root's height and sits 0.8 * 1.9 = 1.52
  // farther back.
  ExpectVec({0, 1.532f, -15.52f}, f().DorsalFinVertices[21].Position, 1e-5f, "last tip", 10);

  for (int k = 0; k < 10; ++k) {
    const int fwd[6] = {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 1, 2 * k + 3, 2 * k + 2};
    // Walks the gaps from the tail forward. For k = 0 it gives (19, 21, 20) and (19, 20, 18), the
    // two triangles of the forward list's last gap in swapped order.
    const int rev[6] = {19 - 2 * k, 21 - 2 * k, 20 - 2 * k, 19 - 2 * k, 20 - 2 * k, 18 - 2 * k};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(fwd[i], f().DorsalFinIndices[6 * k + i]) << k;
      EXPECT_EQ(rev[i], f().DorsalFinIndicesReversed[6 * k + i]) << k;
    }
  }
}

TEST_F(FishAppendages, AnalFin) {
  const float lengths[6] = {1.4f, 2.2f, 2.4f, 2.5f, 2.6f, 3.0f};
  const float angles[6] = {1.570796f, 1.308997f, 1.134464f, 0.7679449f, 0.4363323f, 0.1047198f};
  EXPECT_EQ(0.0f, f().AnalFinWavePhase);
  for (int k = 0; k < FishAnalRayCount; ++k) {
    // Tip first, then root. That puts the upper end of the ray at the odd vertex, as in the dorsal
    // fin, so the same index pattern winds both fins alike.
    const SceneVertex& tip = f().AnalFinVertices[2 * k];
    const SceneVertex& root = f().AnalFinVertices[2 * k + 1];
    const float length = 0.8f * lengths[k];
    EXPECT_NEAR(length, f().AnalFinRayLengths[k], 1e-6f) << k;
    EXPECT_FLOAT_EQ(angles[k], f().AnalFinRayAngles[k]) << k;
    // Angles count downward from straight back: ray 0 at a quarter turn hangs straight down by 0.8
    // * 1.4 = 1.12.
    ExpectVec({0, -length * std::sin(angles[k]), -length * std::cos(angles[k])},
              tip.Position - root.Position, 1e-5f, "anal ray", k);
    EXPECT_EQ(Vec3(0, -1, 0), root.Normal);
    EXPECT_EQ(Vec3(-1, 0, 0), tip.Normal);
    ExpectBodyMapping(root, "anal root", k);
    ExpectBodyMapping(tip, "anal tip", k);
    if (k >= 2) {  // straight on the belly line of rings 12 to 15
      // Exact equality, because these roots are body vertices and not points worked out between
      // two rings.
      EXPECT_EQ(f().BodyVertices[1][10 + k][8].Position, root.Position) << k;
    }
  }
  ExpectVec({0, -1.604f, -9.6f}, f().AnalFinVertices[1].Position, 1e-5f, "first root", 0);
  ExpectVec({0, -0.688f, -13.6f}, f().AnalFinVertices[11].Position, 1e-5f, "last root", 5);
  // The tip of ray 1 hangs at about y = -3.229, and 0.692 + 0.3229 goes past 1, so the texture has
  // to repeat along Tv.
  EXPECT_NEAR(1.0149f, f().AnalFinVertices[2].Tv, 1e-4f);  // wraps in the atlas

  for (int k = 0; k < 5; ++k) {
    const int fwd[6] = {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 1, 2 * k + 3, 2 * k + 2};
    const int rev[6] = {9 - 2 * k, 11 - 2 * k, 10 - 2 * k, 9 - 2 * k, 10 - 2 * k, 8 - 2 * k};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(fwd[i], f().AnalFinIndices[6 * k + i]) << k;
      EXPECT_EQ(rev[i], f().AnalFinIndicesReversed[6 * k + i]) << k;
    }
  }
}

TEST_F(FishAppendages, ReversedListsHoldTheSameTrianglesWithTheSameWinding) {
  const struct {
    const std::uint16_t* forward;
    const std::uint16_t* reversed;
    int triangles;
  } fins[] = {{f().DorsalFinIndices, f().DorsalFinIndicesReversed, FishDorsalTriangleCount},
              {f().AnalFinIndices, f().AnalFinIndicesReversed, FishAnalTriangleCount}};
  for (const auto& fin : fins) {
    // Multisets keep duplicates, so a triangle listed twice in place of another would make the
    // comparison fail.
    std::multiset<std::array<int, 3>> a, b;
    for (int t = 0; t < fin.triangles; ++t) {
      a.insert(Canonical(&fin.forward[t * 3]));
      b.insert(Canonical(&fin.reversed[t * 3]));
    }
    EXPECT_EQ(a, b);
    // The reversed list starts with the last gap of the forward list.
    const int lastGap = fin.triangles - 2;
    // A set, because the reversed list swaps the two triangles within a gap.
    const std::set<std::array<int, 3>> lastForward = {Canonical(&fin.forward[lastGap * 3]),
                                                      Canonical(&fin.forward[lastGap * 3 + 3])};
    const std::set<std::array<int, 3>> firstReversed = {Canonical(&fin.reversed[0]),
                                                        Canonical(&fin.reversed[3])};
    EXPECT_EQ(lastForward, firstReversed);
  }
}

}  // namespace
