// A real Direct3D 9 device on a hidden test window, windowed, with an X8R8G8B8
// back buffer and a depth buffer: the base of the fixtures that draw on a device
// or read its states back.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

#include "tests/win/test_window.h"

struct TestDeviceShape {
  const char* windowClass;
  int windowWidth, windowHeight;
  UINT width, height;  // the back buffer
  D3DFORMAT depthFormat;
  DWORD vertexProcessing;  // D3DCREATE_HARDWARE_... or D3DCREATE_SOFTWARE_VERTEXPROCESSING
};

class WindowDeviceTest : public testing::Test {
 protected:
  // Opens the window, Direct3D and the device; wrap in ASSERT_NO_FATAL_FAILURE.
  void OpenDevice(const TestDeviceShape& shape) {
    window_ = MakeTestWindow(shape.windowClass, DefWindowProcA, WS_OVERLAPPEDWINDOW, shape.windowWidth,
                             shape.windowHeight);
    ASSERT_NE(window_, nullptr);
    d3d_ = Direct3DCreate9(31);
    ASSERT_NE(d3d_, nullptr);
    params_ = {};
    params_.BackBufferWidth = shape.width;
    params_.BackBufferHeight = shape.height;
    params_.BackBufferFormat = D3DFMT_X8R8G8B8;
    params_.BackBufferCount = 1;
    params_.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params_.hDeviceWindow = window_;
    params_.Windowed = TRUE;
    params_.EnableAutoDepthStencil = TRUE;
    params_.AutoDepthStencilFormat = shape.depthFormat;
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, shape.vertexProcessing, &params_,
                                 &device_),
              D3D_OK);
  }

  // Releases the device, which must hold no other reference by now, Direct3D
  // and the window.
  void CloseDevice() {
    if (device_ != nullptr) {
      EXPECT_EQ(ReleaseDevice(), 0u) << "a device object was left unreleased";
    }
    if (d3d_ != nullptr) d3d_->Release();
    d3d_ = nullptr;
    if (window_ != nullptr) DestroyWindow(window_);
    window_ = nullptr;
  }

  // A system-memory copy of render target 0 as the last frame left it (the
  // caller releases it); null when the copy fails.
  IDirect3DSurface9* CopyRenderTarget() {
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* copy = nullptr;
    const bool copied =
        device_->GetRenderTarget(0, &target) == D3D_OK &&
        device_->CreateOffscreenPlainSurface(params_.BackBufferWidth, params_.BackBufferHeight, D3DFMT_X8R8G8B8,
                                             D3DPOOL_SYSTEMMEM, &copy, nullptr) == D3D_OK &&
        device_->GetRenderTargetData(target, copy) == D3D_OK;
    if (!copied && copy != nullptr) {
      copy->Release();
      copy = nullptr;
    }
    if (target != nullptr) target->Release();
    return copy;
  }

  // Releases the device; returns the references left on it.
  ULONG ReleaseDevice() {
    const ULONG left = device_->Release();
    device_ = nullptr;
    return left;
  }

  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  D3DPRESENT_PARAMETERS params_ = {};
};
