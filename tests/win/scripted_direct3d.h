// A scripted stand-in for Direct3D behind the framework's seam: adapters with their
// desktop and listed modes, caps per device type and the answers of the format checks,
// plus device creation, reset, loss, present and release results, with a log of the
// calls that matter to the device's life cycle.
#pragma once

#include <d3d9.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/win/Direct3DSeam.h"

// Answers the framework's Direct3D calls from scripted data in public members, so a test can set
// the answers first and read afterwards what was asked. Constructing a ScriptedDirect3D puts it
// into Direct3DCalls, and destroying it puts the earlier seam back. Queries read the
// ScriptedAdapter at the index asked for, while creation, reset and the cooperative-level test
// take their results from queues. A successful creation or reset also stores its presentation
// parameters, from which the back-buffer description is then built.
inline D3DDISPLAYMODE Mode(UINT width, UINT height, UINT refresh, D3DFORMAT format = D3DFMT_X8R8G8B8) {
  D3DDISPLAYMODE m;
  m.Width = width;
  m.Height = height;
  m.RefreshRate = refresh;
  m.Format = format;
  return m;
}

// The SDK structure has no comparison of its own. In the global namespace beside that structure,
// this one is also found from std templates, as when two vectors of modes are compared.
inline bool operator==(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  return a.Width == b.Width && a.Height == b.Height && a.RefreshRate == b.RefreshRate && a.Format == b.Format;
}

// Caps as Wine reports them unless told otherwise: hardware T&L, pure device, immediate
// and one-per-retrace presentation.
inline D3DCAPS9 Caps(DWORD devCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
                     DWORD intervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE,
                     DWORD miscCaps = 0) {
  // Starts from zero, so a cap that is not set below reads as absent.
  D3DCAPS9 caps = {};
  caps.DevCaps = devCaps;
  caps.PresentationIntervals = intervals;
  caps.PrimitiveMiscCaps = miscCaps;
  caps.MaxTextureWidth = 4096;
  return caps;
}

// Takes the next of a script of results; S_OK once the script has run out.
inline HRESULT PopResult(std::deque<HRESULT>& results) {
  // A script only has to reach its last failure: with one D3DERR_DEVICELOST queued, the first call
  // fails and the second succeeds.
  if (results.empty()) return S_OK;
  const HRESULT hr = results.front();
  results.pop_front();
  return hr;
}

// The defaults make one working adapter, so a test changes only the part it is about.
struct ScriptedAdapter {
  D3DDISPLAYMODE Desktop = Mode(1024, 768, 60);
  std::vector<D3DDISPLAYMODE> Modes = {Mode(1024, 768, 60)};
  // (format, index within that format's listing) whose enumeration fails.
  std::set<std::pair<D3DFORMAT, UINT>> FailingModes;
  // A type without an entry gets D3DERR_NOTAVAILABLE from GetDeviceCaps, as the software type does
  // by default. Erasing the HAL entry makes an adapter without hardware caps.
  std::map<D3DDEVTYPE, D3DCAPS9> DeviceCaps = {{D3DDEVTYPE_HAL, Caps()}, {D3DDEVTYPE_REF, Caps()}};
  // Which (type, adapter format, back-buffer format, windowed) work; by default the
  // back buffer must match the display format, or be A8R8G8B8 on X8R8G8B8.
  std::function<bool(D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL)> DeviceTypeWorks =
      [](D3DDEVTYPE, D3DFORMAT adapter, D3DFORMAT backBuffer, BOOL) {
        // R5G6B5 on an R5G6B5 display passes and X8R8G8B8 on it fails. The device type and the
        // windowed flag play no part unless a test replaces the function.
        return adapter == backBuffer || (adapter == D3DFMT_X8R8G8B8 && backBuffer == D3DFMT_A8R8G8B8);
      };
  std::set<D3DFORMAT> DepthFormats = {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8};
  std::function<bool(D3DFORMAT backBuffer, D3DFORMAT depth)> DepthMatches = [](D3DFORMAT, D3DFORMAT) {
    return true;
  };
  // Holds D3DMULTISAMPLE_TYPE values as integers: none, non-maskable and four samples. Two samples
  // (2) are therefore refused by default.
  std::set<int> Multisample = {0, 1, 4};
};

class ScriptedDirect3D : public Direct3DSeam {
 public:
  // Stands for the Direct3D object and the devices; never dereferenced.
  static IDirect3D9* Object() {
    // The address of a static is non-null and stays the same for the whole run, which is enough
    // for a pointer that is only compared and passed along.
    static int token;
    return reinterpret_cast<IDirect3D9*>(&token);
  }
  static IDirect3DDevice9* DeviceHandle(int n) {
    // Gives 64 distinct handles before they repeat: creation 1 and creation 65 share slot 1. The
    // number must not be negative.
    static int tokens[64];
    return reinterpret_cast<IDirect3DDevice9*>(&tokens[n % 64]);
  }

  // Instances must end in the reverse order of their making, since each puts back the pointer it
  // found.
  ScriptedDirect3D() : saved_(Direct3DCalls) { Direct3DCalls = this; }
  ~ScriptedDirect3D() override { Direct3DCalls = saved_; }

  std::vector<ScriptedAdapter> Adapters = {ScriptedAdapter{}};

  // The parameters are held by value, so what the caller does to its structure after the call does
  // not alter the record.
  struct Creation {
    UINT Adapter;
    D3DDEVTYPE Type;
    HWND Focus;
    DWORD Flags;
    D3DPRESENT_PARAMETERS Params;
  };
  std::vector<Creation> Creations;
  std::vector<D3DPRESENT_PARAMETERS> Resets;
  std::deque<HRESULT> CreateResults;      // popped per creation; S_OK when empty
  std::deque<HRESULT> ResetResults;       // popped per reset; S_OK when empty
  std::deque<HRESULT> CooperativeLevels;  // popped per test; S_OK when empty
  // Not a queue: the value answers each Present until the test changes it.
  HRESULT PresentResult = S_OK;
  int Presents = 0;
  // ReleaseDevice returns this count; a value above zero plays a device that something still
  // holds.
  ULONG ReferencesLeftOnRelease = 0;
  // Borrowed from the test, so the vector must outlive the calls that write to it.
  std::vector<std::string>* Log = nullptr;  // the life-cycle calls, when set
  bool Direct3DReleased = false;
  int CallsAfterRelease = 0;  // any Direct3D object call after its release is a fault

  UINT GetAdapterCount(IDirect3D9*) override {
    Touch();
    return static_cast<UINT>(Adapters.size());
  }
  UINT GetAdapterModeCount(IDirect3D9*, UINT adapter, D3DFORMAT format) override {
    Touch();
    return static_cast<UINT>(ModesOf(adapter, format).size());
  }
  HRESULT EnumAdapterModes(IDirect3D9*, UINT adapter, D3DFORMAT format, UINT index,
                           D3DDISPLAYMODE* out) override {
    Touch();
    const auto modes = ModesOf(adapter, format);
    // The index counts within one format's listing, not within Modes: with X8R8G8B8, R5G6B5,
    // X8R8G8B8 listed, index 1 of X8R8G8B8 is the third entry. The range test must come first,
    // because an unknown adapter gives an empty list and so never reaches Adapters[adapter].
    if (index >= modes.size() || Adapters[adapter].FailingModes.count({format, index}))
      return D3DERR_INVALIDCALL;
    *out = modes[index];
    return S_OK;
  }
  HRESULT GetAdapterDisplayMode(IDirect3D9*, UINT adapter, D3DDISPLAYMODE* out) override {
    Touch();
    if (adapter >= Adapters.size()) return D3DERR_INVALIDCALL;
    *out = Adapters[adapter].Desktop;
    return S_OK;
  }
  HRESULT GetDeviceCaps(IDirect3D9*, UINT adapter, D3DDEVTYPE type, D3DCAPS9* out) override {
    Touch();
    // An adapter out of range throws std::out_of_range here and in the checks below, where the
    // mode calls answer with zero or D3DERR_INVALIDCALL.
    const auto& caps = Adapters.at(adapter).DeviceCaps;
    auto it = caps.find(type);
    if (it == caps.end()) return D3DERR_NOTAVAILABLE;
    *out = it->second;
    // Overwrites whatever the script holds, so one Caps() value can serve several adapters and
    // types.
    out->AdapterOrdinal = adapter;
    out->DeviceType = type;
    return S_OK;
  }
  HRESULT CheckDeviceType(IDirect3D9*, UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                          D3DFORMAT backBuffer, BOOL windowed) override {
    Touch();
    return Adapters.at(adapter).DeviceTypeWorks(type, adapterFormat, backBuffer, windowed)
               ? S_OK
               : D3DERR_NOTAVAILABLE;
  }
  HRESULT CheckDeviceFormat(IDirect3D9*, UINT adapter, D3DDEVTYPE, D3DFORMAT, DWORD usage,
                            D3DRESOURCETYPE type, D3DFORMAT format) override {
    Touch();
    // Only depth-stencil surfaces are scripted; a query about a texture or a render target is
    // refused whatever DepthFormats holds.
    if (usage != D3DUSAGE_DEPTHSTENCIL || type != D3DRTYPE_SURFACE) return D3DERR_NOTAVAILABLE;
    return Adapters.at(adapter).DepthFormats.count(format) ? S_OK : D3DERR_NOTAVAILABLE;
  }
  HRESULT CheckDepthStencilMatch(IDirect3D9*, UINT adapter, D3DDEVTYPE, D3DFORMAT, D3DFORMAT backBuffer,
                                 D3DFORMAT depth) override {
    Touch();
    return Adapters.at(adapter).DepthMatches(backBuffer, depth) ? S_OK : D3DERR_NOTAVAILABLE;
  }
  HRESULT CheckDeviceMultiSampleType(IDirect3D9*, UINT adapter, D3DDEVTYPE, D3DFORMAT, BOOL,
                                     D3DMULTISAMPLE_TYPE type, DWORD*) override {
    Touch();
    return Adapters.at(adapter).Multisample.count(static_cast<int>(type)) ? S_OK : D3DERR_NOTAVAILABLE;
  }
  HRESULT CreateDevice(IDirect3D9*, UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** out) override {
    Touch();
    // Recorded before the result is known, so failed attempts count too. The handle number is the
    // size of this list: if the first attempt fails and the second works, the device is
    // DeviceHandle(2).
    Creations.push_back({adapter, type, focus, flags, *params});
    Note(std::string("CreateDevice ") +
         (type == D3DDEVTYPE_HAL   ? "HAL"
          : type == D3DDEVTYPE_REF ? "REF"
                                   : "SW") +
         (params->Windowed ? " windowed" : " fullscreen"));
    const HRESULT hr = PopResult(CreateResults);
    *out = SUCCEEDED(hr) ? DeviceHandle(static_cast<int>(Creations.size())) : nullptr;
    // A failed call keeps the earlier parameters, so the back-buffer description still tells of
    // the last success.
    if (SUCCEEDED(hr)) current_ = *params;
    return hr;
  }
  ULONG ReleaseDirect3D(IDirect3D9*) override {
    // Runs before the flag is set, so the first release is not counted as a late call but a second
    // one is.
    Touch();
    Note("ReleaseDirect3D");
    Direct3DReleased = true;
    return 0;
  }
  HRESULT TestCooperativeLevel(IDirect3DDevice9*) override {
    // The device's own calls do not go through Touch; CallsAfterRelease is about the Direct3D
    // object alone.
    Note("TestCooperativeLevel");
    return PopResult(CooperativeLevels);
  }
  HRESULT Reset(IDirect3DDevice9*, D3DPRESENT_PARAMETERS* params) override {
    Resets.push_back(*params);
    Note("Reset");
    const HRESULT hr = PopResult(ResetResults);
    if (SUCCEEDED(hr)) current_ = *params;
    return hr;
  }
  HRESULT Present(IDirect3DDevice9*) override {
    ++Presents;
    Note("Present");
    return PresentResult;
  }
  HRESULT GetBackBufferDesc(IDirect3DDevice9*, D3DSURFACE_DESC* out) override {
    *out = D3DSURFACE_DESC{};
    // Reports the parameters as they were passed: a width of 0 comes back as 0, not as the
    // window's width. Before the first success the format is D3DFMT_UNKNOWN.
    out->Format = current_.BackBufferFormat;
    out->Type = D3DRTYPE_SURFACE;
    out->Usage = D3DUSAGE_RENDERTARGET;
    out->Width = current_.BackBufferWidth;
    out->Height = current_.BackBufferHeight;
    return S_OK;
  }
  ULONG ReleaseDevice(IDirect3DDevice9*) override {
    Note("ReleaseDevice");
    return ReferencesLeftOnRelease;
  }

 private:
  std::vector<D3DDISPLAYMODE> ModesOf(UINT adapter, D3DFORMAT format) const {
    std::vector<D3DDISPLAYMODE> modes;
    // Gives an empty list for an unknown adapter, which makes its mode count 0 and each
    // enumeration invalid.
    if (adapter >= Adapters.size()) return modes;
    for (const auto& m : Adapters[adapter].Modes)
      if (m.Format == format) modes.push_back(m);
    return modes;
  }
  void Touch() {
    if (Direct3DReleased) ++CallsAfterRelease;
  }
  void Note(const std::string& call) {
    if (Log) Log->push_back(call);
  }

  Direct3DSeam* saved_;
  D3DPRESENT_PARAMETERS current_ = {};
};
