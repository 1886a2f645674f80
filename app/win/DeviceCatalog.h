// The device catalog: every adapter with its display modes, the device types that work
// on it and, per device type, each usable combination of display format, back-buffer
// format and windowed or full-screen operation with what that combination supports.
// Built once at run-mode start-up; the settings pickers choose from it.
#pragma once

#include <d3d9.h>
#include <windows.h>

#include <cstdint>

#include "app/GrowList.h"
#include "app/win/DeviceSettings.h"

struct FormatCombo {
  FormatCombo();
  FormatCombo(const FormatCombo&) = delete;
  FormatCombo& operator=(const FormatCombo&) = delete;
  uint32_t AdapterOrdinal = 0;
  D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
  D3DFORMAT AdapterFormat = D3DFMT_UNKNOWN;  // the display format
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  bool IsWindowed = false;
  GrowList DepthFormats;           // ByValue, D3DFORMAT
  GrowList MultisampleTypes;       // ByValue, D3DMULTISAMPLE_TYPE
  GrowList VertexProcessingKinds;  // ByValue, VertexProcessingKind
  GrowList PresentIntervals;       // ByValue, u32

  D3DFORMAT DepthFormatAt(uint32_t i) const { return *static_cast<D3DFORMAT*>(DepthFormats.At(i)); }
  D3DMULTISAMPLE_TYPE MultisampleTypeAt(uint32_t i) const {
    return *static_cast<D3DMULTISAMPLE_TYPE*>(MultisampleTypes.At(i));
  }
  VertexProcessingKind VertexProcessingKindAt(uint32_t i) const {
    return *static_cast<VertexProcessingKind*>(VertexProcessingKinds.At(i));
  }
  uint32_t PresentIntervalAt(uint32_t i) const { return *static_cast<uint32_t*>(PresentIntervals.At(i)); }
};

struct DeviceRecord {
  DeviceRecord();
  ~DeviceRecord();  // frees its combinations
  DeviceRecord(const DeviceRecord&) = delete;
  DeviceRecord& operator=(const DeviceRecord&) = delete;
  uint32_t AdapterOrdinal = 0;
  D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
  D3DCAPS9 Caps = {};
  GrowList FormatCombos;  // ByPointer, FormatCombo

  FormatCombo* ComboAt(uint32_t i) const { return static_cast<FormatCombo*>(FormatCombos.At(i)); }
};

struct AdapterRecord {
  AdapterRecord();
  ~AdapterRecord();  // frees its device records
  AdapterRecord(const AdapterRecord&) = delete;
  AdapterRecord& operator=(const AdapterRecord&) = delete;
  uint32_t Ordinal = 0;
  GrowList DisplayModes;  // ByValue, D3DDISPLAYMODE, sorted by CompareDisplayModes
  GrowList Devices;       // ByPointer, DeviceRecord

  const D3DDISPLAYMODE& ModeAt(uint32_t i) const { return *static_cast<D3DDISPLAYMODE*>(DisplayModes.At(i)); }
  DeviceRecord* DeviceAt(uint32_t i) const { return static_cast<DeviceRecord*>(Devices.At(i)); }
};

// Decides whether a vertex-processing kind is offered for a combination.
using DeviceFilterFunction = bool (*)(const D3DCAPS9* caps, VertexProcessingKind kind,
                                      D3DFORMAT backBufferFormat);

struct DeviceCatalog {
  DeviceCatalog();
  ~DeviceCatalog();
  DeviceCatalog(const DeviceCatalog&) = delete;
  DeviceCatalog& operator=(const DeviceCatalog&) = delete;

  // Asks Direct3D for everything; 0, E_FAIL without a Direct3D object, or E_OUTOFMEMORY.
  HRESULT BuildCatalog();

  uint32_t AdapterCount() const { return Adapters ? Adapters->Count : 0; }
  AdapterRecord* AdapterAt(uint32_t i) const { return static_cast<AdapterRecord*>(Adapters->At(i)); }

  IDirect3D9* Direct3D = nullptr;
  GrowList* Adapters = nullptr;  // ByPointer, AdapterRecord
  DeviceFilterFunction DeviceFilter = nullptr;
  uint32_t MinFullscreenWidth = 640;
  uint32_t MinFullscreenHeight = 480;
  uint32_t MinChannelBits = 5;
  uint32_t MinAlphaBits = 0;
  uint32_t MinDepthBits = 15;
  uint32_t MinStencilBits = 0;
  bool UsesDepthBuffer = false;
  bool UsesMixedVertexProcessing = false;
  bool RequiresWindowed = false;
  bool RequiresFullscreen = false;
  GrowList* AllowedAdapterFormats = nullptr;  // ByValue, D3DFORMAT

 private:
  void FreeAll();
  HRESULT AddDeviceTypes(AdapterRecord& adapter, const GrowList& formatsSeen);
  HRESULT AddFormatCombos(DeviceRecord& device, const GrowList& formatsSeen);
  HRESULT FillDepthFormats(FormatCombo& combo);
  HRESULT FillMultisampleTypes(FormatCombo& combo);
  HRESULT FillVertexProcessingKinds(FormatCombo& combo, const D3DCAPS9& caps);
  HRESULT FillPresentIntervals(FormatCombo& combo, const D3DCAPS9& caps);
};

// Format bit tables; every format not named gives 0.
uint32_t ChannelBitsOf(D3DFORMAT format);  // display formats
uint32_t AlphaBitsOf(D3DFORMAT format);    // back-buffer formats
uint32_t DepthBitsOf(D3DFORMAT format);
uint32_t StencilBitsOf(D3DFORMAT format);

// The sort order of display modes: width, height, format (signed), refresh rate; ascending.
int CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b);
