// The school centre's arrival at its waypoint, on the edge of the arrival
// distance: whether the centre comes to rest is decided by where it was before
// this step's move, not by where the move leaves it.
#include <gtest/gtest.h>

#include "render/SceneGlobalsReset.h"
#include "sim/SceneUpdate.h"
#include "tests/unit/scripted_scene.h"

namespace {

using SchoolArrival = ScriptedSceneTest;

TEST_F(SchoolArrival, DecidedByTheDistanceBeforeTheMove) {
  struct Case {
    const char* what;
    float offset, velocity;  // along z, from the waypoint, before the step
    bool rests;
  };
  // Within 1 the centre is only damped at half strength (0.005 becomes 0.004875
  // and carries it past 1); from just outside, the pull of 2 per unit turns a
  // slow drift away into a creep of 0.0048 back, which carries it inside 1.
  const Case cases[] = {
      {"inside before, outside after", 0.99995f, 0.005f, true},
      {"outside before, inside after", 1.00005f, 0.03f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSceneGlobals();
    dt = SimStep;
    WaypointIndex = 2;
    Waypoints[2] = Vec3(100, 40, 0);
    SchoolCentre = Waypoints[2] + Vec3(0, 0, c.offset);
    SchoolCentreVelocity = Vec3(0, 0, c.velocity);
    SchoolResting = 0;
    RestTimer = -1;
    RestLength = 0;
    LegMaxSpeed = 10;
    Script({32767});
    SteerSchoolCentre();

    // The step did cross the arrival distance, slowly enough to stop.
    const float after = SchoolCentre.z - Waypoints[2].z;
    EXPECT_EQ(c.offset < 1, after >= 1) << after;
    EXPECT_LT(SchoolCentreSpeed, 0.01f);

    EXPECT_EQ(SchoolResting, c.rests ? 1 : 0);
    EXPECT_EQ(RestTimer, c.rests ? dt : -1.0f);
    EXPECT_EQ(RestLength, c.rests ? 45.0f : 0.0f);
  }
}

}  // namespace
