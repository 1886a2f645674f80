// One whole frame of the saver (real school, buffers and textures, set up as
// run mode does and as the frame benchmark does) recorded through a forwarding
// device: every draw call with the cull mode, blending, material, world
// transform, texture and light pair in force at it, checked against the
// frame's passes as they are defined: the reflection under the floor with the
// mirrored lights and the mirror images in their own depth order, the floor
// following the camera, the picture blocks, the start-up marker cubes, the
// fish far to near with their eyes turned by the head and eye yaw, all dimmed
// by the fade-in. The program carries the saver's resources and runs beside
// its pictures.
#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/VectorMath.h"
#include "app/win/App.h"
#include "scene/Fish.h"
#include "scene/SceneLayout.h"
#include "render/SceneGlobalsReset.h"
#include "tests/win/device_proxy.h"
#include "tests/win/drawing_app.h"
#include "tests/win/saver_scene.h"

namespace {

constexpr UINT Width = 320;
constexpr UINT Height = 240;
constexpr unsigned Seed = 4242;

// One draw call and the device state it was drawn with.
struct Draw {
  std::string what;   // "floor", "face", "sides", "cube", or "body n", "eye n", "fin n" for fish n
  std::string piece;  // of a fin: "tail", "dorsal" or "other"
  IDirect3DBaseTexture9* texture;
  DWORD cull, blend, ambient, texCoordIndex;
  D3DMATERIAL9 material;
  D3DXMATRIX world;
  D3DLIGHT9 lights[2];
  bool inScene;
};

// Forwards every call to the real device and keeps the states the frame
// sets, noting them at each draw call. BeginScene can be made to fail.
class FrameRecorder : public DeviceProxy {
 public:
  FrameRecorder(IDirect3DDevice9* inner, const App& app) : DeviceProxy(inner), app_(app) {}

  std::vector<Draw> draws;
  int endScenes = 0;
  bool failBeginScene = false;

  void Clear() {
    draws.clear();
    endScenes = 0;
  }

  HRESULT STDMETHODCALLTYPE BeginScene() override {
    if (failBeginScene) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return DeviceProxy::BeginScene();
  }
  HRESULT STDMETHODCALLTYPE EndScene() override {
    inScene_ = false;
    ++endScenes;
    return DeviceProxy::EndScene();
  }
  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    if (state == D3DRS_CULLMODE) state_.cull = value;
    if (state == D3DRS_ALPHABLENDENABLE) state_.blend = value;
    if (state == D3DRS_AMBIENT) state_.ambient = value;
    return DeviceProxy::SetRenderState(state, value);
  }
  HRESULT STDMETHODCALLTYPE SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override {
    if (stage == 0 && type == D3DTSS_TEXCOORDINDEX) state_.texCoordIndex = value;
    return DeviceProxy::SetTextureStageState(stage, type, value);
  }
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL9* material) override {
    state_.material = *material;
    return DeviceProxy::SetMaterial(material);
  }
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override {
    if (stage == 0) state_.texture = texture;
    return DeviceProxy::SetTexture(stage, texture);
  }
  HRESULT STDMETHODCALLTYPE SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override {
    if (type == D3DTS_WORLD) state_.world = *reinterpret_cast<const D3DXMATRIX*>(matrix);
    return DeviceProxy::SetTransform(type, matrix);
  }
  HRESULT STDMETHODCALLTYPE SetLight(DWORD index, const D3DLIGHT9* light) override {
    if (index < 2) state_.lights[index] = *light;
    return DeviceProxy::SetLight(index, light);
  }
  HRESULT STDMETHODCALLTYPE SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                                            UINT stride) override {
    if (stream == 0) stream_ = buffer;
    return DeviceProxy::SetStreamSource(stream, buffer, offset, stride);
  }
  HRESULT STDMETHODCALLTYPE SetIndices(IDirect3DIndexBuffer9* indices) override {
    indices_ = indices;
    return DeviceProxy::SetIndices(indices);
  }

  HRESULT STDMETHODCALLTYPE DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT primitives) override {
    Note("?", "");
    return DeviceProxy::DrawPrimitive(type, start, primitives);
  }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT base, UINT minIndex, UINT vertices,
                                                 UINT start, UINT primitives) override {
    const auto is = [&](UINT m, UINT v, UINT s, UINT p) {
      return type == D3DPT_TRIANGLELIST && base == 0 && minIndex == m && vertices == v && start == s &&
             primitives == p;
    };
    std::string what = "?";
    if (stream_ == app_.FloorVertexBuffer && indices_ == app_.FloorIndexBuffer && is(0, 121, 0, 200)) what = "floor";
    if (stream_ == app_.CubeVertexBuffer && indices_ == app_.CubeIndexBuffer) {
      if (is(0, 4, 0, 2)) what = "face";
      if (is(4, 20, 6, 10)) what = "sides";
      if (is(0, 24, 0, 12)) what = "cube";
    }
    Note(what, "");
    return DeviceProxy::DrawIndexedPrimitive(type, base, minIndex, vertices, start, primitives);
  }
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data,
                                            UINT stride) override {
    const int n = FishOwning(data);
    Note(n < 0 ? "?" : "fin " + std::to_string(n), "other");
    return DeviceProxy::DrawPrimitiveUP(type, primitives, data, stride);
  }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                   UINT primitives, const void* indices, D3DFORMAT format,
                                                   const void* data, UINT stride) override {
    const int n = FishOwning(data);
    std::string what = "?", piece;
    if (n >= 0 && type == D3DPT_TRIANGLELIST && format == D3DFMT_INDEX16 && stride == sizeof(SceneVertex)) {
      const Fish& f = app_.FishArray[n];
      const std::string fish = " " + std::to_string(n);
      if (data == f.BodyVertices && indices == f.BodyIndices && vertices == 468 && primitives == 640) {
        what = "body" + fish;
      } else if (data == f.EyeVertices && indices == f.EyeIndices && vertices == 37 && primitives == 54) {
        what = "eye" + fish;
      } else {
        what = "fin" + fish;
        piece = data == f.BodyVertices && indices == f.BodyIndices + 1920 && primitives == 160 ? "tail"
                : data == f.DorsalFinVertices                                               ? "dorsal"
                                                                                            : "other";
      }
    }
    Note(what, piece);
    return DeviceProxy::DrawIndexedPrimitiveUP(type, minIndex, vertices, primitives, indices, format, data, stride);
  }

 private:
  // The fish whose record holds the vertex data, or -1.
  int FishOwning(const void* data) const {
    const char* p = static_cast<const char*>(data);
    for (int n = 0; n < SchoolFishCount; ++n) {
      const char* record = reinterpret_cast<const char*>(&app_.FishArray[n]);
      if (p >= record && p < record + sizeof(Fish)) return n;
    }
    return -1;
  }
  void Note(const std::string& what, const std::string& piece) {
    Draw d = state_;
    d.what = what;
    d.piece = piece;
    d.inScene = inScene_;
    draws.push_back(d);
  }

  const App& app_;
  Draw state_{};
  IDirect3DVertexBuffer9* stream_ = nullptr;
  IDirect3DIndexBuffer9* indices_ = nullptr;
  bool inScene_ = false;
};

// ---- The frame as the passes define it ----

D3DXMATRIX Translation(float x, float y, float z) { return D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1); }
D3DXMATRIX Scaling(float x, float y, float z) { return D3DXMATRIX(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1); }
// Left-handed rotations for row vectors, as the scene's matrices are used.
D3DXMATRIX RotationY(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
}
D3DXMATRIX RotationZ(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}
// The mirror through the floor y = -20: y goes to -40 - y.
const D3DXMATRIX Mirror(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, -40, 0, 1);

D3DXMATRIX FishWorld(const Fish& f) {
  return D3DXMATRIX(f.SideAxis.x, f.SideAxis.y, f.SideAxis.z, 0, f.UpAxis.x, f.UpAxis.y, f.UpAxis.z, 0,
                    f.ForwardAxis.x, f.ForwardAxis.y, f.ForwardAxis.z, 0, f.Position.x, f.Position.y, f.Position.z,
                    1);
}

// The eyes turned on the head by the eye's yaw against the head's yaw h; the
// right eye is the left one mirrored in x.
D3DXMATRIX LeftEye(const Fish& f, float h) {
  const Vec3& e = f.LeftEyePosition;
  return RotationZ(f.EyeRoll) * RotationY(f.EyeYaw - h) * Translation(e.x, e.y, e.z) * FishWorld(f);
}
D3DXMATRIX RightEye(const Fish& f, float h) {
  const Vec3& e = f.RightEyePosition;
  return RotationZ(f.EyeRoll) * Scaling(-1, 1, 1) * RotationY(-h - f.EyeYaw) * Translation(e.x, e.y, e.z) *
         FishWorld(f);
}

struct Expected {
  std::string what;
  IDirect3DBaseTexture9* texture;
  DWORD cull;
  bool blend;
  float grey, alpha;
  D3DXMATRIX world;
  bool mirroredLights;
  DWORD texCoordIndex;
};

// Fish indices far to near along the view direction, or their mirror images'.
std::vector<int> DepthOrder(const Fish* fish, bool images) {
  Vec3 v = CameraLookAt - CameraEye;
  v = v * (1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
  std::vector<float> keys;
  for (int i = 0; i < SchoolFishCount; ++i) {
    Vec3 p = fish[i].Position;
    if (images) p.y = -40.0f - p.y;
    const Vec3 d = p - CameraEye;
    keys.push_back(v.x * d.x + v.y * d.y + v.z * d.z);
  }
  std::vector<int> order;
  for (int i = 0; i < SchoolFishCount; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] > keys[b]; });
  for (int n = 1; n < SchoolFishCount; ++n)
    EXPECT_NE(keys[order[n - 1]], keys[order[n]]) << "equal depths leave the order open";
  return order;
}

float Truncated24(float x) { return static_cast<float>(static_cast<int>(x / 24.0f) * 24); }

// The draws of one frame drawn with the current globals.
std::vector<Expected> ExpectedFrame(const App& app) {
  std::vector<Expected> e;
  const Fish* fish = app.FishArray;
  const auto blocks = [&](bool reflected) {
    for (int k = 0; k < PictureCount; ++k) {
      const Vec3& p = PicturePositions[k];
      D3DXMATRIX world = Scaling(100, 100, 100) * Translation(p.x, p.y, p.z);
      if (reflected) world = world * Mirror;
      const DWORD cull = reflected ? D3DCULL_CW : D3DCULL_CCW;
      e.push_back({"face", app.PictureTextures[k], cull, false, 0.9f, 1, world, reflected, 0});
      e.push_back({"sides", app.BlockTexture, cull, false, 1, 1, world, reflected, 0});
    }
  };
  // Seven fins per fish; the pass checks their cull and material by piece.
  const auto fins = [&](int n, const D3DXMATRIX& world, bool mirrored) {
    for (int k = 0; k < 7; ++k)
      e.push_back({"fin " + std::to_string(n), app.BodyAtlas, 0, true, 1, 1, world, mirrored, 0});
  };

  if (ReflectionsOn == 1 && SceneVariant == 2) blocks(true);
  if (ReflectionsOn == 1 && (SceneVariant == 1 || SceneVariant == 2)) {
    for (int n : DepthOrder(fish, true)) {
      const D3DXMATRIX world = FishWorld(fish[n]) * Mirror;
      e.push_back({"body " + std::to_string(n), app.BodyAtlas, D3DCULL_CW, false, 1, 1, world, true, 0});
      fins(n, world, true);
    }
  }
  e.push_back({"floor", app.FloorTexture, D3DCULL_CCW, ReflectionsOn == 1, 1, 0.6f,
               Translation(Truncated24(CameraEye.x), 0, Truncated24(CameraEye.z)), false, 0});
  blocks(false);
  if (MarkerGate == 1) {
    for (int i = 0; i < SchoolFishCount; ++i) {
      const Vec3& p = FollowerPositions[i];
      e.push_back({"cube", nullptr, D3DCULL_CCW, false, 0.5f, 1, Scaling(1, 1, 1) * Translation(p.x, p.y, p.z), false, 0});
    }
    const Vec3 &c = CameraChasePoint, &s = SchoolCentreCopy;
    e.push_back({"cube", nullptr, D3DCULL_CCW, false, 0.65f, 1, Scaling(3, 3, 3) * Translation(c.x, c.y, c.z), false, 0});
    e.push_back({"cube", nullptr, D3DCULL_CCW, false, 0.5f, 1, Scaling(5, 5, 5) * Translation(s.x, s.y, s.z), false, 0});
  }
  for (int n : DepthOrder(fish, false)) {
    const Fish& f = fish[n];
    const std::string eye = "eye " + std::to_string(n);
    const float h = std::atan(f.SegmentNormalZ[0] / f.SegmentNormalX[0]);
    const D3DXMATRIX left = LeftEye(f, h), right = RightEye(f, h);
    e.push_back({"body " + std::to_string(n), app.BodyAtlas, D3DCULL_CCW, false, 1, 1, FishWorld(f), false, 0});
    e.push_back({eye, app.BodyAtlas, D3DCULL_CCW, false, 1, 1, left, false, 0});
    e.push_back({eye, app.EyeTexture, D3DCULL_CCW, true, 1, 0.3f, left, false, D3DTSS_TCI_CAMERASPACENORMAL});
    e.push_back({eye, app.BodyAtlas, D3DCULL_CW, false, 1, 1, right, false, 0});
    e.push_back({eye, app.EyeTexture, D3DCULL_CW, true, 1, 0.3f, right, false, D3DTSS_TCI_CAMERASPACENORMAL});
    fins(n, FishWorld(f), false);
  }
  return e;
}

// The scene's brightness: 0 until 1.25 s, rising to 1 at 2.25 s.
float Fade() {
  if (simTime >= 2.25f) return 1.0f;
  return std::max(0.0f, (simTime - 1.25f) / 1.0f);
}

::testing::AssertionResult NearMatrix(const D3DXMATRIX& expected, const D3DXMATRIX& actual) {
  const float* a = &expected._11;
  const float* b = &actual._11;
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-4f * (1.0f + std::fabs(a[i])))
      return ::testing::AssertionFailure() << "world element " << i / 4 + 1 << i % 4 + 1 << ": expected " << a[i]
                                           << " got " << b[i];
  return ::testing::AssertionSuccess();
}

// A directional light along v (normalised) of grey level, alpha 0.
::testing::AssertionResult IsLight(const D3DLIGHT9& light, Vec3 v, float level) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const Vec3 d = v * (1.0f / length);
  const bool ok = light.Type == D3DLIGHT_DIRECTIONAL && std::fabs(light.Direction.x - d.x) < 1e-5f &&
                  std::fabs(light.Direction.y - d.y) < 1e-5f && std::fabs(light.Direction.z - d.z) < 1e-5f &&
                  std::fabs(light.Diffuse.r - level) < 1e-6f && light.Diffuse.g == light.Diffuse.r &&
                  light.Diffuse.b == light.Diffuse.r && light.Diffuse.a == 0.0f;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "light along (" << light.Direction.x << ", " << light.Direction.y << ", "
                                       << light.Direction.z << ") grey " << light.Diffuse.r << ", expected along ("
                                       << v.x << ", " << v.y << ", " << v.z << ") grey " << level;
}

// Compares the recorded frame with the frame defined for the current globals.
void ExpectFrame(const App& app, const std::vector<Draw>& drawn) {
  const std::vector<Expected> expected = ExpectedFrame(app);
  std::string expectedList, drawnList;
  for (const Expected& x : expected) expectedList += x.what + ", ";
  for (const Draw& d : drawn) drawnList += d.what + ", ";
  ASSERT_EQ(expectedList, drawnList) << "the draw calls and their order";

  const float f = Fade();
  const int g = static_cast<int>(119.0f * f);
  const DWORD ambient = static_cast<DWORD>(g << 16 | g << 8 | g);
  int mismatches = 0;
  for (size_t i = 0; i < drawn.size() && mismatches < 5; ++i) {
    const Expected& x = expected[i];
    const Draw& d = drawn[i];
    SCOPED_TRACE("draw " + std::to_string(i) + ": " + d.what + (d.piece.empty() ? "" : " (" + d.piece + ")"));
    const bool mirrorFin = x.mirroredLights && x.what.rfind("fin", 0) == 0;
    const bool realFin = !x.mirroredLights && x.what.rfind("fin", 0) == 0;
    DWORD cull = x.cull;
    float alpha = x.alpha;
    if (mirrorFin || realFin) {
      cull = d.piece == "tail" ? (mirrorFin ? D3DCULL_CW : D3DCULL_CCW) : D3DCULL_NONE;
      alpha = d.piece == "dorsal" ? 0.8f : 1.0f;
    }
    const Vec3 light0 = x.mirroredLights ? Vec3(-100, 100, -50) : Vec3(100, -100, 50);
    const Vec3 light1 = x.mirroredLights ? Vec3(100, 100, 30) : Vec3(-100, -100, -30);
    const D3DMATERIAL9& m = d.material;
    const bool ok =
        d.inScene && d.texture == x.texture && d.cull == cull && (d.blend != 0) == x.blend &&
        d.texCoordIndex == x.texCoordIndex && d.ambient == ambient && NearMatrix(x.world, d.world) &&
        IsLight(d.lights[0], light0, 0.6f * f) && IsLight(d.lights[1], light1, 0.4f * f) &&
        m.Diffuse.r == x.grey && m.Diffuse.g == x.grey && m.Diffuse.b == x.grey && m.Diffuse.a == alpha &&
        m.Ambient.r == x.grey && m.Ambient.g == x.grey && m.Ambient.b == x.grey && m.Ambient.a == alpha;
    if (ok) continue;
    ++mismatches;
    EXPECT_TRUE(d.inScene);
    EXPECT_EQ(d.texture, x.texture);
    EXPECT_EQ(d.cull, cull);
    EXPECT_EQ(d.blend != 0, x.blend);
    EXPECT_EQ(d.texCoordIndex, x.texCoordIndex);
    EXPECT_EQ(d.ambient, ambient);
    EXPECT_TRUE(NearMatrix(x.world, d.world));
    EXPECT_TRUE(IsLight(d.lights[0], light0, 0.6f * f)) << (x.mirroredLights ? "mirrored" : "real") << " light 0";
    EXPECT_TRUE(IsLight(d.lights[1], light1, 0.4f * f)) << (x.mirroredLights ? "mirrored" : "real") << " light 1";
    EXPECT_EQ(m.Diffuse.r, x.grey);
    EXPECT_EQ(m.Diffuse.a, alpha);
    EXPECT_EQ(m.Ambient.r, x.grey);
    EXPECT_EQ(m.Ambient.a, alpha);
  }
}

class FrameCalls : public DrawingAppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenApp("frame calls test window", Width, Height));
    SceneVariant = 0;  // as the program starts: run mode's set-up must choose the variant
    recorder_ = new FrameRecorder(device_, app_);
    app_.Device = recorder_;
    app_.MainWindow = window_;
    ASSERT_EQ(SetUpSaverScene(app_, Seed), D3D_OK) << "the pictures must lie beside the test program";
  }
  void TearDown() override {
    DrawingAppTest::TearDown();
    app_.ShutdownScene();
    delete recorder_;
  }

  // A few frames in, with the camera pinned to a shot of kind 40 on a chase
  // point the fish are then laid out around: looking down on them from
  // (25, 200, -200) at (0, 100, 0), so the floor's x and z offsets differ and
  // the mirror images lie in another depth order than the fish.
  void ArrangeTheShot() {
    for (int frame = 0; frame < 5; ++frame) ASSERT_EQ(SaverFrame(app_), 0);
    CameraMode = 40;
    ShotTimer = 0;
    ShotLength = 1000;
    const float randoms[6] = {0, 0.9f, 1.0f, 0.5f, 0.75f, 0};
    std::copy(randoms, randoms + 6, ShotRandoms);
    CameraChasePoint = Vec3(0, 100, 0);
    for (int i = 0; i < SchoolFishCount; ++i)
      app_.FishArray[i].Position = Vec3(-80.0f + 9.5f * i, 10.0f + 9.0f * ((5 * i) % 18), -60.0f + 8.0f * ((7 * i) % 18));
  }

  std::vector<Draw> RecordFrame() {
    recorder_->Clear();
    EXPECT_EQ(app_.DrawScene(), 0);
    EXPECT_EQ(recorder_->endScenes, 1);
    return recorder_->draws;
  }

  FrameRecorder* recorder_ = nullptr;
};

TEST_F(FrameCalls, EveryDrawHasItsPassStates) {
  ASSERT_NO_FATAL_FAILURE(ArrangeTheShot());
  struct Case {
    const char* when;
    float simTime;
    int markerGate;
  } cases[] = {
      {"before the first update: black, with the marker cubes", 0.0f, 1},
      {"half way through the fade-in", 1.75f, 0},
      {"after the fade-in", 4.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    simTime = c.simTime;
    MarkerGate = c.markerGate;
    const std::vector<Draw> drawn = RecordFrame();
    ASSERT_EQ(CameraEye, Vec3(25, 200, -200)) << "the pinned shot";
    ASSERT_NE(DepthOrder(app_.FishArray, false), DepthOrder(app_.FishArray, true))
        << "the fixture must set the two orders apart";
    ExpectFrame(app_, drawn);
  }
}

TEST_F(FrameCalls, EyesTurnByTheirYawAgainstTheHeads) {
  ASSERT_NO_FATAL_FAILURE(ArrangeTheShot());
  // Fish k takes head turn h and eye yaw y of row k; the left eye is turned by
  // y - h, the right eye (mirrored) by -h - y.
  struct Case {
    float h, yaw;
  } cases[] = {{-0.4f, -0.3f}, {-0.4f, 0}, {-0.4f, 0.25f}, {0, -0.3f}, {0, 0.25f},
               {0.5f, -0.3f},  {0.5f, 0},  {0.5f, 0.25f},  {1.2f, 0.1f}};
  const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
  for (int k = 0; k < count; ++k) {
    Fish& f = app_.FishArray[k];
    f.SegmentNormalX[0] = 2.0f * std::cos(cases[k].h);
    f.SegmentNormalZ[0] = 2.0f * std::sin(cases[k].h);
    f.EyeYaw = cases[k].yaw;
    f.EyeRoll = 0.35f;
  }
  simTime = 4.0f;
  const std::vector<Draw> drawn = RecordFrame();
  for (int k = 0; k < count; ++k) {
    SCOPED_TRACE("head " + std::to_string(cases[k].h) + ", eye yaw " + std::to_string(cases[k].yaw));
    std::vector<D3DXMATRIX> eyes;
    for (const Draw& d : drawn)
      if (d.what == "eye " + std::to_string(k)) eyes.push_back(d.world);
    ASSERT_EQ(eyes.size(), 4u) << "each eye and its gloss";
    const Fish& f = app_.FishArray[k];
    EXPECT_TRUE(NearMatrix(LeftEye(f, cases[k].h), eyes[0])) << "left eye";
    EXPECT_TRUE(NearMatrix(LeftEye(f, cases[k].h), eyes[1])) << "left gloss";
    EXPECT_TRUE(NearMatrix(RightEye(f, cases[k].h), eyes[2])) << "right eye";
    EXPECT_TRUE(NearMatrix(RightEye(f, cases[k].h), eyes[3])) << "right gloss";
  }
}

TEST_F(FrameCalls, NothingIsDrawnWhenTheSceneCannotBegin) {
  ASSERT_NO_FATAL_FAILURE(ArrangeTheShot());
  recorder_->failBeginScene = true;
  const std::vector<Draw> drawn = [&] {
    recorder_->Clear();
    EXPECT_EQ(app_.DrawScene(), 0);
    return recorder_->draws;
  }();
  EXPECT_TRUE(drawn.empty()) << drawn.size() << " draws, the first " << drawn.front().what;
  EXPECT_EQ(recorder_->endScenes, 0);
  recorder_->failBeginScene = false;
}

// The frame benchmark sets the scene up and advances it through the same two
// functions, so the frame it times is this one: the saver's, with the
// reflection (9 mirrored blocks, 18 mirror images of a body and 7 fins), the
// floor, 9 blocks and 18 fish of a body, two eyes with their gloss and 7 fins.
TEST_F(FrameCalls, BenchmarkFrameIsTheSaversFrame) {
  for (int frame = 0; frame < SaverWarmUpFrames; ++frame) ASSERT_EQ(SaverFrame(app_), 0);
  recorder_->Clear();
  ASSERT_EQ(SaverFrame(app_), 0);
  EXPECT_EQ(recorder_->draws.size(), static_cast<size_t>(2 * 9 + 18 * 8 + 1 + 2 * 9 + 18 * 12));
  ExpectFrame(app_, recorder_->draws);
}

}  // namespace
