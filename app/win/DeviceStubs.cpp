// Temporary stand-ins for the device, catalog and message-handling operations so the
// saver links; each goes when its real implementation arrives.
#include "app/win/App.h"

bool AcceptDeviceCallback(const D3DCAPS9*, VertexProcessingKind, D3DFORMAT) { return true; }

HRESULT AppFramework::ApplyWindowStyle() { return 0; }
bool AppFramework::ChooseWindowedSettings(bool, bool) { return false; }
bool AppFramework::ChooseFullscreenSettings(bool, bool) { return false; }
HRESULT AppFramework::ChooseStartupSettings() { return 0; }
HRESULT AppFramework::CreateRenderDevice() { return E_NOTIMPL; }
void AppFramework::FillPresentParameters() {}
HRESULT AppFramework::ResetRenderDevice() { return E_NOTIMPL; }
HRESULT AppFramework::HandleClientResize() { return 0; }
HRESULT AppFramework::ToggleWindowed() { return E_NOTIMPL; }
void AppFramework::ReleaseRenderDevice() {}
// The window is destroyed while MainWindow is still set, so messages sent during destruction find
// it. A second call skips the destruction but posts the quit message again.
void AppFramework::RunCloseSequence() {
  if (MainWindow) DestroyWindow(MainWindow);
  PostQuitMessage(0);
  MainWindow = nullptr;
}
LRESULT AppFramework::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled here and not passed on, because DefWindowProcA would answer WM_CLOSE by destroying the
  // window itself, leaving MainWindow set and no quit message posted.
  if (message == WM_CLOSE) {
    RunCloseSequence();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
// Adds nothing of its own, so input messages get the framework's default treatment.
LRESULT App::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return AppFramework::HandleMessage(window, message, wParam, lParam);
}
