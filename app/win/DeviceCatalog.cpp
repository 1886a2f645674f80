/*
 * Lists what the Direct3D object offers as a tree: adapters hold display modes and devices,
 * devices hold format combos, and a combo holds its depth formats, multisample types, vertex
 * processing kinds and present intervals. BuildCatalog works from the top, AddDeviceTypes and
 * AddFormatCombos add the lower levels, and the Fill methods gather the choices of one combo. A
 * branch that ends up with nothing usable is left out, while a failed allocation or append stops
 * the build. The minimums, the Uses and Requires flags and DeviceFilter are read during the build,
 * so they must be set before it.
 */
#include "app/win/DeviceCatalog.h"

#include <cstdlib>
#include <new>

#include "app/win/Direct3DSeam.h"

// All four lists store plain values, so a combo has no records of its own to delete, unlike the
// device and adapter records below.
FormatCombo::FormatCombo()
    : DepthFormats(GrowList::ByValue, sizeof(D3DFORMAT)),
      MultisampleTypes(GrowList::ByValue, sizeof(D3DMULTISAMPLE_TYPE)),
      VertexProcessingKinds(GrowList::ByValue, sizeof(VertexProcessingKind)),
      PresentIntervals(GrowList::ByValue, sizeof(uint32_t)) {}

DeviceRecord::DeviceRecord() : FormatCombos(GrowList::ByPointer, sizeof(void*)) {}

// The list holds pointers to combos allocated in AddFormatCombos, so the record deletes them here.
// Once appended, a combo must not be deleted anywhere else.
DeviceRecord::~DeviceRecord() {
  for (uint32_t i = 0; i < FormatCombos.Count; ++i) delete ComboAt(i);
}

AdapterRecord::AdapterRecord()
    : DisplayModes(GrowList::ByValue, sizeof(D3DDISPLAYMODE)), Devices(GrowList::ByPointer, sizeof(void*)) {}

// Deleting an adapter takes its whole subtree along, since each device record deletes its combos
// in turn. BuildCatalog relies on this when it drops a half-filled adapter.
AdapterRecord::~AdapterRecord() {
  for (uint32_t i = 0; i < Devices.Count; ++i) delete DeviceAt(i);
}

// Gives the width of the narrowest colour channel: R5G6B5 counts as 5 and R3G3B2 as 2. A format
// not listed gives 0, so it fails any minimum above 0.
uint32_t ChannelBitsOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      return 8;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      return 5;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
      return 4;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8R3G3B2:
      return 2;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
      return 10;
    default:
      return 0;
  }
}

// Formats with an X in place of the A give 0 here, so a MinAlphaBits of 1 leaves only A8R8G8B8,
// A2R10G10B10 and A1R5G5B5 of the six back buffer candidates.
uint32_t AlphaBitsOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A8R3G3B2:
      return 8;
    case D3DFMT_A1R5G5B5:
      return 1;
    case D3DFMT_A4R4G4B4:
      return 4;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
      return 2;
    default:
      return 0;
  }
}

// Counts depth bits alone, not the size of the whole format: D24S8 gives 24 and D15S1 gives 15, so
// a MinDepthBits of 16 rules D15S1 out.
uint32_t DepthBitsOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D32:
      return 32;
    case D3DFMT_D15S1:
      return 15;
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
      return 24;
    case D3DFMT_D16:
      return 16;
    default:
      return 0;
  }
}

uint32_t StencilBitsOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D15S1:
      return 1;
    case D3DFMT_D24S8:
      return 8;
    case D3DFMT_D24X4S4:
      return 4;
    default:
      return 0;
  }
}

// Orders by width, then height, format number and refresh rate. It compares instead of subtracting
// because the sizes are unsigned: 800 - 1024 would wrap round to a huge positive number.
int CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  if (a.Width != b.Width) return a.Width < b.Width ? -1 : 1;
  if (a.Height != b.Height) return a.Height < b.Height ? -1 : 1;
  if (a.Format != b.Format) return static_cast<int32_t>(a.Format) < static_cast<int32_t>(b.Format) ? -1 : 1;
  if (a.RefreshRate != b.RefreshRate) return a.RefreshRate < b.RefreshRate ? -1 : 1;
  return 0;
}

namespace {

int CompareDisplayModeItems(const void* a, const void* b) {
  return CompareDisplayModes(*static_cast<const D3DDISPLAYMODE*>(a), *static_cast<const D3DDISPLAYMODE*>(b));
}

// Folds every non-negative result of Append into S_OK, so callers need only test FAILED. For a
// by-value list the caller passes the address of the value; for a by-pointer list it passes the
// record pointer itself.
HRESULT AppendValue(GrowList& list, const void* value) {
  int32_t r = list.Append(value);
  return r < 0 ? static_cast<HRESULT>(r) : S_OK;
}

}  // namespace

DeviceCatalog::DeviceCatalog() = default;

DeviceCatalog::~DeviceCatalog() { FreeAll(); }

// The records go before the list, because AdapterAt needs the list to find them. Both pointers are
// cleared, so the destructor can run this again after a build has already done so.
void DeviceCatalog::FreeAll() {
  if (Adapters) {
    for (uint32_t i = 0; i < Adapters->Count; ++i) delete AdapterAt(i);
    delete Adapters;
    Adapters = nullptr;
  }
  delete AllowedAdapterFormats;
  AllowedAdapterFormats = nullptr;
}

// Needs the catalog's Direct3D pointer; without it the call fails before FreeAll and an earlier
// catalog stays as it was. S_OK does not promise an adapter, since the list may be empty. After a
// later failure, adapters already appended stay in the list until the next FreeAll.
HRESULT DeviceCatalog::BuildCatalog() {
  if (!Direct3D) return E_FAIL;

  // A second build starts from nothing rather than leaking the first.
  FreeAll();
  Adapters = new (std::nothrow) GrowList(GrowList::ByPointer, sizeof(void*));
  AllowedAdapterFormats = new (std::nothrow) GrowList(GrowList::ByValue, sizeof(D3DFORMAT));
  if (!Adapters || !AllowedAdapterFormats) return E_OUTOFMEMORY;
  const D3DFORMAT allowed[] = {D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_A2R10G10B10};
  for (D3DFORMAT format : allowed) {
    HRESULT hr = AppendValue(*AllowedAdapterFormats, &format);
    if (FAILED(hr)) return hr;
  }

  const UINT adapterCount = Direct3DCalls->GetAdapterCount(Direct3D);
  for (UINT ordinal = 0; ordinal < adapterCount; ++ordinal) {
    AdapterRecord* adapter = new (std::nothrow) AdapterRecord;
    if (!adapter) return E_OUTOFMEMORY;
    adapter->Ordinal = ordinal;

    // Collects the distinct formats of this adapter's accepted modes. Only these go on to
    // AddDeviceTypes, so a format whose modes were all turned down yields no combos, windowed ones
    // included.
    GrowList formatsSeen(GrowList::ByValue, sizeof(D3DFORMAT));
    for (uint32_t f = 0; f < AllowedAdapterFormats->Count; ++f) {
      const D3DFORMAT format = *static_cast<D3DFORMAT*>(AllowedAdapterFormats->At(f));
      const UINT modeCount = Direct3DCalls->GetAdapterModeCount(Direct3D, ordinal, format);
      for (UINT m = 0; m < modeCount; ++m) {
        D3DDISPLAYMODE mode = {};
        // A mode that cannot be read is left out rather than listed as garbage.
        if (FAILED(Direct3DCalls->EnumAdapterModes(Direct3D, ordinal, format, m, &mode))) continue;
        // The limits apply to the format the mode reports, not the one asked for. With a
        // MinChannelBits of 8, for example, R5G6B5 modes drop out while X8R8G8B8 and A2R10G10B10
        // modes stay.
        if (mode.Width < MinFullscreenWidth || mode.Height < MinFullscreenHeight ||
            ChannelBitsOf(mode.Format) < MinChannelBits)
          continue;
        HRESULT hr = AppendValue(adapter->DisplayModes, &mode);
        if (SUCCEEDED(hr) && !formatsSeen.Contains(&mode.Format)) hr = AppendValue(formatsSeen, &mode.Format);
        if (FAILED(hr)) {
          delete adapter;
          return hr;
        }
      }
    }
    // Sorts the list's own storage in place, which works because DisplayModes holds whole
    // D3DDISPLAYMODE values side by side. Modes were gathered format by format, so sizes are not
    // in order until now.
    if (adapter->DisplayModes.Count > 1)
      std::qsort(adapter->DisplayModes.Items, adapter->DisplayModes.Count, sizeof(D3DDISPLAYMODE),
                 CompareDisplayModeItems);

    HRESULT hr = AddDeviceTypes(*adapter, formatsSeen);
    if (FAILED(hr)) {
      delete adapter;
      return hr;
    }
    if (adapter->Devices.Count == 0) {
      delete adapter;
      continue;
    }
    // From here the list owns the adapter. Up to this point each way out of the loop body has to
    // delete it.
    hr = AppendValue(*Adapters, adapter);
    if (FAILED(hr)) {
      delete adapter;
      return hr;
    }
  }
  return S_OK;
}

// Tries hardware, software and reference devices in that order, which is also their order in the
// list. A type whose caps cannot be read is skipped without failing the build.
HRESULT DeviceCatalog::AddDeviceTypes(AdapterRecord& adapter, const GrowList& formatsSeen) {
  const D3DDEVTYPE types[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_SW, D3DDEVTYPE_REF};
  for (D3DDEVTYPE type : types) {
    DeviceRecord* device = new (std::nothrow) DeviceRecord;
    if (!device) return E_OUTOFMEMORY;
    device->AdapterOrdinal = adapter.Ordinal;
    device->DeviceType = type;
    if (FAILED(Direct3DCalls->GetDeviceCaps(Direct3D, adapter.Ordinal, type, &device->Caps))) {
      delete device;
      continue;
    }
    HRESULT hr = AddFormatCombos(*device, formatsSeen);
    if (FAILED(hr)) {
      delete device;
      return hr;
    }
    if (device->FormatCombos.Count == 0) {
      delete device;
      continue;
    }
    hr = AppendValue(adapter.Devices, device);
    if (FAILED(hr)) {
      delete device;
      return hr;
    }
  }
  return S_OK;
}

// Tries each adapter format with six back buffer formats, full screen first and then windowed, so
// two adapter formats give at most 24 combos. If RequiresWindowed and RequiresFullscreen are both
// set, neither pass runs and the device ends up without combos.
HRESULT DeviceCatalog::AddFormatCombos(DeviceRecord& device, const GrowList& formatsSeen) {
  const D3DFORMAT backBufferFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10,
                                         D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5};
  for (uint32_t f = 0; f < formatsSeen.Count; ++f) {
    const D3DFORMAT adapterFormat = *static_cast<D3DFORMAT*>(formatsSeen.At(f));
    for (D3DFORMAT backBufferFormat : backBufferFormats) {
      if (AlphaBitsOf(backBufferFormat) < MinAlphaBits) continue;
      for (int windowed = 0; windowed <= 1; ++windowed) {
        if (!windowed && RequiresWindowed) continue;
        if (windowed && RequiresFullscreen) continue;
        if (FAILED(Direct3DCalls->CheckDeviceType(Direct3D, device.AdapterOrdinal, device.DeviceType,
                                                  adapterFormat, backBufferFormat, windowed)))
          continue;
        FormatCombo* combo = new (std::nothrow) FormatCombo;
        if (!combo) return E_OUTOFMEMORY;
        combo->AdapterOrdinal = device.AdapterOrdinal;
        combo->DeviceType = device.DeviceType;
        combo->AdapterFormat = adapterFormat;
        combo->BackBufferFormat = backBufferFormat;
        combo->IsWindowed = windowed != 0;

        // Two outcomes are kept apart: keep false with hr still S_OK means this combo lacks a
        // needed choice and the search goes on, while a failed hr ends it. Either way the combo is
        // deleted, as the list does not own it yet.
        HRESULT hr = S_OK;
        bool keep = true;
        // Without a depth buffer the list stays empty and that does not count against the combo.
        if (UsesDepthBuffer) {
          hr = FillDepthFormats(*combo);
          keep = SUCCEEDED(hr) && combo->DepthFormats.Count > 0;
        }
        if (keep) {
          hr = FillMultisampleTypes(*combo);
          keep = SUCCEEDED(hr) && combo->MultisampleTypes.Count > 0;
        }
        if (keep) {
          hr = FillVertexProcessingKinds(*combo, device.Caps);
          keep = SUCCEEDED(hr) && combo->VertexProcessingKinds.Count > 0;
        }
        if (keep) {
          hr = FillPresentIntervals(*combo, device.Caps);
          if (SUCCEEDED(hr)) hr = AppendValue(device.FormatCombos, combo);
          keep = SUCCEEDED(hr);
        }
        if (!keep) delete combo;
        if (FAILED(hr)) return hr;
      }
    }
  }
  return S_OK;
}

// A format must pass two checks: that the device can use it as a depth-stencil surface under this
// adapter format, and that it works together with the combo's back buffer format.
HRESULT DeviceCatalog::FillDepthFormats(FormatCombo& combo) {
  const D3DFORMAT candidates[] = {D3DFMT_D16,   D3DFMT_D15S1,   D3DFMT_D24X8,
                                  D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};
  for (D3DFORMAT depth : candidates) {
    if (DepthBitsOf(depth) < MinDepthBits || StencilBitsOf(depth) < MinStencilBits) continue;
    if (FAILED(Direct3DCalls->CheckDeviceFormat(Direct3D, combo.AdapterOrdinal, combo.DeviceType,
                                                combo.AdapterFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                                depth)))
      continue;
    if (FAILED(Direct3DCalls->CheckDepthStencilMatch(Direct3D, combo.AdapterOrdinal, combo.DeviceType,
                                                     combo.AdapterFormat, combo.BackBufferFormat, depth)))
      continue;
    HRESULT hr = AppendValue(combo.DepthFormats, &depth);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT DeviceCatalog::FillMultisampleTypes(FormatCombo& combo) {
  // The enumeration runs from D3DMULTISAMPLE_NONE at 0 to 16 samples, so the counter can be cast
  // directly. The null argument means that the number of quality levels is not asked for.
  for (int t = 0; t <= 16; ++t) {
    const D3DMULTISAMPLE_TYPE type = static_cast<D3DMULTISAMPLE_TYPE>(t);
    if (FAILED(Direct3DCalls->CheckDeviceMultiSampleType(Direct3D, combo.AdapterOrdinal, combo.DeviceType,
                                                         combo.BackBufferFormat, combo.IsWindowed, type,
                                                         nullptr)))
      continue;
    HRESULT hr = AppendValue(combo.MultisampleTypes, &type);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Appends in the fixed order pure hardware, hardware, mixed, software. With hardware transform and
// pure device caps, no filter and mixed processing off, the list is pure hardware, hardware,
// software; without hardware transform it is software alone. A filter that refuses every kind
// leaves the list empty, and AddFormatCombos then drops the combo.
HRESULT DeviceCatalog::FillVertexProcessingKinds(FormatCombo& combo, const D3DCAPS9& caps) {
  auto accepts = [&](VertexProcessingKind kind) {
    return DeviceFilter == nullptr || DeviceFilter(&caps, kind, combo.BackBufferFormat);
  };
  auto append = [&](VertexProcessingKind kind) { return AppendValue(combo.VertexProcessingKinds, &kind); };
  HRESULT hr = S_OK;
  if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
    if ((caps.DevCaps & D3DDEVCAPS_PUREDEVICE) && accepts(VertexProcessingPureHardware))
      if (FAILED(hr = append(VertexProcessingPureHardware))) return hr;
    if (accepts(VertexProcessingHardware))
      if (FAILED(hr = append(VertexProcessingHardware))) return hr;
    if (UsesMixedVertexProcessing && accepts(VertexProcessingMixed))
      if (FAILED(hr = append(VertexProcessingMixed))) return hr;
  }
  if (accepts(VertexProcessingSoftware))
    if (FAILED(hr = append(VertexProcessingSoftware))) return hr;
  return S_OK;
}

HRESULT DeviceCatalog::FillPresentIntervals(FormatCombo& combo, const D3DCAPS9& caps) {
  const uint32_t candidates[] = {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT,
                                 D3DPRESENT_INTERVAL_ONE,       D3DPRESENT_INTERVAL_TWO,
                                 D3DPRESENT_INTERVAL_THREE,     D3DPRESENT_INTERVAL_FOUR};
  for (uint32_t interval : candidates) {
    // Direct3D 9 allows intervals of two or more refreshes in full screen only.
    if (combo.IsWindowed && (interval == D3DPRESENT_INTERVAL_TWO || interval == D3DPRESENT_INTERVAL_THREE ||
                             interval == D3DPRESENT_INTERVAL_FOUR))
      continue;
    // D3DPRESENT_INTERVAL_DEFAULT is 0, so testing it against the caps mask would never succeed.
    // Exempting it also means the list is not empty after success, which is why AddFormatCombos
    // checks no count here.
    if (interval != D3DPRESENT_INTERVAL_DEFAULT && !(caps.PresentationIntervals & interval)) continue;
    HRESULT hr = AppendValue(combo.PresentIntervals, &interval);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
