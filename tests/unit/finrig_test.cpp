#include <gtest/gtest.h>

#include <cmath>

#include "sim/FinRig.h"
#include "tests/unit/spine_fish.h"

namespace {

constexpr float Pi = 3.14159265f;
constexpr float Deg = 0.0174532924f;
// The elevation scale of the fin's rest phase 3 pi / 2.
constexpr float RestElevationScale = 1.3447883f;

// Membrane rows: first vertex, vertex count, and per step its length, the
// body vertices whose midpoint it aims at, and its bias in degrees.
struct Step {
  float length;
  int ringA, pointA, ringB, pointB;
  float bias;
};
struct Row {
  int first, count;
  Step steps[3];
};
constexpr Row Rows[FishPectoralRayCount] = {
    {0, 3, {{0.9042670f, 8, 4, 8, 4, 10}, {1.979973f, 9, 4, 9, 4, 5}, {}}},
    {3, 4, {{0.7471389f, 8, 4, 8, 4, 9}, {1.927160f, 9, 4, 9, 4, 7}, {1.685028f, 10, 4, 10, 4, 3}}},
    {7, 4, {{0.5894223f, 8, 4, 8, 4, 8}, {1.819198f, 9, 4, 9, 4, 6}, {2.020130f, 10, 4, 10, 4, 2}}},
    {11, 4, {{0.4393989f, 8, 4, 8, 4, 2}, {1.683492f, 9, 4, 9, 4, 2}, {0.9660289f, 9, 4, 10, 4, 1}}},
    {15, 3, {{0.3187997f, 8, 5, 8, 5, 2}, {1.564580f, 9, 6, 9, 6, 0}, {}}},
};

// One fin's fields, side by side for both fins.
struct FinView {
  const char* name;
  int half;
  const SceneVertex* rays;
  const float* lengths;
  const float* angles;
  const float* current;
  const float* rootTip;
  float opening;
  const SceneVertex* membrane;
};

FinView Left(const Fish& f) {
  return {"left", 1, f.LeftPectoralRays, f.LeftPectoralRayLengths, f.LeftPectoralRayAngles, f.LeftPectoralRayCurrent,
          f.LeftPectoralRootTip, f.LeftPectoralOpening, f.LeftPectoralMembrane};
}

FinView Right(const Fish& f) {
  return {"right", 0, f.RightPectoralRays, f.RightPectoralRayLengths, f.RightPectoralRayAngles,
          f.RightPectoralRayCurrent, f.RightPectoralRootTip, f.RightPectoralOpening, f.RightPectoralMembrane};
}

TEST(FinHeading, HeadingsOfDirections) {
  struct Case {
    bool left;
    float x, y, z, heading;
  } cases[] = {
      {true, 0, 0, -1, 0},           // straight back
      {true, -1, 0, 0, Pi / 2},      // out to the left
      {true, 1, 0, 0, 3 * Pi / 2},   // in across the body
      {true, 0, 0, 1, Pi},           // straight forward
      {true, 0, 0, 0, 3 * Pi / 2},   // no direction at all
      {true, -1, 0, -1, Pi / 4},
      {true, -1, 0, 1, 3 * Pi / 4},
      {false, 1, 0, 0, Pi / 2},      // out to the right
      {false, 1, 0, -1, Pi / 4},
      {false, 0, 0, 0, 3 * Pi / 2},
      // A vertical part shrinks the ratio: asin(1/2), not the planar pi/2.
      {true, -1, std::sqrt(3.0f), 0, Pi - Pi / 6},
      {false, 1, std::sqrt(3.0f), -0.0f, Pi - Pi / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.left ? "left " : "right ") << c.x << " " << c.y << " " << c.z);
    const float a = c.left ? FinAngleLeft(c.x, c.y, c.z) : FinAngleRight(c.x, c.y, c.z);
    EXPECT_NEAR(c.heading, a, 1e-6f);
  }
}

TEST(FinHeading, OffsetsPointAlongTheirHeading) {
  for (float a : {0.0f, 0.4f, Pi / 2, 2.5f}) {
    float lx, lz, rx, rz;
    FinOffsetLeft(a, 2.0f, &lx, &lz);
    FinOffsetRight(a, 2.0f, &rx, &rz);
    EXPECT_FLOAT_EQ(-2.0f * std::sin(a), lx);
    EXPECT_FLOAT_EQ(2.0f * std::sin(a), rx);
    EXPECT_FLOAT_EQ(-2.0f * std::cos(a), lz);
    EXPECT_FLOAT_EQ(lz, rz);
    // The heading of an offset is the heading it was made from (in 0..pi).
    EXPECT_NEAR(a, FinAngleLeft(lx, 0, lz), 1e-5f);
    EXPECT_NEAR(a, FinAngleRight(rx, 0, rz), 1e-5f);
  }
}

// Properties every pose of a closed fin has: closed rays at their raised
// elevations and lengths, roots evenly along the base, and each membrane row
// its ray laid along the body at the ray's elevation.
void ExpectClosedFinPose(const Fish& f, const FinView& fin) {
  SCOPED_TRACE(fin.name);
  EXPECT_EQ(0.0f, fin.opening);
  const Vec3& root0 = fin.rays[0].Position;
  const Vec3& rootEnd = fin.rays[8].Position;
  EXPECT_EQ(f.BodyVertices[fin.half][7][4].Position, root0);
  ExpectNearVec(0.44f * f.BodyVertices[fin.half][7][5].Position + 0.56f * f.BodyVertices[fin.half][8][5].Position,
                rootEnd, 1e-5f);
  for (int k = 0; k < FishPectoralRayCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(0.0f, fin.current[k]);
    const Vec3& root = fin.rays[2 * k].Position;
    ExpectNearVec(root0 + (k / 4.0f) * (rootEnd - root0), root, 1e-5f);
    // Closed: straight back, raised by the rest elevation plus 5 degrees, scaled.
    const float elevation = (fin.angles[k] + 5 * Deg) * RestElevationScale;
    const float length = fin.lengths[k];
    ExpectNearVec(root + Vec3(0, length * std::sin(elevation), -length * std::cos(elevation)),
                  fin.rays[2 * k + 1].Position, 2e-5f);

    const Row& row = Rows[k];
    EXPECT_EQ(root, fin.membrane[row.first].Position);
    float laid = 0;
    for (int i = 1; i < row.count; ++i) {
      const Vec3 step = fin.membrane[row.first + i].Position - fin.membrane[row.first + i - 1].Position;
      EXPECT_NEAR(row.steps[i - 1].length, Length(step), 2e-5f) << "step " << i;
      EXPECT_NEAR(std::sin(elevation), step.y / Length(step), 2e-5f) << "step " << i;
      laid += Length(step);
    }
    EXPECT_NEAR(length, laid, 3e-4f * length);
  }
  EXPECT_EQ(root0.x, fin.rootTip[0]);
  EXPECT_EQ(root0.z, fin.rootTip[1]);
  EXPECT_EQ(fin.rays[1].Position.x, fin.rootTip[2]);
  EXPECT_EQ(fin.rays[1].Position.z, fin.rootTip[3]);
}

TEST(FinRig, SetUpPosePutsTheFinRootsOnTheirJoints) {
  FishBlock f = SetUpFish();
  // The link normals are still zero at set-up: each pinned vertex sits on its
  // link's joint in the swim plane, and keeps its built height.
  FishBlock built = BuildFish();
  const int pinned[3][2] = {{7, 4}, {8, 5}, {7, 5}};
  for (int half = 0; half < 2; ++half) {
    for (const auto& rp : pinned) {
      const int joint = f->RingJoint[rp[0]];
      const Vec3& v = f->BodyVertices[half][rp[0]][rp[1]].Position;
      EXPECT_EQ(f->SpineX[joint], v.x);
      EXPECT_EQ(f->SpineZ[joint], v.z);
      EXPECT_EQ(built->BodyVertices[half][rp[0]][rp[1]].Position.y, v.y);
    }
  }
  // Ring 7 rides on link 0 and ring 8 on link 1.
  EXPECT_EQ(Vec3(0, f->RingRestPoints[7][4].y, 0), f->LeftPectoralRays[0].Position);
  EXPECT_EQ(f->RightPectoralRays[0].Position, f->LeftPectoralRays[0].Position);
  ExpectClosedFinPose(*f, Left(*f));
  ExpectClosedFinPose(*f, Right(*f));
}

TEST(FinRig, FinsFollowTheSkinnedBodyAndMirrorOnAStraightFish) {
  FishBlock f = SetUpFish();
  RebuildSpine(*f);
  f->UpdateSkin();
  f->RigLeftPectoralFin(1.0f / 60.0f);
  f->RigRightPectoralFin(1.0f / 60.0f);
  ExpectClosedFinPose(*f, Left(*f));
  ExpectClosedFinPose(*f, Right(*f));
  for (int i = 0; i < 2 * FishPectoralRayCount; ++i) {
    const Vec3& l = f->LeftPectoralRays[i].Position;
    const Vec3& r = f->RightPectoralRays[i].Position;
    ExpectNearVec(Vec3(-l.x, l.y, l.z), r, 1e-5f);
  }
  for (int i = 0; i < FishPectoralMembraneVertexCount; ++i) {
    const Vec3& l = f->LeftPectoralMembrane[i].Position;
    const Vec3& r = f->RightPectoralMembrane[i].Position;
    ExpectNearVec(Vec3(-l.x, l.y, l.z), r, 1e-5f);
    // Out on each fin's own side, behind its root.
    EXPECT_LE(l.x, 0.0f) << i;
  }
}

TEST(FinRig, PoseFollowsABentSpineAndKeepsTheRays) {
  FishBlock f = SetUpFish();
  f->SegmentBends[0] = 1.1f;
  for (int k = 1; k < FishBodyJointCount; ++k) f->SegmentBends[k] = 0.5f * std::sin(0.6f * k);
  f->TwistAngle = 0.2f;
  RebuildSpine(*f);
  f->UpdateSkin();
  const SceneVertex before = f->LeftPectoralMembrane[5];
  f->RigLeftPectoralFin(1.0f / 60.0f);
  f->RigRightPectoralFin(1.0f / 60.0f);
  ExpectClosedFinPose(*f, Left(*f));
  ExpectClosedFinPose(*f, Right(*f));
  // Only positions are posed.
  EXPECT_EQ(before.Normal, f->LeftPectoralMembrane[5].Normal);
  EXPECT_EQ(before.Tu, f->LeftPectoralMembrane[5].Tu);
  EXPECT_EQ(before.Tv, f->LeftPectoralMembrane[5].Tv);
  // The pinned root vertex follows the swim-plane skin of its link.
  const int j = f->RingJoint[7];
  const float o = f->RingJointOffset[7];
  const float q = f->RingRestPoints[7][4].x;
  EXPECT_NEAR(f->SpineX[j] + o * f->SegmentNormalZ[j] - q * f->SegmentNormalX[j],
              f->BodyVertices[1][7][4].Position.x, 1e-5f);
  EXPECT_NEAR(f->SpineZ[j] - o * f->SegmentNormalX[j] + q * f->SegmentNormalZ[j],
              f->BodyVertices[0][7][4].Position.z, 1e-5f);
}

TEST(FinRig, MembraneRowsAimAtTheBodyBehindTheFin) {
  // The fin's own phase and spread never change in the scene; other values
  // show how the pose is made of them.
  struct Case {
    float phase, spread;
  } cases[] = {{4.712389f, 0.0f}, {4.712389f, 0.5f}, {1.0f, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    SCOPED_TRACE(c.spread);
    FishBlock f = SetUpFish();
    f->SegmentBends[0] = 0.6f;
    for (int k = 1; k < FishBodyJointCount; ++k) f->SegmentBends[k] = 0.4f * std::cos(0.5f * k);
    RebuildSpine(*f);
    f->UpdateSkin();
    f->LeftPectoralPhase = f->RightPectoralPhase = c.phase;
    f->LeftPectoralSpread = f->RightPectoralSpread = c.spread;
    f->RigLeftPectoralFin(1.0f / 60.0f);
    f->RigRightPectoralFin(1.0f / 60.0f);

    const float lag = 0.5f + 0.5f * std::sqrt((std::sin(c.phase) + 1) / 2);
    const float spreadScale = 1 + 0.08f * std::sin(1.35f * c.phase);
    const float elevScale = 1 + 0.35f * std::sin(0.37f * c.phase);
    for (const FinView& fin : {Left(*f), Right(*f)}) {
      SCOPED_TRACE(fin.name);
      const bool left = fin.half == 1;
      const float side = left ? -1.0f : 1.0f;
      auto body = [&](int r, int p) { return f->BodyVertices[fin.half][r][p].Position; };
      for (int k = 0; k < FishPectoralRayCount; ++k) {
        SCOPED_TRACE(k);
        const float spread = ((std::sin(c.phase - 0.33f * k * lag) + 1) / 2) * c.spread * spreadScale;
        EXPECT_NEAR(spread, fin.current[k], 1e-6f);
        if (k == 0) {
          EXPECT_EQ(fin.current[0], fin.opening);
        }
        const float elevation = (fin.angles[k] + 5 * Deg - 0.2f * spread) * elevScale;
        const float planar = fin.lengths[k] * std::cos(elevation);
        const Vec3& root = fin.rays[2 * k].Position;
        ExpectNearVec(root + Vec3(side * planar * std::sin(spread), fin.lengths[k] * std::sin(elevation),
                                  -planar * std::cos(spread)),
                      fin.rays[2 * k + 1].Position, 2e-5f);

        const Row& row = Rows[k];
        Vec3 guide = root;
        for (int i = 0; i + 1 < row.count; ++i) {
          const Step& st = row.steps[i];
          const Vec3 aim = (body(st.ringA, st.pointA) + body(st.ringB, st.pointB)) * 0.5f - guide;
          const float heading =
              (left ? FinAngleLeft(aim.x, aim.y, aim.z) : FinAngleRight(aim.x, aim.y, aim.z)) + st.bias * Deg;
          const float cs = std::cos(elevation);
          const float rise = st.length * std::sin(elevation);
          float dx, dz;
          (left ? FinOffsetLeft : FinOffsetRight)(heading + spread, st.length * cs, &dx, &dz);
          ExpectNearVec(fin.membrane[row.first + i].Position + Vec3(dx, rise, dz),
                        fin.membrane[row.first + i + 1].Position, 2e-5f);
          (left ? FinOffsetLeft : FinOffsetRight)(heading, st.length * cs, &dx, &dz);
          guide += Vec3(dx, rise, dz);
        }
      }
    }
  }
}

}  // namespace
