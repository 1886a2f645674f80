// A font drawn from one small alpha texture of the printable ASCII glyphs, rasterised
// by GDI at scene set-up; text is two pre-transformed triangles per character.
//
// Its device objects come in two pairs that follow the scene hooks: the glyph texture
// (CreateGlyphTexture / ReleaseGlyphTexture; survives a reset) and the draw state
// (CreateDrawState / ReleaseDrawState: the dynamic vertex buffer and the two state
// blocks; made again after every reset).
#pragma once

#include <d3d9.h>
#include <windows.h>

#include <cstdint>

class TextureFont {
 public:
  static constexpr uint32_t Bold = 1;

  TextureFont(const char* faceName, uint32_t height, uint32_t flags);
  ~TextureFont();
  TextureFont(const TextureFont&) = delete;
  TextureFont& operator=(const TextureFont&) = delete;

  HRESULT CreateGlyphTexture(IDirect3DDevice9* device);
  HRESULT CreateDrawState();
  HRESULT ReleaseDrawState();
  HRESULT ReleaseGlyphTexture();
  // Draws 8-bit text with its first glyph at (x, y) in screen pixels; flags is 0.
  HRESULT DrawString(float x, float y, uint32_t colour, const char* text, uint32_t flags);

  char FaceName[80];
  uint32_t Height;  // points
  uint32_t Flags;
  IDirect3DDevice9* Device;  // not owned
  IDirect3DTexture9* Texture;
  IDirect3DVertexBuffer9* VertexBuffer;
  uint32_t TextureWidth;
  uint32_t TextureHeight;
  float TextScale;
  float GlyphRects[96][4];  // by code - 32: left, top, right, bottom in texture units
  uint32_t Spacing;
  IDirect3DStateBlock9* SavedStateBlock;
  IDirect3DStateBlock9* DrawTextStateBlock;
};
