// A real Direct3D 9 device for the scene's Windows-side tests: windowed, on a
// hidden window, with software vertex processing so that every state can be
// read back (a pure device would not answer).
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

class SceneTestDevice : public testing::Test {
 protected:
  static constexpr UINT Width = 1024;
  static constexpr UINT Height = 768;

  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "scene test window";
    RegisterClassA(&wc);
    window_ = CreateWindowA(wc.lpszClassName, "scene test", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                            wc.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    d3d_ = Direct3DCreate9(31);
    ASSERT_NE(d3d_, nullptr);
    params_ = {};
    params_.BackBufferWidth = Width;
    params_.BackBufferHeight = Height;
    params_.BackBufferFormat = D3DFMT_X8R8G8B8;
    params_.BackBufferCount = 1;
    params_.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params_.hDeviceWindow = window_;
    params_.Windowed = TRUE;
    params_.EnableAutoDepthStencil = TRUE;
    params_.AutoDepthStencilFormat = D3DFMT_D16;
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &params_, &device_),
              D3D_OK);
  }

  void TearDown() override {
    if (device_ != nullptr) {
      EXPECT_EQ(ReleaseDevice(), 0u) << "a device object was left unreleased";
    }
    if (d3d_ != nullptr) d3d_->Release();
    if (window_ != nullptr) DestroyWindow(window_);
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
