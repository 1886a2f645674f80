// The two texture creators the scene uses, in the shape of the Direct3D
// extension library's calls of the same names (which we do not use): a JPEG
// picture file becomes a managed X8R8G8B8 texture with a full mip chain, and
// uncompressed 32-bit DDS data in memory becomes a one-level texture of the
// data's own format.
#pragma once

#include <windows.h>
#include <d3d9.h>

// "Take it from the file" for sides, levels and filters.
constexpr UINT D3DX_DEFAULT = static_cast<UINT>(-1);
constexpr DWORD D3DX_FILTER_NONE = 1;

// Reads and decodes the JPEG file at path, rounds its sides up to powers of two,
// builds every mip level by 2 x 2 box filtering and uploads them into a new
// managed-pool texture. On success *texture holds it; on any failure (missing,
// unreadable, too large, not a JPEG, damaged) *texture is left untouched and
// the result is negative.
HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice9* device, const char* path, IDirect3DTexture9** texture);

// Creates a texture from a DDS image in memory. The scene's call is what this
// supports: sides D3DX_DEFAULT (or 0), one level, usage as given, format
// D3DFMT_UNKNOWN (the image's own) or the image's format, any pool, filters
// that do not matter because nothing is scaled, no colour key, no image
// information, no palette; other requests fail with D3DERR_NOTAVAILABLE.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colourKey,
                                            void* imageInfo, PALETTEENTRY* palette, IDirect3DTexture9** texture);
