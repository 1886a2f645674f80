// The frame driver and the message loop on a scripted device.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/FrameClock.h"
#include "app/FrameStats.h"
#include "app/win/AppFramework.h"
#include "app/win/Direct3DSeam.h"
#include "tests/win/test_window.h"

namespace {

// Every read of the counter moves it on by 1/100 s, so no frame sees zero elapsed time.
int64_t Counter = 1000000;
// At 100 counts per second, one step of the counter is 1/100 s.
bool Frequency(int64_t* f) {
  *f = 100;
  return true;
}
int64_t Tick() { return Counter++; }
uint32_t Milliseconds() { return 0; }
const FrameTimeSource Ticking = {Frequency, Tick, Milliseconds};

// Answers with whatever results the test has set and counts the calls, so a test can steer the
// device state and see how far a frame got.
struct ScriptedDevice final : Direct3DSeam {
  HRESULT Cooperative = D3D_OK;
  HRESULT PresentResult = D3D_OK;
  int Presents = 0;
  int Tests = 0;
  HRESULT TestCooperativeLevel(IDirect3DDevice9*) override {
    ++Tests;
    return Cooperative;
  }
  HRESULT Present(IDirect3DDevice9*) override {
    ++Presents;
    return PresentResult;
  }
};

// A framework whose scene only counts, and fails its update from a given frame on.
struct CountingApp final : AppFramework {
  int Updates = 0, Draws = 0;
  int FailUpdateAt = -1;
  float LastElapsed = 0.0f;
  HRESULT UpdateScene() override {
    LastElapsed = ElapsedTime;
    // The number is compared for equality, so just that one update fails. Updates is raised first
    // and counts from 1, so the default of -1 lets every update pass.
    return ++Updates == FailUpdateAt ? E_FAIL : 0;
  }
  HRESULT DrawScene() override {
    ++Draws;
    return 0;
  }
};

int Closes = 0;
// The window is not destroyed here; TearDown does that. The exit code 7 lets a test tell that the
// loop returned the quit message's own value.
LRESULT CALLBACK QuitOnClose(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    ++Closes;
    PostQuitMessage(7);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

HWND MakeWindow() { return MakeTestWindow("frame test window", QuitOnClose, WS_OVERLAPPED, 50, 50); }

class FrameDriver : public ::testing::Test {
 protected:
  // The order matters: the constructor of the app raises PauseCount, so the count is zeroed before
  // it, and the time source and device calls are swapped first so that the app meets only scripted
  // ones.
  void SetUp() override {
    SetFrameTimeSource(&Ticking);
    ResetFrameStats();
    PauseCount = 0;
    Closes = 0;
    Saved = Direct3DCalls;
    Direct3DCalls = &Device;
    app = new CountingApp;
    // Any non-null pointer will do: the scripted calls never touch it.
    app->Device = reinterpret_cast<IDirect3DDevice9*>(&Device);
    app->BackBufferDesc.Width = 640;
    app->BackBufferDesc.Height = 480;
  }
  // The fake device pointer is cleared before the app is deleted, so that its destruction cannot
  // take it for a real device. The real call table returns only after that.
  void TearDown() override {
    app->Device = nullptr;
    if (app->MainWindow) DestroyWindow(app->MainWindow);
    app->MainWindow = nullptr;
    delete app;
    Direct3DCalls = Saved;
    SetFrameTimeSource(nullptr);
  }
  ScriptedDevice Device;
  Direct3DSeam* Saved = nullptr;
  CountingApp* app = nullptr;
};

// Pausing is a count, so the single SetPaused(false) balances the pause made by the constructor.
// Every test that wants frames has to make this call.
TEST_F(FrameDriver, ConstructionPausesUntilStartupEnds) {
  EXPECT_EQ(PauseCount, 1);
  EXPECT_FALSE(app->IsActive);
  app->SetPaused(false);
  EXPECT_TRUE(app->IsActive);
}

TEST_F(FrameDriver, FrameStoresElapsedTimeUpdatesDrawsCountsAndPresents) {
  app->SetPaused(false);
  EXPECT_EQ(app->RenderFrame(), 0);
  EXPECT_EQ(app->Updates, 1);
  EXPECT_EQ(app->Draws, 1);
  EXPECT_EQ(Device.Presents, 1);
  EXPECT_GT(app->LastElapsed, 0.0f);
  // The statistics were reset in SetUp, and a single frame has not yet produced a rate; the size
  // comes from the BackBufferDesc set there.
  EXPECT_STREQ(app->FrameStatsText, "0.00 fps (640x480)");
}

// The loss is noticed at the end of a frame, by Present, and the recovery at the start of a later
// one, by TestCooperativeLevel. Only the first and last of the four frames update and present,
// hence two of each.
TEST_F(FrameDriver, LostDeviceWaitsThenResumes) {
  app->SetPaused(false);
  Device.PresentResult = D3DERR_DEVICELOST;
  app->RenderFrame();
  EXPECT_TRUE(app->DeviceLost) << "a present that reports loss marks the device lost";

  Device.PresentResult = D3D_OK;
  Device.Cooperative = D3DERR_DEVICELOST;
  EXPECT_EQ(app->RenderFrame(), 0);
  EXPECT_EQ(app->Updates, 1) << "no frame while the device is lost";
  EXPECT_TRUE(app->DeviceLost);

  // Unlike a plain loss, which counts as a quiet wait, any such other failure is handed back to
  // the caller, still without an update.
  Device.Cooperative = D3DERR_DRIVERINTERNALERROR;
  EXPECT_EQ(app->RenderFrame(), D3DERR_DRIVERINTERNALERROR);
  EXPECT_EQ(app->Updates, 1);

  Device.Cooperative = D3D_OK;
  EXPECT_EQ(app->RenderFrame(), 0);
  EXPECT_FALSE(app->DeviceLost);
  EXPECT_EQ(app->Updates, 2);
  EXPECT_EQ(Device.Presents, 2);
}

TEST_F(FrameDriver, OtherPresentFailuresAreIgnored) {
  app->SetPaused(false);
  Device.PresentResult = E_FAIL;
  EXPECT_EQ(app->RenderFrame(), 0);
  EXPECT_FALSE(app->DeviceLost);
}

TEST_F(FrameDriver, LoopClosesTheWindowWhenTheSceneFails) {
  app->MainWindow = MakeWindow();
  app->FailUpdateAt = 5;
  app->SetPaused(false);
  EXPECT_EQ(app->RunMessageLoop(), 7) << "the loop returns the quit message's code";
  EXPECT_EQ(app->Updates, 5);
  // The fifth update fails and its frame is not drawn, so there is one draw fewer than updates.
  EXPECT_EQ(app->Draws, 4);
  EXPECT_GE(Closes, 1);
}

TEST_F(FrameDriver, LoopClosesTheWindowOnceTheRateCheckFired) {
  app->MainWindow = MakeWindow();
  QuitRequested = 1;
  EXPECT_EQ(app->RunMessageLoop(), 7);
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(app->Updates, 0) << "paused: the loop waits and renders nothing";
}

TEST_F(FrameDriver, PausedLoopDoesNotRender) {
  app->MainWindow = MakeWindow();
  // The message is queued before the loop starts, because a paused loop waits for messages and
  // would otherwise have nothing to wake it.
  PostMessageA(app->MainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(app->RunMessageLoop(), 7);
  EXPECT_EQ(app->Updates, 0);
  EXPECT_EQ(Device.Presents, 0);
}

}  // namespace
