// The school over time. The school centre, the formation, the camera director
// and the colour drift depend on no fish, so they run here for hours from
// their own phases; the fish-level behaviours (tail beat, avoidance) run the
// whole update over short spans, where the motion is still comparable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <set>
#include <vector>

#include "app/Random.h"
#include "render/CameraDirector.h"
#include "render/ColourDrift.h"
#include "render/FrameLogic.h"
#include "render/SceneGlobalsReset.h"
#include "sim/Avoidance.h"
#include "sim/SceneUpdate.h"
#include "tests/unit/school_scene.h"

namespace {

// The fish-free part of one frame, in the frame's order.
void SchoolFrame() {
  AdvanceSimClock();
  SwitchFormation();
  LayOutFormation();
  SteerSchoolCentre();
  MarkerGate = 0;
  MoveCameraChasePoint();
  ColourDrift();
  CameraDirector();
}

class SchoolOverTime : public testing::Test {
 protected:
  void SetUp() override {
    ClearRandScript();
    ResetSceneGlobals();
    SeedRand(20240607);
    FillPicturePositions(PicturePositions);
    FillWaypoints(PicturePositions, Waypoints);
    WaypointIndex = 4;
    SchoolCentre = SchoolCentreCopy = CameraChasePoint = Waypoints[4];
    PalettePhase = -1;
  }
  void TearDown() override { ResetSceneGlobals(); }
  static constexpr int Hours2 = 2 * 60 * 60 * 60;
};

TEST_F(SchoolOverTime, CentreTravelsBetweenWaypointsAndRestsAtThem) {
  int rests = 0;
  std::set<int> visited;
  int lastRestAt = -1;
  int restFrames = 0;
  float restLength = 0;
  for (int frame = 0; frame < Hours2; ++frame) {
    const int wasResting = SchoolResting;
    const Vec3 before = SchoolCentre;
    SchoolFrame();
    if (SchoolResting == 1) {
      const Vec3 off = SchoolCentre - Waypoints[WaypointIndex];
      ASSERT_LT(D3DXVec3Length(&off), 1.001f) << "rests off its waypoint at frame " << frame;
      if (wasResting == 0) {  // a rest begins
        ++rests;
        ASSERT_NE(WaypointIndex, lastRestAt);
        lastRestAt = WaypointIndex;
        visited.insert(WaypointIndex);
        ASSERT_GE(RestLength, 20.0f);
        ASSERT_LE(RestLength, 45.0f);
        restLength = RestLength;
        restFrames = 0;
      } else {
        ASSERT_EQ(SchoolCentre, before);
      }
      ++restFrames;
      ASSERT_LT(SchoolCentreSpeed, wasResting == 1 ? 1e-30f : 0.01f);
    } else {
      ASSERT_LE(SchoolCentreSpeed, LegMaxSpeed * 1.0001f);
      ASSERT_GE(LegMaxSpeed, 6.0f);
      ASSERT_LE(LegMaxSpeed, 16.0f);
      if (wasResting == 1 && rests > 0) {  // a leg begins after a full rest
        ASSERT_GE(restFrames * SimStep, restLength);
        ASSERT_LE(restFrames * SimStep, restLength + 2 * SimStep);
      }
    }
  }
  EXPECT_GE(rests, 40);
  EXPECT_GE(visited.size(), 6u);
}

TEST_F(SchoolOverTime, FormationAlternatesAndWaitsForTheOverheadView) {
  struct Phase { int mode; float length; bool held; int direction; };
  std::vector<Phase> phases;
  bool held = false;
  int waits = 0;
  for (int frame = 0; frame < Hours2; ++frame) {
    const int mode = FormationMode;
    const float timer = FormationTimer;
    const float due = FormationSwitchTime;
    const bool overhead = CameraMode == 5 && OverheadSubMode == 1;
    SchoolFrame();
    if (overhead && timer > due) {
      held = true;
      if (FormationMode == mode) {
        ++waits;
        ASSERT_GT(FormationSwitchTime, due - 1e-6f);
      }
    }
    if (FormationMode != mode) {
      phases.push_back({mode, timer, held, CirclingDirection});
      held = false;
      ASSERT_EQ(FormationTimer, SimStep);
    } else if (!overhead) {
      ASSERT_FALSE(timer > due) << "a due switch did not happen at frame " << frame;
    }
  }
  ASSERT_GE(phases.size(), 80u);
  for (std::size_t n = 1; n < phases.size(); ++n) {  // the first one ends the load state
    const Phase& p = phases[n];
    SCOPED_TRACE(n);
    ASSERT_EQ(p.mode, n % 2 == 1 ? 0 : 1);  // gathered first, then circling, ...
    const float lo = p.mode == 0 ? 50 : 15;
    ASSERT_GE(p.length, lo);
    if (!p.held) {
      ASSERT_LE(p.length, lo + 10 + 2 * SimStep);
    }
    if (n >= 2 && p.mode == 1) {
      ASSERT_EQ(p.direction, -phases[n - 2].direction) << "turns the other way";
    }
  }
  EXPECT_GT(waits, 0) << "the overhead view never held a switch back";
}

TEST_F(SchoolOverTime, ShotsAndPalettesFollowTheirRules) {
  int shots = 0, changes = 0;
  float sinceChange = 0;
  float period = ColourPeriod;
  int lastKind = CameraMode, lastSub = OverheadSubMode;
  for (int frame = 0; frame < Hours2; ++frame) {
    const float shotTimer = ShotTimer, shotLength = ShotLength;
    const float colourTimer = ColourTimer, colourPeriod = ColourPeriod;
    const int phase = PalettePhase;
    const int r = FogRed, g = FogGreen, b = FogBlue;
    SchoolFrame();
    // Shots.
    if (shotTimer > shotLength) {
      ++shots;
      ASSERT_EQ(CameraMode, NextShotKind(lastKind, ShotRandoms[1]));
      ASSERT_GE(ShotLength, ShotLengthFor(CameraMode, 0));
      ASSERT_LE(ShotLength, ShotLengthFor(CameraMode, 1));
      if (CameraMode == 5) {
        ASSERT_EQ(OverheadSubMode, lastSub % 3 + 1);
      }
      if (frame > 0) {
        ASSERT_LE(shotTimer, shotLength + 2 * SimStep);
      }
      lastKind = CameraMode;
      lastSub = OverheadSubMode;
    } else {
      ASSERT_EQ(CameraMode, lastKind);
    }
    ASSERT_TRUE(std::isfinite(CameraEye.x) && std::isfinite(CameraLookAt.y) && CameraFov > 0 &&
                CameraFov < 61 * 0.0175f);
    // Colour.
    sinceChange += SimStep;
    if (colourTimer > colourPeriod) {
      ++changes;
      ASSERT_EQ(PalettePhase, -phase);
      if (changes > 1) {
        ASSERT_NEAR(sinceChange, period, 3 * SimStep);
      }
      ASSERT_GE(ColourPeriod, 30.0f);
      ASSERT_LE(ColourPeriod, 60.0f);
      period = ColourPeriod;
      sinceChange = SimStep;
      if (phase == 1) {  // the blue palette
        ASSERT_EQ(FogTargetRed, 0);
        ASSERT_GE(FogTargetBlue, 100);
        ASSERT_LE(FogTargetGreen, 60);
      }
    }
    for (int c : {FogRed, FogGreen, FogBlue}) {
      ASSERT_GE(c, 0);
      ASSERT_LE(c, 255);
    }
    ASSERT_LE(std::abs(FogRed - r) + std::abs(FogGreen - g) + std::abs(FogBlue - b), 3);
  }
  EXPECT_GE(shots, 2 * 3600 / 17);
  EXPECT_GE(changes, 2 * 3600 / 60);
}

// ---- whole updates ----

// The update with the pairwise avoidance left out (the boundaries still push).
void FrameWithoutAvoidance(SchoolScene& s) {
  AdvanceSimClock();
  SwitchFormation();
  LayOutFormation();
  SteerSchoolCentre();
  ComputeBoundaryForces(s.fish);
  for (int i = 0; i < SchoolFishCount; ++i) s.fish[i].AvoidanceForce = Vec3(0, 0, 0);
  MarkerGate = 0;
  MoveCameraChasePoint();
  SetSwimTargets(s.fish);
  for (int i = 0; i < SchoolFishCount; ++i) StepFish(s.fish[i]);
  RunFrameLogic(s.fish);
}

// Mean over the frames from..to of the mean nearest-neighbour distance among
// the followers (fish 3 to 17), which share one target while gathered.
template <typename FrameFn>
double FollowerSpacing(unsigned seed, FrameFn frame, int from, int to) {
  SchoolScene s(seed);
  double sum = 0;
  for (int n = 0; n < to; ++n) {
    frame(s);
    if (n < from) continue;
    double nearestSum = 0;
    for (int i = 3; i < SchoolFishCount; ++i) {
      float nearest = 1e30f;
      for (int j = 3; j < SchoolFishCount; ++j) {
        if (j == i) continue;
        const Vec3 o = s.fish[j].Position - s.fish[i].Position;
        nearest = std::min(nearest, D3DXVec3Length(&o));
      }
      nearestSum += nearest;
    }
    sum += nearestSum / (SchoolFishCount - 3);
  }
  return sum / (to - from);
}

TEST(SchoolSwimming, AvoidanceKeepsTheFollowersApart) {
  for (unsigned seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    const double with = FollowerSpacing(seed, [](SchoolScene& s) { s.Frame(); }, 20 * 60, 40 * 60);
    const double without = FollowerSpacing(seed, FrameWithoutAvoidance, 20 * 60, 40 * 60);
    EXPECT_GT(with, 1.25 * without) << with << " " << without;
  }
}

// The strongest frequency of a signal sampled at 60 Hz, searched on a fine grid.
double PeakFrequency(const std::vector<float>& x, double lo, double hi) {
  double mean = 0;
  for (float v : x) mean += v;
  mean /= x.size();
  double best = lo, bestPower = -1;
  for (double f = lo; f <= hi; f += 0.01) {
    std::complex<double> sum = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
      const double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * n / (x.size() - 1));
      sum += hann * (x[n] - mean) * std::polar(1.0, -2 * 3.14159265358979 * f * n / 60.0);
    }
    if (std::norm(sum) > bestPower) {
      bestPower = std::norm(sum);
      best = f;
    }
  }
  return best;
}

// x less its moving mean over `span` samples, on the samples where the mean
// window fits: what is left of a bend that changes slower than the span.
std::vector<float> WithoutTrend(const std::vector<float>& x, int span) {
  const int h = span / 2;
  std::vector<float> out;
  for (int n = h; n + h < static_cast<int>(x.size()); ++n) {
    double mean = 0;
    for (int k = n - h; k <= n + h; ++k) mean += x[k];
    out.push_back(static_cast<float>(x[n] - mean / (2 * h + 1)));
  }
  return out;
}

TEST(SchoolSwimming, TailsBeatAtTheStrokeFrequency) {
  SchoolScene s(11);
  constexpr int Window = 240;  // 4 s
  std::vector<float> tail[SchoolFishCount];
  std::vector<int> period[SchoolFishCount];
  std::vector<double> ratios;  // measured over stroke frequency, one per window
  for (int n = 0; n < 90 * 60; ++n) {
    s.Frame();
    for (int i = 0; i < SchoolFishCount; ++i) {
      const Fish& f = s.fish[i];
      // The tail tip's sideways swing, relative to the head's line.
      tail[i].push_back(f.SpineX[27] - f.SpineX[7]);
      period[i].push_back(f.TailBeatPeriod);
      if (static_cast<int>(tail[i].size()) < Window) continue;
      const int p = period[i].front();
      const bool steady = std::all_of(period[i].begin(), period[i].end(), [p](int q) { return q == p; });
      // The steering bend changes slower than a beat: one period's moving mean
      // takes it out and leaves the beat. The first seconds are the turn toward
      // the first targets.
      if (steady && n >= 5 * 60) {
        const std::vector<float> beat = WithoutTrend(tail[i], p * 60 / 100 | 1);
        const float lo = *std::min_element(beat.begin(), beat.end());
        const float hi = *std::max_element(beat.begin(), beat.end());
        if (hi - lo > 0.5f) {
          ratios.push_back(PeakFrequency(beat, 0.5, 6.0) / (100.0 / p));
          tail[i].clear();
          period[i].clear();
          continue;
        }
      }
      tail[i].erase(tail[i].begin());
      period[i].erase(period[i].begin());
    }
  }
  ASSERT_GE(ratios.size(), 20u);
  std::sort(ratios.begin(), ratios.end());
  EXPECT_NEAR(ratios[ratios.size() / 2], 1.0, 0.05);
  const auto close = std::count_if(ratios.begin(), ratios.end(),
                                   [](double r) { return std::fabs(r - 1) < 0.15; });
  EXPECT_GE(close * 4, static_cast<long>(ratios.size()) * 3) << close << " of " << ratios.size();
}

}  // namespace
