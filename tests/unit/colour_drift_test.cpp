// The water colour's drift: when targets change, which palette they come from,
// and the walk of the colour toward them.
#include <gtest/gtest.h>

#include <vector>

#include "app/Random.h"
#include "render/ColourDrift.h"
#include "render/SceneGlobalsReset.h"
#include "tests/unit/scripted_scene.h"

namespace {

class ColourDriftTest : public ScriptedSceneTest {};

TEST_F(ColourDriftTest, FirstCallChangesTheTargetsAndTakesOneStep) {
  dt = SimStep;
  // 32767 is the highest draw, so each value lands at the top of its range: period 60, blue 200,
  // green 60.
  Script({32767, 32767, 32767});  // period, blue, green
  ColourDrift();
  EXPECT_EQ(ColourPeriod, 60.0f);
  // The timer restarts when the targets change and then advances in the same call, so it ends at
  // one step and not at 0.
  EXPECT_EQ(ColourTimer, dt);
  EXPECT_EQ(FogTargetBlue, 200);
  EXPECT_EQ(FogTargetGreen, 60);
  EXPECT_EQ(FogTargetRed, 0);
  EXPECT_EQ(PalettePhase, -1);
  // The same call already walks the colour one unit toward the new targets; red is at its target
  // of 0 and stays.
  EXPECT_EQ(FogBlue, 1);
  EXPECT_EQ(FogGreen, 1);
  EXPECT_EQ(FogRed, 0);
}

TEST_F(ColourDriftTest, BeforeTheFirstUpdateNoTimerMovesButTheColourDoes) {
  ASSERT_EQ(dt, 0.0f);
  // Lowest draws give the bottom of the ranges: period 30, blue 100, green 0.
  Script({0, 0, 0});
  ColourDrift();
  EXPECT_EQ(ColourTimer, 0.0f);
  EXPECT_EQ(ColourPeriod, 30.0f);
  EXPECT_EQ(FogTargetBlue, 100);
  EXPECT_EQ(FogBlue, 1);
  ColourDrift();  // 0 > 30 is false: no new targets
  EXPECT_EQ(FogBlue, 2);
  EXPECT_EQ(PalettePhase, -1);
}

TEST_F(ColourDriftTest, OtherPalettesFromTheirDraws) {
  struct Case {
    const char* what;
    std::vector<int> draws;  // after the palette choice, in the palette's order
    // The first draw, which picks the palette: 0, 9830, 19661 and 32767 lead to palettes 0 to 3,
    // the digit each case name starts with.
    int kDraw;
    int red, green, blue;
  };
  const Case cases[] = {
      {"0 low", {0, 0, 0}, 0, 0, 0, 0},
      {"0 high", {32767, 32767, 32767}, 0, 20, 30, 40},
      {"1 low", {0, 0}, 9830, 0, 40, 20},
      {"1 high", {32767, 32767}, 9830, 0, 50, 50},
      {"2: blue 50, green up to blue", {0, 32767}, 19661, 0, 50, 50},
      {"2: blue 80, green up to blue - 10", {32767, 32767}, 19661, 0, 70, 80},
      {"2: blue 64 is still below 65", {14800, 32767}, 19661, 0, 64, 64},
      {"2: blue 65", {15900, 32767}, 19661, 0, 55, 65},
      {"3 low", {0, 0, 0}, 32767, 40, 0, 40},
      {"3 high", {32767, 32767, 32767}, 32767, 70, 20, 100},
      {"3: blue = red + 30u, not 30.999u", {32767, 32440, 32767}, 32767, 70, 20, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A phase of -1 makes the next change use these palettes and flip the phase to 1. Without the
    // reset, the second case would draw from the blue palette.
    PalettePhase = -1;
    std::vector<int> draws{c.kDraw};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Script(draws);
    DrawColourTargets();
    EXPECT_EQ(FogTargetRed, c.red);
    EXPECT_EQ(FogTargetGreen, c.green);
    EXPECT_EQ(FogTargetBlue, c.blue);
    EXPECT_EQ(PalettePhase, 1);
  }
}

TEST_F(ColourDriftTest, TargetsStayInTheirPalettesAndAlternate) {
  // A fixed seed makes the run repeatable. As the phase flips on each draw, the 4000 rounds split
  // into 2000 blue ones and 2000 others.
  SeedRand(2024);
  for (int n = 0; n < 4000; ++n) {
    // Has to be read before the draw, which flips the phase.
    const bool blue = PalettePhase == 1;
    DrawColourTargets();
    ASSERT_EQ(PalettePhase, blue ? -1 : 1);
    const int r = FogTargetRed, g = FogTargetGreen, b = FogTargetBlue;
    if (blue) {
      ASSERT_EQ(r, 0);
      ASSERT_GE(g, 0);
      ASSERT_LE(g, 60);
      ASSERT_GE(b, 100);
      ASSERT_LE(b, 200);
    } else {
      // The palette drawn is not reported, so a colour passes if it fits at least one. They
      // overlap: red 0, green 50, blue 50 fits both p1 and p2.
      const bool p0 = r <= 20 && g <= 30 && b <= 40;
      const bool p1 = r == 0 && g >= 40 && g <= 50 && b >= g - 20 && b <= g;
      // Green's ceiling drops where blue reaches 65: blue 64 allows green up to 64, blue 65 only
      // up to 55.
      const bool p2 = r == 0 && b >= 50 && b <= 80 && g <= (b < 65 ? b : b - 10);
      const bool p3 = r >= 40 && r <= 70 && g <= 20 && b >= r && b <= r + 30;
      ASSERT_TRUE(r >= 0 && g >= 0 && b >= 0 && (p0 || p1 || p2 || p3)) << r << " " << g << " " << b;
    }
  }
}

TEST_F(ColourDriftTest, ColourWalksOneUnitPerFrameTowardTheTarget) {
  dt = SimStep;
  ColourTimer = 0;
  // Far longer than the 250 steps below take, so no new targets are drawn during the walk.
  ColourPeriod = 1000;
  FogTargetRed = 7;
  FogTargetGreen = 0;
  FogTargetBlue = 120;
  FogRed = 0;
  FogGreen = 250;  // a colour key pushed it up: walked back
  FogBlue = 120;
  // Seven steps take red from 0 to 7 and green from 250 to 243, while blue, already there, must
  // not move.
  for (int i = 0; i < 7; ++i) ColourDrift();
  EXPECT_EQ(FogRed, 7);
  EXPECT_EQ(FogGreen, 243);
  EXPECT_EQ(FogBlue, 120);
  // Green needs exactly these 243 steps to reach 0; red has to rest on its target meanwhile
  // instead of swinging around it.
  for (int i = 0; i < 243; ++i) ColourDrift();
  EXPECT_EQ(FogRed, 7);
  EXPECT_EQ(FogGreen, 0);
  EXPECT_EQ(FogBlue, 120);
}

TEST_F(ColourDriftTest, TargetsChangeOnceThePeriodHasPassed) {
  dt = SimStep;
  ColourTimer = 0;
  ColourPeriod = 0.1f;
  PalettePhase = 1;
  SeedRand(5);
  int calls = 0;
  // The flip away from 1 marks the change of targets; the limit of 100 ends the loop if that never
  // comes.
  while (PalettePhase == 1 && calls < 100) {
    // The period is tested before the timer advances, so the n-th call sees (n - 1)/60.
    ColourDrift();
    ++calls;
  }
  // Timer 6/60 = 0.1 is not past 0.1; 7/60 is: the 8th call changes.
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(ColourTimer, dt);
  EXPECT_GE(ColourPeriod, 30.0f);
  EXPECT_LE(ColourPeriod, 60.0f);
}

}  // namespace
