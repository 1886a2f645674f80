/*
 * Checks which message boxes App::ReportError shows, what it returns and how often the main window
 * is told to close, first by direct calls and then through StartRunMode. The fixture resets the
 * shared counters and starts the recorder before each test, and the tests then read the recorded
 * entries in Boxes. The startup tests swap the global CreateDirect3D pointer and put it back
 * before checking the boxes.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/win/App.h"
#include "app/win/Direct3DSeam.h"
#include "tests/win/message_boxes.h"
#include "tests/win/test_window.h"

namespace {

HWND MakeWindow() { return MakeTestWindow("error test window", CountingProc, WS_OVERLAPPED, 50, 50); }

class ErrorBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a test. Once a fatal box has been shown, later reports stay silent, so
    // state left over from one test could empty the next one's Boxes.
    CloseMessages = 0;
    FatalErrorShown = 0;
    boxes_.Start();
  }
  void TearDown() override { boxes_.Stop(); }
  BoxRecorder boxes_;
};

TEST_F(ErrorBoxes, FatalBoxClosesTheMainWindowOnceAndSilencesTheRest) {
  App app;
  app.MainWindow = MakeWindow();
  EXPECT_EQ(app.ReportError(ErrOutOfVideoMemory, ErrorBoxWarning), ErrOutOfVideoMemory);
  EXPECT_EQ(app.ReportError(ErrResetFailed, ErrorBoxFatal), ErrResetFailed);
  // From here on each report still returns its own code but adds no box: four calls leave two
  // entries, the warning and the first fatal one.
  EXPECT_EQ(app.ReportError(ErrNoCompatibleDevice, ErrorBoxFatal), ErrNoCompatibleDevice);
  EXPECT_EQ(app.ReportError(ErrMediaNotFound, ErrorBoxReferenceFallback), ErrMediaNotFound);
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[0].Text, "Not enough video memory.");
  EXPECT_EQ(Boxes[0].Type, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(Boxes[1].Text, "Could not reset the Direct3D device.\n\nThis sample will now exit.");
  EXPECT_EQ(Boxes[1].Type, static_cast<UINT>(MB_ICONERROR));
  for (const Box& box : Boxes) {
    EXPECT_EQ(box.Owner, nullptr);
    EXPECT_EQ(box.Caption, "tkq2");
  }
  EXPECT_EQ(CloseMessages, 1);
  DestroyWindow(app.MainWindow);
  app.MainWindow = nullptr;
}

TEST_F(ErrorBoxes, FatalBoxWithoutWindowSendsNothing) {
  App app;
  EXPECT_EQ(app.ReportError(ErrDirect3DUnavailable, ErrorBoxFatal), ErrDirect3DUnavailable);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(CloseMessages, 0);
}

IDirect3D9* NoDirect3D(UINT) { return nullptr; }

TEST_F(ErrorBoxes, StartupWithoutDirect3DShowsItsFatalBox) {
  Direct3DCreateFunction saved = CreateDirect3D;
  CreateDirect3D = NoDirect3D;
  {
    // The inner scope destroys the App while the replacement function is still installed.
    App app;
    EXPECT_EQ(app.StartRunMode(GetModuleHandleA(nullptr)), ErrDirect3DUnavailable);
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_EQ(app.Direct3D, nullptr);
  }
  CreateDirect3D = saved;
  ASSERT_EQ(Boxes.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with this sentence; what follows it is left open.
  EXPECT_EQ(Boxes[0].Text.rfind("Could not initialize Direct3D.", 0), 0u);
  EXPECT_EQ(Boxes[0].Type, static_cast<UINT>(MB_ICONERROR));
}

UINT Direct3DVersionAsked = 0;
IDirect3D9* RealDirect3D(UINT version) {
  Direct3DVersionAsked = version;
  return Direct3DCreate9(version);
}

TEST_F(ErrorBoxes, MainWindowThatCannotBeRegisteredEndsStartupWithGenericBox) {
  // Another window class of that name in this module makes registration fail.
  WNDCLASSA taken = {};
  taken.lpfnWndProc = DefWindowProcA;
  taken.hInstance = GetModuleHandleA(nullptr);
  taken.lpszClassName = "vel WindowClassName";
  // Asserted before CreateDirect3D is swapped, so an early return here leaves no pointer to
  // restore.
  ASSERT_NE(RegisterClassA(&taken), 0);
  Direct3DCreateFunction saved = CreateDirect3D;
  CreateDirect3D = RealDirect3D;
  HRESULT result;
  {
    App app;
    result = app.StartRunMode(GetModuleHandleA(nullptr));
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_EQ(app.Direct3D, nullptr) << "the Direct3D object is released on failure";
  }
  CreateDirect3D = saved;
  // Runs ahead of the skip and the later assertions, so the class name is freed on those paths
  // too.
  UnregisterClassA("vel WindowClassName", GetModuleHandleA(nullptr));
  if (Direct3DVersionAsked == 0) GTEST_SKIP() << "no Direct3D here";
  EXPECT_EQ(Direct3DVersionAsked, 31u);
  EXPECT_LT(result, 0);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text,
            "Generic application error. Enable\ndebug output for detailed information."
            "\n\nThis sample will now exit.");
}

}  // namespace
