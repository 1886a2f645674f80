// The camera director: which shot follows which, how long each lasts, and how
// each kind frames the chase point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Random.h"
#include "render/CameraDirector.h"
#include "render/SceneGlobalsReset.h"
#include "tests/unit/scripted_scene.h"

namespace {

// Degrees to radians, pi / 180: the framing table below lists its angles in degrees, while
// CameraFov holds radians.
constexpr float Deg = 0.017453292f;

void ExpectVec(const Vec3& v, float x, float y, float z, float tol = 1e-4f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

class CameraDirectorTest : public ScriptedSceneTest {};

// Each threshold belongs to the upper branch: from 5, a draw of 0.299 still gives 15 but 0.3 gives
// 54. No kind follows itself, and 40 is entered only from 5 and leads only back to 5.
TEST(ShotRules, NextKind) {
  struct Case { int kind; float u1; int next; };
  for (const Case& c : {Case{5, 0, 15}, Case{5, 0.299f, 15}, Case{5, 0.3f, 54}, Case{5, 0.599f, 54},
                        Case{5, 0.6f, 40}, Case{5, 1, 40}, Case{15, 0.499f, 54}, Case{15, 0.5f, 5},
                        Case{40, 0, 5}, Case{40, 1, 5}, Case{54, 0.499f, 15}, Case{54, 0.5f, 5}}) {
    EXPECT_EQ(NextShotKind(c.kind, c.u1), c.next) << c.kind << " " << c.u1;
  }
}

// Draws of 0 and 1 give the shortest and longest shot of a kind; the long run at the end uses the
// same two calls as its bounds.
TEST(ShotRules, Lengths) {
  struct Case { int kind; float lo, hi; };
  for (const Case& c : {Case{5, 5, 17}, Case{15, 5, 13}, Case{40, 5, 9}, Case{54, 4, 7}}) {
    EXPECT_EQ(ShotLengthFor(c.kind, 0), c.lo) << c.kind;
    EXPECT_EQ(ShotLengthFor(c.kind, 1), c.hi) << c.kind;
  }
}

// After a reset the director cuts at once, choosing as if kind 5 had just ended: only from 5 can a
// draw of 1 lead to 40, and 16384 / 32767, just over 0.5, to 54.
TEST_F(CameraDirectorTest, FirstCallCutsToANewShot) {
  struct Case { int u1Draw, kind; float length; };
  for (const Case& c : {Case{0, 15, 13}, Case{16384, 54, 7}, Case{32767, 40, 9}}) {
    SCOPED_TRACE(c.kind);
    ResetSceneGlobals();
    dt = SimStep;
    CameraChasePoint = Vec3(12, 34, 56);
    // The first six draws fill ShotRandoms in order, the second of them choosing the kind. The
    // seventh sets the length, and at 32767 it gives the longest shot of that kind.
    Script({1000, c.u1Draw, 2000, 3000, 4000, 5000, 32767});
    CameraDirector();
    EXPECT_EQ(CameraMode, c.kind);
    // None of these cuts enters kind 5, so the view number stays as the reset left it.
    EXPECT_EQ(OverheadSubMode, 2);
    EXPECT_EQ(ShotLength, c.length);
    EXPECT_EQ(ShotTimer, dt);
    EXPECT_EQ(ShotRandoms[0], 1000 / 32767.0f);
    EXPECT_EQ(ShotRandoms[5], 5000 / 32767.0f);
    EXPECT_EQ(ShotStartChasePoint[0], 12.0f);
    EXPECT_EQ(ShotStartChasePoint[1], 34.0f);
    EXPECT_EQ(CameraNear, 50.0f);
  }
}

TEST_F(CameraDirectorTest, EachEntryToTheLongLensShotAdvancesItsView) {
  dt = SimStep;
  std::vector<int> seen;
  for (int n = 0; n < 6; ++n) {
    CameraMode = 40;  // always followed by 5
    // A timer past the length forces a cut on the very next call, without stepping through a whole
    // shot.
    ShotTimer = 1;
    ShotLength = 0;
    Script({0, 0, 0, 0, 0, 0, 0});
    CameraDirector();
    ASSERT_EQ(CameraMode, 5);
    seen.push_back(OverheadSubMode);
  }
  // The view cycles 1, 2, 3 and is advanced before use, so starting from 2 the first entry shows
  // 3.
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 3, 1, 2}));
}

TEST_F(CameraDirectorTest, AShotLastsItsLengthPlusUpToOneStep) {
  dt = SimStep;
  CameraMode = 15;
  ShotTimer = 0;
  ShotLength = 0.05f;
  int calls = 0;
  // The second draw, scaled to 1, sends kind 15 to 5, and the last draw of 0 gives the new shot
  // its shortest length, 5 s.
  Script({32767, 32767, 0, 0, 0, 0, 0});
  // The call limit turns a cut that never comes into a failed count instead of an endless loop.
  while (CameraMode == 15 && calls < 100) {
    CameraDirector();
    ++calls;
  }
  EXPECT_EQ(calls, 4);  // 3/60 = 0.05 is not past 0.05
  EXPECT_EQ(CameraMode, 5);

  dt = 0;  // a repaint before the first update: no time passes
  // Well below the new shot's 5 s, so this call neither cuts nor needs further draws.
  ShotTimer = 0.25f;
  CameraDirector();
  EXPECT_EQ(ShotTimer, 0.25f);
}

// Sets the shot's state by hand and calls FrameShot directly, so no cut or random draw interferes.
// The live chase point and the one stored at the shot's start differ, which shows which of them
// each eye position is built on.
TEST_F(CameraDirectorTest, FramingOfEachKind) {
  CameraChasePoint = Vec3(10, 20, 30);
  ShotStartChasePoint[0] = -5;
  ShotStartChasePoint[1] = 7;
  const float u2 = 0.25f, u3 = 0.75f, u4 = 0.5f;
  ShotRandoms[2] = u2;
  ShotRandoms[3] = u3;
  ShotRandoms[4] = u4;
  struct Case {
    const char* what;
    int kind, sub, formation;
    Vec3 look, eye;
    float fovDegrees;
  };
  // Kinds 54, 40 and the overhead view place the eye from the live chase point, so it moves with
  // the fish. Kind 15 and the side views place it from the stored start point and only turn to
  // follow. For "fixed eye" that is x = -5 + 100 * 0.25 = 20 and y = 7 + 15 + 6 = 28, with a field
  // of view of 10 + 5 = 15 degrees.
  const Case cases[] = {
      {"wide", 54, 2, 1, {10, 80, 100}, {10 + 200 * (u4 - 0.5f), 80 + 150 * u2, -200}, 54 + 6 * u3},
      {"travelling", 40, 2, 1, {10, 20, 30}, {10 + 100 * (u4 - 0.5f), 20 + 100 * u2 * u2, -170},
       35 + 10 * u3},
      {"fixed eye", 15, 2, 1, {10, 26, 30}, {-5 + 100 * (u3 - 0.5f), 7 + 60 * u2 + 6, -200},
       10 + 10 * u4},
      {"overhead, circling", 5, 1, 1, {10, 20, -10}, {10 + 30 * (u3 - 0.5f), 220, -40}, 2 + 2 * u4},
      {"overhead, gathered", 5, 1, 0, {10, 20, 30}, {10 + 30 * (u3 - 0.5f), 220, 0}, 2 + 2 * u4},
      {"side view 2", 5, 2, 1, {10, 40, 30}, {-5 + 140 * (u3 - 0.5f), 7 - 10 + 130 * u2 + 20, -200},
       3 + 3 * u4},
      {"side view 3", 5, 3, 0, {10, 40, 30}, {-5 + 140 * (u3 - 0.5f), 7 - 10 + 130 * u2 + 20, -200},
       3 + 3 * u4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraMode = c.kind;
    OverheadSubMode = c.sub;
    FormationMode = c.formation;
    FrameShot();
    ExpectVec(CameraLookAt, c.look.x, c.look.y, c.look.z);
    ExpectVec(CameraEye, c.eye.x, c.eye.y, c.eye.z);
    EXPECT_NEAR(CameraFov, c.fovDegrees * Deg, 1e-6);
  }
}

// Runs an hour of simulated time, 216000 steps of 1/60 s, on seeded random numbers, and checks
// every cut against the shot rules.
TEST_F(CameraDirectorTest, ShotsFollowTheirRulesOverManyCuts) {
  SeedRand(31337);
  dt = SimStep;
  int previous = CameraMode;
  int cuts = 0;
  for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
    // Read before the call because a cut overwrites both; the old pair tells whether this call had
    // to cut.
    const float timer = ShotTimer, length = ShotLength;
    CameraDirector();
    if (timer > length) {
      ++cuts;
      const int kind = CameraMode;
      ASSERT_NE(kind, previous);
      switch (previous) {
        case 40:
          ASSERT_EQ(kind, 5);
          break;
        case 5:
          ASSERT_TRUE(kind == 15 || kind == 54 || kind == 40);
          break;
        default:  // 15 and 54 lead to each other or to 5
          // The sum 54 + 15 - previous names the other one of the two kinds: 54 after 15, and 15
          // after 54.
          ASSERT_TRUE(kind == 5 || kind == 54 + 15 - previous);
          break;
      }
      const float lo = ShotLengthFor(kind, 0), hi = ShotLengthFor(kind, 1);
      ASSERT_GE(ShotLength, lo);
      ASSERT_LE(ShotLength, hi);
      previous = kind;
    } else {
      // Without a cut the timer was at most the length and grew by one step; the second step
      // leaves room for rounding.
      ASSERT_LE(ShotTimer, ShotLength + 2 * dt);
    }
    ASSERT_GE(OverheadSubMode, 1);
    ASSERT_LE(OverheadSubMode, 3);
    ASSERT_EQ(CameraNear, 50.0f);
  }
  // No shot is meant to last longer than 17 s, so 3600 s must hold more than 3600 / 17, or 211,
  // cuts.
  EXPECT_GT(cuts, 60 * 60 / 17);
}

}  // namespace
