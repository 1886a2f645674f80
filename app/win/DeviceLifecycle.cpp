// Choosing the device settings from the catalog and the render device's life: creation
// with the scene hooks and the fallback to a windowed reference device, presentation
// parameters, reset, the windowed/full-screen toggle, window style and release.
#include "app/ErrorText.h"
#include "app/win/AppFramework.h"
#include "app/win/Direct3DSeam.h"

namespace {

// A fatal box closes the main window, and its close sequence releases the Direct3D
// object; from then on nothing may create, fall back or toggle any more.
bool ClosedDown(const AppFramework& app) { return app.Direct3D == nullptr || app.MainWindow == nullptr; }

// WindowBounds holds screen edges while SetWindowPos wants a size, so left 100 and right 740 give
// a width of 640. HWND_NOTOPMOST takes the window out of the topmost layer, where full-screen use
// can leave it.
void RestoreWindowBounds(const AppFramework& app) {
  const RECT& r = app.WindowBounds;
  SetWindowPos(app.MainWindow, HWND_NOTOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_SHOWWINDOW);
}

// Runs after each successful creation or reset, since both make a new back buffer. If the
// description can't be read, the previous BackBufferDesc stays.
void TakeBackBufferAndClip(AppFramework& app) {
  D3DSURFACE_DESC desc = {};
  if (SUCCEEDED(Direct3DCalls->GetBackBufferDesc(app.Device, &desc))) app.BackBufferDesc = desc;
  if (app.IsWindowed) {
    ClipCursor(nullptr);
  } else {
    RECT window;
    GetWindowRect(app.MainWindow, &window);
    ClipCursor(&window);
  }
}

// Keeps only the out-of-video-memory code; D3DERR_DEVICELOST, for example, becomes ErrResetFailed.
HRESULT ToggleFailureCode(HRESULT hr) { return hr == D3DERR_OUTOFVIDEOMEMORY ? hr : ErrResetFailed; }

}  // namespace

// Translates the kind into creation flags for the application's own check and turns its HRESULT
// into a yes or no. Without a current application each combination is accepted.
bool AcceptDeviceCallback(const D3DCAPS9* caps, VertexProcessingKind kind, D3DFORMAT backBufferFormat) {
  if (CurrentApp == nullptr) return true;
  return CurrentApp->AcceptDevice(caps, BehaviourFlagsOf(kind), backBufferFormat) >= 0;
}

// Walks the whole catalog and keeps the best windowed combination for the desktop's format. The
// first match is taken, a hardware device replaces any other type, and a hardware match whose back
// buffer equals the display format ends the search. With X8R8G8B8 on the desktop, a reference
// match gives way to hardware with A8R8G8B8, and that to hardware with X8R8G8B8. Settings change
// only on success.
bool AppFramework::ChooseWindowedSettings(bool requireHal, bool requireRef) {
  if (Direct3D == nullptr) return false;
  D3DDISPLAYMODE desktop = {};
  if (FAILED(Direct3DCalls->GetAdapterDisplayMode(Direct3D, 0, &desktop))) return false;

  AdapterRecord* bestAdapter = nullptr;
  DeviceRecord* bestDevice = nullptr;
  FormatCombo* best = nullptr;
  for (uint32_t a = 0; a < Catalog.AdapterCount(); ++a) {
    AdapterRecord* adapter = Catalog.AdapterAt(a);
    for (uint32_t d = 0; d < adapter->Devices.Count; ++d) {
      DeviceRecord* device = adapter->DeviceAt(d);
      if (requireHal && device->DeviceType != D3DDEVTYPE_HAL) continue;
      if (requireRef && device->DeviceType != D3DDEVTYPE_REF) continue;
      const bool hal = device->DeviceType == D3DDEVTYPE_HAL;
      for (uint32_t c = 0; c < device->FormatCombos.Count; ++c) {
        FormatCombo* combo = device->ComboAt(c);
        if (!combo->IsWindowed || combo->AdapterFormat != desktop.Format) continue;
        const bool same = combo->BackBufferFormat == combo->AdapterFormat;
        // bestDevice is set together with best, so the null test on best must come first to guard
        // the read.
        if (best == nullptr || (bestDevice->DeviceType != D3DDEVTYPE_HAL && hal) || (hal && same)) {
          bestAdapter = adapter;
          bestDevice = device;
          best = combo;
          if (hal && same) goto chosen;
        }
      }
    }
  }
chosen:
  if (best == nullptr) return false;
  Settings.Windowed = true;
  Settings.WindowedAdapter = bestAdapter;
  Settings.WindowedDevice = bestDevice;
  Settings.WindowedCombo = best;
  Settings.WindowedDisplayMode = desktop;
  // Entry 0 of each list becomes the pick, so a chosen combination needs at least one entry in
  // each list read here. The depth list is read only when a depth buffer is in use.
  if (Catalog.UsesDepthBuffer) Settings.WindowedDepthFormat = best->DepthFormatAt(0);
  Settings.WindowedMultisampleType = best->MultisampleTypeAt(0);
  Settings.WindowedMultisampleQuality = 0;
  Settings.WindowedVertexProcessing = best->VertexProcessingKindAt(0);
  Settings.WindowedPresentInterval = best->PresentIntervalAt(0);
  return true;
}

// Ranks full-screen combinations like the windowed search, but against each adapter's own desktop
// and with one more step: matching the desktop's format counts even if the back buffer differs.
// Settings change only on success.
bool AppFramework::ChooseFullscreenSettings(bool requireHal, bool requireRef) {
  if (Direct3D == nullptr) return false;
  AdapterRecord* bestAdapter = nullptr;
  DeviceRecord* bestDevice = nullptr;
  FormatCombo* best = nullptr;
  D3DDISPLAYMODE bestDesktop = {};
  for (uint32_t a = 0; a < Catalog.AdapterCount(); ++a) {
    AdapterRecord* adapter = Catalog.AdapterAt(a);
    D3DDISPLAYMODE desktop = {};
    Direct3DCalls->GetAdapterDisplayMode(Direct3D, adapter->Ordinal, &desktop);
    for (uint32_t d = 0; d < adapter->Devices.Count; ++d) {
      DeviceRecord* device = adapter->DeviceAt(d);
      if (requireHal && device->DeviceType != D3DDEVTYPE_HAL) continue;
      if (requireRef && device->DeviceType != D3DDEVTYPE_REF) continue;
      const bool hal = device->DeviceType == D3DDEVTYPE_HAL;
      for (uint32_t c = 0; c < device->FormatCombos.Count; ++c) {
        FormatCombo* combo = device->ComboAt(c);
        if (combo->IsWindowed) continue;
        const bool same = combo->BackBufferFormat == combo->AdapterFormat;
        const bool desk = combo->AdapterFormat == desktop.Format;
        // On an X8R8G8B8 desktop, a hardware R5G6B5 combination is replaced by hardware X8R8G8B8
        // with an A8R8G8B8 back buffer through the third test, and that by X8R8G8B8 for both
        // through the fourth.
        if (best == nullptr || (bestDevice->DeviceType != D3DDEVTYPE_HAL && hal) ||
            (hal && desk && best->AdapterFormat != desktop.Format) || (hal && desk && same)) {
          bestAdapter = adapter;
          bestDevice = device;
          best = combo;
          // The mode search below compares with the chosen adapter's desktop, and the loop may go
          // on to other adapters, so it is kept with the pick.
          bestDesktop = desktop;
          if (hal && desk && same) goto chosen;
        }
      }
    }
  }
chosen:
  if (best == nullptr) return false;

  // The desktop's own mode if listed; else the last listed mode of the desktop's width;
  // else the first listed mode.
  D3DDISPLAYMODE mode = {};
  for (uint32_t m = 0; m < bestAdapter->DisplayModes.Count; ++m) {
    const D3DDISPLAYMODE& candidate = bestAdapter->ModeAt(m);
    // The list mixes formats, and the device can only run in modes of its combination's display
    // format.
    if (candidate.Format != best->AdapterFormat) continue;
    const bool width = candidate.Width == bestDesktop.Width;
    const bool size = width && candidate.Height == bestDesktop.Height;
    if (size && candidate.RefreshRate == bestDesktop.RefreshRate) {
      mode = candidate;
      break;
    }
    // A width of 0 means nothing has been picked yet. For a 1920x1080 desktop at 60 Hz and the
    // modes 800x600, 1920x1080 at 50 and 1920x1080 at 60, the first is taken as a stopgap, the
    // second replaces it by size, and the third matches exactly and ends the loop.
    if (size && candidate.RefreshRate > mode.RefreshRate)
      mode = candidate;
    else if (width)
      mode = candidate;
    else if (mode.Width == 0)
      mode = candidate;
  }

  Settings.Windowed = false;
  Settings.FullscreenAdapter = bestAdapter;
  Settings.FullscreenDevice = bestDevice;
  Settings.FullscreenCombo = best;
  Settings.FullscreenDisplayMode = mode;
  if (Catalog.UsesDepthBuffer) Settings.FullscreenDepthFormat = best->DepthFormatAt(0);
  Settings.FullscreenMultisampleType = best->MultisampleTypeAt(0);
  Settings.FullscreenMultisampleQuality = 0;
  Settings.FullscreenVertexProcessing = best->VertexProcessingKindAt(0);
  Settings.FullscreenPresentInterval = D3DPRESENT_INTERVAL_DEFAULT;
  return true;
}

// Fills both halves so that ToggleWindowed has something to switch to; one usable half is enough
// to start.
HRESULT AppFramework::ChooseStartupSettings() {
  const bool full = ChooseFullscreenSettings(false, false);
  const bool windowed = ChooseWindowedSettings(false, false);
  // The windowed search ran last and left Windowed true if it succeeded, so full screen has to be
  // made current again here.
  if (full) Settings.Windowed = false;
  if (!full && !windowed) return ErrNoCompatibleDevice;
  return 0;
}

// Builds PresentParams from the current half of Settings, for both creation and reset. Without a
// combination the old parameters stay as they are.
void AppFramework::FillPresentParameters() {
  const FormatCombo* combo = Settings.CurrentCombo();
  if (combo == nullptr) return;
  PresentParams.Windowed = Settings.Windowed;
  PresentParams.BackBufferCount = 1;
  PresentParams.MultiSampleType = Settings.CurrentMultisampleType();
  PresentParams.MultiSampleQuality = Settings.CurrentMultisampleQuality();
  // Direct3D 9 allows multisampling only with the discard swap effect. It leaves the back buffer
  // undefined after a present, so no frame can build on the last one.
  PresentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
  PresentParams.hDeviceWindow = MainWindow;
  PresentParams.EnableAutoDepthStencil = Catalog.UsesDepthBuffer;
  if (Catalog.UsesDepthBuffer) {
    // Depth contents are lost after each present under this flag, so they can't be carried over to
    // the next frame.
    PresentParams.Flags = D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL;
    PresentParams.AutoDepthStencilFormat = Settings.CurrentDepthFormat();
  } else {
    PresentParams.Flags = 0;
  }
  PresentParams.BackBufferFormat = combo->BackBufferFormat;
  PresentParams.PresentationInterval = Settings.CurrentPresentInterval();
  // Settings.Windowed selected the picks above but IsWindowed selects the size here, so callers
  // must make the two agree first. The windowed size comes from ClientRect, which must be current.
  if (IsWindowed) {
    PresentParams.BackBufferWidth = ClientRect.right - ClientRect.left;
    PresentParams.BackBufferHeight = ClientRect.bottom - ClientRect.top;
    // Direct3D requires a refresh rate of 0 for a windowed device.
    PresentParams.FullScreen_RefreshRateInHz = 0;
  } else {
    const D3DDISPLAYMODE& mode = Settings.CurrentDisplayMode();
    PresentParams.BackBufferWidth = mode.Width;
    PresentParams.BackBufferHeight = mode.Height;
    PresentParams.FullScreen_RefreshRateInHz = Settings.FullscreenDisplayMode.RefreshRate;
  }
}

// Creates the device for the current settings, then the scene resources, then the device states,
// undoing the finished steps when a later one fails. A failed hardware device leads to one further
// attempt with a windowed reference device.
HRESULT AppFramework::CreateRenderDevice() {
  if (ClosedDown(*this)) return ErrGeneric;
  AdapterRecord* adapter = Settings.CurrentAdapter();
  DeviceRecord* device = Settings.CurrentDevice();
  if (adapter == nullptr || device == nullptr || Settings.CurrentCombo() == nullptr)
    return ErrNoCompatibleDevice;

  // Must precede the next two calls, which both read IsWindowed.
  IsWindowed = Settings.Windowed;
  ApplyWindowStyle();
  FillPresentParameters();

  if (device->Caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE)
    ReportError(ErrReducedReferenceDevice, ErrorBoxWarning);

  const D3DDEVTYPE type = device->DeviceType;
  HRESULT hr = Direct3DCalls->CreateDevice(Direct3D, adapter->Ordinal, type, FocusWindow,
                                           BehaviourFlagsOf(Settings.CurrentVertexProcessing()),
                                           &PresentParams, &Device);
  if (SUCCEEDED(hr)) {
    if (IsWindowed) RestoreWindowBounds(*this);
    TakeBackBufferAndClip(*this);
    hr = CreateSceneResources();
    if (FAILED(hr)) {
      // SceneResourcesCreated is still false, so ReleaseRenderDevice would skip whatever was
      // partly created; it has to be destroyed here.
      DestroySceneResources();
      ReleaseRenderDevice();
    } else {
      SceneResourcesCreated = true;
      hr = ApplyDeviceStates();
      if (FAILED(hr)) {
        // DeviceStatesApplied is still false, so the states are released by hand. The scene
        // resources are already flagged, and ReleaseRenderDevice destroys them.
        ReleaseDeviceStates();
        ReleaseRenderDevice();
      } else {
        DeviceStatesApplied = true;
        return 0;
      }
    }
  } else {
    Device = nullptr;
  }

  // One retry on a windowed reference device, unless media are missing (no device
  // helps there) or the failed device already was not the hardware one.
  if (hr == ErrMediaNotFound || hr == ErrFileNotFound || type != D3DDEVTYPE_HAL) return hr;
  // Releasing the device above can itself raise a fatal box and close the program, so this is
  // tested again, as it is after the report below.
  if (ClosedDown(*this)) return hr;
  // Overwrites the windowed half with a reference device and makes it current; the full-screen
  // half keeps its picks.
  if (!ChooseWindowedSettings(false, true)) return hr;
  IsWindowed = true;
  ApplyWindowStyle();
  RestoreWindowBounds(*this);
  ReportError(hr, ErrorBoxReferenceFallback);
  if (ClosedDown(*this)) return hr;
  // Recurses at most once: the device type is now the reference one, so another failure returns at
  // the type test above.
  return CreateRenderDevice();
}

// Resets the device with PresentParams, which the caller must have updated. The scene resources
// stay; only the device states are released and applied again. After a failure the device still
// exists but DeviceStatesApplied is false, so WM_PAINT does not draw with it.
HRESULT AppFramework::ResetRenderDevice() {
  if (Device == nullptr) return ErrGeneric;
  if (DeviceStatesApplied) {
    DeviceStatesApplied = false;
    // Reset fails while resources in the default pool are still held, so the states have to go
    // first.
    ReleaseDeviceStates();
  }
  HRESULT hr = Direct3DCalls->Reset(Device, &PresentParams);
  if (FAILED(hr)) return hr;
  TakeBackBufferAndClip(*this);
  hr = ApplyDeviceStates();
  if (FAILED(hr)) {
    ReleaseDeviceStates();
    return hr;
  }
  DeviceStatesApplied = true;
  return 0;
}

HRESULT AppFramework::HandleClientResize() {
  if (IgnoreSizeChange || MainWindow == nullptr) return 0;
  const RECT old = ClientRect;
  // Both rectangles are refreshed before the comparison, so a mere move still updates
  // WindowBounds. An 800x600 client area that stays 800x600 then returns without a reset.
  GetWindowRect(MainWindow, &WindowBounds);
  GetClientRect(MainWindow, &ClientRect);
  if (ClientRect.right - ClientRect.left == old.right - old.left &&
      ClientRect.bottom - ClientRect.top == old.bottom - old.top)
    return 0;

  SetPaused(true);
  PresentParams.BackBufferWidth = ClientRect.right - ClientRect.left;
  PresentParams.BackBufferHeight = ClientRect.bottom - ClientRect.top;
  HRESULT hr = 0;
  if (Device != nullptr) {
    hr = ResetRenderDevice();
    if (FAILED(hr)) {
      hr = ToggleFailureCode(hr);
      ReportError(hr, ErrorBoxFatal);
    }
  }
  SetPaused(false);
  return hr;
}

HRESULT AppFramework::ToggleWindowed() {
  if (ClosedDown(*this)) return 0;
  const FormatCombo* from = Settings.CurrentCombo();
  // The half to switch to holds no combination when none matched at start-up: there is
  // nothing to switch to, and the saver stays as it is.
  const FormatCombo* to = Settings.Windowed ? Settings.FullscreenCombo : Settings.WindowedCombo;
  if (from == nullptr || to == nullptr) return 0;
  const uint32_t ordinal = from->AdapterOrdinal;
  const D3DDEVTYPE type = from->DeviceType;

  SetPaused(true);
  // The style change and the mode switch send WM_SIZE, which would otherwise reach
  // HandleClientResize and reset the device in the middle of the toggle.
  IgnoreSizeChange = true;
  IsWindowed = !IsWindowed;
  Settings.Windowed = IsWindowed;
  ApplyWindowStyle();

  HRESULT hr;
  // A reset can change mode and formats but not the adapter or device type, so a different pair
  // needs a new device.
  if (to->AdapterOrdinal == ordinal && to->DeviceType == type) {
    FillPresentParameters();
    hr = ResetRenderDevice();
  } else {
    ReleaseRenderDevice();
    hr = CreateRenderDevice();  // refuses by itself once the program is closing down
  }
  IgnoreSizeChange = false;
  // Once the program is closing, the window and device must not be touched. The caller gets a
  // failure even if the last call succeeded.
  if (ClosedDown(*this)) return FAILED(hr) ? hr : ErrGeneric;

  if (SUCCEEDED(hr)) {
    if (IsWindowed) RestoreWindowBounds(*this);
    SetPaused(false);
    return 0;
  }

  hr = ToggleFailureCode(hr);
  // A failed switch to full screen goes back to windowed flags, style and bounds before the error
  // is shown.
  if (!IsWindowed) {
    IsWindowed = true;
    Settings.Windowed = true;
    ApplyWindowStyle();
    RestoreWindowBounds(*this);
  }
  return ReportError(hr, ErrorBoxFatal);
}

HRESULT AppFramework::ApplyWindowStyle() {
  if (IsWindowed) {
    SetWindowLongA(MainWindow, GWL_STYLE, static_cast<LONG>(WindowedStyle));
    if (DetachedMenu != nullptr) {
      SetMenu(MainWindow, DetachedMenu);
      DetachedMenu = nullptr;
    }
  } else {
    SetWindowLongA(MainWindow, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_SYSMENU));
    // A non-null DetachedMenu means the menu is already off the window. Without this test a second
    // full-screen call would overwrite the handle with null and lose the menu.
    if (DetachedMenu == nullptr) {
      DetachedMenu = GetMenu(MainWindow);
      SetMenu(MainWindow, nullptr);
    }
  }
  return 0;
}

// Tears down in reverse order of creation: states, scene, device. Each flag is cleared before its
// release call, so a nested call does not release the same things twice.
void AppFramework::ReleaseRenderDevice() {
  if (Device == nullptr) return;
  if (DeviceStatesApplied) {
    DeviceStatesApplied = false;
    ReleaseDeviceStates();
  }
  if (SceneResourcesCreated) {
    SceneResourcesCreated = false;
    DestroySceneResources();
  }
  const ULONG left = Direct3DCalls->ReleaseDevice(Device);
  // Cleared before the report, because a fatal box starts the close sequence, and a nested release
  // must find no device.
  Device = nullptr;
  if (left > 0) ReportError(ErrObjectsNotReleased, ErrorBoxFatal);
}
