// The close sequence of the main window: release the device and the Direct3D object,
// shut the scene down, destroy the window, show the frame-rate notice when the check
// fired, and post the quit message.
#include "app/win/CloseSequence.h"

#include <vector>

#include "app/FrameStats.h"
#include "app/win/AppFramework.h"
#include "app/win/Direct3DSeam.h"
#include "app/win/MessageBoxSeam.h"

const unsigned char RateNoticeBytes[] = {
    0x66, 0x70, 0x73, 0x82, 0xAA, 0x36, 0x35, 0x88, 0xC8, 0x8F, 0xE3, 0x82, 0xC5, 0x93, 0xAE, 0x8D, 0xEC,
    0x82, 0xB5, 0x82, 0xDC, 0x82, 0xB5, 0x82, 0xBD, 0x81, 0x42, 0x0A, 0x0A, 0x82, 0xB1, 0x82, 0xCC, 0x83,
    0x58, 0x83, 0x4E, 0x83, 0x8A, 0x81, 0x5B, 0x83, 0x93, 0x83, 0x5A, 0x81, 0x5B, 0x83, 0x6F, 0x81, 0x5B,
    0x82, 0xCD, 0x36, 0x30, 0x66, 0x70, 0x73, 0x82, 0xC5, 0x82, 0xCC, 0x93, 0xAE, 0x8D, 0xEC, 0x82, 0xF0,
    0x91, 0x7A, 0x92, 0xE8, 0x82, 0xB5, 0x82, 0xC4, 0x82, 0xA2, 0x82, 0xDC, 0x82, 0xB7, 0x82, 0xCC, 0x82,
    0xC5, 0x8F, 0x49, 0x97, 0xB9, 0x82, 0xB5, 0x82, 0xDC, 0x82, 0xB7, 0x81, 0x42, 0x0A, 0x0A, 0x89, 0xE6,
    0x96, 0xCA, 0x82, 0xCC, 0x83, 0x8A, 0x83, 0x74, 0x83, 0x8C, 0x83, 0x62, 0x83, 0x56, 0x83, 0x85, 0x83,
    0x8C, 0x81, 0x5B, 0x83, 0x67, 0x82, 0xF0, 0x36, 0x30, 0x83, 0x77, 0x83, 0x8B, 0x83, 0x63, 0x82, 0xC9,
    0x90, 0xDD, 0x92, 0xE8, 0x82, 0xB5, 0x82, 0xC4, 0x82, 0xA9, 0x82, 0xE7, 0x8D, 0xC4, 0x93, 0x78, 0x8E,
    0x8E, 0x8D, 0x73, 0x82, 0xB5, 0x82, 0xC4, 0x89, 0xBA, 0x82, 0xB3, 0x82, 0xA2, 0x81, 0x42,
};
const std::size_t RateNoticeSize = sizeof RateNoticeBytes;
static_assert(sizeof RateNoticeBytes == 168, "the notice is 168 bytes of code page 932");
const char RateNoticeCaption[] = "zrv2";

WideMessageBoxFunction ShowWideMessageBox = MessageBoxW;

void ShowRateNotice() {
  const char* bytes = reinterpret_cast<const char*>(RateNoticeBytes);
  const int size = static_cast<int>(RateNoticeSize);
  const int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
  if (wide <= 0) {
    // No code page 932 on this system: the bytes as they are is the best left.
    std::vector<char> text(bytes, bytes + size);
    text.push_back(0);
    ShowMessageBox(nullptr, text.data(), RateNoticeCaption, MB_OK);
    return;
  }
  std::vector<wchar_t> text(static_cast<std::size_t>(wide) + 1, 0);
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, size, text.data(), wide);
  wchar_t caption[sizeof RateNoticeCaption];
  for (std::size_t i = 0; i < sizeof RateNoticeCaption; ++i)
    caption[i] = static_cast<wchar_t>(RateNoticeCaption[i]);
  ShowWideMessageBox(nullptr, text.data(), caption, MB_OK);
}

namespace {
// Set while the sequence runs: a fatal box raised inside it (a device released with
// references left) sends WM_CLOSE again, and that must not run the sequence twice.
bool CloseInProgress = false;
}  // namespace

void AppFramework::RunCloseSequence() {
  if (CloseInProgress) return;
  CloseInProgress = true;

  ReleaseRenderDevice();
  ReleaseDirect3DObject();
  ShutdownScene();

  HWND window = MainWindow;
  if (window != nullptr) {
    // In full screen the menu is detached and left to the process's end.
    HMENU menu = GetMenu(window);
    if (menu != nullptr) DestroyMenu(menu);
    DestroyWindow(window);
    // Only the sequence that took the window down shows the notice.
    if (FrameRateExceeded == 1) ShowRateNotice();
  }
  PostQuitMessage(0);
  MainWindow = nullptr;

  CloseInProgress = false;
}
