// A plain top-level window for the Windows-side tests, of a window class that
// is registered with its procedure on first use.
#pragma once

#include <windows.h>

inline HWND MakeTestWindow(const char* className, WNDPROC procedure, DWORD style, int width, int height) {
  const HINSTANCE module = GetModuleHandleA(nullptr);
  WNDCLASSA c = {};
  if (!GetClassInfoA(module, className, &c)) {
    c = {};
    c.lpfnWndProc = procedure;
    c.hInstance = module;
    c.lpszClassName = className;
    RegisterClassA(&c);
  }
  return CreateWindowExA(0, className, "", style, 0, 0, width, height, nullptr, nullptr, module, nullptr);
}

// The WM_CLOSE messages that windows of CountingProc have had; such a window
// does not close on them.
inline int CloseMessages = 0;
inline LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    ++CloseMessages;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}
