#include "app/win/TextureFont.h"

#include <cstring>

TextureFont::TextureFont(const char* faceName, uint32_t height, uint32_t flags)
    : Height(height),
      Flags(flags),
      Device(nullptr),
      Texture(nullptr),
      VertexBuffer(nullptr),
      TextureWidth(0),
      TextureHeight(0),
      TextScale(1.0f),
      GlyphRects(),
      Spacing(0),
      SavedStateBlock(nullptr),
      DrawTextStateBlock(nullptr) {
    std::strncpy(FaceName, faceName ? faceName : "", sizeof FaceName);
    FaceName[sizeof FaceName - 1] = 0;
}

TextureFont::~TextureFont() {
    ReleaseDrawState();
    ReleaseGlyphTexture();
}

HRESULT TextureFont::CreateGlyphTexture(IDirect3DDevice9* device) {
    Device = device;
    return E_NOTIMPL;
}

HRESULT TextureFont::CreateDrawState() { return E_NOTIMPL; }

HRESULT TextureFont::ReleaseDrawState() {
    if (VertexBuffer) { VertexBuffer->Release(); VertexBuffer = nullptr; }
    if (SavedStateBlock) { SavedStateBlock->Release(); SavedStateBlock = nullptr; }
    if (DrawTextStateBlock) { DrawTextStateBlock->Release(); DrawTextStateBlock = nullptr; }
    return 0;
}

HRESULT TextureFont::ReleaseGlyphTexture() {
    if (Texture) { Texture->Release(); Texture = nullptr; }
    Device = nullptr;
    return 0;
}

HRESULT TextureFont::DrawString(float, float, uint32_t, const char*, uint32_t) {
    if (!Device) return E_FAIL;
    return E_NOTIMPL;
}
