// The scene update's own phases - clock, formation, school centre, camera chase
// point, swim targets - from scripted draws, and the order of the phases in one
// whole update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/Random.h"
#include "render/SceneGlobalsReset.h"
#include "sim/Avoidance.h"
#include "sim/SceneUpdate.h"
#include "tests/unit/school_scene.h"
#include "tests/unit/scripted_scene.h"

namespace {

constexpr double Pi = 3.14159265358979;

void ExpectVec(const Vec3& v, float x, float y, float z, float tol = 1e-5f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

// Draw values whose u = draw / 32767 gives exactly the wanted waypoint index.
constexpr int DrawForIndex(int k) { return k == 8 ? 32767 : int((k * 32767000LL + 8998) / 8999) + 1; }

class SchoolPhases : public ScriptedSceneTest {
 protected:
  void SetUp() override {
    ScriptedSceneTest::SetUp();
    FillPicturePositions(PicturePositions);
    FillWaypoints(PicturePositions, Waypoints);
    dt = SimStep;
  }
  void StartAt(int k) {
    WaypointIndex = k;
    SchoolCentre = SchoolCentreCopy = CameraChasePoint = Waypoints[k];
  }
};

TEST_F(SchoolPhases, DrawsForIndexPickThatIndex) {
  for (int k = 0; k <= 8; ++k) {
    EXPECT_EQ(static_cast<int>(8.999f * (DrawForIndex(k) / 32767.0f)), k) << k;
  }
}

TEST_F(SchoolPhases, ClockStepsBySixtiethsAndStaysExactOverDays) {
  dt = 0;
  AdvanceSimClock();
  EXPECT_EQ(dt, 1.0f / 60.0f);
  EXPECT_EQ(simTime, 1.0f / 60.0f);
  EXPECT_EQ(SimStepCount, 1);

  // About 4.6 days in: a float sum of dt no longer moves here, the clock does.
  SimStepCount = 60LL * 400000;
  for (int i = 0; i < 60; ++i) AdvanceSimClock();
  EXPECT_EQ(simTime, 400001.0f);
  for (int i = 0; i < 30; ++i) AdvanceSimClock();
  EXPECT_EQ(simTime, 400001.5f);
}

TEST_F(SchoolPhases, FirstSwitchGathersTheSchool) {
  struct Case { int draw; float switchTime; };
  for (const Case& c : {Case{0, 50}, Case{32767, 60}}) {
    ResetSceneGlobals();
    dt = SimStep;
    Script({c.draw});
    SwitchFormation();
    EXPECT_EQ(FormationMode, 0);
    EXPECT_EQ(FormationSwitchTime, c.switchTime);
    EXPECT_EQ(FormationTimer, dt);
    EXPECT_EQ(CirclingDirection, 1);
  }
}

TEST_F(SchoolPhases, OverheadViewHoldsTheSwitchBack) {
  struct Case {
    const char* what;
    float timer, switchTime;
    int postpone;  // draw of the push 8u
    bool switched;
    float newSwitchTime;  // when it did not switch
  };
  const Case cases[] = {
      {"load values, push 0: still switches", 0, -1, 0, true, 0},
      {"load values, push 8: waits until 7", 0, -1, 32767, false, 7},
      {"passed by 0.01, push 0.0049: switches", 10, 9.99f, 20, true, 0},
      {"passed by 0.01, push 0.02: waits", 10, 9.99f, 82, false, 9.99f + 8 * 82 / 32767.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSceneGlobals();
    dt = SimStep;
    CameraMode = 5;
    OverheadSubMode = 1;
    FormationTimer = c.timer;
    FormationSwitchTime = c.switchTime;
    Script({c.postpone, 16384});
    SwitchFormation();
    EXPECT_EQ(FormationMode, c.switched ? 0 : 1);
    if (c.switched) {
      EXPECT_NEAR(FormationSwitchTime, 55, 1e-3);
      EXPECT_EQ(FormationTimer, dt);
    } else {
      EXPECT_NEAR(FormationSwitchTime, c.newSwitchTime, 1e-5);
      EXPECT_EQ(FormationTimer, c.timer + dt);
    }
  }
  // The side views (sub-modes 2 and 3) and the other shots hold nothing.
  for (int mode : {5, 15, 40, 54}) {
    for (int sub : {2, 3, 1}) {
      if (mode == 5 && sub == 1) continue;
      ResetSceneGlobals();
      dt = SimStep;
      CameraMode = mode;
      OverheadSubMode = sub;
      Script({0});
      SwitchFormation();
      EXPECT_EQ(FormationMode, 0) << mode << " " << sub;
      EXPECT_EQ(FormationSwitchTime, 50);
    }
  }
}

TEST_F(SchoolPhases, FormationAlternatesAndEachCircleTurnsTheOtherWay) {
  FormationMode = 0;
  FormationTimer = 61;
  FormationSwitchTime = 60;
  Script({32767});
  SwitchFormation();
  EXPECT_EQ(FormationMode, 1);
  EXPECT_EQ(CirclingDirection, -1);
  EXPECT_EQ(FormationSwitchTime, 25);

  FormationTimer = 25.5f;
  Script({0});
  SwitchFormation();
  EXPECT_EQ(FormationMode, 0);
  EXPECT_EQ(CirclingDirection, -1);
  EXPECT_EQ(FormationSwitchTime, 50);

  FormationTimer = 50.5f;
  Script({0});
  SwitchFormation();
  EXPECT_EQ(FormationMode, 1);
  EXPECT_EQ(CirclingDirection, 1);
  EXPECT_EQ(FormationSwitchTime, 15);

  // Not yet due: only the timer moves.
  FormationTimer = 14;
  SwitchFormation();
  EXPECT_EQ(FormationMode, 1);
  EXPECT_EQ(FormationTimer, 14 + dt);
}

TEST_F(SchoolPhases, CirclingOffsetsTurnOnAnEllipse) {
  struct Case { int direction; float time; };
  for (const Case& c : {Case{1, 0}, Case{1, 5}, Case{-1, 5}, Case{-1, 13.25f}}) {
    SCOPED_TRACE(testing::Message() << c.direction << " " << c.time);
    FormationMode = 1;
    CirclingDirection = c.direction;
    simTime = c.time;
    LayOutFormation();
    for (int i = 0; i < SchoolFishCount; ++i) {
      const double a = c.direction * 2 * Pi / 20 * c.time + 20.0 * i * Pi / 180;
      ExpectVec(FormationOffsets[i], float(40 * std::cos(a)), 0, float(30 * std::sin(a)), 2e-5f);
    }
  }
  FormationMode = 0;
  LayOutFormation();
  for (const Vec3& o : FormationOffsets) ExpectVec(o, 0, 0, 0, 0);
}

TEST_F(SchoolPhases, FirstLegLeavesTheStartWaypoint) {
  StartAt(3);
  // The first index drawn is the current one and is drawn again; u = 1 gives 8.
  Script({DrawForIndex(3), DrawForIndex(3), 32767, 16384});
  SteerSchoolCentre();
  EXPECT_EQ(WaypointIndex, 8);
  EXPECT_EQ(SchoolResting, 0);
  EXPECT_EQ(RestTimer, -1.0f);
  EXPECT_EQ(RestLength, 0.0f);
  EXPECT_EQ(SchoolDamping, 3.0f);
  EXPECT_NEAR(LegMaxSpeed, 11.0f, 1e-3);
  // From (200, 40, 0) toward (300, 140, 0): the pull is capped at 80.
  const float r = std::sqrt(0.5f);
  ExpectVec(LegDirection, r, r, 0);
  const float v = 2 * 80 / 60.0f * r;
  ExpectVec(SchoolCentreVelocity, v, v, 0);
  EXPECT_NEAR(SchoolCentreSpeed, 2 * 80 / 60.0f, 1e-5);
  ExpectVec(SchoolCentre, 200 + v / 60, 40 + v / 60, 0);
  ExpectVec(SchoolCentreCopy, SchoolCentre.x, SchoolCentre.y, SchoolCentre.z, 0);

  // Every other index can come.
  for (int k = 0; k <= 8; ++k) {
    if (k == 3) continue;
    ResetSceneGlobals();
    FillPicturePositions(PicturePositions);
    FillWaypoints(PicturePositions, Waypoints);
    dt = SimStep;
    StartAt(3);
    Script({DrawForIndex(k), 0});
    SteerSchoolCentre();
    EXPECT_EQ(WaypointIndex, k);
    EXPECT_EQ(LegMaxSpeed, 6.0f);
  }
}

TEST_F(SchoolPhases, SpeedLimitSnapsToTheLegDirection) {
  StartAt(0);
  SchoolResting = 0;
  RestTimer = -1;
  RestLength = 0;
  WaypointIndex = 1;  // (-200, 40, 0), 200 away along +x
  LegDirection = Vec3(1, 0, 0);
  LegMaxSpeed = 6;
  SchoolCentreVelocity = Vec3(0, -3, 20);
  SteerSchoolCentre();
  ExpectVec(SchoolCentreVelocity, 6, 0, 0, 0);
  ExpectVec(SchoolCentre, -400 + 0.1f, 40, 0);
  EXPECT_EQ(SchoolCentreSpeed, 6.0f);
}

TEST_F(SchoolPhases, ArrivalNeedsBothNearnessAndStillness) {
  struct Case {
    const char* what;
    Vec3 offset;    // centre minus waypoint before the step
    Vec3 velocity;  // before the step
    bool rests;
    bool crosses;   // the step carries the centre across the arrival distance
  };
  // The last two are decided by where the centre was before its move: within 1
  // it is only damped at half strength (0.005 becomes 0.004875 and carries it
  // past 1); from just outside, the pull of 2 per unit turns a slow drift away
  // into a creep of 0.0048 back, which carries it inside 1.
  const Case cases[] = {
      {"near and still", {0.5f, 0, 0}, {0.001f, 0, 0}, true, false},
      {"near but moving", {0.5f, 0, 0}, {-2, 0, 0}, false, false},
      {"still but 1.5 away", {1.5f, 0, 0}, {0, 0, 0}, false, false},
      {"inside before, outside after", {0, 0, 0.99995f}, {0, 0, 0.005f}, true, true},
      {"outside before, inside after", {0, 0, 1.00005f}, {0, 0, 0.03f}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSceneGlobals();
    FillPicturePositions(PicturePositions);
    FillWaypoints(PicturePositions, Waypoints);
    dt = SimStep;
    WaypointIndex = 2;
    SchoolCentre = Waypoints[2] + c.offset;
    SchoolCentreVelocity = c.velocity;
    SchoolResting = 0;
    RestTimer = -1;
    RestLength = 0;
    LegMaxSpeed = 10;
    Script({32767});
    SteerSchoolCentre();
    if (c.crosses) {
      const Vec3 moved = SchoolCentre - Waypoints[2];
      const float before = D3DXVec3Length(&c.offset), after = D3DXVec3Length(&moved);
      EXPECT_EQ(before < 1, after >= 1) << after;
      EXPECT_LT(SchoolCentreSpeed, 0.01f);
    }
    EXPECT_EQ(SchoolResting, c.rests ? 1 : 0);
    if (c.rests) {
      EXPECT_EQ(RestTimer, dt);
      EXPECT_EQ(RestLength, 45.0f);
    } else {
      EXPECT_EQ(RestTimer, -1.0f);
      EXPECT_EQ(RestLength, 0.0f);
    }
    if (c.offset.x < 1) {  // within 1: damped at half strength, no pull
      EXPECT_NEAR(SchoolCentreVelocity.x, c.velocity.x * (1 - 1.5f / 60), 1e-6);
    }
  }
}

TEST_F(SchoolPhases, RestHoldsTheCentreUntilItsLengthHasPassed) {
  StartAt(4);
  SchoolResting = 1;
  RestTimer = 0;
  RestLength = 0.51f;
  SchoolCentreVelocity = Vec3(1, 1, 1);
  int steps = 0;
  while (SchoolResting == 1 && steps < 100) {
    SteerSchoolCentre();
    if (SchoolResting == 1) {
      ExpectVec(SchoolCentre, 400, 40, 0, 0);
      ExpectVec(SchoolCentreVelocity, 0, 0, 0, 0);
    }
    ++steps;
  }
  // RestTimer passes 0.51 in the 31st step; the 32nd starts the next leg.
  EXPECT_EQ(steps, 32);
  EXPECT_NE(WaypointIndex, 4);
}

TEST_F(SchoolPhases, ChasePointFollowsOnACappedSpring) {
  SchoolCentre = Vec3(200, 0, 0);
  MoveCameraChasePoint();
  const float v = 0.8f * 100 / 60;  // pull capped at 100
  ExpectVec(CameraChaseVelocity, v, 0, 0);
  ExpectVec(CameraChasePoint, v / 60, 0, 0);

  SchoolCentre = CameraChasePoint + Vec3(0, 10, 0);
  MoveCameraChasePoint();
  const float a = 0.8f * 10, b = -1.5f * v;
  ExpectVec(CameraChaseVelocity, v + b / 60, a / 60, 0);

  // It settles on a resting centre.
  SchoolCentre = Vec3(-50, 20, 30);
  for (int i = 0; i < 60 * 60; ++i) MoveCameraChasePoint();
  ExpectVec(CameraChasePoint, -50, 20, 30, 1e-3f);
}

TEST_F(SchoolPhases, SwimTargetsSwapSidesEveryMinute) {
  FishBlock block = NewFishBlock();
  Fish* fish = block.get();
  SchoolCentreCopy = Vec3(10, 20, 30);
  FormationMode = 1;
  for (float t : {59.99f, 60.01f, 125.0f}) {
    SCOPED_TRACE(t);
    simTime = t;
    LayOutFormation();
    SetSwimTargets(fish);
    const float side = int(t / 60) % 2 == 0 ? 1.0f : -1.0f;
    const float weave0 = float(10 * std::sin(2 * Pi * t / 10));
    const float weave2 = float(20 * std::cos(2 * Pi * t / 20));
    ExpectVec(fish[0].SwimTarget, 10 + 100 * side + weave0, 20, 280, 1e-3f);
    ExpectVec(fish[1].SwimTarget, 10 - 100 * side, 25, 280, 1e-3f);
    ExpectVec(fish[2].SwimTarget, 10 - 100 * side + weave2, 15, 280, 1e-3f);
    for (int i = 3; i < SchoolFishCount; ++i) {
      const Vec3 want = SchoolCentreCopy + FormationOffsets[i];
      ExpectVec(fish[i].SwimTarget, want.x, want.y, want.z, 0);
    }
  }
  FormationMode = 0;
  LayOutFormation();
  SetSwimTargets(fish);
  for (int i = 3; i < SchoolFishCount; ++i) ExpectVec(fish[i].SwimTarget, 10, 20, 30, 0);
}

TEST(SchoolUpdate, NoTimePassedChangesNothing) {
  SchoolScene scene(1234);
  const std::vector<unsigned char> before(reinterpret_cast<unsigned char*>(scene.fish),
                                          reinterpret_cast<unsigned char*>(scene.fish + SchoolFishCount));
  const unsigned state = RandState();
  for (float e : {0.0f, -0.5f}) {
    EXPECT_EQ(UpdateScene(scene.fish, e), 0);
  }
  EXPECT_EQ(std::memcmp(before.data(), scene.fish, before.size()), 0);
  EXPECT_EQ(RandState(), state);
  EXPECT_EQ(simTime, 0.0f);
  EXPECT_EQ(dt, 0.0f);
  EXPECT_EQ(MarkerGate, 1);
  EXPECT_EQ(FormationMode, 1);
}

TEST(SchoolUpdate, AnyPositiveElapsedTimeIsOneSixtieth) {
  SchoolScene scene(99);
  EXPECT_EQ(UpdateScene(scene.fish, 0.5f), 0);
  EXPECT_EQ(simTime, 1.0f / 60);
  EXPECT_EQ(MarkerGate, 0);
  EXPECT_EQ(UpdateScene(scene.fish, 0.001f), 0);
  EXPECT_EQ(simTime, 2.0f / 60);
  EXPECT_EQ(dt, 1.0f / 60);
}

// One whole update from the set-up: the forces come from the start positions,
// the targets from the centre after it moved, and only then do the fish swim.
TEST(SchoolUpdate, FirstUpdateRunsItsPhasesInOrder) {
  for (unsigned seed : {1u, 77u, 4242u}) {
    SCOPED_TRACE(seed);
    SchoolScene scene(seed);
    const std::int32_t start = WaypointIndex;
    Vec3 startPositions[SchoolFishCount];
    for (int i = 0; i < SchoolFishCount; ++i) startPositions[i] = scene.fish[i].Position;

    UpdateScene(scene.fish, 1.0f / 60);

    EXPECT_EQ(FormationMode, 0);
    EXPECT_GE(FormationSwitchTime, 50.0f);
    EXPECT_LE(FormationSwitchTime, 60.0f);
    EXPECT_EQ(FormationTimer, dt);
    EXPECT_NE(WaypointIndex, start);
    EXPECT_EQ(SchoolResting, 0);
    EXPECT_GE(LegMaxSpeed, 6.0f);
    EXPECT_LE(LegMaxSpeed, 16.0f);
    EXPECT_EQ(MarkerGate, 0);
    // The chase point starts on the old centre, at rest: one step of its spring.
    const Vec3 pull = SchoolCentre - Waypoints[start];
    ExpectVec(CameraChaseVelocity, 0.8f * pull.x / 60, 0.8f * pull.y / 60, 0.8f * pull.z / 60, 1e-6f);

    for (int i = 0; i < SchoolFishCount; ++i) {
      for (int j = 0; j < SchoolFishCount; ++j) {
        const Vec3 o = startPositions[j] - startPositions[i];
        EXPECT_EQ(PrevPairDistances[i][j], D3DXVec3Length(&o));
      }
      const Fish& f = scene.fish[i];
      const Vec3 plane = PlaneForceAt(startPositions[i]);
      EXPECT_EQ(f.PlaneForce, plane);
      if (i >= 3) {
        EXPECT_EQ(f.SwimTarget, SchoolCentreCopy);
      }
    }
    ExpectVec(scene.fish[1].SwimTarget, SchoolCentreCopy.x - 100, SchoolCentreCopy.y + 5,
              SchoolCentreCopy.z + 250);
  }
}

}  // namespace

namespace {

template <typename T>
void Scribble(T& v) {
  std::memset(static_cast<void*>(&v), 0x5A, sizeof v);
}

// The bytes of the whole school and of every scene global, in list order.
std::vector<unsigned char> SceneBytes(const Fish* fish) {
  std::vector<unsigned char> bytes;
  const auto append = [&bytes](const void* p, std::size_t size) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), b, b + size);
  };
  append(fish, SchoolFishCount * sizeof(Fish));
#define APPEND_GLOBAL(type, name, load) append(&name, sizeof name);
  SCENE_GLOBALS(APPEND_GLOBAL)
#undef APPEND_GLOBAL
  return bytes;
}

// Every global the scene keeps, scribbled over, comes back with the value it
// has when the program loads.
TEST(SceneGlobalsReset, RestoresTheLoadValues) {
#define SCRIBBLE_GLOBAL(type, name, load) Scribble(name);
  SCENE_GLOBALS(SCRIBBLE_GLOBAL)
#undef SCRIBBLE_GLOBAL

  ResetSceneGlobals();

  const Vec3 zero(0, 0, 0);
  EXPECT_EQ(dt, 0.0f);
  EXPECT_EQ(SimStepCount, 0);
  EXPECT_EQ(simTime, 0.0f);
  EXPECT_EQ(FormationTimer, 0.0f);
  EXPECT_EQ(FormationSwitchTime, -1.0f);
  EXPECT_EQ(FormationMode, 1);
  EXPECT_EQ(CirclingDirection, 1);
  for (const Vec3& v : FormationOffsets) EXPECT_EQ(v, zero);
  for (const Vec3& v : Waypoints) EXPECT_EQ(v, zero);
  EXPECT_EQ(WaypointIndex, 0);
  EXPECT_EQ(SchoolCentre, zero);
  EXPECT_EQ(SchoolCentreVelocity, zero);
  EXPECT_EQ(SchoolCentreCopy, zero);
  EXPECT_EQ(SchoolCentreSpeed, 0.0f);
  EXPECT_EQ(SchoolResting, 1);
  EXPECT_EQ(RestTimer, 11.0f);
  EXPECT_EQ(RestLength, 10.0f);
  EXPECT_EQ(LegDirection, zero);
  EXPECT_EQ(LegMaxSpeed, 0.0f);
  EXPECT_EQ(SchoolDamping, 3.0f);
  EXPECT_EQ(CameraChasePoint, zero);
  EXPECT_EQ(CameraChaseVelocity, zero);
  EXPECT_EQ(MarkerGate, 1);
  for (int i = 0; i < SchoolFishCount; ++i) {
    for (int j = 0; j < SchoolFishCount; ++j) {
      EXPECT_EQ(PairOffsets[i][j], zero);
      EXPECT_EQ(PairDistances[i][j], 0.0f);
      EXPECT_EQ(PrevPairDistances[i][j], 0.0f);
    }
    EXPECT_EQ(FollowerPositions[i], zero);
  }
  EXPECT_EQ(BottomLimitY, 5.0f);
  EXPECT_EQ(FrontLimitZ, -100.0f);
  for (const Vec3& v : PicturePositions) EXPECT_EQ(v, zero);
  EXPECT_EQ(ColourTimer, 10.0f);
  EXPECT_EQ(ColourPeriod, 5.0f);
  EXPECT_EQ(PalettePhase, 1);
  EXPECT_EQ(FogTargetRed, 0);
  EXPECT_EQ(FogTargetGreen, 0);
  EXPECT_EQ(FogTargetBlue, 0);
  EXPECT_EQ(FogRed, 0);
  EXPECT_EQ(FogGreen, 0);
  EXPECT_EQ(FogBlue, 0);
  EXPECT_EQ(CameraMode, 5);
  EXPECT_EQ(OverheadSubMode, 2);
  EXPECT_EQ(ShotTimer, 0.0f);
  EXPECT_EQ(ShotLength, -1.0f);
  for (float u : ShotRandoms) EXPECT_EQ(u, 0.0f);
  EXPECT_EQ(ShotStartChasePoint[0], 0.0f);
  EXPECT_EQ(ShotStartChasePoint[1], 0.0f);
  EXPECT_EQ(CameraEye, zero);
  EXPECT_EQ(CameraLookAt, zero);
  EXPECT_EQ(CameraFov, 40.0f);
  EXPECT_EQ(CameraNear, 50.0f);
  EXPECT_EQ(BackgroundColour, 0u);
  EXPECT_EQ(ReflectionsOn, 1);

  // And each one, the same way, holds the load value its list gives it.
#define EXPECT_LOAD_VALUE(type, name, load)                                                             \
  {                                                                                                     \
    const type expected = load;                                                                         \
    EXPECT_EQ(std::memcmp(&name, &expected, sizeof name), 0) << #name;                                  \
  }
  SCENE_GLOBALS(EXPECT_LOAD_VALUE)
#undef EXPECT_LOAD_VALUE
}

// Two runs from one seed, each after the reset, agree byte for byte although
// the first leaves every timer, mode and table of the scene far from its load
// value: nothing the school or the drawing carries from frame to frame escapes
// the reset. (After 250 frames the colour timer is short of its load-time
// period, so a colour timer the reset missed would change the second run's draws.)
TEST(SceneGlobalsReset, ARunAfterTheResetRepeatsExactly) {
  const auto run = [] {
    SchoolScene scene(8086);
    scene.Frames(250);
    std::vector<unsigned char> bytes = SceneBytes(scene.fish);
    const unsigned state = RandState();
    bytes.insert(bytes.end(), reinterpret_cast<const unsigned char*>(&state),
                 reinterpret_cast<const unsigned char*>(&state + 1));
    return bytes;
  };
  const std::vector<unsigned char> first = run();
  const std::vector<unsigned char> second = run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
}

}  // namespace
