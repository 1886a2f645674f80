/*
 * Checks the calculations behind a frame by calling them directly and comparing values: the
 * fade-in of light and background, the floor's snapping and reflection, the order of the fin
 * pieces, the placing of body and eyes, and the gloss coordinates. The matrix tests send sample
 * points through Apply, which treats them as row vectors, so the last matrix row holds the
 * translation. The fin tests cover two stages that follow each other: the camera's place relative
 * to the fish selects a pass and a side flag, and these two select a list of steps, compared here
 * as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "render/FinPassPlan.h"
#include "render/FishMatrices.h"
#include "render/FloorMirror.h"
#include "render/FrameLighting.h"
#include "scene/Fish.h"

namespace {

// The fade is the time less 1.25, held between 0 and 1, and it scales everything else. At 1.75 it
// is 0.5: the grey is 119 * 0.5 = 59.5, cut to 59 or 0x3B, and the water colour becomes 100, 50,
// 25 or 0x643219. The background's top byte stays 0xFF even when the colour is black.
TEST(FrameLighting, FadesInBetweenOneAndAQuarterAndTwoAndAQuarterSeconds) {
  struct Case {
    float simTime;
    float fade;
    std::uint32_t ambient, background;  // water colour (200, 100, 50)
  } cases[] = {
      {0.0f, 0.0f, 0x000000, 0xFF000000},  // before the first update: black
      {1.0f, 0.0f, 0x000000, 0xFF000000},
      {1.25f, 0.0f, 0x000000, 0xFF000000},
      {1.75f, 0.5f, 0x3B3B3B, 0xFF643219},  // grey 59, half the water colour
      {2.0f, 0.75f, 0x595959, 0xFF964B25},  // 89.25 -> 89, 37.5 -> 37: truncated
      {2.25f, 1.0f, 0x777777, 0xFFC86432},  // full: grey 119
      {600.0f, 1.0f, 0x777777, 0xFFC86432},
  };
  for (const Case& c : cases) {
    const FrameLighting l = FrameLightingAt(c.simTime, 200, 100, 50);
    EXPECT_FLOAT_EQ(c.fade, l.Fade) << c.simTime;
    EXPECT_FLOAT_EQ(0.6f * c.fade, l.Light0Level) << c.simTime;
    EXPECT_FLOAT_EQ(0.4f * c.fade, l.Light1Level) << c.simTime;
    EXPECT_EQ(c.ambient, l.Ambient) << c.simTime;
    EXPECT_EQ(c.background, l.Background) << c.simTime;
  }
}

// Time 5 is past the fade-in, so the components arrive unscaled. One above 255 wraps within its
// own byte and does not spill into its neighbour: 257 becomes 1 and leaves the green 255 as it is.
TEST(FrameLighting, BackgroundComponentsKeepTheirLowEightBits) {
  EXPECT_EQ(0xFF2C0000u, FrameLightingAt(5.0f, 300, 0, 0).Background);  // 300 & 0xFF = 44
  EXPECT_EQ(0xFF00FF01u, FrameLightingAt(5.0f, 0, 255, 257).Background);
}

// The step is 24: 1000 / 24 is 41.67, cut to 41, and 41 * 24 = 984. Cutting toward zero makes the
// results symmetric, so -23.9 gives 0 where rounding down would give -24.
TEST(FloorPlacement, SnapsToWholeStepsTruncatingTowardZero) {
  struct Case {
    float eye, offset;
  } cases[] = {
      {30.0f, 24.0f}, {-30.0f, -24.0f}, {23.9f, 0.0f}, {-23.9f, 0.0f},
      {0.0f, 0.0f},   {48.0f, 48.0f},   {1000.0f, 984.0f}, {-1000.0f, -984.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(c.offset, FloorSnap(c.eye)) << c.eye;
}

// A w of 1 makes the input a point, which the translation moves; a w of 0 makes it a direction,
// which it does not. The result is not divided by w, so callers can check w as well.
D3DXVECTOR4 Apply(const D3DXMATRIX& m, float x, float y, float z, float w) {
  const D3DXVECTOR4 in(x, y, z, w);
  D3DXVECTOR4 out;
  D3DXVec4Transform(&out, &in, &m);
  return out;
}

// Height y becomes 2 * -20 - y: 30 goes to -70, -100 goes to 60, and a point on the floor at -20
// stays where it is.
TEST(FloorReflection, MirrorsThroughTheFloorPlane) {
  const D3DXMATRIX m = MakeFloorReflection(-20.0f);
  struct Case {
    float x, y, z;
  } cases[] = {{0, 0, 0}, {0, -20, 0}, {-400, 30, 150}, {12.5f, 130, -7}, {3, -100, 2}};
  for (const Case& c : cases) {
    const D3DXVECTOR4 r = Apply(m, c.x, c.y, c.z, 1.0f);
    EXPECT_NEAR(c.x, r.x, 1e-4f);
    EXPECT_NEAR(-40.0f - c.y, r.y, 1e-4f);
    EXPECT_NEAR(c.z, r.z, 1e-4f);
    EXPECT_NEAR(1.0f, r.w, 1e-6f);
  }
  // Directions flip their vertical part only.
  const D3DXVECTOR4 up = Apply(m, 0.3f, 1.0f, -0.2f, 0.0f);
  EXPECT_NEAR(0.3f, up.x, 1e-6f);
  EXPECT_NEAR(-1.0f, up.y, 1e-6f);
  EXPECT_NEAR(-0.2f, up.z, 1e-6f);
  EXPECT_NEAR(0.0f, up.w, 1e-6f);
}

// With these axes the choice comes down to signs: negative y means the camera is above, positive z
// that it is behind, and positive x sets the side flag. Zero falls to the other choice each time.
// Mirroring overrides only the height test, so {5, -3, -8} changes from AboveFront to BelowFront
// and keeps its side flag.
TEST(FinPassChoice, FollowsTheCameraQuadrant) {
  // A fish facing +z with its right toward +x; the offsets are fish minus eye.
  const Vec3 forward(0, 0, 1), side(1, 0, 0);
  struct Case {
    Vec3 fromEye;
    bool mirrored;
    FinPass pass;
    bool sideFlag;
  } cases[] = {
      {{-5, -3, -8}, false, FinPass::AboveFront, false},  // camera above, ahead, on the right
      {{5, -3, -8}, false, FinPass::AboveFront, true},    // ... on the left
      {{5, -3, 8}, false, FinPass::AboveBehind, true},
      {{-5, 3, -8}, false, FinPass::BelowFront, false},
      {{-5, 3, 8}, false, FinPass::BelowBehind, false},
      {{5, 0, 8}, false, FinPass::BelowBehind, true},     // level counts as below
      {{5, -3, 0}, false, FinPass::AboveFront, true},     // abeam counts as in front
      {{0, -3, 8}, false, FinPass::AboveBehind, false},   // dead astern: side flag 0
      {{5, -3, -8}, true, FinPass::BelowFront, true},     // a mirror image is always below
      {{-5, -3, 8}, true, FinPass::BelowBehind, false},
  };
  for (const Case& c : cases) {
    const FinPassChoice choice = ChooseFinPass(c.fromEye, forward, side, c.mirrored);
    EXPECT_EQ(c.pass, choice.Pass) << c.fromEye.x << "," << c.fromEye.y << "," << c.fromEye.z;
    EXPECT_EQ(c.sideFlag, choice.SideFlag) << c.fromEye.x << "," << c.fromEye.y << "," << c.fromEye.z;
  }
}

// Writes a plan as one line of text, so that a mismatch shows the whole order at once. The names
// are indexed by the numeric value of Piece and must stay in the order of that enumeration, or the
// text would name the wrong pieces.
std::string Describe(const FinPassSteps& plan) {
  static const char* const pieces[] = {"tail",       "anal",          "anal-rev",
                                       "pelvic-L",   "pelvic-R",      "membrane-L",
                                       "membrane-R", "dorsal",        "dorsal-rev"};
  std::string s;
  for (const FinStep& step : plan.Steps) {
    if (!s.empty()) s += ' ';
    switch (step.Kind) {
      case FinStepKind::CullTail: s += "|tail-cull|"; break;
      case FinStepKind::CullNone: s += "|no-cull|"; break;
      // The alphas are compared exactly, so a value that is neither 1 nor 0.8f appears as "m?" and
      // fails the comparison.
      case FinStepKind::Material: s += step.Alpha == 1.0f ? "m1" : step.Alpha == 0.8f ? "m.8" : "m?"; break;
      case FinStepKind::Draw: s += pieces[static_cast<int>(step.Piece)]; break;
    }
  }
  return s;
}

// Seen from the front the tail is farthest and comes first; from behind it is nearest and comes
// last. A set side flag means the camera is on the fish's left, so the right pelvic fin precedes
// the left. From above, the dorsal fin, drawn at alpha 0.8, goes between the far membrane and the
// near one.
TEST(FinPassPlan, DrawsTheFarPiecesFirstInEachQuadrant) {
  struct Case {
    FinPass pass;
    bool sideFlag;
    const char* order;
  } cases[] = {
      {FinPass::AboveFront, true,
       "|tail-cull| m1 tail |no-cull| m1 anal-rev m1 pelvic-R pelvic-L m1 membrane-R m.8 dorsal-rev m1 membrane-L"},
      {FinPass::AboveFront, false,
       "|tail-cull| m1 tail |no-cull| m1 anal-rev m1 pelvic-L pelvic-R m1 membrane-L m.8 dorsal-rev m1 membrane-R"},
      {FinPass::AboveBehind, true,
       "|no-cull| m1 pelvic-R pelvic-L m1 membrane-R m.8 dorsal-rev m1 membrane-L m1 anal |tail-cull| m1 tail"},
      {FinPass::AboveBehind, false,
       "|no-cull| m1 pelvic-L pelvic-R m1 membrane-L m.8 dorsal-rev m1 membrane-R m1 anal |tail-cull| m1 tail"},
      // Below: the membranes go left then right whatever the side.
      {FinPass::BelowFront, true,
       "|tail-cull| m1 tail |no-cull| m.8 dorsal-rev m1 anal-rev m1 membrane-L m1 membrane-R m1 pelvic-R pelvic-L"},
      {FinPass::BelowFront, false,
       "|tail-cull| m1 tail |no-cull| m.8 dorsal-rev m1 anal-rev m1 membrane-L m1 membrane-R m1 pelvic-L pelvic-R"},
      {FinPass::BelowBehind, true,
       "|no-cull| m.8 dorsal m1 membrane-L m1 membrane-R m1 pelvic-R pelvic-L m1 anal |tail-cull| m1 tail"},
      {FinPass::BelowBehind, false,
       "|no-cull| m.8 dorsal m1 membrane-L m1 membrane-R m1 pelvic-L pelvic-R m1 anal |tail-cull| m1 tail"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.order, Describe(PlanFinPass(c.pass, c.sideFlag)))
        << static_cast<int>(c.pass) << " side " << c.sideFlag;
}

class FishMatricesTest : public ::testing::Test {
 protected:
  // Clearing comes first because it would wipe the values set after it. The axes describe a fish
  // facing +x: side is the cross product of up and forward, as x is of y and z, so the frame is
  // turned but not mirrored. The eye placements differ only in the sign of x.
  void SetUp() override {
    std::memset(&fish, 0, sizeof fish);
    fish.SideAxis = Vec3(0, 0, -1);
    fish.UpAxis = Vec3(0, 1, 0);
    fish.ForwardAxis = Vec3(1, 0, 0);
    fish.Position = Vec3(10, 20, 30);
    fish.LeftEyePosition = Vec3(-0.76f, 0.92f, -1.83f);
    fish.RightEyePosition = Vec3(0.76f, 0.92f, -1.83f);
    fish.EyeRoll = 0.4f;
    fish.EyeYaw = -0.25f;
    fish.SegmentNormalX[0] = 1.0f;  // straight head
  }
  // Drops w, which is right only for matrices that leave it at 1, as rotations, reflections and
  // translations do.
  static Vec3 Point(const D3DXMATRIX& m, const Vec3& p) {
    const D3DXVECTOR4 r = Apply(m, p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
  }
  Fish fish;
};

// Local x, y and z go to the side, up and forward axes before the position is added: (1, 0, 0)
// becomes (10, 20, 30) + (0, 0, -1) = (10, 20, 29). Whole numbers allow the exact comparison.
TEST_F(FishMatricesTest, WorldMatrixPlacesTheBodyFrame) {
  const D3DXMATRIX w = FishWorldMatrix(fish);
  const Vec3 right = Point(w, Vec3(1, 0, 0)), head = Point(w, Vec3(0, 0, 1)), origin = Point(w, Vec3(0, 0, 0));
  EXPECT_EQ(Vec3(10, 20, 29), right);
  EXPECT_EQ(Vec3(11, 20, 30), head);
  EXPECT_EQ(Vec3(10, 20, 30), origin);
}

// The identity stands in for the body's matrix, so results stay in body space, where the mirror
// plane is x = 0. The same local point goes through both matrices, so the right one must contain
// the reflection itself, and triangles drawn with it come out with the opposite winding. Roll and
// yaw are not zero, so a wrong sign in either would show.
TEST_F(FishMatricesTest, RightEyeMirrorsTheLeftWhileTheHeadIsStraight) {
  const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  const D3DXMATRIX left = LeftEyeWorldMatrix(fish, identity);
  const D3DXMATRIX right = RightEyeWorldMatrix(fish, identity);
  const Vec3 probes[] = {{-0.24f, 0, 0}, {-0.16f, 0.5f, -0.1f}, {0.4f, -0.3f, 0.4f}};
  for (const Vec3& p : probes) {
    const Vec3 l = Point(left, p), r = Point(right, p);
    EXPECT_NEAR(-l.x, r.x, 1e-5f);
    EXPECT_NEAR(l.y, r.y, 1e-5f);
    EXPECT_NEAR(l.z, r.z, 1e-5f);
  }
  // The eye's centre point sits on its placement.
  const Vec3 centre = Point(left, Vec3(0, 0, 0));
  // The eye must turn about its own centre before it is moved into place; in the other order roll
  // and yaw would swing the placement too.
  EXPECT_NEAR(-0.76f, centre.x, 1e-6f);
  EXPECT_NEAR(0.92f, centre.y, 1e-6f);
  EXPECT_NEAR(-1.83f, centre.z, 1e-6f);
}

// u is 0.5 + nx / 2 and v is 0.5 - ny / 2, since texture rows count downward: (-0.6, -0.8, 0)
// gives 0.2 and 0.9. A normal of length 1 therefore stays within 0 to 1. The added 0.5 comes from
// the translation, so it needs the w of 1.
TEST(SphereMap, CameraSpaceNormalBecomesTheGlossCoordinate) {
  const D3DXMATRIX m = SphereMapTextureMatrix();
  struct Case {
    float nx, ny, nz, u, v;
  } cases[] = {{0, 0, -1, 0.5f, 0.5f}, {1, 0, 0, 1.0f, 0.5f}, {0, 1, 0, 0.5f, 0.0f}, {-0.6f, -0.8f, 0, 0.2f, 0.9f}};
  for (const Case& c : cases) {
    const D3DXVECTOR4 t = Apply(m, c.nx, c.ny, c.nz, 1.0f);
    EXPECT_NEAR(c.u, t.x, 1e-6f);
    EXPECT_NEAR(c.v, t.y, 1e-6f);
  }
}

}  // namespace
