/*
 * Poses the pelvic, dorsal and anal fins of a fish and compares each ray's root, length and
 * direction with formulas worked out again in the tests. A test prepares a fish, sets its speed,
 * wave phase or link normals, calls the flap or wave methods, then reads the fin vertices back.
 * Expected pelvic and anal roots come from the skinned body, so the skin has to be current before
 * a fin is posed. The clock simTime lives outside the fish and has to be set before the pose as
 * well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/SceneGlobalsReset.h"
#include "tests/unit/spine_fish.h"

namespace {

constexpr float Deg = 0.01745329f;

using FinStripTest = SimStepTest;

// A fish whose spine has just been built and skinned, straight or swimming.
FishBlock SkinnedFish(bool bent) {
  FishBlock f = SetUpFish();
  if (bent) {
    f->SegmentBends[0] = -0.9f;
    // Starts at 1 to keep the opposite bend just given to segment 0. The sine changes sign near k
    // = 7, so the body curves both ways.
    for (int k = 1; k < FishBodyJointCount; ++k) f->SegmentBends[k] = 0.8f * std::sin(0.45f * k);
    f->TwistAngle = -0.2f;
  }
  // The bends and twist are inputs to the spine, and the skin follows the spine, so the order is
  // bends, spine, skin.
  RebuildSpine(*f);
  f->UpdateSkin();
  return f;
}

void PoseAllFins(Fish& f) {
  f.FlapLeftPelvicFin();
  f.FlapRightPelvicFin();
  f.WaveDorsalFin();
  f.WaveAnalFin();
}

// Half 1 carries the left pelvic fin and half 0 the right. Along a ring, point 8 is the belly line
// and point 0 the back line. The reference points into the fish and lasts only as long as it does.
const Vec3& Belly(const Fish& f, int half, int ring, int point) { return f.BodyVertices[half][ring][point].Position; }

// A ray's direction from its root: elevation above the horizontal and yaw
// from straight back, positive toward -x.
struct RayAngles {
  float elevation, yaw, length;
};
RayAngles AnglesOf(const Vec3& root, const Vec3& tip) {
  const Vec3 d = tip - root;
  // The horizontal length is never negative, so elevation stays within a quarter turn and a ray
  // pointing forward shows up in the yaw instead. For example, d = (-1, 0, -1) gives yaw atan2(1,
  // 1), 45 degrees toward -x.
  return {std::atan2(d.y, std::hypot(d.x, d.z)), std::atan2(-d.x, -d.z), Length(d)};
}

TEST_F(FinStripTest, PosingChangesOnlyPositions) {
  simTime = 12.0f;
  FishBlock f = SkinnedFish(true);
  f->Speed = 30.0f;
  // A second fish built the same way but never posed serves as the reference.
  FishBlock before = SkinnedFish(true);
  PoseAllFins(*f);
  struct Strip {
    const SceneVertex* now;
    const SceneVertex* was;
    // Two vertices per ray: 5 pelvic, 11 dorsal and 6 anal rays give 10, 22 and 12.
    int count;
  } strips[] = {{f->LeftPelvicFin, before->LeftPelvicFin, 10},
                {f->RightPelvicFin, before->RightPelvicFin, 10},
                {f->DorsalFinVertices, before->DorsalFinVertices, 22},
                {f->AnalFinVertices, before->AnalFinVertices, 12}};
  for (const Strip& s : strips) {
    for (int i = 0; i < s.count; ++i) {
      EXPECT_EQ(s.was[i].Normal, s.now[i].Normal) << i;
      EXPECT_EQ(s.was[i].Tu, s.now[i].Tu) << i;
      EXPECT_EQ(s.was[i].Tv, s.now[i].Tv) << i;
    }
  }
  // Comparing bytes is stricter than comparing floats: even a zero that changed sign would show.
  EXPECT_EQ(0, std::memcmp(before->BodyVertices, f->BodyVertices, sizeof f->BodyVertices));
}

TEST_F(FinStripTest, PelvicFinsHangFromTheBellyAndFlapTogether) {
  struct Case {
    bool bent;
    float speed, time;
  } cases[] = {{false, 0.0f, 0.0f}, {false, 40.0f, 2.0f}, {true, 12.0f, 7.5f}, {true, 80.0f, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bent << " " << c.speed << " " << c.time);
    FishBlock f = SkinnedFish(c.bent);
    f->Speed = c.speed;
    simTime = c.time;
    f->FlapLeftPelvicFin();
    f->FlapRightPelvicFin();
    const float spd = std::max(c.speed, 12.0f);
    // The flap shrinks with the square of speed, and the floor of 12 bounds it at rest: 5/12 *
    // pi/4 * 15/12 is about 0.409 radians, against about 0.009 at speed 80.
    const float amp = (5 / spd) * (3.14159265f / 4) * (15 / spd);
    struct Side {
      int half;
      float outward;
      const SceneVertex* fin;
      const float *lengths, *angles;
    } sides[] = {{1, 1.0f, f->LeftPelvicFin, f->LeftPelvicRayLengths, f->LeftPelvicRayAngles},
                 {0, -1.0f, f->RightPelvicFin, f->RightPelvicRayLengths, f->RightPelvicRayAngles}};
    for (const Side& s : sides) {
      const Vec3& a = Belly(*f, s.half, 8, 7);
      // The root line starts on ring 8 beside the belly line and runs 0.8 of the way to the belly
      // line at ring 9. The five roots divide it into quarters.
      const Vec3 d = 0.8f * (Belly(*f, s.half, 9, 8) - a);
      const Vec3 n = d / Length(d);
      for (int k = 0; k < FishPelvicRayCount; ++k) {
        SCOPED_TRACE(k);
        const Vec3& root = s.fin[2 * k].Position;
        ExpectNearVec(a + (k / 4.0f) * d, root, 1e-5f);
        // Turned about y by half the rest angle (outward), then about x by the flap.
        const float yaw = s.outward * s.angles[k] / 2;
        // For a rearward n = (0, 0, -1) the new x is -sin(yaw), so the left fin's positive outward
        // sign swings its rays to -x.
        const Vec3 turned(n.x * std::cos(yaw) + n.z * std::sin(yaw), n.y, -n.x * std::sin(yaw) + n.z * std::cos(yaw));
        // The slow term lies between -2 * amp and 0, which keeps a rearward ray turned downward.
        // The fast ripple adds up to 8 degrees either way and lags one radian per ray.
        const float flap = amp * (std::sin(0.5f * c.time) - 1) + 0.13962634f * std::sin(4.7f * c.time - k);
        const Vec3 ray(turned.x, turned.y * std::cos(flap) - turned.z * std::sin(flap),
                       turned.y * std::sin(flap) + turned.z * std::cos(flap));
        ExpectNearVec(root + s.lengths[k] * ray, s.fin[2 * k + 1].Position, 2e-5f);
        EXPECT_NEAR(s.lengths[k], Length(s.fin[2 * k + 1].Position - root), 1e-5f);
      }
    }
    if (!c.bent) {
      // A straight fish's pelvic fins are mirror images, the left one out to -x.
      for (int i = 0; i < 2 * FishPelvicRayCount; ++i) {
        const Vec3& l = f->LeftPelvicFin[i].Position;
        ExpectNearVec(Vec3(-l.x, l.y, l.z), f->RightPelvicFin[i].Position, 1e-5f);
      }
      // The mirror check would also pass with both fins turned inward, so this one pins down the
      // side: the last left tip lies farther to -x than its root.
      EXPECT_LT(f->LeftPelvicFin[9].Position.x, f->LeftPelvicFin[8].Position.x);
    }
  }
}

TEST_F(FinStripTest, DorsalFinStandsOnItsBuiltRootsAndFoldsWithSpeed) {
  // Rest elevations and how far each drops at speed, in radians.
  const float fold[FishDorsalRayCount] = {1.117011f,  1.047198f, 1.047198f, 1.047198f, 0.8901179f, 0.8377581f,
                                          0.8028514f, 0.6981317f, 0.6632251f, 0.4712389f, 0.2967060f};
  for (float speed : {0.0f, 14.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    FishBlock built = BuildFish();
    FishBlock f = BuildFish();
    f->UpdateSkin();
    f->Speed = speed;
    f->WaveDorsalFin();
    const float phaseB = 0.65625f * speed * dt;
    EXPECT_NEAR(phaseB, f->DorsalWavePhaseB, 1e-6f);
    const float spd = std::max(speed, 12.0f);
    // Stays 1 up to speed 12, then falls with the fourth power: about 0.54 at speed 14 and 0.0081
    // at 40, where the fold is nearly complete.
    const float g = std::pow(12 / spd, 4.0f);
    // The first wave is halved at speed 7 and the second only at 60, so the running wave takes
    // over as the fish speeds up.
    const float fadeA = 1 / ((speed / 7) * (speed / 7) + 1);
    const float fadeB = 1 / ((speed / 60) * (speed / 60) + 1);
    for (int k = 0; k < FishDorsalRayCount; ++k) {
      SCOPED_TRACE(k);
      const Vec3& root = f->DorsalFinVertices[2 * k].Position;
      ExpectNearVec(built->DorsalFinVertices[2 * k].Position, root, 1e-5f);
      const RayAngles a = AnglesOf(root, f->DorsalFinVertices[2 * k + 1].Position);
      EXPECT_NEAR(DorsalRayAngles[k] - (1 - g) * fold[k], a.elevation, 2e-5f);
      EXPECT_NEAR(f->DorsalRayLengths[k], a.length, 1e-5f);
      // The first wave stands still (its rate is 0): a fixed set of the rays
      // that fades with speed; the second runs with the speed.
      const float yaw = (((15.0f - k) / 15) * fadeA * 15 * Deg * std::sin(-0.63f * k) +
                         ((20.0f - k) / 20) * fadeB * 20 * Deg * std::sin(0.75f * (phaseB - 0.63f * k))) *
                        22 / (spd + 10);
      EXPECT_NEAR(yaw, a.yaw, 2e-5f);
    }
    // Only ray 0 can be compared this way: both sines are zero at k = 0, while the other rays keep
    // a yaw from the waves even at rest.
    if (speed == 0.0f) {
      // Ray 0 at rest is the built ray itself.
      ExpectNearVec(built->DorsalFinVertices[1].Position, f->DorsalFinVertices[1].Position, 1e-5f);
    }
  }
}

TEST_F(FinStripTest, DorsalFinLiesDownAtSpeed) {
  // Elevations approach the rest angle less the fold: 16, 10, 3, 0, -3, -5,
  // -8, -9, -14, -20 and -17 degrees.
  const float folded[FishDorsalRayCount] = {16, 10, 3, 0, -3, -5, -8, -9, -14, -20, -17};
  FishBlock f = SkinnedFish(false);
  // At this speed (12 / 2000)^4 is about 1e-9, so the whole fold applies. Ray 0 drops its full 64
  // degrees to reach 16.
  f->Speed = 2000.0f;
  f->WaveDorsalFin();
  for (int k = 0; k < FishDorsalRayCount; ++k) {
    const RayAngles a = AnglesOf(f->DorsalFinVertices[2 * k].Position, f->DorsalFinVertices[2 * k + 1].Position);
    EXPECT_NEAR(folded[k] * Deg, a.elevation, 0.6f * Deg) << k;
    EXPECT_NEAR(f->DorsalRayLengths[k], a.length, 1e-5f) << k;
    EXPECT_NEAR(0.0f, a.yaw, 0.5f * Deg) << k;  // the yaw shrinks with 22 / (speed + 10)
  }
}

TEST_F(FinStripTest, DorsalSecondWaveKeepsItsPhaseReduced) {
  // The wave takes the sine of 0.75 times the phase, so it repeats every 2 pi / 0.75, about 8.378.
  const float period = 6.28318548f / 0.75f;
  struct Case {
    // The second case starts just short of the period and wraps once the step adds more than 0.05,
    // which at speed 60 needs a dt above about 0.0013. The third does not move.
    float phase, speed;
  } cases[] = {{0.3f, 20.0f}, {period - 0.05f, 60.0f}, {2.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    FishBlock reduced = SkinnedFish(true);
    FishBlock grown = SkinnedFish(true);
    reduced->Speed = grown->Speed = c.speed;
    reduced->DorsalWavePhaseB = c.phase;
    grown->DorsalWavePhaseB = c.phase + 40 * period;  // as if it had never been reduced
    reduced->WaveDorsalFin();
    grown->WaveDorsalFin();
    float expected = c.phase + 0.65625f * c.speed * dt;
    // One subtraction is enough while a step advances the phase by less than a whole period.
    if (expected >= period) expected -= period;
    EXPECT_NEAR(expected, reduced->DorsalWavePhaseB, 1e-5f);
    EXPECT_GE(grown->DorsalWavePhaseB, 0.0f);
    EXPECT_LT(grown->DorsalWavePhaseB, period);
    for (int i = 0; i < 2 * FishDorsalRayCount; ++i) {
      // Near a phase of 335 neighbouring floats are about 3e-5 apart, hence the looser tolerance.
      ExpectNearVec(reduced->DorsalFinVertices[i].Position, grown->DorsalFinVertices[i].Position, 2e-4f);
    }
    EXPECT_EQ(0.0f, reduced->DorsalWavePhaseA);
  }
}

TEST_F(FinStripTest, DorsalRaysTurnAgainstTheBackLineEvenWhenItPointsForward) {
  // The last back-line segment under the fin, from ring 15 to ring 16: straight
  // back, turned right, and bent so far that it points forward; its yaw from
  // straight back is positive toward +x.
  struct Case {
    float ex, ez, segmentYaw;
  } cases[] = {{0.0f, -1.0f, 0.0f},
               {0.3f, -1.0f, std::atan2(0.3f, 1.0f)},
               {0.3f, 0.1f, std::atan2(0.3f, -0.1f)},
               {-0.3f, 0.1f, std::atan2(-0.3f, -0.1f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ex << " " << c.ez);
    FishBlock f = SkinnedFish(false);
    // Moves ring 16 after skinning, since skinning again would put it back. Only the segment
    // behind ring 15 changes.
    f->BodyVertices[1][16][0].Position = f->BodyVertices[1][15][0].Position + Vec3(c.ex, 0, c.ez);
    f->WaveDorsalFin();
    for (int k : {5, 9, 10}) {
      const RayAngles a = AnglesOf(f->DorsalFinVertices[2 * k].Position, f->DorsalFinVertices[2 * k + 1].Position);
      // Ray k takes k / 10 of the segment's turn: half at ray 5, all of it at ray 10. It is
      // subtracted because segment yaw is positive toward +x and ray yaw toward -x.
      const float yaw = ((15.0f - k) / 15) * 15 * Deg * std::sin(-0.63f * k) +
                        ((20.0f - k) / 20) * 20 * Deg * std::sin(0.75f * (-0.63f * k)) - c.segmentYaw * k / 10;
      EXPECT_NEAR(yaw, a.yaw, 2e-5f) << k;
    }
  }
}

TEST_F(FinStripTest, AnalFinFollowsLinkElevenAndFoldsWithSpeed) {
  struct Case {
    float normalX, normalZ, speed, time;
  } cases[] = {
      {1.0f, 0.0f, 0.0f, 0.0f},     // straight: no yaw; 0.75 of the rest angles
      {0.8f, 0.6f, 6.0f, 1.0f},     // link 11 turned
      {-0.6f, 0.8f, 12.0f, 3.0f},   // bent past the side: the yaw keeps its sense
      {0.0f, 0.0f, 30.0f, 5.0f},    // before any step the normals are zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.normalX << " " << c.normalZ << " " << c.speed);
    FishBlock f = SkinnedFish(false);
    f->SegmentNormalX[11] = c.normalX;
    f->SegmentNormalZ[11] = c.normalZ;
    f->Speed = c.speed;
    simTime = c.time;
    f->WaveAnalFin();
    // The first two roots lie between rings, at 0.75 and 0.33 of the gap, and the others sit on
    // rings 12 to 15.
    const Vec3 roots[FishAnalRayCount] = {
        Belly(*f, 1, 10, 8) + 0.75f * (Belly(*f, 1, 11, 8) - Belly(*f, 1, 10, 8)),
        Belly(*f, 1, 11, 8) + 0.33f * (Belly(*f, 1, 12, 8) - Belly(*f, 1, 11, 8)),
        Belly(*f, 1, 12, 8), Belly(*f, 1, 13, 8), Belly(*f, 1, 14, 8), Belly(*f, 1, 15, 8)};
    const float spd = std::max(c.speed, 6.0f);
    // A normal of (0.8, 0.6) gives -0.8 * 0.6435, about -0.515. A zero normal gives atan2(0, 0) =
    // 0, so the fin points straight back.
    const float linkYaw = -0.8f * std::atan2(c.normalZ, c.normalX);
    for (int k = 0; k < FishAnalRayCount; ++k) {
      SCOPED_TRACE(k);
      ExpectNearVec(roots[k], f->AnalFinVertices[2 * k + 1].Position, 1e-5f);
      const Vec3 d = f->AnalFinVertices[2 * k].Position - roots[k];
      EXPECT_NEAR(f->AnalFinRayLengths[k], Length(d), 1e-5f);
      // Droop is measured downward and falls with the square of speed above 6: 0.75 of the rest
      // angle at speed 6, 0.1875 at 12 and 0.03 at 30.
      EXPECT_NEAR((36 / (spd * spd)) * f->AnalFinRayAngles[k] * 0.75f, std::atan2(-d.y, std::hypot(d.x, d.z)),
                  2e-5f);
      EXPECT_NEAR(linkYaw + (6 / spd) * 10 * Deg * std::sin(6 * c.time - k), std::atan2(-d.x, -d.z), 2e-5f);
    }
  }
}

}  // namespace
