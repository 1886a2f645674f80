// Single features of the frame passes drawn on a real device and read back:
// fog at distance, the floor's translucency over the reflection, a picture
// block's face upright, and the mirror pass's flipped culling.
#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/VectorMath.h"
#include "app/win/App.h"
#include "render/SceneGlobalsReset.h"
#include "scene/Fish.h"
#include "scene/win/SceneSetUpSteps.h"
#include "sim/SceneSetUp.h"
#include "tests/win/camera_pixel.h"
#include "tests/win/drawing_app.h"

namespace {

constexpr UINT Width = 256;
constexpr UINT Height = 192;

struct Rgb {
  int r, g, b;
};

const Rgb Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, Yellow{255, 255, 0};
const Rgb Magenta{255, 0, 255}, Black{0, 0, 0}, White{255, 255, 255};

class FramePasses : public DrawingAppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenApp("render test window", Width, Height));
    ASSERT_EQ(BuildFloorBuffers(app_), D3D_OK);
    ASSERT_EQ(app_.BuildCubeMesh(), D3D_OK);
    app_.FloorTexture = Solid(Black);
    app_.BlockTexture = Solid(Magenta);
    app_.EyeTexture = Solid(White);
    app_.BodyAtlas = Solid(White);
    for (IDirect3DTexture9*& picture : app_.PictureTextures) picture = Quadrants();

    // A real school, moved far behind the camera: only the blocks and the floor show.
    app_.FishArray = static_cast<Fish*>(std::calloc(SchoolFishCount, sizeof(Fish)));
    ASSERT_NE(app_.FishArray, nullptr);
    SetUpSchool(app_.FishArray);
    for (int i = 0; i < SchoolFishCount; ++i) app_.FishArray[i].Position = Vec3(0, 30, -5000.0f - i);
    MarkerGate = 0;

    // Only block 0 in view, at the middle of the lower row; the rest far off to the side.
    for (int k = 0; k < PictureCount; ++k) PicturePositions[k] = Vec3(5000.0f + 200 * k, 30, 150);
    PicturePositions[0] = Vec3(0, 30, 150);
    FogRed = 20;
    FogGreen = 60;
    FogBlue = 140;
    simTime = 10.0f;  // long past the fade-in
    CameraEye = Vec3(0, 30, -100);
    CameraLookAt = Vec3(0, 30, 150);
    CameraFov = 60.0f * 0.0174532924f;
    CameraNear = 50.0f;

    ASSERT_EQ(app_.ApplyDeviceStates(), D3D_OK);
  }

  // A one-level texture filled by paint(x, y) for a 64 x 64 image.
  template <typename Paint>
  IDirect3DTexture9* Texture(Paint paint) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 64; ++y) {
      auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
      for (int x = 0; x < 64; ++x) {
        const Rgb c = paint(x, y);
        row[x] = 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
      }
    }
    texture->UnlockRect(0);
    return texture;
  }
  IDirect3DTexture9* Solid(Rgb c) {
    return Texture([c](int, int) { return c; });
  }
  // Red top left, green top right, blue bottom left, yellow bottom right.
  IDirect3DTexture9* Quadrants() {
    return Texture([](int x, int y) { return y < 32 ? (x < 32 ? Red : Green) : (x < 32 ? Blue : Yellow); });
  }

  void Draw() { ASSERT_EQ(app_.DrawFramePasses(), 0); }

  // From a little above the floor, so that the floor and the block's image
  // under it fill the lower half of the frame.
  void LookDownAtTheFloor() {
    CameraEye = Vec3(0, 20, -200);
    CameraLookAt = Vec3(0, -20, 100);
  }

  // The back buffer's pixel where the world point p lands.
  Rgb PixelAt(const Vec3& p) {
    const ScreenPoint s = CameraPixel(p, Width, Height);
    EXPECT_TRUE(OnScreen(s, Width, Height)) << "off screen: " << s.x << "," << s.y;
    return Pixel(s.x, s.y);
  }

  Rgb Pixel(int x, int y) {
    Rgb c{-1, -1, -1};
    IDirect3DSurface9* copy = CopyRenderTarget();
    if (copy != nullptr) {
      D3DLOCKED_RECT locked;
      if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        const DWORD v = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch)[x];
        c = {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF)};
        copy->UnlockRect();
      }
      copy->Release();
    }
    return c;
  }
};

::testing::AssertionResult Near(const Rgb& expected, const Rgb& actual, int tolerance) {
  if (std::abs(expected.r - actual.r) <= tolerance && std::abs(expected.g - actual.g) <= tolerance &&
      std::abs(expected.b - actual.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected (" << expected.r << "," << expected.g << "," << expected.b
                                       << ") got (" << actual.r << "," << actual.g << "," << actual.b << ")";
}

// Which of the quadrant colours (or the block's magenta) a lit pixel shows.
const char* Hue(const Rgb& c) {
  const int hi = std::max(c.r, std::max(c.g, c.b));
  if (hi < 16) return "dark";
  const bool r = c.r > hi / 2, g = c.g > hi / 2, b = c.b > hi / 2;
  if (r && g && !b) return "yellow";
  if (r && b && !g) return "magenta";
  if (r && !g && !b) return "red";
  if (g && !r && !b) return "green";
  if (b && !r && !g) return "blue";
  return "other";
}

TEST_F(FramePasses, FogTurnsDistantSurfacesIntoTheWaterColour) {
  // Looking along +z from high up, block 0 straight ahead with its picture face
  // at the given depth; linear fog from 400 to 800.
  CameraEye = Vec3(0, 500, 0);
  CameraLookAt = Vec3(0, 500, 1);
  const Rgb water{FogRed, FogGreen, FogBlue};
  auto faceAt = [&](float depth) {
    PicturePositions[0] = Vec3(0, 500, depth + 50.0f);
    Draw();
    return PixelAt(Vec3(-25, 525, depth));  // the red quadrant
  };
  const Rgb nearFace = faceAt(300.0f);
  const Rgb middleFace = faceAt(600.0f);
  const Rgb farFace = faceAt(1000.0f);
  EXPECT_STREQ("red", Hue(nearFace));
  EXPECT_TRUE(Near(water, farFace, 1));
  EXPECT_TRUE(Near({(nearFace.r + water.r) / 2, (nearFace.g + water.g) / 2, (nearFace.b + water.b) / 2}, middleFace, 4));
  // Where nothing is drawn the frame is cleared to the water colour.
  EXPECT_TRUE(Near(water, Pixel(2, 2), 0));
}

TEST_F(FramePasses, PictureFaceShowsItsPictureUprightAndUnmirrored) {
  Draw();
  // Face 0 lies in z = 100, facing the camera; quadrant centres 25 units out.
  EXPECT_STREQ("red", Hue(PixelAt(Vec3(-25, 55, 100))));
  EXPECT_STREQ("green", Hue(PixelAt(Vec3(25, 55, 100))));
  EXPECT_STREQ("blue", Hue(PixelAt(Vec3(-25, 5, 100))));
  EXPECT_STREQ("yellow", Hue(PixelAt(Vec3(25, 5, 100))));
  // The block's side faces carry the block texture.
  CameraEye = Vec3(-150, 30, -50);
  Draw();
  EXPECT_STREQ("magenta", Hue(PixelAt(Vec3(-50, 30, 150))));
}

TEST_F(FramePasses, MirrorPassShowsTheReflectedPictureFaceUpsideDown) {
  // With the reflection's winding turned, the image of face 0 faces the camera:
  // its picture shows under the floor, the top row of the picture lowest.
  // Had the culling not been flipped, the block's far face (magenta) would show.
  LookDownAtTheFloor();
  Draw();
  EXPECT_STREQ("red", Hue(PixelAt(Vec3(-25, -95, 100))));
  EXPECT_STREQ("green", Hue(PixelAt(Vec3(25, -95, 100))));
  EXPECT_STREQ("blue", Hue(PixelAt(Vec3(-25, -45, 100))));
  EXPECT_STREQ("yellow", Hue(PixelAt(Vec3(25, -45, 100))));
}

TEST_F(FramePasses, FloorCoversTheReflectionAtSixTenths) {
  // A black floor leaves 0.4 of what lies under it; a white one adds 0.6 of white.
  const Vec3 reflected(-25, -95, 100);  // the image of the picture's red quadrant
  const Vec3 bare(-90, -20, 20);        // floor with nothing under it but the clear colour
  LookDownAtTheFloor();
  Draw();
  const Rgb underReflection = PixelAt(reflected), underBare = PixelAt(bare);
  app_.FloorTexture->Release();
  app_.FloorTexture = Solid(White);
  Draw();
  const Rgb overReflection = PixelAt(reflected), overBare = PixelAt(bare);

  const Rgb water{FogRed, FogGreen, FogBlue};
  EXPECT_TRUE(Near({water.r * 4 / 10, water.g * 4 / 10, water.b * 4 / 10}, underBare, 2));
  EXPECT_GT(underReflection.r, underBare.r + 20) << "the reflection shows through the floor";
  const int added = 153;  // 0.6 of 255
  EXPECT_TRUE(Near({underBare.r + added, underBare.g + added, underBare.b + added}, overBare, 3));
  EXPECT_TRUE(
      Near({underReflection.r + added, underReflection.g + added, underReflection.b + added}, overReflection, 3));
}

}  // namespace
