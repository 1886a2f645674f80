// Preview mode: a child window of the host's preview pane that shows the program's
// preview bitmap stretched over the whole pane.
#include "app/win/AppFramework.h"

namespace {
// The host names the parent on the command line: make the preview only inside a real
// window that is not the desktop and whose rectangle can be read.
bool UsableParent(HWND parent, RECT& bounds) {
  if (parent == nullptr || !IsWindow(parent) || parent == GetDesktopWindow()) return false;
  return GetWindowRect(parent, &bounds) != 0;
}
}  // namespace

bool CreatePreviewWindow(HINSTANCE instance, int showCommand) {
  RECT bounds;
  if (!UsableParent(PreviewParent, bounds)) return false;

  if (!RegisterSaverWindowClass(instance, CS_HREDRAW | CS_VREDRAW, PreviewWindowProc)) return false;

  PreviewWidth = bounds.right - bounds.left;
  PreviewHeight = bounds.bottom - bounds.top;
  HWND window = CreateWindowExA(0, WindowClassName, "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                PreviewWidth, PreviewHeight, PreviewParent, nullptr, instance,
                                nullptr);
  if (window == nullptr) return false;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return true;
}

bool PaintPreviewBitmap(HDC target, HINSTANCE module, int width, int height) {
  HBITMAP bitmap = LoadBitmapA(module, "IDB_SMALLWND");
  if (bitmap == nullptr) return false;
  HDC memory = CreateCompatibleDC(target);
  if (memory == nullptr) {
    DeleteObject(bitmap);
    return false;
  }
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  StretchBlt(target, 0, 0, width, height, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return true;
}

LRESULT CALLBACK PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      // Loaded anew at every paint from the module that made this window.
      HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
      PaintPreviewBitmap(dc, module, PreviewWidth, PreviewHeight);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
