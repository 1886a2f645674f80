// The program's App drawing on a real windowed device with a hardware vertex
// pipeline: fresh scene globals, the plain scene variant and no statistics text.
// TearDown releases the device states and scene resources the tests made.
#pragma once

#include "app/win/App.h"
#include "render/SceneGlobalsReset.h"
#include "tests/win/window_device.h"

class DrawingAppTest : public WindowDeviceTest {
 protected:
  // The window and back buffer are width x height; wrap in ASSERT_NO_FATAL_FAILURE.
  void OpenApp(const char* windowClass, UINT width, UINT height) {
    ASSERT_NO_FATAL_FAILURE(OpenDevice({windowClass, static_cast<int>(width), static_cast<int>(height), width, height,
                                        D3DFMT_D24S8, D3DCREATE_HARDWARE_VERTEXPROCESSING}));
    ResetSceneGlobals();
    SceneVariant = 2;
    StatsTextToggle = 0;
    app_.Device = device_;
    app_.BackBufferDesc.Width = width;
    app_.BackBufferDesc.Height = height;
  }

  void TearDown() override {
    app_.ReleaseDeviceStates();
    app_.DestroySceneResources();
    app_.Device = nullptr;
    ResetSceneGlobals();
    CloseDevice();
  }

  App app_;
};
