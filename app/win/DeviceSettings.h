// The chosen device settings: one windowed and one full-screen half, each naming an
// adapter, device type and format combination of the catalog plus the picks inside it.
#pragma once

#include <d3d9.h>
#include <windows.h>

#include <cstdint>

struct AdapterRecord;
struct DeviceRecord;
struct FormatCombo;

// How a device processes vertices; stored in the catalog's lists as 4 bytes.
enum VertexProcessingKind : int32_t {
  VertexProcessingSoftware = 0,
  VertexProcessingMixed = 1,
  VertexProcessingHardware = 2,
  VertexProcessingPureHardware = 3,
};

// The behaviour flags that create a device with this kind of vertex processing
// (0 for a value outside the four kinds).
DWORD BehaviourFlagsOf(VertexProcessingKind kind);

struct ModeSettings {
  bool Windowed = false;  // which half is current

  AdapterRecord* WindowedAdapter = nullptr;
  DeviceRecord* WindowedDevice = nullptr;
  FormatCombo* WindowedCombo = nullptr;
  D3DDISPLAYMODE WindowedDisplayMode = {};
  D3DFORMAT WindowedDepthFormat = D3DFMT_UNKNOWN;
  D3DMULTISAMPLE_TYPE WindowedMultisampleType = D3DMULTISAMPLE_NONE;
  uint32_t WindowedMultisampleQuality = 0;
  VertexProcessingKind WindowedVertexProcessing = VertexProcessingSoftware;
  uint32_t WindowedPresentInterval = 0;

  AdapterRecord* FullscreenAdapter = nullptr;
  DeviceRecord* FullscreenDevice = nullptr;
  FormatCombo* FullscreenCombo = nullptr;
  D3DDISPLAYMODE FullscreenDisplayMode = {};
  D3DFORMAT FullscreenDepthFormat = D3DFMT_UNKNOWN;
  D3DMULTISAMPLE_TYPE FullscreenMultisampleType = D3DMULTISAMPLE_NONE;
  uint32_t FullscreenMultisampleQuality = 0;
  VertexProcessingKind FullscreenVertexProcessing = VertexProcessingSoftware;
  uint32_t FullscreenPresentInterval = 0;  // always D3DPRESENT_INTERVAL_DEFAULT

  // The current half's records and picks.
  AdapterRecord* CurrentAdapter() const { return Windowed ? WindowedAdapter : FullscreenAdapter; }
  DeviceRecord* CurrentDevice() const { return Windowed ? WindowedDevice : FullscreenDevice; }
  FormatCombo* CurrentCombo() const { return Windowed ? WindowedCombo : FullscreenCombo; }
  const D3DDISPLAYMODE& CurrentDisplayMode() const {
    return Windowed ? WindowedDisplayMode : FullscreenDisplayMode;
  }
  D3DFORMAT CurrentDepthFormat() const { return Windowed ? WindowedDepthFormat : FullscreenDepthFormat; }
  D3DMULTISAMPLE_TYPE CurrentMultisampleType() const {
    return Windowed ? WindowedMultisampleType : FullscreenMultisampleType;
  }
  uint32_t CurrentMultisampleQuality() const {
    return Windowed ? WindowedMultisampleQuality : FullscreenMultisampleQuality;
  }
  VertexProcessingKind CurrentVertexProcessing() const {
    return Windowed ? WindowedVertexProcessing : FullscreenVertexProcessing;
  }
  uint32_t CurrentPresentInterval() const {
    return Windowed ? WindowedPresentInterval : FullscreenPresentInterval;
  }
};
