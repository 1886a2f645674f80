// The rest body: width curve, rings, and the link, mass and drag tables.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/FishProfiles.h"
#include "tests/unit/fish_built.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The tests on this fixture only read the rest fish from f(). The curve test below needs no fish
// and is a plain TEST.
class FishBody : public RestFishSuite {};

TEST(HermiteEval, HitsEveryKnotAndItsSlope) {
  for (int i = 0; i < FishWidthKnotCount; ++i) {
    const double t = FishWidthKnotT[i];
    // At a knot the cubic has to return the stored value itself, whichever neighbouring segment
    // evaluates it.
    EXPECT_DOUBLE_EQ(FishWidthKnotValue[i], FishWidthCurve(t)) << "knot " << i;
    // The slope from either side of the knot.
    const double h = 1e-8;
    // The curve is sampled on one side at a time, and the end knots are skipped on the side where
    // there is no segment.
    if (i > 0) {
      EXPECT_NEAR(FishWidthKnotSlope[i], (FishWidthCurve(t) - FishWidthCurve(t - h)) / h, 1e-5);
    }
    if (i + 1 < FishWidthKnotCount) {
      EXPECT_NEAR(FishWidthKnotSlope[i], (FishWidthCurve(t + h) - FishWidthCurve(t)) / h, 1e-5);
    }
  }
  // A cubic segment is reproduced exactly: y = d^3 on [0, 2] has slopes 0 and 12.
  const double x[] = {0, 2}, y[] = {0, 8}, m[] = {0, 12};
  EXPECT_DOUBLE_EQ(0.125, HermiteEval(x, y, m, 0.5));
  EXPECT_DOUBLE_EQ(3.375, HermiteEval(x, y, m, 1.5));
}

TEST_F(FishBody, RingHalfWidthsFollowTheWidthCurve) {
  // Half-widths before the 0.8 scale: ring 9 has 1.53416 * 0.8 = 1.2273. The table stops at ring
  // 19 because the rings from 20 on are flat.
  const float w[20] = {0.26667f, 0.38958f, 0.78692f, 1.03103f, 1.25006f, 1.32067f, 1.44077f,
                       1.50875f, 1.53058f, 1.53416f, 1.49110f, 1.32719f, 1.14907f, 1.01497f,
                       0.87540f, 0.72088f, 0.53049f, 0.34318f, 0.24982f, 0.19792f};
  for (int r = 0; r < FishRingCount; ++r) {
    // The sine of 101 degrees is about 0.98, so their point 4 falls short of the full half-width.
    if (r == 7 || r == 8) continue;  // their point 4 sits at 101 degrees
    const float expected = r < 20 ? w[r] * 0.8f : 0.0f;
    EXPECT_NEAR(expected, f().RingRestPoints[r][4].x, 1e-5f) << "ring " << r;
  }
  EXPECT_NEAR(0.2133f, f().RingRestPoints[0][4].x, 1e-4f);
  EXPECT_NEAR(1.2273f, f().RingRestPoints[9][4].x, 1e-4f);
}

TEST_F(FishBody, RingsSpanTheProfile) {
  for (int r = 0; r < FishRingCount; ++r) {
    SCOPED_TRACE(r);
    const Vec3* ring = f().RingRestPoints[r];
    for (int j = 0; j < FishRingPointCount; ++j) {
      EXPECT_NEAR(-FishRingStation[r] * 0.8, ring[j].z, 1e-5);
      // A ring is only one half of the cross-section, from back to belly on the +x side. The small
      // allowance covers rounding of the sine.
      EXPECT_GE(ring[j].x, -1e-6f);
      if (r >= 20) {
        EXPECT_EQ(0.0f, ring[j].x);
      }
    }
    EXPECT_NEAR(FishRingTop[r] * 0.8, ring[0].y, 1e-5);
    EXPECT_NEAR(FishRingBottom[r] * 0.8, ring[8].y, 1e-5);
    EXPECT_NEAR(0.0f, ring[0].x, 1e-6f);
    EXPECT_NEAR(0.0f, ring[8].x, 1e-6f);
    if (r == 7 || r == 8) {
      // The cosine of 101 degrees is negative. On ring 7 the point drops from 0.5 to about 0.029
      // before the scale.
      EXPECT_LT(ring[4].y, FishRingCentre[r] * 0.8);
    } else {
      EXPECT_NEAR(FishRingCentre[r] * 0.8, ring[4].y, 1e-5);
    }
    // Down the ring from the back line to the belly line.
    for (int j = 1; j < FishRingPointCount; ++j) EXPECT_LE(ring[j].y, ring[j - 1].y);
  }
  for (int j = 0; j < FishRingPointCount; ++j) EXPECT_EQ(0.0f, f().RingRestPoints[0][j].y);
  EXPECT_EQ(-20.0f, f().RingRestPoints[25][0].z);

  struct Point {
    int ring, point;
    Vec3 at;
  } points[] = {
      {9, 0, {0, 3.04f, -6.8f}},
      {9, 4, {1.2273f, 0.48f, -6.8f}},
      {9, 8, {0, -1.6f, -6.8f}},
      {25, 0, {0, 3.336f, -20.0f}},
      {25, 8, {0, -2.64f, -20.0f}},
  };
  for (const Point& p : points) {
    const Vec3& q = f().RingRestPoints[p.ring][p.point];
    EXPECT_NEAR(p.at.x, q.x, 1e-4f) << p.ring << "/" << p.point;
    EXPECT_NEAR(p.at.y, q.y, 1e-5f) << p.ring << "/" << p.point;
    EXPECT_NEAR(p.at.z, q.z, 1e-5f) << p.ring << "/" << p.point;
  }
  // Without the back bulge (rings 9-19) a point's width is sin of its angle
  // times the ring's half-width; point 3 is pulled in by 0.95.
  const struct {
    int point;
    // Points 1 and 2 are moved up toward the back line, to 18 and 29.25 degrees in place of 22.5
    // and 45.
    double angle, factor;
  } angles[] = {{1, 0.8 * Pi / 8, 1.0}, {2, 1.3 * Pi / 8, 1.0}, {3, 3 * Pi / 8, 0.95},
                {5, 5 * Pi / 8, 1.0},   {6, 6 * Pi / 8, 1.0},   {7, 7 * Pi / 8, 1.0}};
  for (int r = 9; r < 20; ++r) {
    // Point 4 sits at 90 degrees, where the sine is 1, so its x is the ring's half-width. On ring
    // 9, point 1 then lies at 1.2273 * sin(18 degrees), about 0.379.
    const double halfWidth = f().RingRestPoints[r][4].x;
    for (const auto& a : angles) {
      EXPECT_NEAR(halfWidth * std::sin(a.angle) * a.factor, f().RingRestPoints[r][a.point].x, 1e-5)
          << r << "/" << a.point;
    }
  }
  // The fin-root rings' hand-placed side points: 101, 131, 135 and 157.5 degrees.
  const double degrees[4] = {101, 131, 135, 157.5};
  for (int r : {7, 8}) {
    const double centre = FishRingCentre[r], bottom = FishRingBottom[r];
    for (int j = 4; j <= 7; ++j) {
      const double theta = degrees[j - 4] * 0.017453292;
      // All four angles are past 90 degrees, so the cosine is negative and only the span from
      // centre to belly counts. Ring 7 at 135 degrees gives (0.5 - 0.7071 * 2.47) * 0.8, about
      // -0.997.
      EXPECT_NEAR((centre + std::cos(theta) * (centre - bottom)) * 0.8,
                  f().RingRestPoints[r][j].y, 1e-5);
    }
  }
}

// The front rings, where the back bulges, point 3 is pulled in and the fin-root
// rings have their hand-placed side points: every point from the profile's own
// numbers (station, back, belly and side heights, half-width before the scale).
TEST_F(FishBody, FrontRingsFollowTheirFormulas) {
  const struct {
    double station, top, bottom, centre, halfWidth;
  } rings[] = {
      {0, 0, 0, 0, 0.26667},           {0.05, 0.3, -0.2, 0, 0.38958},    {0.5, 0.86, -0.52, 0.05, 0.78692},
      {1, 1.33, -0.76, 0.1, 1.03103},  {2, 2.07, -1.14, 0.2, 1.25006},   {3.2, 2.74, -1.48, 0.3, 1.32067},
      {4.4, 3.25, -1.79, 0.4, 1.44077}, {5.6, 3.56, -1.97, 0.5, 1.50875}, {6.5, 3.68, -2.0, 0.6, 1.53058},
  };
  const double bulge[] = {1, 1, 1, 1, 1, 1, 0.5, 0, 0};  // of the upper points, by ring
  const double finRootDegrees[4] = {101, 131, 135, 157.5};  // points 4-7 of rings 7 and 8
  for (int r = 0; r < 9; ++r) {
    for (int j = 0; j < FishRingPointCount; ++j) {
      SCOPED_TRACE(testing::Message() << "ring " << r << " point " << j);
      double theta = j * Pi / 8;
      if (j == 1) theta = 0.8 * Pi / 8;
      if (j == 2) theta = 1.3 * Pi / 8;
      if ((r == 7 || r == 8) && j >= 4 && j <= 7) theta = finRootDegrees[j - 4] * 0.017453292;
      double x = std::sin(theta), y = std::cos(theta);
      if (j == 3 && r >= 6) x *= 0.95;
      // Has to run while y is still the plain cosine, before the next step turns it into a height.
      // At point 1 the cosine of 18 degrees to the eighth power is about 0.669, so a full bulge
      // widens it by 1.669. Point 0 stays on the midline because its x is 0.
      if (j <= 3) x *= bulge[r] * std::pow(y, 8) + 1;
      const auto& ring = rings[r];
      // Back and belly lie at different distances from the centre, so each half is stretched by
      // its own span.
      y = y > 0 ? ring.centre + y * (ring.top - ring.centre) : ring.centre + y * (ring.centre - ring.bottom);
      const Vec3& p = f().RingRestPoints[r][j];
      EXPECT_NEAR(x * ring.halfWidth * 0.8, p.x, 1.5e-5);  // the half-widths are given to 5 places
      EXPECT_NEAR(y * 0.8, p.y, 2e-6);
      EXPECT_NEAR(-ring.station * 0.8, p.z, 1e-6);
    }
  }
}

// Where a position hangs on the rest spine: the link's front joint minus the offset.
void ExpectOnLink(const Fish& f, int link, float offset, float z) {
  // These assertions come first because link and link + 1 index the spine below. A failure leaves
  // only this helper, and the calling loop goes on.
  ASSERT_GE(link, 0);
  ASSERT_LT(link, FishLinkCount);
  EXPECT_GE(offset, 0.0f);
  // The offset runs from 0 up to but not including the link's length, so a point exactly on a
  // joint belongs to the link behind it.
  EXPECT_LT(offset, f.SpineZ[link] - f.SpineZ[link + 1]);
  EXPECT_NEAR(z, f.SpineZ[link] - offset, 1e-5f);
}

TEST_F(FishBody, RingLinks) {
  // Link 0 is long and carries rings 0 to 7, while link numbers such as 2, 4 and 7 carry no ring
  // at all.
  const int links[FishRingCount] = {0, 0, 0, 0, 0,  0,  0,  0,  1,  3,  5,  6,  8,
                                    9, 10, 11, 12, 13, 13, 13, 14, 15, 16, 17, 18, 19};
  for (int r = 0; r < FishRingCount; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(links[r], f().RingJoint[r]);
    ExpectOnLink(f(), f().RingJoint[r], f().RingJointOffset[r], f().RingRestPoints[r][0].z);
  }
  // Ring 8 at z = -5.2 hangs 0.635684 behind its joint, which puts joint 1 at about -4.5643. Ring
  // 7 at -4.48 is just ahead of that and stays on link 0.
  const struct {
    int ring;
    float offset;
  } offsets[] = {{0, 0.0f}, {7, 4.48f}, {8, 0.635684f}, {25, 0.0f}};
  for (const auto& o : offsets) EXPECT_NEAR(o.offset, f().RingJointOffset[o.ring], 1e-5f) << o.ring;
  EXPECT_EQ(0.0f, f().RingJointOffset[25]);
}

TEST_F(FishBody, MassSlices) {
  const int links[FishMassSliceCount] = {0, 0, 0, 0, 0,  0,  1,  2,  3,  4,  5,  6, 6,
                                         7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  float sum = 0.0f, moment = 0.0f;
  for (int k = 0; k < FishMassSliceCount; ++k) {
    SCOPED_TRACE(k);
    // The middle of slice k, each 0.8 thick: -0.4 for the first and -19.6 for the last, so 25
    // slices cover the 20 units of length.
    const float zc = -(k + 0.5f) * 0.8f;
    EXPECT_EQ(links[k], f().MassPointJoint[k]);
    ExpectOnLink(f(), f().MassPointJoint[k], f().MassPointOffset[k], zc);
    // Reference positions are relative to the centre of mass at z = -7.261022: slice 0 lies at
    // -0.4 + 7.261022 = 6.861022, ahead of it.
    EXPECT_NEAR(6.861022f - 0.8f * k, f().MassPointRefZ[k], 2e-5f);
    // At rest the previous position equals the reference, so the first step starts without a false
    // displacement.
    EXPECT_EQ(f().MassPointRefZ[k], f().MassPointPrevZ[k]);
    EXPECT_EQ(0.0f, f().MassPointPrevX[k]);
    EXPECT_GT(f().MassPointMass[k], 0.0f);
    sum += f().MassPointMass[k];
    moment += f().MassPointMass[k] * zc;
  }
  EXPECT_NEAR(90.00315f, f().TotalMass, 1e-4f);
  // Adds the slices up again, so the total is tied to the masses themselves and not just to the
  // expected number.
  EXPECT_NEAR(sum, f().TotalMass, 1e-4f);
  EXPECT_NEAR(-7.261022f, moment / f().TotalMass, 1e-5f);
  EXPECT_NEAR(-0.4f - (-7.261022f), f().MassPointRefZ[0], 2e-5f);

  const struct {
    int slice;
    float mass;
  } masses[] = {{0, 0.873373f}, {8, 7.156299f}, {24, 0.012757f}};
  for (const auto& m : masses) EXPECT_NEAR(m.mass, f().MassPointMass[m.slice], 2e-6f) << m.slice;
  EXPECT_NEAR(0.4f, f().MassPointOffset[0], 1e-6f);
  EXPECT_NEAR(0.429874f, f().MassPointOffset[24], 1e-5f);
  EXPECT_NEAR(-12.338979f, f().MassPointRefZ[24], 2e-5f);
}

TEST_F(FishBody, DragSamples) {
  const float coefficients[FishDragSampleCount] = {
      1.3088f, 2.048f,  2.5984f, 3.0496f, 3.3888f, 3.5744f, 3.6704f,   3.7088f,
      3.7152f, 3.7056f, 3.6672f, 3.5808f, 3.376f,  3.0848f, 2.7424f,   2.3232f,
      1.8944f, 1.52f,   1.328f,  1.5968f, 2.2688f, 2.796591f, 1.057899f, 0.281533f};
  const int links[FishDragSampleCount] = {0, 0, 0, 0, 0,  1,  2,  3,  3,  4,  5,  6,
                                          7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  for (int k = 0; k < FishDragSampleCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(coefficients[k], f().SegmentDragCoefficient[k], 2e-6f);
    EXPECT_EQ(links[k], f().DragSampleJoint[k]);
    // Drag is sampled on the planes between mass slices, from -0.8 to -19.2, which is why there is
    // one sample fewer than slices.
    const float zd = -(k + 1) * 0.8f;
    const int link = f().DragSampleJoint[k];
    EXPECT_GE(f().SpineZ[link], zd);
    // Strict at the rear joint and inclusive at the front one, the same rule as for rings and mass
    // slices.
    EXPECT_GT(zd, f().SpineZ[link + 1]);
  }
}

TEST_F(FishBody, NothingHangsBehindJoint19) {
  // The bound is reached: ring 25 sits exactly on joint 19 with offset 0. Mass slices and drag
  // samples go no farther than link 18.
  for (int r = 0; r < FishRingCount; ++r) EXPECT_LE(f().RingJoint[r], 19);
  for (int k = 0; k < FishMassSliceCount; ++k) EXPECT_LE(f().MassPointJoint[k], 19);
  for (int k = 0; k < FishDragSampleCount; ++k) EXPECT_LE(f().DragSampleJoint[k], 19);
}

}  // namespace
