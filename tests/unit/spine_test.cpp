#include <gtest/gtest.h>

#include <cmath>

#include "tests/unit/spine_fish.h"

namespace {

constexpr float Deg = 0.0174532924f;

// The signed angle that turns the planar direction of a into that of b,
// positive toward +x from -z.
float PlanarAngle(const Vec3& a, const Vec3& b) {
  return std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z);
}

TEST(SpineHistory, IndexAdvancesAndWraps) {
  FishBlock f = BuildFish();
  const int cases[][2] = {{0, 1}, {150, 151}, {298, 299}, {299, 0}};
  for (const auto& c : cases) {
    f->HistoryIndex = c[0];
    AdvanceHistory(*f);
    EXPECT_EQ(c[1], f->HistoryIndex);
  }
}

TEST(SpineHistory, FirstStepReachesOnlyTheBuiltSlots) {
  FishBlock f = BuildFish();
  AdvanceHistory(*f);
  // What the stroke of the first step writes: a bend far from the built 0.
  f->BendHistory[f->HistoryIndex] = 0.7f;
  f->SegmentBends[0] = 0.7f;
  SampleBodyBends(*f);
  for (int k = 1; k < FishBodyJointCount; ++k) EXPECT_EQ(0.0f, f->SegmentBends[k]) << k;
}

TEST(SpineHistory, BendsAreSampledAtEachJointsDistanceBehindTheHead) {
  // At 60 units per second each slot is one unit of path; a bend that grows by
  // 0.01 per slot into the past reads 0.01 x the joint's arc position. The
  // start slots make the walk wrap past slot 0.
  for (int start : {150, 3, 0, 299}) {
    SCOPED_TRACE(start);
    FishBlock f = BuildFish();
    f->HistoryIndex = start;
    for (int n = 0; n < FishHistoryLength; ++n) {
      const int slot = (start - n + FishHistoryLength) % FishHistoryLength;
      f->SpeedHistory[slot] = 60.0f;
      f->BendHistory[slot] = 0.01f * static_cast<float>(n);
    }
    SampleBodyBends(*f);
    for (int k = 1; k < FishBodyJointCount; ++k) {
      EXPECT_NEAR(0.01f * f->JointArcPositions[k], f->SegmentBends[k], 2e-6f) << k;
    }
  }
}

TEST(SpineHistory, SlowRingsStillStayWithinTheRing) {
  // Far slower than anything the stroke stores: the walk must end at the oldest
  // slot rather than wrap through the ring again.
  FishBlock f = BuildFish();
  for (int i = 0; i < FishHistoryLength; ++i) {
    f->SpeedHistory[i] = 0.5f;
    f->BendHistory[i] = 0.25f;
  }
  f->HistoryIndex = 17;
  SampleBodyBends(*f);
  for (int k = 1; k < FishBodyJointCount; ++k) EXPECT_EQ(0.25f, f->SegmentBends[k]) << k;
}

TEST(SpineShape, StraightSpineIsCentredOnItsCentreOfMass) {
  FishBlock f = BuildFish();
  float refZ[FishMassSliceCount];
  for (int k = 0; k < FishMassSliceCount; ++k) refZ[k] = f->MassPointRefZ[k];
  const SliceCentres slices = RebuildSpine(*f);

  // The centre of mass lies 7.261022 behind the head tip.
  EXPECT_NEAR(7.261022f, f->SpineZ[0], 2e-5f);
  EXPECT_NEAR(7.261022f - 20.0f, f->SpineZ[19], 2e-5f);
  for (int j = 0; j < FishJointCount; ++j) {
    EXPECT_EQ(0.0f, f->SpineX[j]) << j;
    EXPECT_EQ(0.0f, f->SpineJoints[j].y) << j;
    EXPECT_EQ(f->SpineZ[j], f->SpineJoints[j].z) << j;
  }
  for (int k = 0; k < FishLinkCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(f->LinkLengths[k], f->SpineZ[k] - f->SpineZ[k + 1], 1e-5f);
    ExpectNearVec(Vec3(0, 0, -1), f->SegmentTangent[k], 1e-6f);
    ExpectNearVec(Vec3(1, 0, 0), f->SegmentSide[k], 1e-6f);
    ExpectNearVec(Vec3(0, 1, 0), f->SegmentUp[k], 1e-6f);
    EXPECT_NEAR(1.0f, f->SegmentNormalX[k], 1e-6f);
    EXPECT_EQ(0.0f, f->SegmentNormalZ[k]);
  }
  // Already on their reference: no turn, the references stay.
  for (int k = 0; k < FishMassSliceCount; ++k) {
    EXPECT_EQ(0.0f, slices.x[k]) << k;
    EXPECT_NEAR(refZ[k], slices.z[k], 2e-5f) << k;
    EXPECT_EQ(slices.z[k], f->MassPointRefZ[k]) << k;
  }
}

TEST(SpineShape, LinksTakeTheirBendsAtTheirOwnAngles) {
  FishBlock f = BuildFish();
  const float headBend = 0.9f;
  f->SegmentBends[0] = headBend;
  for (int k = 1; k < FishBodyJointCount; ++k) f->SegmentBends[k] = 0.6f * std::sin(0.7f * k);
  RebuildSpine(*f);

  // The head curls by 10 degrees per link and unit of bend, away from the body's side.
  for (int i = 1; i < FishHeadLinkCount; ++i) {
    EXPECT_NEAR(-(10.0f * i) * Deg * headBend, PlanarAngle(f->SegmentTangent[6], f->SegmentTangent[6 - i]), 2e-5f)
        << i;
  }
  // Body link 7+i stands at 16 (i+1) degrees per unit of its bend, measured
  // from the head's last link, not from its neighbour.
  for (int i = 0; i < FishBodyLinkCount; ++i) {
    EXPECT_NEAR((16.0f * (i + 1)) * Deg * f->SegmentBends[i],
                PlanarAngle(f->SegmentTangent[6], f->SegmentTangent[7 + i]), 2e-5f)
        << i;
  }
}

TEST(SpineShape, TwistRollsTheBodyLinksProgressively) {
  for (float twist : {0.2f, -0.26f}) {
    SCOPED_TRACE(twist);
    FishBlock f = BuildFish();
    f->TwistAngle = twist;
    RebuildSpine(*f);
    for (int i = 0; i < FishBodyLinkCount; ++i) {
      const float roll = (2.0f * i) * twist / 20.0f;
      ExpectNearVec(Vec3(std::cos(roll), -std::sin(roll), 0), f->SegmentSide[7 + i], 2e-6f);
      ExpectNearVec(Vec3(std::sin(roll), std::cos(roll), 0), f->SegmentUp[7 + i], 2e-6f);
    }
    for (int k = 0; k < FishHeadLinkCount; ++k) EXPECT_EQ(Vec3(0, 1, 0), f->SegmentUp[k]);
    // A straight body has nothing sideways to roll into the vertical.
    for (int j = 0; j < FishJointCount; ++j) EXPECT_EQ(0.0f, f->SpineJoints[j].y);
  }
}

TEST(SpineShape, BentTwistedSpineKeepsItsLinksFramesAndCentre) {
  struct Case {
    float bendScale, twist;
  } cases[] = {{0.0f, 0.0f}, {1.2f, 0.0f}, {0.8f, 0.25f}, {2.0f, -0.26f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bendScale);
    SCOPED_TRACE(c.twist);
    FishBlock f = BuildFish();
    f->TwistAngle = c.twist;
    // Several rebuilds with a travelling bend, so that each aligns to the last.
    for (int step = 0; step < 6; ++step) {
      for (int k = 0; k < FishBodyJointCount; ++k) {
        f->SegmentBends[k] = c.bendScale * std::sin(0.45f * k - 0.9f * step);
      }
      float refZ[FishMassSliceCount];
      for (int k = 0; k < FishMassSliceCount; ++k) refZ[k] = f->MassPointRefZ[k];
      const SliceCentres slices = RebuildSpine(*f);

      for (int k = 0; k < FishLinkCount; ++k) {
        SCOPED_TRACE(k);
        const Vec3 link = f->SpineJoints[k + 1] - f->SpineJoints[k];
        EXPECT_NEAR(f->LinkLengths[k], Length(link), 2e-5f);
        ExpectNearVec(link / f->LinkLengths[k], f->SegmentTangent[k], 3e-5f);
        ExpectOrthonormal(f->SegmentTangent[k], f->SegmentSide[k], f->SegmentUp[k], 2e-5f);
        const float nx = f->SegmentNormalX[k];
        const float nz = f->SegmentNormalZ[k];
        EXPECT_NEAR(1.0f, nx * nx + nz * nz, 2e-6f);
        EXPECT_NEAR(0.0f, nx * f->SegmentTangent[k].x + nz * f->SegmentTangent[k].z, 2e-6f);
      }
      for (int j = 0; j < FishJointCount; ++j) {
        EXPECT_EQ(f->SpineX[j], f->SpineJoints[j].x);
        EXPECT_EQ(f->SpineZ[j], f->SpineJoints[j].z);
        if (j <= 7 || c.twist == 0.0f) {
          EXPECT_EQ(0.0f, f->SpineJoints[j].y) << j;
        }
      }
      // Centre of mass at the origin, and no net turn against the last shape.
      float mx = 0, mz = 0, turn = 0;
      for (int k = 0; k < FishMassSliceCount; ++k) {
        mx += f->MassPointMass[k] * slices.x[k];
        mz += f->MassPointMass[k] * slices.z[k];
        turn += f->MassPointMass[k] * slices.x[k] * refZ[k];
        EXPECT_EQ(slices.z[k], f->MassPointRefZ[k]);
      }
      EXPECT_NEAR(0.0f, mx / f->TotalMass, 2e-5f);
      EXPECT_NEAR(0.0f, mz / f->TotalMass, 2e-5f);
      EXPECT_NEAR(0.0f, turn / f->TotalMass, 2e-4f);
    }
  }
}

}  // namespace
