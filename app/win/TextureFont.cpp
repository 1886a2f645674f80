/*
 * Draws text from a texture of glyphs that GDI rasterises once. CreateGlyphTexture paints the
 * glyphs into a temporary bitmap, converts the pixels into the texture and notes each glyph's
 * rectangle. CreateDrawState then makes the vertex buffer and two state blocks; it must come
 * second, because it needs the device and records the texture in the blocks. DrawString needs
 * both: it saves the scene's states, applies its own, lets LayoutText fill and draw the buffer
 * through a sink, and puts the saved states back.
 */
#include "app/win/TextureFont.h"

#include <cstring>

#include "app/GlyphLayout.h"
#include "app/win/ReleaseAndNull.h"

namespace {

// A vertex of the format below takes 28 bytes (16 position, 4 colour, 8 texture coordinates), so
// the buffer holds 342 whole vertices, or 57 characters at six vertices each.
constexpr UINT FontVertexBufferBytes = 9600;
constexpr DWORD FontVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x144

// Measures and draws glyphs with GDI into the font's memory context.
class GdiGlyphCanvas final : public GlyphCanvas {
 public:
  explicit GdiGlyphCanvas(HDC dc) : dc_(dc) {}
  GlyphExtent Measure(char c) override {
    SIZE size = {};
    GetTextExtentPoint32A(dc_, &c, 1, &size);
    return {size.cx, size.cy};
  }
  void Draw(char c, int32_t x, int32_t y) override {
    ExtTextOutA(dc_, x, y, ETO_OPAQUE, nullptr, &c, 1, nullptr);
  }

 private:
  HDC dc_;
};

// The font's dynamic vertex buffer as the text layout's vertex store.
class VertexBufferSink final : public FontBatchSink {
 public:
  VertexBufferSink(IDirect3DDevice9* device, IDirect3DVertexBuffer9* buffer)
      : device_(device), buffer_(buffer) {}
  FontVertex* Lock() override {
    void* data = nullptr;
    // D3DLOCK_DISCARD hands out fresh memory when the device still reads the previous batch, so a
    // string of several batches neither waits nor overwrites one. The old contents are gone, so
    // each batch is written from the start.
    if (FAILED(buffer_->Lock(0, 0, &data, D3DLOCK_DISCARD)) || data == nullptr) return nullptr;
    return static_cast<FontVertex*>(data);
  }
  int32_t UnlockAndDraw(uint32_t triangles) override {
    buffer_->Unlock();
    // An empty batch still has to be unlocked, but DrawPrimitive does not accept a count of zero.
    if (triangles > 0) device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
    return 0;
  }

 private:
  IDirect3DDevice9* device_;
  IDirect3DVertexBuffer9* buffer_;
};

}  // namespace

TextureFont::TextureFont(const char* faceName, uint32_t height, uint32_t flags)
    : FaceName(),
      Height(height),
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
  // strncpy adds no terminator when the name fills the array, so a longer name is cut to 79
  // characters here.
  FaceName[sizeof FaceName - 1] = 0;
}

TextureFont::~TextureFont() {
  ReleaseDrawState();
  ReleaseGlyphTexture();
}

HRESULT TextureFont::CreateGlyphTexture(IDirect3DDevice9* device) {
  // Kept without AddRef, so the device must outlive its use here. It stays set even when a later
  // step fails; ReleaseGlyphTexture clears it.
  Device = device;
  TextScale = 1.0f;
  if (device == nullptr) return E_FAIL;
  TextureWidth = TextureHeight = GlyphTextureSize(Height);

  D3DCAPS9 caps = {};
  device->GetDeviceCaps(&caps);
  // A texture too large for the device is cut to its limit and the font shrinks with it: a wanted
  // side of 1024 with a limit of 512 gives TextScale 0.5.
  if (caps.MaxTextureWidth > 0 && TextureWidth > caps.MaxTextureWidth) {
    TextScale = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(TextureWidth);
    TextureWidth = TextureHeight = caps.MaxTextureWidth;
  }

  HRESULT hr = device->CreateTexture(TextureWidth, TextureHeight, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED,
                                     &Texture, nullptr);
  if (FAILED(hr)) {
    Texture = nullptr;
    return hr;
  }

  // Rasterise into a top-down 32-bit DIB; every GDI object here is temporary.
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(TextureWidth);
  info.bmiHeader.biHeight = -static_cast<LONG>(TextureHeight);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0) : nullptr;
  HFONT font = nullptr;
  if (bitmap == nullptr || pixels == nullptr) {
    hr = E_FAIL;
  } else {
    SetMapMode(dc, MM_TEXT);
    // At 96 pixels per inch a 12-point font becomes 12 * 96 / 72 = 16 pixels; with TextScale 0.5
    // it becomes 8. The minus sign below asks CreateFontA for character height rather than cell
    // height.
    const int pixelsPerInch = static_cast<int>(GetDeviceCaps(dc, LOGPIXELSY) * TextScale);
    font =
        CreateFontA(-MulDiv(static_cast<int>(Height), pixelsPerInch, 72), 0, 0, 0,
                    (Flags & Bold) ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, FaceName);
    if (font == nullptr) hr = E_FAIL;
  }

  if (SUCCEEDED(hr)) {
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // White on black makes each pixel's brightness the glyph's coverage.
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_TOP | TA_LEFT);

    SIZE space = {};
    GetTextExtentPoint32A(dc, " ", 1, &space);
    Spacing = GlyphSpacing(space.cy);
    GdiGlyphCanvas canvas(dc);
    LayoutGlyphs(canvas, TextureWidth, TextureHeight, Spacing, GlyphRects);
    // GDI may batch its drawing, so it is flushed before the bitmap's memory is read directly.
    GdiFlush();

    D3DLOCKED_RECT locked = {};
    hr = Texture->LockRect(0, &locked, nullptr, 0);
    if (SUCCEEDED(hr) && locked.pBits == nullptr) {
      Texture->UnlockRect(0);
      hr = E_FAIL;
    }
    if (SUCCEEDED(hr)) {
      ConvertGlyphPixels(static_cast<const uint32_t*>(pixels), TextureWidth, TextureHeight,
                         static_cast<unsigned char*>(locked.pBits), locked.Pitch);
      Texture->UnlockRect(0);
    }
    // GDI does not delete an object that is still selected into a context, so the old ones go back
    // before the clean-up below.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
  }

  if (font) DeleteObject(font);
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  if (FAILED(hr)) {
    ReleaseAndNull(Texture);
    return hr;
  }
  return 0;
}

// The vertex buffer lies in D3DPOOL_DEFAULT and, like the state blocks, must be released before
// the device is reset. A failure part of the way leaves none of the three objects behind.
HRESULT TextureFont::CreateDrawState() {
  if (Device == nullptr) return E_FAIL;
  HRESULT hr = Device->CreateVertexBuffer(FontVertexBufferBytes, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0,
                                          D3DPOOL_DEFAULT, &VertexBuffer, nullptr);
  if (FAILED(hr)) {
    VertexBuffer = nullptr;
    return hr;
  }
  // Two blocks of the same states: the first captures the scene's values before text is
  // drawn and puts them back after; the second sets the text's.
  IDirect3DStateBlock9** blocks[2] = {&SavedStateBlock, &DrawTextStateBlock};
  for (IDirect3DStateBlock9** block : blocks) {
    // Until EndStateBlock the calls below are recorded, not applied, so the scene's current states
    // do not change here.
    hr = Device->BeginStateBlock();
    if (SUCCEEDED(hr)) {
      IDirect3DDevice9* d = Device;
      d->SetTexture(0, Texture);
      d->SetRenderState(D3DRS_ZENABLE, FALSE);
      d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
      d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
      d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
      d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
      // Drops pixels with alpha below 8 of 255. The texture's 4-bit alpha moves in steps of 17, so
      // with opaque text only its fully clear pixels fail the test.
      d->SetRenderState(D3DRS_ALPHAREF, 8);
      d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
      d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
      d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
      d->SetRenderState(D3DRS_STENCILENABLE, FALSE);
      d->SetRenderState(D3DRS_CLIPPING, TRUE);
      d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
      d->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
      d->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
      d->SetRenderState(D3DRS_FOGENABLE, FALSE);
      d->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN |
                                                    D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA);
      // Texture times vertex colour, for alpha as well, so the colour given to DrawString tints
      // and fades the glyphs.
      d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
      d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
      d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
      d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
      d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
      d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
      d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
      d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
      hr = d->EndStateBlock(block);
    }
    if (FAILED(hr)) {
      *block = nullptr;
      // The failed block was set to null just above, so this releases only what was really made:
      // the buffer and, on the second turn, the first block.
      ReleaseDrawState();
      return hr;
    }
  }
  return 0;
}

HRESULT TextureFont::ReleaseDrawState() {
  ReleaseAndNull(VertexBuffer);
  ReleaseAndNull(SavedStateBlock);
  ReleaseAndNull(DrawTextStateBlock);
  return 0;
}

HRESULT TextureFont::ReleaseGlyphTexture() {
  ReleaseAndNull(Texture);
  // With Device null, DrawString and CreateDrawState refuse to run until a new glyph texture is
  // made.
  Device = nullptr;
  return 0;
}

HRESULT TextureFont::DrawString(float x, float y, uint32_t colour, const char* text, uint32_t flags) {
  if (Device == nullptr) return E_FAIL;
  // Without its draw state the font would draw with the scene's states into nothing.
  if (VertexBuffer == nullptr || SavedStateBlock == nullptr || DrawTextStateBlock == nullptr) return E_FAIL;
  if (text == nullptr) return E_FAIL;

  // Capture reads the current values of the recorded states again, so each call restores what the
  // scene had just before it.
  SavedStateBlock->Capture();
  DrawTextStateBlock->Apply();
  // The blocks do not record the vertex format, pixel shader or stream source, so these stay as
  // set here after the return; whatever draws next must set its own.
  Device->SetFVF(FontVertexFormat);
  Device->SetPixelShader(nullptr);
  Device->SetStreamSource(0, VertexBuffer, 0, sizeof(FontVertex));

  const GlyphMetrics metrics = {GlyphRects, TextureWidth, TextureHeight, TextScale, Spacing};
  VertexBufferSink sink(Device, VertexBuffer);
  const int32_t result = LayoutText(metrics, x, y, colour, text, sink);

  // Runs whether or not the layout succeeded, so a failed string does not leave the text's states
  // on the scene.
  SavedStateBlock->Apply();
  return result < 0 ? static_cast<HRESULT>(result) : 0;
}
