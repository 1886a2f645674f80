// The head frame the drawing writes back into every fish, and the head's yaw.
#include <gtest/gtest.h>

#include <cmath>

#include "render/HeadFrame.h"
#include "tests/unit/school_scene.h"

namespace {

void ExpectVec(const Vec3& v, const Vec3& w, float tol = 1e-6f) {
  EXPECT_NEAR(v.x, w.x, tol);
  EXPECT_NEAR(v.y, w.y, tol);
  EXPECT_NEAR(v.z, w.z, tol);
}

class HeadFrame : public testing::Test {
 protected:
  void SetUp() override {
    fish.BuildModel(10, 20, 30, 0.4f);
    // A pitched, rolled body, so the axes are no world axes.
    fish.SideAxis = Vec3(0.8f, 0.6f, 0);
    fish.UpAxis = Vec3(-0.6f, 0.8f, 0);
    fish.ForwardAxis = Vec3(0, 0, 1);
  }
  FishBlock block = NewFishBlock();
  Fish& fish = *block.get();
};

TEST_F(HeadFrame, StraightFishKeepsItsAxes) {
  WriteHeadFrame(fish);
  ExpectVec(fish.HeadSide, fish.SideAxis);
  ExpectVec(fish.HeadUp, fish.UpAxis);
}

TEST_F(HeadFrame, BentHeadTurnsTheSideTowardTheTail) {
  fish.SpineX[0] = fish.SpineX[17] + 3;  // head bent to the fish's right
  fish.SpineZ[0] = fish.SpineZ[17] + 4;
  WriteHeadFrame(fish);
  // d = (0.6, 0, 0.8): side = 0.8 SideAxis - 0.6 ForwardAxis.
  ExpectVec(fish.HeadSide, Vec3(0.64f, 0.48f, -0.6f));
  ExpectVec(fish.HeadUp, fish.UpAxis);
}

TEST_F(HeadFrame, HeadOnItsNeckJointHasNoSide) {
  fish.SpineX[0] = fish.SpineX[17] = 1.5f;
  fish.SpineZ[0] = fish.SpineZ[17] = -2;
  WriteHeadFrame(fish);
  ExpectVec(fish.HeadSide, Vec3(0, 0, 0), 0);
  ExpectVec(fish.HeadUp, fish.UpAxis, 0);
}

TEST_F(HeadFrame, EveryFishOfTheSchool) {
  FishBlock school = NewFishBlock();
  for (int i = 0; i < 3; ++i) {
    school.get()[i].BuildModel(0, 0, 0, 0.5f * i);
    school.get()[i].HeadUp = Vec3(9, 9, 9);
  }
  WriteHeadFrames(school.get(), 3);
  for (int i = 0; i < 3; ++i) {
    ExpectVec(school.get()[i].HeadSide, school.get()[i].SideAxis);
    ExpectVec(school.get()[i].HeadUp, Vec3(0, 1, 0));
  }
}

TEST_F(HeadFrame, YawOfTheHeadLink) {
  struct Case { float nx, nz, yaw; };
  for (const Case& c : {Case{1, 0, 0}, Case{0.8f, 0.6f, std::atan(0.75f)},
                        Case{0.8f, -0.6f, -std::atan(0.75f)},
                        // Past a right angle the yaw keeps turning instead of flipping by pi.
                        Case{-0.6f, 0.8f, std::atan2(0.8f, -0.6f)},
                        Case{-0.6f, -0.8f, std::atan2(-0.8f, -0.6f)},
                        // Before the first step: no 0/0.
                        Case{0, 0, 0}}) {
    fish.SegmentNormalX[0] = c.nx;
    fish.SegmentNormalZ[0] = c.nz;
    EXPECT_NEAR(HeadYaw(fish), c.yaw, 1e-6) << c.nx << " " << c.nz;
  }
}

}  // namespace
