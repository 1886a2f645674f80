/*
 * Compares the painted preview with the embedded bitmap, pixel by pixel, and checks which parent
 * windows accept a preview child. The paint tests read the bitmap through GDI, fill a memory
 * surface with a marker colour, paint over it and look for pixels that differ. The window tests
 * set PreviewParent first, because CreatePreviewWindow is not given the parent as an argument.
 * Without a loadable saver module, the tests that need the bitmap are skipped.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/win/AppFramework.h"
#include "tests/win/saver_module.h"

namespace {

// A 32-bit top-down memory surface to paint into.
struct Surface {
  Surface(int width, int height) : Width(width), Height(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so pixel (x, y) is Bits[y * Width + x];
    // 32-bit rows need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Dc = CreateCompatibleDC(nullptr);
    Bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&Bits), nullptr, 0);
    Previous = SelectObject(Dc, Bitmap);
  }
  // GDI does not delete a bitmap that is still selected into a device context, so the earlier one
  // goes back in first.
  ~Surface() {
    SelectObject(Dc, Previous);
    DeleteObject(Bitmap);
    DeleteDC(Dc);
  }
  void Fill(uint32_t colour) {
    // GDI may batch its drawing; the flush finishes it before the memory is touched directly.
    GdiFlush();
    for (int i = 0; i < Width * Height; ++i) Bits[i] = colour;
  }
  uint32_t At(int x, int y) {
    GdiFlush();
    return Bits[y * Width + x] & 0xFFFFFFu;
  }
  int Width, Height;
  HDC Dc;
  HBITMAP Bitmap;
  HGDIOBJ Previous;
  uint32_t* Bits = nullptr;
};

// The preview bitmap's own pixels, read through GDI.
std::vector<uint32_t> BitmapPixels(HMODULE module, int& width, int& height) {
  HBITMAP bitmap = LoadBitmapA(module, "IDB_SMALLWND");
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  width = info.bmWidth;
  height = info.bmHeight;
  // Copying into a 32-bit surface converts the bitmap, whatever its depth, to the form in which
  // the tests read their targets.
  Surface copy(width, height);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(copy.Dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = copy.At(x, y);
  return pixels;
}

class PreviewPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    Module = LoadSaverResources();
    if (Module == nullptr) GTEST_SKIP() << "SHOAL_SCR names no loadable saver";
    Pixels = BitmapPixels(Module, Width, Height);
    ASSERT_GT(Width, 1);
    ASSERT_GT(Height, 1);
  }
  void TearDown() override {
    if (Module) FreeLibrary(Module);
  }
  HMODULE Module = nullptr;
  std::vector<uint32_t> Pixels;
  int Width = 0, Height = 0;
};

TEST_F(PreviewPaint, SameSizeCopiesTheBitmapExactly) {
  Surface target(Width, Height);
  // A pixel that the paint missed keeps this marker colour, which the comparison can then find.
  target.Fill(0xFF00FF);
  ASSERT_TRUE(PaintPreviewBitmap(target.Dc, Module, Width, Height));
  int differing = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) differing += target.At(x, y) != Pixels[y * Width + x];
  EXPECT_EQ(differing, 0);
}

TEST_F(PreviewPaint, StretchesOverTheWholeTargetSize) {
  // Twice the bitmap's size, inside a larger surface: every target pixel comes from
  // the source pixel it covers, and nothing outside the given size is touched.
  Surface target(2 * Width + 8, 2 * Height + 8);
  target.Fill(0xFF00FF);
  ASSERT_TRUE(PaintPreviewBitmap(target.Dc, Module, 2 * Width, 2 * Height));
  // Halving with integers maps 2 by 2 target pixels to one source pixel: (5, 3) reads (2, 1).
  int differing = 0;
  for (int y = 0; y < 2 * Height; ++y)
    for (int x = 0; x < 2 * Width; ++x) differing += target.At(x, y) != Pixels[(y / 2) * Width + x / 2];
  EXPECT_EQ(differing, 0);
  // The surface is 8 pixels wider and higher than the painted area; this column, like the row
  // checked next, lies in the strip that must stay untouched.
  for (int y = 0; y < target.Height; ++y) {
    EXPECT_EQ(target.At(2 * Width + 3, y), 0xFF00FFu);
  }
  for (int x = 0; x < target.Width; ++x) {
    EXPECT_EQ(target.At(x, 2 * Height + 3), 0xFF00FFu);
  }
}

// Depends on the test program carrying no IDB_SMALLWND resource of its own.
TEST(PreviewPaintWithoutBitmap, PaintsNothing) {
  Surface target(16, 16);
  target.Fill(0x123456);
  EXPECT_FALSE(PaintPreviewBitmap(target.Dc, GetModuleHandleA(nullptr), 16, 16));
  EXPECT_EQ(target.At(8, 8), 0x123456u);
}

// ---- Which parents get a preview ----

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

HWND MakeTopWindow(int width, int height) {
  static bool registered = false;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // A second registration of the same class would fail, and more than one test comes through here.
  if (!registered) {
    WNDCLASSA c = {};
    c.lpfnWndProc = PlainProc;
    c.hInstance = instance;
    c.lpszClassName = "preview test parent";
    RegisterClassA(&c);
    registered = true;
  }
  return CreateWindowExA(0, "preview test parent", "parent", WS_OVERLAPPED, 20, 30, width, height,
                         nullptr, nullptr, instance, nullptr);
}

TEST(PreviewWindow, RefusesMissingDesktopAndDeadParents) {
  HWND gone = MakeTopWindow(100, 80);
  DestroyWindow(gone);
  // The desktop is a live window, so testing for a valid handle alone would not refuse it.
  const HWND refused[] = {nullptr, GetDesktopWindow(), gone,
                          reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7FFFFFF0))};
  for (HWND parent : refused) {
    PreviewParent = parent;
    EXPECT_FALSE(CreatePreviewWindow(GetModuleHandleA(nullptr), SW_SHOW)) << parent;
  }
}

TEST(PreviewWindow, ChildCoversTheParentsWindowSizeAndQuitsWhenDestroyed) {
  HWND parent = MakeTopWindow(160, 120);
  ASSERT_NE(parent, nullptr);
  PreviewParent = parent;
  ASSERT_TRUE(CreatePreviewWindow(GetModuleHandleA(nullptr), SW_SHOW));
  HWND child = FindWindowExA(parent, nullptr, "vel WindowClassName", nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & 0xFFFF0000u, 0x56000000u);
  // Both sizes are the parent's outer size, frame and caption included, not its smaller client
  // area.
  EXPECT_EQ(PreviewWidth, 160);
  EXPECT_EQ(PreviewHeight, 120);
  RECT bounds;
  GetWindowRect(child, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 160);
  EXPECT_EQ(bounds.bottom - bounds.top, 120);
  // A top-level test finds no preview: only run-mode windows count as a running copy.
  EXPECT_EQ(FindWindowA("vel WindowClassName", nullptr), nullptr);

  // Windows destroys children with their parent, which is how the preview learns that its host is
  // gone.
  DestroyWindow(parent);
  MSG message;
  bool quit = false;
  // Removing the messages also keeps the WM_QUIT out of later tests on this thread.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) quit = true;
  }
  EXPECT_TRUE(quit) << "the preview ends when the host destroys its parent";
}

}  // namespace
