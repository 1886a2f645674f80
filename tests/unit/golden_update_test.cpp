// Two seconds of the whole school from one seeded set-up, frame by frame as the
// saver runs them, against values recorded from an earlier run. Any
// change in the order of the update's phases, of the fish's own steps or of
// update and head frames changes these numbers long before the motion turns
// chaotic.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/unit/school_scene.h"

namespace {

struct Golden {
  const char* what;
  float (*read)(const Fish* fish);
  float value;
};

TEST(Golden, TwoSecondsOfTheSchool) {
  SchoolScene scene(20240611);
  scene.Frames(120);
  const Golden values[] = {
#define G(expr, v) {#expr, [](const Fish* fish) { (void)fish; return static_cast<float>(expr); }, v}
      G(fish[0].Position.x, 77.7209244f),
      G(fish[0].Position.z, 317.013702f),
      G(fish[4].Position.x, -207.748672f),
      G(fish[4].Position.y, 67.3818817f),
      G(fish[11].Position.z, -17.7948837f),
      G(fish[17].Heading, 1.31752932f),
      G(fish[9].BendAngle, -0.226115108f),
      G(fish[6].TwistAngle, 0.000781627139f),
      G(fish[3].Speed, 39.9356956f),
      G(fish[13].SideAxis.z, -0.172068611f),
      G(fish[13].UpAxis.x, -0.0846589282f),
      G(fish[2].HeadSide.x, -0.99106276f),
      G(fish[8].AvoidanceForce.x, -0.182540715f),
      G(fish[14].SwimTarget.x, 177.755798f),
      G(fish[5].BodyVertices[0][12][4].Position.x, 0.691404879f),
      G(fish[5].DorsalFinVertices[9].Position.y, 2.89195418f),
      G(fish[5].DorsalFinVertices[20].Position.x, -0.492855281f),
      G(fish[7].AnalFinVertices[11].Position.x, -0.50572741f),
      G(fish[10].LeftPelvicFin[0].Position.x, -0.570941329f),
      G(fish[12].LeftPectoralMembrane[16].Position.x, -0.880704701f),
      G(fish[1].EyeYaw, 0.331606895f),
      G(SchoolCentre.x, 177.755798f),
      G(SchoolCentre.y, 44.4491119f),
      G(CameraChasePoint.x, 194.255646f),
      G(CameraEye.x, 165.591888f),
      G(FogBlue, 100),
#undef G
  };
  for (const Golden& g : values) {
    const float got = g.read(scene.fish);
    EXPECT_NEAR(got, g.value, 1e-4f * (1 + std::fabs(g.value))) << g.what;
  }
}

}  // namespace
