// Small helpers for handing the scene's values to the device.
#pragma once

#include <cstring>

#include "app/VectorMath.h"
#include "app/win/App.h"

// The matrix layouts are the same, so a matrix is handed over as it is.
inline const D3DMATRIX* AsD3D(const D3DXMATRIX& m) { return reinterpret_cast<const D3DMATRIX*>(&m); }

// Render states that take a float take its bits.
inline DWORD FloatBits(float f) {
  DWORD bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

inline void SetWorld(IDirect3DDevice9* device, const D3DXMATRIX& m) {
  device->SetTransform(D3DTS_WORLD, AsD3D(m));
}

// A material whose diffuse and ambient colours are (grey, grey, grey, alpha).
inline void SetGreyMaterial(IDirect3DDevice9* device, float grey, float alpha) {
  D3DMATERIAL9 material;
  MakeMaterial(material, grey, grey, grey, alpha);
  device->SetMaterial(&material);
}
