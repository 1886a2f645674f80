// The whole scene, built by the real set-up from the program's own resources
// and pictures, drawn on a real device with chosen cameras and read back: each
// picture block shows its own picture upright and unmirrored, the reflection
// under the floor shows it upside down, and the fish bodies carry the body
// texture. The program carries the saver's resources and runs beside the
// marked test pictures, whose letter and corner mark show orientation.
#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/VectorMath.h"
#include "app/win/App.h"
#include "render/FishMatrices.h"
#include "render/SceneGlobalsReset.h"
#include "scene/Fish.h"
#include "scene/SceneLayout.h"
#include "tests/win/camera_pixel.h"
#include "tests/win/drawing_app.h"

namespace {

constexpr UINT Width = 640;
constexpr UINT Height = 480;

// Luminance of an X8R8G8B8 / A8R8G8B8 pixel.
float Luma(DWORD v) {
  return 0.299f * static_cast<float>(v >> 16 & 0xFF) + 0.587f * static_cast<float>(v >> 8 & 0xFF) +
         0.114f * static_cast<float>(v & 0xFF);
}

struct Image {
  UINT width = 0, height = 0;
  std::vector<DWORD> pixels;
  DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The nearest texel to texture coordinate (u, v) in [0, 1].
  DWORD AtUv(float u, float v) const {
    int x = static_cast<int>(u * static_cast<float>(width));
    int y = static_cast<int>(v * static_cast<float>(height));
    x = x < 0 ? 0 : (x >= static_cast<int>(width) ? static_cast<int>(width) - 1 : x);
    y = y < 0 ? 0 : (y >= static_cast<int>(height) ? static_cast<int>(height) - 1 : y);
    return At(x, y);
  }
};

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = a.size();
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
  ma /= static_cast<double>(n);
  mb /= static_cast<double>(n);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

class SceneImage : public DrawingAppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenApp("render scene test window", Width, Height));
    ASSERT_EQ(app_.CreateSceneResources(), D3D_OK) << "the test pictures must lie beside the test program";
    ASSERT_EQ(app_.ApplyDeviceStates(), D3D_OK);
    // Past the fade-in: the school has swum for three simulated seconds.
    for (int frame = 0; frame < 180; ++frame) {
      app_.ElapsedTime = 1.0f / 60.0f;
      ASSERT_GE(app_.UpdateScene(), 0);
    }
    FogRed = 10;
    FogGreen = 40;
    FogBlue = 120;
    CameraFov = 60.0f * 0.0174532924f;
    CameraNear = 50.0f;
  }

  // Draws a frame from (eye, lookAt) and reads the back buffer.
  Image Draw(const Vec3& eye, const Vec3& lookAt) {
    CameraEye = eye;
    CameraLookAt = lookAt;
    EXPECT_EQ(app_.DrawFramePasses(), 0);
    Image image;
    if (IDirect3DSurface9* copy = CopyRenderTarget()) {
      image = Read(copy, Width, Height);
      copy->Release();
    }
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(Width) * Height);
    return image;
  }

  static Image Read(IDirect3DSurface9* surface, UINT width, UINT height) {
    Image image;
    D3DLOCKED_RECT locked;
    if (surface->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (UINT y = 0; y < height; ++y)
      std::memcpy(&image.pixels[static_cast<size_t>(y) * width], static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch,
                  width * 4);
    surface->UnlockRect();
    return image;
  }

  static Image TextureLevel0(IDirect3DTexture9* texture) {
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    IDirect3DSurface9* level = nullptr;
    texture->GetSurfaceLevel(0, &level);
    Image image = Read(level, desc.Width, desc.Height);
    level->Release();
    return image;
  }

  // The screen pixel of a world point under the camera of the last Draw;
  // false when it falls outside the frame.
  bool Project(const Vec3& p, int& x, int& y) const {
    const ScreenPoint s = CameraPixel(p, Width, Height);
    if (!s.inFront) return false;
    x = s.x;
    y = s.y;
    return OnScreen(s, Width, Height);
  }

  // How the face of picture k, or its mirror image under the floor, matches the
  // picture: the correlation, over a grid of cells of the face, of the mean
  // brightness shown with that of the picture as it should read (index 0),
  // mirrored left to right (1), upside down (2) and turned half round (3).
  std::vector<double> FaceMatch(const Image& frame, int k, bool reflected) {
    constexpr int Grid = 12, Steps = 5;
    const Image picture = TextureLevel0(app_.PictureTextures[k]);
    double cellMean[Grid][Grid] = {};
    for (UINT y = 0; y < picture.height; ++y)
      for (UINT x = 0; x < picture.width; ++x)
        cellMean[x * Grid / picture.width][y * Grid / picture.height] += Luma(picture.At(x, y));
    const double texelsPerCell = static_cast<double>(picture.width) * picture.height / (Grid * Grid);
    for (auto& column : cellMean)
      for (double& m : column) m /= texelsPerCell;

    std::vector<double> shown, readings[4];
    const Vec3& c = PicturePositions[k];
    for (int i = 0; i < Grid; ++i)
      for (int j = 0; j < Grid; ++j) {
        double sum = 0;
        int count = 0;
        for (int a = 0; a < Steps; ++a)
          for (int b = 0; b < Steps; ++b) {
            // Face 0 of the unit cube: u from -x to +x, v from the top down, at z = -0.5.
            const float u = (i + (a + 0.5f) / Steps) / Grid, v = (j + (b + 0.5f) / Steps) / Grid;
            Vec3 p(c.x + 100.0f * (u - 0.5f), c.y + 100.0f * (0.5f - v), c.z - 50.0f);
            if (reflected) p.y = 2.0f * FloorHeight - p.y;
            int x, y;
            if (!Project(p, x, y)) continue;
            sum += Luma(frame.At(x, y));
            ++count;
          }
        if (count < Steps * Steps) continue;
        shown.push_back(sum / count);
        readings[0].push_back(cellMean[i][j]);
        readings[1].push_back(cellMean[Grid - 1 - i][j]);
        readings[2].push_back(cellMean[i][Grid - 1 - j]);
        readings[3].push_back(cellMean[Grid - 1 - i][Grid - 1 - j]);
      }
    EXPECT_EQ(shown.size(), static_cast<size_t>(Grid * Grid)) << "picture " << k << " is not wholly in view";
    std::vector<double> match;
    for (const auto& reading : readings) match.push_back(Correlation(shown, reading));
    return match;
  }

  // Every picture carries a mark in its top-left quadrant: a white disc with a
  // dark centre. The brightness of a ring inside the disc minus that of its
  // centre, at the mark's place or (leftRight) at its mirror place across the
  // face; large only where the mark is.
  float MarkContrast(const Image& frame, int k, bool leftRight, bool reflected) {
    const Vec3& c = PicturePositions[k];
    const float dx = leftRight ? 35.0f : -35.0f;  // the mark's centre, 15 units in from the corner
    auto shownAt = [&](float ox, float oy, float& out) {
      Vec3 p(c.x + dx + ox, c.y + 35.0f + oy, c.z - 50.0f);
      if (reflected) p.y = 2.0f * FloorHeight - p.y;
      int x, y;
      if (!Project(p, x, y)) return false;
      out = Luma(frame.At(x, y));
      return true;
    };
    float centre = 0, ring = 0, value;
    int centres = 0, rings = 0;
    for (int a = 0; a < 16; ++a) {
      const float angle = a * 0.3926991f;
      if (shownAt(3.6f * std::cos(angle), 3.6f * std::sin(angle), value)) ring += value, ++rings;
      if (a % 4 == 0 && shownAt(0.6f * std::cos(angle), 0.6f * std::sin(angle), value)) centre += value, ++centres;
    }
    if (shownAt(0, 0, value)) centre += value, ++centres;
    EXPECT_TRUE(rings == 16 && centres == 5) << "the mark of picture " << k << " is out of view";
    return rings > 0 && centres > 0 ? ring / rings - centre / centres : 0.0f;
  }
};

TEST_F(SceneImage, EveryBlockShowsItsPictureUprightInTwoRows) {
  // From in front of the middle with a wide lens, both rows in view.
  CameraFov = 80.0f * 0.0174532924f;
  const Image frame = Draw(Vec3(0, 80, -350), Vec3(0, 80, 150));
  for (int k = 0; k < PictureCount; ++k) {
    const std::vector<double> m = FaceMatch(frame, k, false);
    EXPECT_GT(m[0], 0.8) << "picture " << k;
    EXPECT_LT(m[2], m[0] - 0.3) << "picture " << k << " upside down";
    EXPECT_LT(m[3], m[0] - 0.3) << "picture " << k << " turned round";
  }
  // Close to each block: its mark on the left, so the picture is not mirrored.
  CameraFov = 60.0f * 0.0174532924f;
  for (int k = 0; k < PictureCount; ++k) {
    const Vec3& c = PicturePositions[k];
    const Image closeUp = Draw(Vec3(c.x, c.y, -50), c);
    const float mark = MarkContrast(closeUp, k, false, false), mirror = MarkContrast(closeUp, k, true, false);
    EXPECT_GT(mark, 50.0f) << "picture " << k;
    EXPECT_LT(mirror, mark - 40.0f) << "picture " << k;
  }
}

TEST_F(SceneImage, ReflectionUnderTheFloorShowsThePicturesUpsideDown) {
  // Above the floor in front of each lower block, looking down through the
  // floor at the block's image.
  for (int k = 0; k < 5; ++k) {
    const Vec3& c = PicturePositions[k];
    const Image frame = Draw(Vec3(c.x, 60, -150), Vec3(c.x, -70, 100));
    const std::vector<double> m = FaceMatch(frame, k, true);
    const float mark = MarkContrast(frame, k, false, true), mirror = MarkContrast(frame, k, true, true);
    EXPECT_GT(m[0], 0.7) << "picture " << k;
    EXPECT_LT(m[2], m[0] - 0.3) << "picture " << k << " upright in the mirror";
    EXPECT_LT(m[3], m[0] - 0.3) << "picture " << k << " turned round";
    EXPECT_GT(mark, 25.0f) << "picture " << k;
    EXPECT_LT(mirror, mark - 20.0f) << "picture " << k;
  }
}

TEST_F(SceneImage, FishBodiesCarryTheBodyTexture) {
  // Alongside fish 0, on its right, with a long lens that shows the atlas about
  // texel for pixel: once with the body atlas, once with the atlas's texels all
  // white. Modulation makes their ratio the texel itself.
  const Fish& fish = app_.FishArray[0];
  const D3DXMATRIX world = FishWorldMatrix(fish);
  const Vec3 middle = fish.Position + fish.ForwardAxis * -11.0f;
  CameraFov = 12.0f * 0.0174532924f;
  const Vec3 eye = middle + fish.SideAxis * 60.0f;
  const Image textured = Draw(eye, middle);

  IDirect3DTexture9* atlas = app_.BodyAtlas;
  const Image atlasImage = TextureLevel0(atlas);
  IDirect3DTexture9* white = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &white, nullptr), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(white->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] = ~0u;
  white->UnlockRect(0);
  app_.BodyAtlas = white;
  const Image plain = Draw(eye, middle);
  app_.BodyAtlas = atlas;
  white->Release();

  // The flank behind the pectoral fins, clear of the fins on the back and belly.
  std::vector<double> ratio, texel;
  for (int r = 9; r <= 19; ++r)
    for (int p = 2; p <= 6; ++p) {
      const SceneVertex& v = fish.BodyVertices[0][r][p];
      D3DXVECTOR4 w;
      D3DXVec3Transform(&w, &v.Position, &world);
      const Vec3 at(w.x, w.y, w.z);
      Vec3 normal(v.Normal.x * world._11 + v.Normal.y * world._21 + v.Normal.z * world._31,
                  v.Normal.x * world._12 + v.Normal.y * world._22 + v.Normal.z * world._32,
                  v.Normal.x * world._13 + v.Normal.y * world._23 + v.Normal.z * world._33);
      const Vec3 toEye = eye - at;
      if (D3DXVec3Dot(&normal, &toEye) <= 0) continue;  // faces away
      int x, y;
      if (!Project(at, x, y)) continue;
      const float lit = Luma(plain.At(x, y));
      if (lit < 30) continue;
      ratio.push_back(Luma(textured.At(x, y)) / lit);
      texel.push_back(Luma(atlasImage.AtUv(v.Tu - std::floor(v.Tu), v.Tv - std::floor(v.Tv))) / 255.0);
    }
  ASSERT_GT(ratio.size(), 20u) << "too little of the body in view";
  // An untextured body would give one ratio all along; fish passing in front
  // only add noise.
  EXPECT_GT(Correlation(ratio, texel), 0.9);
}

}  // namespace
