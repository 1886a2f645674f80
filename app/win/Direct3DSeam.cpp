/*
 * Forwards the framework's Direct3D calls to the object or device passed in, through virtual
 * methods that a derived class can override one by one. Callers go through two replaceable
 * globals: CreateDirect3D makes the Direct3D object, and Direct3DCalls handles it and its device
 * afterwards. The forwarding class holds no state, so results and reference counts come straight
 * from Direct3D. Only the back-buffer query does more than pass a call on.
 */
#include "app/win/Direct3DSeam.h"

#include "app/win/ReleaseAndNull.h"

namespace {
// Direct3DCreate9 uses the WINAPI calling convention, which on 32-bit x86 differs from that of the
// function pointer type, so it needs this wrapper.
IDirect3D9* CreateRealDirect3D(UINT sdkVersion) { return Direct3DCreate9(sdkVersion); }
}  // namespace

Direct3DCreateFunction CreateDirect3D = CreateRealDirect3D;

UINT Direct3DSeam::GetAdapterCount(IDirect3D9* d3d) { return d3d->GetAdapterCount(); }

UINT Direct3DSeam::GetAdapterModeCount(IDirect3D9* d3d, UINT adapter, D3DFORMAT format) {
  return d3d->GetAdapterModeCount(adapter, format);
}

// Modes are numbered from 0 to one below GetAdapterModeCount for the same adapter and format.
HRESULT Direct3DSeam::EnumAdapterModes(IDirect3D9* d3d, UINT adapter, D3DFORMAT format, UINT mode,
                                       D3DDISPLAYMODE* out) {
  return d3d->EnumAdapterModes(adapter, format, mode, out);
}

HRESULT Direct3DSeam::GetAdapterDisplayMode(IDirect3D9* d3d, UINT adapter, D3DDISPLAYMODE* out) {
  return d3d->GetAdapterDisplayMode(adapter, out);
}

HRESULT Direct3DSeam::GetDeviceCaps(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type, D3DCAPS9* out) {
  return d3d->GetDeviceCaps(adapter, type, out);
}

HRESULT Direct3DSeam::CheckDeviceType(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                      D3DFORMAT backBufferFormat, BOOL windowed) {
  return d3d->CheckDeviceType(adapter, type, adapterFormat, backBufferFormat, windowed);
}

HRESULT Direct3DSeam::CheckDeviceFormat(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type,
                                        D3DFORMAT adapterFormat, DWORD usage, D3DRESOURCETYPE resourceType,
                                        D3DFORMAT checkFormat) {
  return d3d->CheckDeviceFormat(adapter, type, adapterFormat, usage, resourceType, checkFormat);
}

HRESULT Direct3DSeam::CheckDepthStencilMatch(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type,
                                             D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                             D3DFORMAT depthStencilFormat) {
  return d3d->CheckDepthStencilMatch(adapter, type, adapterFormat, renderTargetFormat, depthStencilFormat);
}

// On success qualityLevels receives a count, so usable qualities run from 0 to one below it.
HRESULT Direct3DSeam::CheckDeviceMultiSampleType(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type,
                                                 D3DFORMAT surfaceFormat, BOOL windowed,
                                                 D3DMULTISAMPLE_TYPE multisampleType, DWORD* qualityLevels) {
  return d3d->CheckDeviceMultiSampleType(adapter, type, surfaceFormat, windowed, multisampleType,
                                         qualityLevels);
}

// Direct3D may write to params, for example to fill in a back-buffer size given as 0.
HRESULT Direct3DSeam::CreateDevice(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                                   DWORD behaviourFlags, D3DPRESENT_PARAMETERS* params,
                                   IDirect3DDevice9** out) {
  return d3d->CreateDevice(adapter, type, focusWindow, behaviourFlags, params, out);
}

ULONG Direct3DSeam::ReleaseDirect3D(IDirect3D9* d3d) { return d3d->Release(); }

HRESULT Direct3DSeam::TestCooperativeLevel(IDirect3DDevice9* device) {
  return device->TestCooperativeLevel();
}

HRESULT Direct3DSeam::Reset(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS* params) {
  return device->Reset(params);
}

HRESULT Direct3DSeam::Present(IDirect3DDevice9* device) {
  return device->Present(nullptr, nullptr, nullptr, nullptr);
}

HRESULT Direct3DSeam::GetBackBufferDesc(IDirect3DDevice9* device, D3DSURFACE_DESC* out) {
  IDirect3DSurface9* backBuffer = nullptr;
  HRESULT hr = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  if (FAILED(hr)) return hr;
  hr = backBuffer->GetDesc(out);
  // GetBackBuffer added a reference. Keeping it would make a later Reset fail and leave
  // ReleaseDevice with a count above 0.
  ReleaseAndNull(backBuffer);
  return hr;
}

ULONG Direct3DSeam::ReleaseDevice(IDirect3DDevice9* device) { return device->Release(); }

Direct3DSeam* ForwardingDirect3DSeam() {
  // Built on the first call, so it is ready whenever another file's start-up code asks for it.
  static Direct3DSeam forwarding;
  return &forwarding;
}

// Set by a call during static initialisation, so constructors of globals in other files must not
// rely on it.
Direct3DSeam* Direct3DCalls = ForwardingDirect3DSeam();
