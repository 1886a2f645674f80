// The run mode's message loop, the per-frame driver and the nestable pause.
#include "app/FrameClock.h"
#include "app/FrameStep.h"
#include "app/win/AppFramework.h"
#include "app/win/Direct3DSeam.h"

namespace {

// The frame's phases, played on the application object.
class AppFrameSteps final : public FrameSteps {
 public:
  explicit AppFrameSteps(AppFramework& app) : app_(app) {}
  void StoreElapsedTime(float seconds) override { app_.ElapsedTime = seconds; }
  int32_t UpdateScene() override { return app_.UpdateScene(); }
  int32_t DrawScene() override { return app_.DrawScene(); }
  void UpdateFrameStats() override { app_.UpdateFrameStats(); }
  void Present() override {
    // A lost device only raises the flag here; RenderFrame does the recovery on later turns.
    if (Direct3DCalls->Present(app_.Device) == D3DERR_DEVICELOST) {
      app_.DeviceLost = true;
    }
  }

 private:
  AppFramework& app_;
};

}  // namespace

int AppFramework::RunMessageLoop() {
  HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(113));
  MSG message = {};
  message.message = 0;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  while (message.message != WM_QUIT) {
    if (QuitRequested == 1) SendMessageA(MainWindow, WM_CLOSE, 0, 0);
    bool taken;
    // While active the loop polls, and an empty queue means a frame is drawn. While paused it
    // blocks in GetMessageA, so the thread sleeps until a message comes.
    if (IsActive) {
      taken = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0;
    } else {
      // GetMessage gives -1 on an error; it still filled no message worth dispatching.
      taken = GetMessageA(&message, nullptr, 0, 0) > 0 || message.message == WM_QUIT;
    }
    if (taken) {
      if (message.message == WM_QUIT) break;
      if (accelerators && MainWindow &&
          TranslateAcceleratorA(MainWindow, accelerators, &message)) {
        continue;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else {
      // Limits the retries on a lost device to about ten a second.
      if (DeviceLost) Sleep(100);
      if (IsActive && RenderFrame() < 0) SendMessageA(MainWindow, WM_CLOSE, 0, 0);
    }
  }
  if (accelerators) DestroyAcceleratorTable(accelerators);
  return static_cast<int>(message.wParam);
}

// Draws one frame, or takes a lost device one step towards recovery. A negative result makes the
// message loop close the window, so a device that is merely not ready yet has to give 0.
HRESULT AppFramework::RenderFrame() {
  if (DeviceLost) {
    const HRESULT level = Direct3DCalls->TestCooperativeLevel(Device);
    if (level == D3DERR_DEVICELOST) return 0;  // not yet: try again next turn
    if (level == D3DERR_DEVICENOTRESET) {
      // A windowed back buffer follows the desktop's format, which may have changed while the
      // device was lost, so it is read again before the reset.
      if (IsWindowed) {
        const AdapterRecord* adapter = Settings.CurrentAdapter();
        if (adapter) {
          Direct3DCalls->GetAdapterDisplayMode(Direct3D, adapter->Ordinal,
                                               &Settings.WindowedDisplayMode);
          PresentParams.BackBufferFormat = Settings.WindowedDisplayMode.Format;
        }
      }
      // RunFrameSteps is not reached on the turn of a reset.
      return ResetRenderDevice();
    }
    if (FAILED(level)) return level;
    DeviceLost = false;
  }
  AppFrameSteps steps(*this);
  return RunFrameSteps(steps);
}

void AppFramework::UpdateFrameStats() {
  CountFrame(BackBufferDesc.Width, BackBufferDesc.Height, FramesPerSecond, FrameStatsText);
}

// IsActive takes StepPause's answer rather than !pause, because pauses nest and ending an inner
// one need not restart rendering.
void AppFramework::SetPaused(bool pause) { IsActive = StepPause(pause); }
