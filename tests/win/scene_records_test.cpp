/*
 * Checks that MakeMaterial and MakeLight set every field of their Direct3D records, by filling
 * each record with a junk byte pattern, calling the function and comparing field by field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/win/SceneRecords.h"

namespace {

bool IsZero(const D3DCOLORVALUE& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

TEST(SceneRecords, MaterialIsDiffuseAndAmbientOnly) {
  D3DMATERIAL9 material;
  std::memset(&material, 0xCD, sizeof material);  // leftovers must not survive
  // Red, green and blue differ, so swapped colour channels would show.
  MakeMaterial(material, 1.0f, 0.5f, 0.0f, 1.0f);
  for (const D3DCOLORVALUE& c : {material.Diffuse, material.Ambient}) {
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.5f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
  }
  EXPECT_TRUE(IsZero(material.Specular));
  EXPECT_TRUE(IsZero(material.Emissive));
  EXPECT_EQ(material.Power, 0.0f);
}

TEST(SceneRecords, LightPointsAlongItsVector) {
  struct Case {
    D3DLIGHTTYPE Type;
    float X, Y, Z;
    float Dx, Dy, Dz;
  };
  // The vector (0, -3, 4) has length 5, so its direction is (0, -0.6, 0.8).
  const Case cases[] = {
      {D3DLIGHT_DIRECTIONAL, 0.0f, -3.0f, 4.0f, 0.0f, -0.6f, 0.8f},
      {D3DLIGHT_POINT, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // no direction: stays zero
  };
  for (const Case& c : cases) {
    D3DLIGHT9 light;
    // As a float the pattern is about -4.3e8, so a field left unset fails its check below.
    std::memset(&light, 0xCD, sizeof light);
    MakeLight(light, c.Type, c.X, c.Y, c.Z);
    EXPECT_EQ(light.Type, c.Type);
    // The position keeps the vector as passed, unnormalised; only the direction is scaled to unit
    // length.
    EXPECT_EQ(light.Position.x, c.X);
    EXPECT_EQ(light.Position.y, c.Y);
    EXPECT_EQ(light.Position.z, c.Z);
    // The tolerance absorbs rounding from normalising; a NaN from dividing by zero length would
    // still fail.
    EXPECT_NEAR(light.Direction.x, c.Dx, 1e-6f);
    EXPECT_NEAR(light.Direction.y, c.Dy, 1e-6f);
    EXPECT_NEAR(light.Direction.z, c.Dz, 1e-6f);
    EXPECT_EQ(light.Diffuse.r, 1.0f);
    EXPECT_EQ(light.Diffuse.g, 1.0f);
    EXPECT_EQ(light.Diffuse.b, 1.0f);
    EXPECT_EQ(light.Diffuse.a, 0.0f);
    EXPECT_EQ(light.Range, 1000.0f);
    EXPECT_TRUE(IsZero(light.Specular));
    EXPECT_TRUE(IsZero(light.Ambient));
    EXPECT_EQ(light.Falloff, 0.0f);
    EXPECT_EQ(light.Attenuation0, 0.0f);
    EXPECT_EQ(light.Attenuation1, 0.0f);
    EXPECT_EQ(light.Attenuation2, 0.0f);
    EXPECT_EQ(light.Theta, 0.0f);
    EXPECT_EQ(light.Phi, 0.0f);
  }
}

}  // namespace
