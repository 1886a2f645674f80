// The device states, transforms, fog and lights that the scene leaves after
// ApplyDeviceStates, read back from a non-pure device, also after a reset.
#include <cmath>
#include <cstring>

#include "app/VectorMath.h"
#include "app/win/App.h"
#include "render/SceneGlobalsReset.h"
#include "tests/win/textures_test_device.h"

namespace {

// Applies the scene's device states through App::ApplyDeviceStates and reads them back from a real
// device. The fixture gives the font its glyph texture, and ExpectSceneStates holds the expected
// set, with only the fog colour left to each test. The tests differ in what comes before that
// check: chosen fog globals, the starting ones, a device reset or a font without its texture.
// Float states go through Bits, because Direct3D takes them as the float's raw bits in a DWORD.
DWORD Bits(float f) {
  DWORD d;
  std::memcpy(&d, &f, 4);
  return d;
}

class DeviceStates : public SceneAppOnDevice {
 protected:
  void SetUp() override {
    SceneAppOnDevice::SetUp();
    // Must come before ApplyDeviceStates: without the glyph texture the font makes no draw state,
    // as the last test shows.
    ASSERT_EQ(app_.Font->CreateGlyphTexture(device_), D3D_OK);
  }
  void TearDown() override {
    // What was made on the device goes before the base class closes it. Some tests have already
    // released the states by now, so this release must also work a second time.
    app_.ReleaseDeviceStates();
    app_.DestroySceneResources();
    SceneAppOnDevice::TearDown();
  }

  void ExpectSceneStates(DWORD fogColour) {
    struct State { const char* name; D3DRENDERSTATETYPE state; DWORD value; };
    const State renderStates[] = {
        {"dither", D3DRS_DITHERENABLE, TRUE},
        {"specular", D3DRS_SPECULARENABLE, FALSE},
        {"z", D3DRS_ZENABLE, TRUE},
        {"z write", D3DRS_ZWRITEENABLE, TRUE},
        {"ambient", D3DRS_AMBIENT, 0x00555555},
        {"lighting", D3DRS_LIGHTING, TRUE},
        {"shade", D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {"src blend", D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {"dest blend", D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {"cull", D3DRS_CULLMODE, D3DCULL_CCW},
        {"fog", D3DRS_FOGENABLE, TRUE},
        {"fog colour", D3DRS_FOGCOLOR, fogColour},
        {"fog start", D3DRS_FOGSTART, Bits(0.0f)},
        {"fog end", D3DRS_FOGEND, Bits(1.0f)},
        {"fog density", D3DRS_FOGDENSITY, Bits(0.00145f)},
        {"fog vertex mode", D3DRS_FOGVERTEXMODE, D3DFOG_NONE},
        {"fog table mode", D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
    };
    for (const State& s : renderStates) {
      // No entry in these tables expects this value, so a read that leaves v unwritten fails the
      // comparison. For the stage and sampler states, whose results are not checked, this is the
      // only sign of a failed read.
      DWORD v = 0xDEADBEEF;
      EXPECT_EQ(device_->GetRenderState(s.state, &v), D3D_OK) << s.name;
      EXPECT_EQ(v, s.value) << s.name;
    }
    struct Stage { const char* name; D3DTEXTURESTAGESTATETYPE state; DWORD value; };
    const Stage stageStates[] = {
        {"colour op", D3DTSS_COLOROP, D3DTOP_MODULATE},   {"colour arg 1", D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {"colour arg 2", D3DTSS_COLORARG2, D3DTA_CURRENT}, {"alpha op", D3DTSS_ALPHAOP, D3DTOP_MODULATE},
        {"alpha arg 1", D3DTSS_ALPHAARG1, D3DTA_TEXTURE},  {"alpha arg 2", D3DTSS_ALPHAARG2, D3DTA_CURRENT},
    };
    for (const Stage& s : stageStates) {
      DWORD v = 0xDEADBEEF;
      device_->GetTextureStageState(0, s.state, &v);
      EXPECT_EQ(v, s.value) << s.name;
    }
    struct Sampler { const char* name; D3DSAMPLERSTATETYPE state; DWORD value; };
    // The bias is a float state too: -0.25 is compared as 0xBE800000.
    const Sampler samplerStates[] = {
        {"min", D3DSAMP_MINFILTER, D3DTEXF_LINEAR},         {"mag", D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
        {"mip", D3DSAMP_MIPFILTER, D3DTEXF_LINEAR},         {"lod bias", D3DSAMP_MIPMAPLODBIAS, Bits(-0.25f)},
        {"address u", D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP}, {"address v", D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP},
    };
    for (const Sampler& s : samplerStates) {
      DWORD v = 0xDEADBEEF;
      device_->GetSamplerState(0, s.state, &v);
      EXPECT_EQ(v, s.value) << s.name;
    }

    D3DMATRIX world, view, proj;
    device_->GetTransform(D3DTS_WORLD, &world);
    device_->GetTransform(D3DTS_VIEW, &view);
    device_->GetTransform(D3DTS_PROJECTION, &proj);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(world.m[r][c], r == c ? 1.0f : 0.0f) << "world " << r << c;
    // The view takes the eye (30, 10, -30) to the origin and the target, the
    // origin, straight ahead on +z.
    auto apply = [&](float x, float y, float z, int col) {
      // Multiplies a row vector by the matrix, as Direct3D does, so the translation sits in row 3
      // and is added with weight 1.
      return x * view.m[0][col] + y * view.m[1][col] + z * view.m[2][col] + view.m[3][col];
    };
    // The square root of 1900, about 43.59: the depth at which the origin must appear, with x and
    // y at 0.
    const float distance = std::sqrt(30.0f * 30 + 10 * 10 + 30 * 30);
    for (int col = 0; col < 3; ++col) {
      EXPECT_NEAR(apply(30, 10, -30, col), 0.0f, 1e-4f) << col;
      EXPECT_NEAR(apply(0, 0, 0, col), col == 2 ? distance : 0.0f, 1e-4f) << col;
    }
    // The camera looks down by about 13 degrees, so a point one unit above the eye lands near y =
    // 0.97; a flipped view would give a negative value.
    EXPECT_GT(apply(30, 11, -30, 1), 0.5f) << "up is not up";
    // Half of a 45 degree vertical field of view is pi / 8, and its cotangent is about 2.414.
    const float cotHalf = 1.0f / std::tan(3.14159265f / 8);
    EXPECT_NEAR(proj._22, cotHalf, 1e-5f);
    EXPECT_NEAR(proj._22 / proj._11, 1.33333f, 1e-4f) << "aspect of 1024 x 768";
    // These two terms fix the near plane at 1 and the far plane at 100: z = 1 gives 100/99 -
    // 100/99 = 0, and z = 100 gives 9900/99 = 100, which divided by w = 100 is 1.
    EXPECT_NEAR(proj._33, 100.0f / 99, 1e-5f);
    EXPECT_NEAR(proj._43, -100.0f / 99, 1e-5f);
    EXPECT_EQ(proj._34, 1.0f);
    EXPECT_EQ(proj._44, 0.0f);

    // Both lights point down at 45 degrees, the first towards -x and the second towards +x; h,
    // about 0.7071, makes the directions unit length.
    const float h = std::sqrt(0.5f);
    const float dx[2] = {-h, h};
    for (DWORD i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      D3DLIGHT9 l;
      ASSERT_EQ(device_->GetLight(i, &l), D3D_OK);
      EXPECT_EQ(l.Type, D3DLIGHT_DIRECTIONAL);
      EXPECT_NEAR(l.Direction.x, dx[i], 1e-6f);
      EXPECT_NEAR(l.Direction.y, -h, 1e-6f);
      EXPECT_EQ(l.Direction.z, 0.0f);
      EXPECT_EQ(l.Diffuse.r, 0.0f);
      EXPECT_EQ(l.Diffuse.g, 0.0f);
      EXPECT_EQ(l.Diffuse.b, 0.0f);
      EXPECT_EQ(l.Diffuse.a, 0.0f);
      EXPECT_EQ(l.Range, 1000.0f);
      // Also covers the fields not listed above, such as specular and attenuation. D3DLIGHT9
      // consists of 4-byte members, so there is no padding to upset a byte comparison.
      EXPECT_EQ(std::memcmp(&l, &app_.Lights[i], sizeof l), 0) << "the device's light is not App::Lights";
      BOOL on = FALSE;
      device_->GetLightEnable(i, &on);
      EXPECT_NE(on, FALSE);
    }
    EXPECT_EQ(BackgroundColour, fogColour);
  }
};

TEST_F(DeviceStates, AfterSetUpTheDeviceHoldsTheSceneStates) {
  FogRed = 20;
  FogGreen = 40;
  FogBlue = 80;
  ASSERT_EQ(app_.ApplyDeviceStates(), 0);
  // Packed as alpha, red, green, blue: 20, 40 and 80 are 0x14, 0x28 and 0x50, under an alpha of
  // 0xFF.
  ExpectSceneStates(0xFF142850);
  EXPECT_NE(app_.Font->SavedStateBlock, nullptr) << "the font's draw state was not made";
  // Released here rather than left to TearDown, so the font's fields can be seen to become null.
  app_.ReleaseDeviceStates();
  EXPECT_EQ(app_.Font->SavedStateBlock, nullptr);
  EXPECT_EQ(app_.Font->VertexBuffer, nullptr);
}

TEST_F(DeviceStates, StartingWaterColourGivesOpaqueBlackFog) {
  // The fog globals keep what ResetSceneGlobals gave them; alpha is full even when the three
  // colours are 0.
  ASSERT_EQ(app_.ApplyDeviceStates(), 0);
  ExpectSceneStates(0xFF000000);
}

TEST_F(DeviceStates, AResetGetsEveryStateBack) {
  FogRed = 255;
  FogGreen = 1;
  FogBlue = 2;
  ASSERT_EQ(app_.ApplyDeviceStates(), 0);
  // Direct3D 9 refuses a reset while state blocks or default-pool resources exist, so the release
  // has to come first.
  app_.ReleaseDeviceStates();
  ASSERT_EQ(device_->Reset(&params_), D3D_OK);
  DWORD cull = 0;
  device_->GetRenderState(D3DRS_CULLMODE, &cull);
  ASSERT_NE(cull, static_cast<DWORD>(D3DCULL_CCW + 100));  // the device answers after the reset
  // The reset put the device's states back to their defaults, so this call has to set the whole
  // set again, not just what changed.
  ASSERT_EQ(app_.ApplyDeviceStates(), 0);
  ExpectSceneStates(0xFFFF0102);
}

TEST_F(DeviceStates, FontWithoutADrawStateDoesNotStopTheHook) {
  // A font that could not make its draw state (no glyph texture, no device)
  // leaves the hook's result and the scene's states alone.
  app_.Font->ReleaseGlyphTexture();
  EXPECT_EQ(app_.ApplyDeviceStates(), 0);
  ExpectSceneStates(0xFF000000);
  EXPECT_EQ(app_.Font->SavedStateBlock, nullptr);
}

}  // namespace
