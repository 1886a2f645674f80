// The scene set-up failing at each of its device steps in turn, on a real
// device with the program's own resources and pictures: the glyph texture,
// the thirteen textures, and each buffer's creation and lock. Every failure
// returns its own code, stops the set-up at once (nothing later is tried),
// leaves exactly what was made before it, and the release hook frees all of
// it, so the device ends with no references left. The program carries the
// saver's resources and runs beside its pictures.
#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win/App.h"
#include "scene/SceneLayout.h"
#include "render/SceneGlobalsReset.h"
#include "tests/win/device_proxy.h"
#include "tests/win/textures_test_device.h"

namespace {

// What the device answers to the failing call: a creation runs out of video
// memory, a lock is refused.
constexpr HRESULT CreationFailure = D3DERR_OUTOFVIDEOMEMORY;
constexpr HRESULT LockFailure = D3DERR_INVALIDCALL;

class StepDevice;

// A real buffer whose locks the device below counts as steps and can refuse.
template <class Buffer, class Desc>
class StepBuffer final : public Buffer {
 public:
  StepBuffer(Buffer* inner, StepDevice* device) : inner_(inner), device_(device) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return inner_->QueryInterface(riid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      inner_->Release();
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice9** device) override { return inner_->GetDevice(device); }
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guid, const void* data, DWORD size, DWORD flags) override {
    return inner_->SetPrivateData(guid, data, size, flags);
  }
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guid, void* data, DWORD* size) override {
    return inner_->GetPrivateData(guid, data, size);
  }
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID guid) override { return inner_->FreePrivateData(guid); }
  DWORD STDMETHODCALLTYPE SetPriority(DWORD priority) override { return inner_->SetPriority(priority); }
  DWORD STDMETHODCALLTYPE GetPriority() override { return inner_->GetPriority(); }
  void STDMETHODCALLTYPE PreLoad() override { inner_->PreLoad(); }
  D3DRESOURCETYPE STDMETHODCALLTYPE GetType() override { return inner_->GetType(); }
  HRESULT STDMETHODCALLTYPE Lock(UINT offset, UINT size, void** data, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Unlock() override { return inner_->Unlock(); }
  HRESULT STDMETHODCALLTYPE GetDesc(Desc* desc) override { return inner_->GetDesc(desc); }

 private:
  Buffer* inner_;
  StepDevice* device_;
  ULONG references_ = 1;
};

// Forwards to a real device, names every creation of a texture or buffer and
// every buffer lock as one step of the set-up, and fails the chosen step.
class StepDevice : public DeviceProxy {
 public:
  StepDevice(IDirect3DDevice9* inner, int failingStep) : DeviceProxy(inner), failingStep_(failingStep) {}

  std::vector<std::string> steps;

  // Notes the step; true when it is the one to fail.
  bool Step(const char* call) {
    steps.push_back(call);
    return static_cast<int>(steps.size()) - 1 == failingStep_;
  }

  HRESULT STDMETHODCALLTYPE CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                          D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* shared) override {
    if (Step("texture")) return CreationFailure;
    return DeviceProxy::CreateTexture(width, height, levels, usage, format, pool, texture, shared);
  }
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                               IDirect3DVertexBuffer9** buffer, HANDLE* shared) override {
    if (Step("vertex buffer")) return CreationFailure;
    return Wrap<D3DVERTEXBUFFER_DESC>(DeviceProxy::CreateVertexBuffer(length, usage, fvf, pool, buffer, shared),
                                      buffer);
  }
  HRESULT STDMETHODCALLTYPE CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                              IDirect3DIndexBuffer9** buffer, HANDLE* shared) override {
    if (Step("index buffer")) return CreationFailure;
    return Wrap<D3DINDEXBUFFER_DESC>(DeviceProxy::CreateIndexBuffer(length, usage, format, pool, buffer, shared),
                                     buffer);
  }

 private:
  // A created buffer goes to the set-up inside a StepBuffer.
  template <class Desc, class Buffer>
  HRESULT Wrap(HRESULT result, Buffer** buffer) {
    if (SUCCEEDED(result)) *buffer = new StepBuffer<Buffer, Desc>(*buffer, this);
    return result;
  }

  int failingStep_;
};

template <class Buffer, class Desc>
HRESULT StepBuffer<Buffer, Desc>::Lock(UINT offset, UINT size, void** data, DWORD flags) {
  if (device_->Step("lock")) return LockFailure;
  return inner_->Lock(offset, size, data, flags);
}

// The set-up's device steps in their order, what each one makes, and what the
// set-up returns when it fails.
struct SetUpStep {
  const char* name;
  const char* call;
  HRESULT returned;
};

const SetUpStep Steps[] = {
    {"glyph texture", "texture", CreationFailure},  // the font's own code
    // Every texture failure is reported as E_FAIL, whatever the loader met.
    {"eye texture", "texture", E_FAIL},
    {"body atlas", "texture", E_FAIL},
    {"floor.jpg", "texture", E_FAIL},
    {"block.jpg", "texture", E_FAIL},
    {"gazouA.jpg", "texture", E_FAIL},
    {"gazouB.jpg", "texture", E_FAIL},
    {"gazouC.jpg", "texture", E_FAIL},
    {"gazouD.jpg", "texture", E_FAIL},
    {"gazouE.jpg", "texture", E_FAIL},
    {"gazouF.jpg", "texture", E_FAIL},
    {"gazouG.jpg", "texture", E_FAIL},
    {"gazouH.jpg", "texture", E_FAIL},
    {"gazouI.jpg", "texture", E_FAIL},
    {"floor vertex buffer", "vertex buffer", CreationFailure},
    {"floor vertex buffer lock", "lock", LockFailure},
    {"floor index buffer", "index buffer", E_FAIL},  // not the device's code
    {"floor index buffer lock", "lock", LockFailure},
    {"cube vertex buffer", "vertex buffer", CreationFailure},
    {"cube vertex buffer lock", "lock", LockFailure},
    {"cube index buffer", "index buffer", CreationFailure},
    {"cube index buffer lock", "lock", LockFailure},
};
constexpr int StepCount = static_cast<int>(sizeof Steps / sizeof Steps[0]);
constexpr int FirstCubeStep = 18;

// Each object the set-up makes, with the step that creates it.
struct Made {
  const char* name;
  int step;
  const void* (*field)(const App&);
};

const Made Objects[] = {
    {"glyph texture", 0, [](const App& a) -> const void* { return a.Font->Texture; }},
    {"EyeTexture", 1, [](const App& a) -> const void* { return a.EyeTexture; }},
    {"BodyAtlas", 2, [](const App& a) -> const void* { return a.BodyAtlas; }},
    {"FloorTexture", 3, [](const App& a) -> const void* { return a.FloorTexture; }},
    {"BlockTexture", 4, [](const App& a) -> const void* { return a.BlockTexture; }},
    {"picture A", 5, [](const App& a) -> const void* { return a.PictureTextures[0]; }},
    {"picture B", 6, [](const App& a) -> const void* { return a.PictureTextures[1]; }},
    {"picture C", 7, [](const App& a) -> const void* { return a.PictureTextures[2]; }},
    {"picture D", 8, [](const App& a) -> const void* { return a.PictureTextures[3]; }},
    {"picture E", 9, [](const App& a) -> const void* { return a.PictureTextures[4]; }},
    {"picture F", 10, [](const App& a) -> const void* { return a.PictureTextures[5]; }},
    {"picture G", 11, [](const App& a) -> const void* { return a.PictureTextures[6]; }},
    {"picture H", 12, [](const App& a) -> const void* { return a.PictureTextures[7]; }},
    {"picture I", 13, [](const App& a) -> const void* { return a.PictureTextures[8]; }},
    {"FloorVertexBuffer", 14, [](const App& a) -> const void* { return a.FloorVertexBuffer; }},
    {"FloorIndexBuffer", 16, [](const App& a) -> const void* { return a.FloorIndexBuffer; }},
    {"CubeVertexBuffer", 18, [](const App& a) -> const void* { return a.CubeVertexBuffer; }},
    {"CubeIndexBuffer", 20, [](const App& a) -> const void* { return a.CubeIndexBuffer; }},
};

class SceneSetUpFailures : public SceneTestDevice {};

TEST_F(SceneSetUpFailures, EachStepFailsAloneAndTheReleaseLeavesNothing) {
  // Failing step f, or none (StepCount) for a set-up that succeeds.
  for (int failing = 0; failing <= StepCount; ++failing) {
    SCOPED_TRACE(failing < StepCount ? Steps[failing].name : "no failure");
    if (device_ == nullptr) {
      ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &params_, &device_),
                D3D_OK);
    }
    ResetSceneGlobals();
    StepDevice recorder(device_, failing);
    {
      App app;
      app.Device = &recorder;
      app.BackBufferDesc.Width = Width;
      app.BackBufferDesc.Height = Height;

      EXPECT_EQ(app.CreateSceneResources(), failing < StepCount ? Steps[failing].returned : D3D_OK);

      // Every step up to the failing one was tried, in order, and none after it.
      std::vector<std::string> tried;
      for (int s = 0; s < StepCount && s <= failing; ++s) tried.push_back(Steps[s].call);
      EXPECT_EQ(recorder.steps, tried);

      // What exists is what the steps before the failing one made (a buffer
      // whose lock failed exists); the school is built once the glyph texture
      // is, and the layout is set before the cube is built.
      for (const Made& m : Objects)
        EXPECT_EQ(m.field(app) != nullptr, m.step < failing) << m.name;
      EXPECT_EQ(app.FishArray != nullptr, failing > 0);
      EXPECT_EQ(Waypoints[5] == Vec3(-300, 140, 0), failing >= FirstCubeStep);

      EXPECT_EQ(app.DestroySceneResources(), 0);
      for (const Made& m : Objects) EXPECT_EQ(m.field(app), nullptr) << m.name;
      EXPECT_EQ(app.FishArray, nullptr);
      app.Device = nullptr;
      app.ShutdownScene();
    }
    EXPECT_EQ(ReleaseDevice(), 0u) << "a scene object was left unreleased";
  }
  ResetSceneGlobals();
}

}  // namespace
