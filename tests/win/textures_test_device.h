// A real Direct3D 9 device for the scene's Windows-side tests: windowed, on a
// hidden window, with software vertex processing so that every state can be
// read back (a pure device would not answer).
#pragma once

#include "app/win/App.h"
#include "render/SceneGlobalsReset.h"
#include "tests/win/window_device.h"

class SceneTestDevice : public WindowDeviceTest {
 protected:
  static constexpr UINT Width = 1024;
  static constexpr UINT Height = 768;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenDevice(
        {"scene test window", 320, 240, Width, Height, D3DFMT_D16, D3DCREATE_SOFTWARE_VERTEXPROCESSING}));
  }
  void TearDown() override { CloseDevice(); }
};

// The scene's application object on that device, from fresh scene globals; a
// derived TearDown releases what its tests made before it calls this one.
class SceneAppOnDevice : public SceneTestDevice {
 protected:
  void SetUp() override {
    SceneTestDevice::SetUp();
    ResetSceneGlobals();
    app_.Device = device_;
    app_.BackBufferDesc.Width = Width;
    app_.BackBufferDesc.Height = Height;
  }
  void TearDown() override {
    app_.ShutdownScene();
    app_.Device = nullptr;
    ResetSceneGlobals();
    SceneTestDevice::TearDown();
  }

  App app_;
};
