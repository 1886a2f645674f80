// The steering forces: boundary pushes by position, the two pair terms, and the
// whole avoidance pass over a school of bare records.
#include <gtest/gtest.h>

#include <cmath>

#include "render/SceneGlobalsReset.h"
#include "sim/Avoidance.h"
#include "tests/unit/school_scene.h"
#include "tests/unit/spine_fish.h"

namespace {

// Compares component by component, so the tolerance is an absolute bound on each axis and not on
// the length of the difference. A NaN in a component fails too, since it is never near a number.
void ExpectVec(const Vec3& v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

Vec3 Unit(const Vec3& v) {
  Vec3 n;
  D3DXVec3Normalize(&n, &v);
  return n;
}

// Within 50 of the plane at z = 150 the push has its full 300, and beyond that it loses 10 per
// unit: at z = 210, 60 away, 300 - 10 * 10 = 200 remains, and at 230 nothing. A fish exactly on
// the plane is pushed towards +z. The x and y of the probe are non-zero to show that they add
// nothing to the force.
TEST(BoundaryForces, PlanePushesAwayAndFades) {
  struct Case { float z, force; };
  for (const Case& c : {Case{150, 300}, Case{149.9f, -300}, Case{200, 300}, Case{100, -300},
                        Case{210, 200}, Case{90, -200}, Case{200.5f, 295}, Case{230, 0}, Case{231, 0}, Case{69, 0},
                        Case{-50, 0}}) {
    SCOPED_TRACE(c.z);
    const Vec3 f = PlaneForceAt(Vec3(7, -3, c.z));
    ExpectVec(f, 0, 0, c.force, 1e-3f);
  }
}

// Sitting exactly on a limit (y = 5 or z = -100) gives no force, and the full force starts just
// past it, with no fade. The last case breaks both limits at once and gets both pushes, each at
// its usual strength.
TEST(BoundaryForces, FloorAndFrontWallAreStrictLimits) {
  ResetSceneGlobals();
  struct Case { Vec3 p; float up, back; };
  for (const Case& c : {Case{{0, 5, 0}, 0, 0}, Case{{0, 4.99f, 0}, 300, 0},
                        Case{{0, -40, -100}, 300, 0}, Case{{0, 50, -100.01f}, 0, 100},
                        Case{{0, 2, -300}, 300, 100}}) {
    SCOPED_TRACE(testing::Message() << c.p.y << " " << c.p.z);
    ExpectVec(FloorForceAt(c.p), 0, c.up, 0);
    ExpectVec(FrontWallForceAt(c.p), 0, 0, c.back);
  }
}

TEST(PairTerms, ApproachOnlyForClosingPairsInRange) {
  constexpr float h = 1.0f / 60.0f;
  struct Case {
    const char* what;
    Vec3 offset;
    float prevExtra;  // previous distance minus the current one
    float length;     // expected length; the term points away from the other fish
  };
  const Case cases[] = {
      {"closing at 29.5/s from 59: 2 s to contact", {59, 0, 0}, 29.5f / 60, 1.0f / 6},
      {"receding", {59, 0, 0}, -0.1f, 0},
      {"holding its distance", {10, 0, 0}, 0, 0},
      {"more than 3 s to contact", {59, 0, 0}, 0.3f, 0},
      {"beyond range 60", {60.5f, 0, 0}, 5, 0},
      {"height difference 31", {40, 31, 0}, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float d = D3DXVec3Length(&c.offset);
    const Vec3 n = Unit(c.offset);
    const Vec3 f = ApproachTerm(c.offset, d, n, d + c.prevExtra, h);
    // The length is the one before y is doubled, so a term with a height difference is longer than
    // the table says.
    ExpectVec(f, -c.length * n.x, -c.length * n.y * 2, -c.length * n.z, 1e-4f);
  }
}

TEST(PairTerms, ApproachLimitsAreInclusive) {
  constexpr float h = 1.0f / 60.0f;
  // Exactly 60 apart, exactly 30 up: the term still applies, its y doubled.
  const Vec3 o(0, 30, std::sqrt(60.0f * 60.0f - 900.0f));
  // Here n.y is 30 / 60 = 0.5, so the doubled y comes to -(2/3 * 0.5 * 0.5 * 2) = -1/3.
  const Vec3 n = Unit(o);
  const Vec3 f = ApproachTerm(o, 60.0f, n, 61.0f, h);  // 1 s to contact
  const float k = 2.0f / 3.0f;
  ExpectVec(f, 0, -k * 0.5f * n.y * 2, -k * 0.5f * n.z, 1e-4f);
}

// The base strength is 0.15 * (80 - d) / 80 and never less than 0.03, which it reaches at 64. A
// distance under 1 counts as 1, which is why 0.5 apart expects 79 / 80. Above a speed of 20 the
// factor grows by 4 for every 15 units: 35 gives 1 + 4 = 5 and 50 gives 1 + 8 = 9. A height
// difference of 25 still counts, while 26 switches the term off altogether.
TEST(PairTerms, SeparationByDistanceHeightAndSpeed) {
  struct Case {
    const char* what;
    Vec3 offset;
    float speed;
    float w;  // expected strength before the y and overall factors
  };
  const Case cases[] = {
      {"touching", {0.5f, 0, 0}, 0, 0.15f * 79 / 80},
      {"40 apart", {0, 0, 40}, 0, 0.15f * 0.5f},
      {"64 apart: the floor", {64, 0, 0}, 0, 0.03f},
      {"far apart", {500, 10, 0}, 0, 0.03f},
      {"height difference 25", {30, 25, 0}, 0, 0.15f * (80 - std::sqrt(30.f * 30 + 625)) / 80},
      {"height difference 26", {30, 26, 0}, 0, 0},
      {"speed 15: no factor", {0, 0, 40}, 15, 0.15f * 0.5f},
      {"speed 20: no factor", {0, 0, 40}, 20, 0.15f * 0.5f},
      {"speed 35: five times", {0, 0, 40}, 35, 5 * 0.15f * 0.5f},
      {"speed 50: nine times", {64, 0, 0}, 50, 9 * 0.03f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float d = D3DXVec3Length(&c.offset);
    const Vec3 n = Unit(c.offset);
    const Vec3 f = SeparationTerm(c.offset, d, n, c.speed);
    // Two factors come on top of the table's strength: y is weighted 2.5 times, then the whole
    // term is scaled by 1.2.
    ExpectVec(f, -c.w * n.x * 1.2f, -c.w * n.y * 2.5f * 1.2f, -c.w * n.z * 1.2f, 1e-5f);
  }
}

class SchoolAvoidance : public SimStepTest {
 protected:
  void SetUp() override {
    SimStepTest::SetUp();
    // Far apart in height, so no pair interacts unless a test moves fish closer.
    for (int i = 0; i < SchoolFishCount; ++i) fish[i].Position = Vec3(0, 100.0f * i, 0);
  }
  // Stores the present distances as the previous ones, so the next pass sees no pair closing and
  // no approach term arises. Call it after placing the fish, as later moves would read as motion
  // within one step.
  void Remember() { MeasureStartDistances(fish, PrevPairDistances); }

  // The block owns the records and must stay declared before the raw pointer, which is initialised
  // from it and valid only as long as the fixture lives.
  FishBlock block = NewFishBlock();
  Fish* fish = block.get();
};

TEST_F(SchoolAvoidance, PairsPushEachOtherApartHalvedAndDistancesCarryOver) {
  fish[3].Position = Vec3(0, 300, 0);
  fish[4].Position = Vec3(40, 300, 0);
  Remember();
  ComputeSteeringForces(fish);

  // Separation only (nobody moved): 0.15 * 0.5 * 1.2, halved, away from the other.
  ExpectVec(fish[3].AvoidanceForce, -0.045f, 0, 0);
  // The pair term is 0.15 * 0.5 * 1.2 = 0.09, and each fish takes half of it with opposite sign.
  ExpectVec(fish[4].AvoidanceForce, 0.045f, 0, 0);
  ExpectVec(fish[5].AvoidanceForce, 0, 0, 0);
  ExpectVec(PairOffsets[3][4], 40, 0, 0);
  EXPECT_EQ(PairDistances[4][3], 40.0f);
  // The pass ends by copying the current distances into the previous ones. The second half of the
  // test relies on this and does not call Remember again.
  EXPECT_EQ(PrevPairDistances[3][4], 40.0f);
  EXPECT_EQ(PrevPairDistances[3][3], 0.0f);

  // fish 4 comes 10 closer in one step: 600 units per second, 0.05 s to contact.
  fish[4].Position = Vec3(30, 300, 0);
  ComputeSteeringForces(fish);
  // Closing at 600 per second raises only the approach term. The expected separation has no speed
  // factor, so closing speed is not what drives that factor. In numbers, (0.4917 + 0.1125) / 2
  // gives about 0.302 for each fish.
  const float k = (3.0f - 30.0f / 600.0f) / 3.0f;
  const float sep = 0.15f * 50.0f / 80.0f * 1.2f;
  EXPECT_NEAR(fish[3].AvoidanceForce.x, -(k * 0.5f + sep) * 0.5f, 1e-5f);
  EXPECT_NEAR(fish[4].AvoidanceForce.x, (k * 0.5f + sep) * 0.5f, 1e-5f);
  EXPECT_EQ(PrevPairDistances[4][3], 30.0f);
}

// A zero offset has no direction to push along, so the pair must yield exactly nothing, even with
// a closing speed on record.
TEST_F(SchoolAvoidance, FishOnTheSameSpotGetNoPush) {
  fish[7].Position = fish[6].Position;
  Remember();
  // Must follow Remember, which would overwrite these entries with the true distance of 0.
  PrevPairDistances[6][7] = PrevPairDistances[7][6] = 5;  // and they came closer
  ComputeSteeringForces(fish);
  ExpectVec(fish[6].AvoidanceForce, 0, 0, 0);
  ExpectVec(fish[7].AvoidanceForce, 0, 0, 0);
}

// The first and the last fish are the ones placed near the limits, so a pass that stops short at
// either end of the school shows up here.
TEST_F(SchoolAvoidance, BoundaryForcesForEveryFish) {
  fish[0].Position = Vec3(0, 0, -150);
  fish[17].Position = Vec3(0, 1700, 160);
  Remember();
  ComputeSteeringForces(fish);
  ExpectVec(fish[0].FloorForce, 0, 300, 0);
  ExpectVec(fish[0].FrontWallForce, 0, 0, 100);
  ExpectVec(fish[17].PlaneForce, 0, 0, 300);
  ExpectVec(fish[17].FloorForce, 0, 0, 0);
  ExpectVec(fish[5].PlaneForce, 0, 0, 0);
}

}  // namespace
