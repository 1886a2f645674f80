// Placement and seeding of the school from scripted random draws: where each
// fish starts, which draw feeds which coordinate, and that the device-free part
// of the scene set-up makes exactly 56 draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "app/Random.h"
#include "render/SceneGlobalsReset.h"
#include "scene/FishPlacement.h"
#include "sim/SceneSetUp.h"
#include "tests/unit/school_scene.h"

namespace {

// A snapshot of what one set-up left in the globals, so that a second set-up can be compared with
// it. Palette 0 and waypoint -1 are start values that no test here expects as a result, so a field
// left unfilled shows up.
struct Seeded {
  Vec3 followers[SchoolFishCount];
  float distances[SchoolFishCount][SchoolFishCount];
  std::int32_t palette = 0;
  std::int32_t waypoint = -1;
};

// The set-up's device-free steps, with what they left in the scene globals.
void RunSetUpDraws(Fish* fish, Seeded* s) {
  SetUpSceneWithoutDevice(fish);
  // The globals have to be copied out before the next set-up or TearDown overwrites them. The
  // memcpy takes its size from the destination, so PrevPairDistances must keep the same square
  // layout of SchoolFishCount floats a side.
  std::copy(std::begin(FollowerPositions), std::end(FollowerPositions), s->followers);
  std::memcpy(s->distances, PrevPairDistances, sizeof s->distances);
  s->palette = PalettePhase;
  s->waypoint = WaypointIndex;
}

// The draw script and the scene globals outlive a test, so both are cleared afterwards; a script
// left in place would go on feeding draws to whichever test runs next.
class SchoolPlacement : public testing::Test {
 protected:
  void SetUp() override { ResetSceneGlobals(); }
  void TearDown() override {
    ClearRandScript();
    ResetSceneGlobals();
  }
  FishBlock fish_ = NewFishBlock();
  Seeded seeded_;
};

// A script of one value repeats, so every draw of the set-up gets the same u, which is the draw
// divided by 32767. For fish 3 the two cases give (-300, 10, -91) and (-280, 150, -1). At u of 0
// and 1 these are small whole numbers that a float holds exactly, which is why plain equality
// works.
TEST_F(SchoolPlacement, ExtremeDrawsGiveTheCornersOfEachRange) {
  struct Case { int draw; float u; std::int32_t palette, waypoint; };
  for (const Case& c : {Case{0, 0.0f, 1, 0}, Case{32767, 1.0f, -1, 8}}) {
    SCOPED_TRACE(c.draw);
    const int script[1] = {c.draw};
    SetRandScript(script, 1);
    // New fish for each case, so positions from the low draws cannot pass for those of the high
    // draws.
    FishBlock fish = NewFishBlock();
    Seeded s;
    RunSetUpDraws(fish.get(), &s);
    for (int i = 0; i < SchoolFishCount; ++i) {
      SCOPED_TRACE(i);
      const float f = static_cast<float>(i);
      const Vec3 want = i >= 3 ? Vec3(50 * f - 450 + 20 * c.u, 10 + 140 * c.u, -91 + 90 * c.u)
                               : Vec3(50 + 20 * f + 5 * c.u, 50 + 10 * f + 5 * c.u, 310 + 5 * f + 5 * c.u);
      EXPECT_EQ(s.followers[i], want);
      EXPECT_EQ(fish.get()[i].Position, want);
      EXPECT_EQ(fish.get()[i].Heading, 0.0f);
    }
    EXPECT_EQ(s.palette, c.palette);
    EXPECT_EQ(s.waypoint, c.waypoint);
  }
}

// The bounds follow from the two formulas: fish 2 in the cluster has x from 50 + 20 * 2 = 90 to
// 95, and fish 17 in the row has x from 50 * 17 - 450 = 400 to 420.
TEST_F(SchoolPlacement, StartRangesOfTheClusterAndTheRow) {
  SeedRand(12345);
  RunSetUpDraws(fish_.get(), &seeded_);
  const Vec3& f2 = seeded_.followers[2];
  EXPECT_TRUE(f2.x >= 90 && f2.x <= 95 && f2.y >= 70 && f2.y <= 75 && f2.z >= 320 && f2.z <= 325);
  const Vec3& f3 = seeded_.followers[3];
  EXPECT_TRUE(f3.x >= -300 && f3.x <= -280 && f3.y >= 10 && f3.y <= 150 && f3.z >= -91 && f3.z <= -1);
  const Vec3& f17 = seeded_.followers[17];
  EXPECT_TRUE(f17.x >= 400 && f17.x <= 420);
}

TEST_F(SchoolPlacement, ColourPhaseThreshold) {
  struct Case { int draw; std::int32_t phase; };
  for (const Case& c : {Case{16383, 1}, Case{16384, -1}, Case{0, 1}, Case{32767, -1}}) {
    const int script[1] = {c.draw};
    SetRandScript(script, 1);
    EXPECT_EQ(DrawPalettePhase(), c.phase) << c.draw;
  }
  struct Way { int draw; std::int32_t index; };
  // The index changes between 3641 and 3642. Scaling by a plain nine would already give 1 at 3641,
  // since 3641 * 9 = 32769 exceeds 32767, and would give 9 at the top draw, past the last waypoint
  // 8.
  for (const Way& w : {Way{0, 0}, Way{3641, 0}, Way{3642, 1}, Way{32766, 8}, Way{32767, 8}}) {
    const int script[1] = {w.draw};
    SetRandScript(script, 1);
    EXPECT_EQ(DrawStartWaypoint(), w.index) << w.draw;
  }
}

TEST_F(SchoolPlacement, FiftySixDrawsInTheirOrder) {
  // Draw k is 500 k, so every coordinate tells which draw it took; a 57th value
  // shows that nothing else drew in between.
  std::vector<int> script(57);
  for (int k = 0; k < 57; ++k) script[k] = 500 * k;
  script[54] = 30000;  // the colour phase: above one half
  script[55] = 0;      // the start waypoint: 0 (swapped, the two would give +1 and 8)
  SetRandScript(script.data(), script.size());
  RunSetUpDraws(fish_.get(), &seeded_);
  for (int i = 0; i < SchoolFishCount; ++i) {
    SCOPED_TRACE(i);
    // Fish i takes draws 3i, 3i + 1 and 3i + 2 for x, y and z, so the eighteen fish use draws 0 to
    // 53. Fish 4 reads 6000, 6500 and 7000.
    const float ux = 500.0f * (3 * i) / 32767, uy = 500.0f * (3 * i + 1) / 32767, uz = 500.0f * (3 * i + 2) / 32767;
    const float f = static_cast<float>(i);
    const Vec3& p = seeded_.followers[i];
    if (i >= 3) {
      EXPECT_FLOAT_EQ(p.x, 50 * f - 450 + 20 * ux);
      EXPECT_FLOAT_EQ(p.y, 10 + 140 * uy);
      EXPECT_FLOAT_EQ(p.z, -91 + 90 * uz);
    } else {
      EXPECT_FLOAT_EQ(p.x, 50 + 20 * f + 5 * ux);
      EXPECT_FLOAT_EQ(p.y, 50 + 10 * f + 5 * uy);
      EXPECT_FLOAT_EQ(p.z, 310 + 5 * f + 5 * uz);
    }
  }
  EXPECT_EQ(seeded_.palette, -1);
  EXPECT_EQ(seeded_.waypoint, 0);
  // The next value must be script[56] = 28000. One draw too few would return script[55], and one
  // too many would wrap round to script[0]; both are 0.
  EXPECT_EQ(Rand(), 500 * 56) << "the set-up made more or fewer than 56 draws";
}

TEST_F(SchoolPlacement, StartDistancesAreSymmetricWithAZeroDiagonal) {
  SeedRand(777);
  RunSetUpDraws(fish_.get(), &seeded_);
  for (int i = 0; i < SchoolFishCount; ++i) {
    EXPECT_EQ(seeded_.distances[i][i], 0.0f);
    for (int j = 0; j < SchoolFishCount; ++j) {
      EXPECT_EQ(seeded_.distances[i][j], seeded_.distances[j][i]);
      const Vec3 d = seeded_.followers[j] - seeded_.followers[i];
      EXPECT_FLOAT_EQ(seeded_.distances[i][j], std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
  }
  // Row neighbours stand about 50 apart in x.
  EXPECT_GT(seeded_.distances[3][4], 30.0f);
}

TEST_F(SchoolPlacement, SchoolCentreAndChasePointStartTogetherAtRestOnTheWaypoint) {
  const int script[] = {0, 32767, 16384};
  SetRandScript(script, 3);  // draw 55 is script[55 % 3] = 32767: waypoint 8
  // Velocities other than zero are planted after the fixture's reset, so the zeros expected below
  // can only come from the set-up itself.
  SchoolCentreVelocity = Vec3(1, 2, 3);
  CameraChaseVelocity = Vec3(4, 5, 6);
  RunSetUpDraws(fish_.get(), &seeded_);
  ASSERT_EQ(WaypointIndex, 8);
  // Waypoint 8 lies 10 above picture 8 and 150 away from it along z, as the picture position
  // checked below shows.
  EXPECT_EQ(SchoolCentre, Vec3(300, 140, 0));
  EXPECT_EQ(SchoolCentreCopy, SchoolCentre);
  EXPECT_EQ(CameraChasePoint, SchoolCentre);
  EXPECT_EQ(SchoolCentreVelocity, Vec3(0, 0, 0));
  EXPECT_EQ(CameraChaseVelocity, Vec3(0, 0, 0));
  EXPECT_EQ(PicturePositions[8], Vec3(300, 130, 150));
  EXPECT_EQ(PalettePhase, 1);  // draw 54 is script[0] = 0
}

TEST_F(SchoolPlacement, TwoSetUpsFromDifferentSeedsDiffer) {
  SeedRand(1);
  RunSetUpDraws(fish_.get(), &seeded_);
  FishBlock again = NewFishBlock();
  Seeded second;
  SeedRand(2);
  RunSetUpDraws(again.get(), &second);
  EXPECT_NE(seeded_.followers[5], second.followers[5]);
}

}  // namespace
