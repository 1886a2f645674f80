/*
 * Checks a texture-backed font on a real Direct3D 9 device by the pixels it lights, the codes it
 * returns and the references it keeps. The fixture opens a window, a device and a lockable target
 * for each test; Draw clears that target, draws one string in its own scene and copies the pixels
 * out. A font needs CreateGlyphTexture and then CreateDrawState before DrawString succeeds. The
 * failure tests hand the font a proxy device that refuses chosen calls, then compare the real
 * device's reference count with one taken beforehand.
 */
#include <d3d9.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "app/win/TextureFont.h"
#include "tests/win/device_proxy.h"
#include "tests/win/test_window.h"

namespace {

constexpr UINT TargetWidth = 320, TargetHeight = 64;

// A real windowed device with a lockable render target to draw the text into.
class FontOnDevice : public ::testing::Test {
 protected:
  // Each step needs the one before it, so ASSERT stops at the first failure. GoogleTest still runs
  // TearDown then, which relies on the pointers not yet set being null.
  void SetUp() override {
    window = MakeTestWindow("font test window", DefWindowProcA, WS_OVERLAPPEDWINDOW, 400, 200);
    ASSERT_NE(window, nullptr);
    d3d = Direct3DCreate9(31);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS p = {};
    p.Windowed = TRUE;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.BackBufferWidth = TargetWidth;
    p.BackBufferHeight = TargetHeight;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.hDeviceWindow = window;
    // Not a pure device, so the test can read render states back.
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device),
              S_OK);
    ASSERT_EQ(device->CreateRenderTarget(TargetWidth, TargetHeight, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0,
                                         TRUE, &target, nullptr),
              S_OK);
    ASSERT_EQ(device->SetRenderTarget(0, target), S_OK);
  }
  void TearDown() override {
    if (target) target->Release();
    if (device) {
      device->SetRenderTarget(0, nullptr);
      // Release returns the count that remains. Textures, buffers and state blocks each hold a
      // reference on their device, so one that a test forgot shows up as a count above 0. Fonts
      // local to a test are already destroyed when this runs.
      EXPECT_EQ(device->Release(), 0u) << "a device object was left unreleased";
    }
    if (d3d) d3d->Release();
    DestroyWindow(window);
  }

  // Clears the target, draws the text and returns the pixels (0x00RRGGBB).
  std::vector<uint32_t> Draw(TextureFont& font, float x, float y, const char* text, HRESULT* result) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    *result = font.DrawString(x, y, 0xFFFFFFFF, text, 0);
    device->EndScene();
    std::vector<uint32_t> pixels(TargetWidth * TargetHeight);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(target->LockRect(&locked, nullptr, D3DLOCK_READONLY), S_OK);
    for (UINT row = 0; row < TargetHeight; ++row) {
      // Pitch is the row length in bytes and may exceed 320 * 4 = 1280, so rows are stepped in
      // bytes and not in pixels.
      const uint32_t* line =
          reinterpret_cast<const uint32_t*>(static_cast<const char*>(locked.pBits) + row * locked.Pitch);
      // The top byte of X8R8G8B8 has no defined value; without the mask an unlit pixel might not
      // compare equal to 0.
      for (UINT col = 0; col < TargetWidth; ++col) pixels[row * TargetWidth + col] = line[col] & 0xFFFFFF;
    }
    target->UnlockRect();
    return pixels;
  }

  HWND window = nullptr;
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  IDirect3DSurface9* target = nullptr;
};

// Each rectangle holds left, top, right and bottom as fractions of the texture's size. A 12-point
// font is expected to fit in 256 by 256 texels, a 16-point one to need 512 by 512.
TEST_F(FontOnDevice, GlyphCellsLieInsideTheTextureWithoutOverlap) {
  const struct { uint32_t points, size; } cases[] = {{12, 256}, {16, 512}};
  for (const auto& c : cases) {
    TextureFont font("Arial", c.points, TextureFont::Bold);
    ASSERT_EQ(font.CreateGlyphTexture(device), S_OK);
    EXPECT_EQ(font.TextureWidth, c.size);
    EXPECT_EQ(font.TextureHeight, c.size);
    EXPECT_EQ(font.TextScale, 1.0f);
    EXPECT_GT(font.Spacing, 0u);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(font.Texture->GetLevelDesc(0, &desc), S_OK);
    EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
    // Direct3D restores managed textures after a device reset, so only the font's draw state has
    // to be released and remade around one.
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(font.Texture->GetLevelCount(), 1u);
    for (int i = 0; i < 95; ++i) {
      const float* r = font.GlyphRects[i];
      EXPECT_GE(r[0], 0.0f) << i;
      EXPECT_LE(r[2], 1.0f) << i;
      EXPECT_LT(r[0], r[2]) << i;
      EXPECT_LT(r[1], r[3]) << i;
      EXPECT_LE(r[3], 1.0f) << i;
      for (int j = 0; j < i; ++j) {
        const float* q = font.GlyphRects[j];
        // Two cells are apart if one ends where the other begins, or earlier, on either axis, so
        // 0.0 to 0.1 and 0.1 to 0.2 may touch. Looking back only at j < i tests each pair once.
        const bool apart = r[2] <= q[0] || q[2] <= r[0] || r[3] <= q[1] || q[3] <= r[1];
        EXPECT_TRUE(apart) << "cells " << i << " and " << j << " overlap";
      }
    }
  }
}

TEST_F(FontOnDevice, TextAppearsWhereDrawnAndNowhereElse) {
  TextureFont font("Arial", 12, TextureFont::Bold);
  ASSERT_EQ(font.CreateGlyphTexture(device), S_OK);
  ASSERT_EQ(font.CreateDrawState(), S_OK);
  const char* text = "Hello, fish 60.00";
  const float x = 20.0f, y = 10.0f;
  HRESULT drawn = E_FAIL;
  const auto pixels = Draw(font, x, y, text, &drawn);
  ASSERT_EQ(drawn, S_OK);

  // The line's box from the font's own cells: each glyph advances by its cell less the margins.
  float width = 0.0f;
  for (const char* p = text; *p; ++p) {
    // The cells start at the space, so 'H' (72) reads cell 40. The index is valid only for codes
    // 32 to 126, which the text keeps to.
    const float* r = font.GlyphRects[*p - 32];
    width += (r[2] - r[0]) * font.TextureWidth - 2.0f * font.Spacing;
  }
  const float height = (font.GlyphRects[0][3] - font.GlyphRects[0][1]) * font.TextureHeight;
  const int left = int(x) - 1, top = int(y) - 1;
  // The sum left out two margins per glyph; they are added back once, for the last cell. Right and
  // bottom are exclusive, and a pixel of slack on every side allows for rounding.
  const int right = int(x + width + 2.0f * font.Spacing) + 1, bottom = int(y + height) + 1;

  int inside = 0, outside = 0;
  for (UINT row = 0; row < TargetHeight; ++row)
    for (UINT col = 0; col < TargetWidth; ++col) {
      if (pixels[row * TargetWidth + col] == 0) continue;
      const bool in = int(col) >= left && int(col) < right && int(row) >= top && int(row) < bottom;
      (in ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 100) << "the text was not drawn";
  EXPECT_EQ(outside, 0) << "pixels lit outside the text's box";

  // The first glyph starts at the given x, not at its left margin.
  int firstColumn = TargetWidth;
  // Finds the leftmost lit column over all rows; with nothing lit it stays at 320 and fails the
  // upper check.
  for (UINT row = 0; row < TargetHeight; ++row)
    for (UINT col = 0; col < TargetWidth; ++col)
      if (pixels[row * TargetWidth + col] != 0 && int(col) < firstColumn) firstColumn = int(col);
  EXPECT_GE(firstColumn, int(x) - 1);
  EXPECT_LE(firstColumn, int(x) + 3);
}

TEST_F(FontOnDevice, DrawingRestoresTheScenesStates) {
  TextureFont font("Arial", 12, TextureFont::Bold);
  ASSERT_EQ(font.CreateGlyphTexture(device), S_OK);
  ASSERT_EQ(font.CreateDrawState(), S_OK);
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } scene[] = {{D3DRS_ZENABLE, TRUE},          {D3DRS_ALPHABLENDENABLE, FALSE},
               {D3DRS_FOGENABLE, TRUE},        {D3DRS_CULLMODE, D3DCULL_NONE},
               {D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_SRCBLEND, D3DBLEND_ONE}};
  for (const auto& s : scene) device->SetRenderState(s.state, s.value);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  HRESULT drawn = E_FAIL;
  Draw(font, 0.0f, 0.0f, "states", &drawn);
  // A refused draw may not touch the states at all, so the checks below mean something only after
  // a successful one.
  ASSERT_EQ(drawn, S_OK);
  for (const auto& s : scene) {
    // Matches no value in the table, so a read that fails cannot pass.
    DWORD value = 0xDEAD;
    device->GetRenderState(s.state, &value);
    EXPECT_EQ(value, s.value) << s.state;
  }
  DWORD filter = 0;
  device->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
  EXPECT_EQ(filter, static_cast<DWORD>(D3DTEXF_LINEAR));
  IDirect3DBaseTexture9* bound = nullptr;
  // The stage was empty before the draw and must be empty again. GetTexture adds a reference to
  // what it returns; unless given back, it would upset the count in TearDown.
  device->GetTexture(0, &bound);
  EXPECT_EQ(bound, nullptr);
  if (bound) bound->Release();
}

// Takes one font through its stages: nothing made, glyphs only, draw state released, draw state
// remade. DrawString must answer E_FAIL in all but the last.
TEST_F(FontOnDevice, WithoutItsDrawStateNothingIsDrawn) {
  TextureFont font("Arial", 12, TextureFont::Bold);
  HRESULT drawn = S_OK;
  auto pixels = Draw(font, 10.0f, 10.0f, "no device", &drawn);
  EXPECT_EQ(drawn, E_FAIL);

  ASSERT_EQ(font.CreateGlyphTexture(device), S_OK);
  pixels = Draw(font, 10.0f, 10.0f, "no draw state", &drawn);
  EXPECT_EQ(drawn, E_FAIL);
  for (uint32_t p : pixels) ASSERT_EQ(p, 0u);

  ASSERT_EQ(font.CreateDrawState(), S_OK);
  font.ReleaseDrawState();  // as before a reset
  EXPECT_EQ(font.VertexBuffer, nullptr);
  EXPECT_EQ(font.SavedStateBlock, nullptr);
  EXPECT_EQ(font.DrawTextStateBlock, nullptr);
  pixels = Draw(font, 10.0f, 10.0f, "after release", &drawn);
  EXPECT_EQ(drawn, E_FAIL);
  for (uint32_t p : pixels) ASSERT_EQ(p, 0u);

  // Made again, as after a reset: draws again.
  ASSERT_EQ(font.CreateDrawState(), S_OK);
  // ReleaseDrawState kept the glyph texture and the device, so CreateDrawState alone was enough.
  pixels = Draw(font, 10.0f, 10.0f, "again", &drawn);
  EXPECT_EQ(drawn, S_OK);
  int lit = 0;
  for (uint32_t p : pixels) lit += p != 0;
  EXPECT_GT(lit, 20);
}

TEST_F(FontOnDevice, ReleasesLeaveNothingOnTheDevice) {
  auto* font = new TextureFont("Arial", 12, TextureFont::Bold);
  ASSERT_EQ(font->CreateGlyphTexture(device), S_OK);
  ASSERT_EQ(font->CreateDrawState(), S_OK);
  EXPECT_EQ(font->ReleaseDrawState(), S_OK);
  EXPECT_EQ(font->ReleaseGlyphTexture(), S_OK);
  EXPECT_EQ(font->Device, nullptr);
  EXPECT_EQ(font->Texture, nullptr);
  delete font;  // finds nothing left
  // TearDown checks that the device's last reference is the test's own.
}

// The real device, with failures injected into the calls the font makes.
class FailingDevice : public DeviceProxy {
 public:
  using DeviceProxy::DeviceProxy;
  HRESULT TextureResult = S_OK;
  bool UnlockableTexture = false;  // made in the default pool, where it cannot be locked
  HRESULT VertexBufferResult = S_OK;
  int FailingEndStateBlock = 0;  // 1 for the first recording, 2 for the second
  // Raised before it is compared, so a FailingEndStateBlock of 0 fails no call.
  int EndStateBlocks = 0;

  HRESULT STDMETHODCALLTYPE CreateTexture(UINT w, UINT h, UINT levels, DWORD usage, D3DFORMAT format,
                                          D3DPOOL pool, IDirect3DTexture9** out, HANDLE* shared) override {
    if (FAILED(TextureResult)) return TextureResult;
    // Creation succeeds in the default pool, so the font meets the failure only at its lock, when
    // it already owns a texture to release.
    return inner_->CreateTexture(w, h, levels, usage, format, UnlockableTexture ? D3DPOOL_DEFAULT : pool, out,
                                 shared);
  }
  HRESULT STDMETHODCALLTYPE CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                               IDirect3DVertexBuffer9** out, HANDLE* shared) override {
    if (FAILED(VertexBufferResult)) return VertexBufferResult;
    return inner_->CreateVertexBuffer(length, usage, fvf, pool, out, shared);
  }
  HRESULT STDMETHODCALLTYPE EndStateBlock(IDirect3DStateBlock9** out) override {
    // The real recording has to end even when a failure will be reported, or the device would stay
    // in recording mode.
    const HRESULT hr = inner_->EndStateBlock(out);
    if (++EndStateBlocks != FailingEndStateBlock) return hr;
    // The finished block is given back before the failure is reported; otherwise the proxy itself
    // would leak a device reference and spoil the count.
    if (SUCCEEDED(hr) && *out) (*out)->Release();
    *out = nullptr;
    return D3DERR_INVALIDCALL;
  }
};

// Reads the count without changing it: with 3 references, AddRef makes 4 and Release returns 3.
ULONG References(IDirect3DDevice9* device) {
  device->AddRef();
  return device->Release();
}

TEST_F(FontOnDevice, GlyphTextureFailuresLeaveNothingBehind) {
  const struct {
    const char* name;
    HRESULT texture;
    bool unlockable;
  } cases[] = {{"no video memory for the texture", D3DERR_OUTOFVIDEOMEMORY, false},
               {"the texture cannot be locked", S_OK, true}};
  const ULONG baseline = References(device);
  for (const auto& c : cases) {
    FailingDevice failing(device);
    failing.TextureResult = c.texture;
    failing.UnlockableTexture = c.unlockable;
    TextureFont font("Arial", 12, TextureFont::Bold);
    const HRESULT hr = font.CreateGlyphTexture(&failing);
    EXPECT_TRUE(FAILED(hr)) << c.name;
    // An injected creation error must come back unchanged. The lock error is chosen by the
    // runtime, so there any failing code will do.
    if (FAILED(c.texture)) {
      EXPECT_EQ(hr, c.texture) << c.name;
    }
    EXPECT_EQ(font.Texture, nullptr) << c.name;
    EXPECT_EQ(References(device), baseline) << c.name;
  }
}

TEST_F(FontOnDevice, DrawStateFailuresReleaseWhatWasMade) {
  TextureFont font("Arial", 12, TextureFont::Bold);
  ASSERT_EQ(font.CreateGlyphTexture(device), S_OK);
  const ULONG baseline = References(device);
  const struct {
    const char* name;
    HRESULT vertexBuffer;
    int failingBlock;
  } cases[] = {{"vertex buffer", D3DERR_OUTOFVIDEOMEMORY, 0},
               {"first state block", S_OK, 1},
               {"second state block", S_OK, 2}};
  for (const auto& c : cases) {
    FailingDevice failing(device);
    failing.VertexBufferResult = c.vertexBuffer;
    failing.FailingEndStateBlock = c.failingBlock;
    font.Device = &failing;
    EXPECT_TRUE(FAILED(font.CreateDrawState())) << c.name;
    EXPECT_EQ(font.VertexBuffer, nullptr) << c.name;
    EXPECT_EQ(font.SavedStateBlock, nullptr) << c.name;
    EXPECT_EQ(font.DrawTextStateBlock, nullptr) << c.name;
    EXPECT_EQ(References(device), baseline) << c.name;
    HRESULT drawn = S_OK;
    // The font outlives the proxy, so it gets the real device back before the draw and before the
    // proxy goes out of scope.
    font.Device = device;
    for (uint32_t p : Draw(font, 10.0f, 10.0f, "nothing", &drawn)) ASSERT_EQ(p, 0u) << c.name;
    EXPECT_EQ(drawn, E_FAIL) << c.name;
  }
}

// The font keeps 79 characters and a terminator of a 120-character name. Comparing as strings also
// shows that the terminator is there.
TEST_F(FontOnDevice, FaceNameIsCutAtEightyBytes) {
  const std::string longName(120, 'F');
  TextureFont font(longName.c_str(), 12, 0);
  EXPECT_EQ(std::string(font.FaceName), std::string(79, 'F'));
}

}  // namespace
