// The Direct3D calls the framework itself makes go through here, so tests can script
// what Direct3D reports and inject failures:
//  - CreateDirect3D stands in for Direct3DCreate9 (start-up passes SDK version 31).
//  - Direct3DCalls carries the catalog queries, device creation, reset, present, the
//    loss test, the back-buffer description and the releases of the Direct3D object and
//    the device. By default each call is forwarded to the object passed in; a test
//    installs its own Direct3DSeam (overriding only what it scripts) to list adapters,
//    modes, caps and check results, or to report a lost device, out of video memory or
//    references left on a released device.
// The scene's own device calls do not pass here.
#pragma once

#include <d3d9.h>
#include <windows.h>

using Direct3DCreateFunction = IDirect3D9* (*)(UINT sdkVersion);

// Start-up creates the Direct3D object through this pointer; it defaults to Direct3DCreate9.
extern Direct3DCreateFunction CreateDirect3D;

class Direct3DSeam {
 public:
  virtual ~Direct3DSeam() = default;

  // Direct3D object queries.
  virtual UINT GetAdapterCount(IDirect3D9* d3d);
  virtual UINT GetAdapterModeCount(IDirect3D9* d3d, UINT adapter, D3DFORMAT format);
  virtual HRESULT EnumAdapterModes(IDirect3D9* d3d, UINT adapter, D3DFORMAT format, UINT mode,
                                   D3DDISPLAYMODE* out);
  virtual HRESULT GetAdapterDisplayMode(IDirect3D9* d3d, UINT adapter, D3DDISPLAYMODE* out);
  virtual HRESULT GetDeviceCaps(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type, D3DCAPS9* out);
  virtual HRESULT CheckDeviceType(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                  D3DFORMAT backBufferFormat, BOOL windowed);
  virtual HRESULT CheckDeviceFormat(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                    DWORD usage, D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat);
  virtual HRESULT CheckDepthStencilMatch(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type,
                                         D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                         D3DFORMAT depthStencilFormat);
  virtual HRESULT CheckDeviceMultiSampleType(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type,
                                             D3DFORMAT surfaceFormat, BOOL windowed,
                                             D3DMULTISAMPLE_TYPE multisampleType, DWORD* qualityLevels);
  virtual HRESULT CreateDevice(IDirect3D9* d3d, UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                               DWORD behaviourFlags, D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** out);
  virtual ULONG ReleaseDirect3D(IDirect3D9* d3d);

  // Device calls.
  virtual HRESULT TestCooperativeLevel(IDirect3DDevice9* device);
  virtual HRESULT Reset(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS* params);
  // Presents the whole back buffer to the device window (four nulls).
  virtual HRESULT Present(IDirect3DDevice9* device);
  // The description of back buffer 0; takes the surface and releases it again.
  virtual HRESULT GetBackBufferDesc(IDirect3DDevice9* device, D3DSURFACE_DESC* out);
  // Returns the references left; above 0 means a device object was not released.
  virtual ULONG ReleaseDevice(IDirect3DDevice9* device);
};

// The seam in use; never null. Points at the forwarding instance unless a test replaced it.
extern Direct3DSeam* Direct3DCalls;

// The forwarding instance, for tests that put it back.
Direct3DSeam* ForwardingDirect3DSeam();
