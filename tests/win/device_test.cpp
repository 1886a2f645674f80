/*
 * Tests the application framework's choice of display settings and its handling of device
 * creation, reset, toggling, loss and closing, with Direct3D and the message boxes replaced by
 * scripted versions. Scene hooks and scripted Direct3D calls can write to one shared Log, so a
 * test can compare the exact order of both. The fixture resets that log and the process-wide flags
 * before each test; tests with a table of cases mostly build their own ScriptedDirect3D and
 * ScriptedApp per case. A script must be filled in before the catalog is built or the call it
 * answers is made, since settings are derived from it at that point.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ErrorText.h"
#include "app/FrameClock.h"
#include "app/FrameStats.h"
#include "app/win/AppFramework.h"
#include "app/win/CloseSequence.h"
#include "app/win/MessageBoxSeam.h"
#include "tests/win/message_boxes.h"
#include "tests/win/scripted_direct3d.h"

namespace {

// ScriptedApp appends to this directly, while the scripted Direct3D writes here once its Log
// member points at it. Having one vector for both is what makes the interleaving of scene and
// device calls testable.
std::vector<std::string> Log;

// Holds its own copies of the strings, as the pointers given to a message box need not stay valid
// after the call returns.
struct WideBox {
  std::wstring Text, Caption;
  UINT Type;
};
std::vector<WideBox> WideBoxes;
// Takes the place of the real wide message box and answers IDOK at once, so no modal dialog blocks
// the run. Text and caption must not be null because both are turned into std::wstring.
int WINAPI RecordWideBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  WideBoxes.push_back({text, caption, type});
  return IDOK;
}

// The framework with scene hooks that log their calls and answer from a script.
class ScriptedApp : public AppFramework {
 public:
  // Answers for successive calls of the two hooks that can fail. With CreateResults = {E_FAIL} the
  // first creation fails, and the retry, with its script used up, succeeds.
  std::deque<HRESULT> CreateResults, ApplyResults;
  HRESULT CreateSceneResources() override {
    Log.push_back("CreateSceneResources");
    return PopResult(CreateResults);
  }
  HRESULT ApplyDeviceStates() override {
    Log.push_back("ApplyDeviceStates");
    return PopResult(ApplyResults);
  }
  // The release hooks always succeed; they are here to show in the log that they were called and
  // in what order.
  HRESULT ReleaseDeviceStates() override {
    Log.push_back("ReleaseDeviceStates");
    return 0;
  }
  HRESULT DestroySceneResources() override {
    Log.push_back("DestroySceneResources");
    return 0;
  }
  HRESULT ShutdownScene() override {
    Log.push_back("ShutdownScene");
    return 0;
  }
  HRESULT DrawScene() override {
    Log.push_back("DrawScene");
    return 0;
  }
};

// Creates a hidden 800 by 600 window that runs the framework's real window procedure. The size is
// the outer one, so the client area is smaller. Windows sends creation messages to MainWindowProc
// before CreateWindowExA returns, at a time when the app's MainWindow is not yet set.
HWND MakeMainWindow() {
  // A window class can be registered once per process under a given name, and this function is
  // called many times, so the flag skips later attempts.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c = {};
    c.lpfnWndProc = MainWindowProc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.lpszClassName = "device test window";
    RegisterClassA(&c);
    registered = true;
  }
  HMENU menu = CreateMenu();
  // The command number matches the one MenuCommandsClose sends. The menu also gives the
  // full-screen tests something to detach and reattach.
  AppendMenuA(menu, MF_STRING, 40006, "E&xit");
  return CreateWindowExA(0, "device test window", "tkq2", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, menu,
                         GetModuleHandleA(nullptr), nullptr);
}

// Points the framework and its catalog at the scripted Direct3D and builds the catalog.
HRESULT BuildScriptedCatalog(ScriptedApp& app, bool depth, DeviceFilterFunction filter = nullptr) {
  app.Direct3D = app.Catalog.Direct3D = ScriptedDirect3D::Object();
  app.Catalog.UsesDepthBuffer = depth;
  app.Catalog.DeviceFilter = filter;
  return app.Catalog.BuildCatalog();
}

// The expected texts are written out here, so a change of wording in the framework fails the exact
// comparisons below. This ending marks a fatal box, whereas ReferenceSuffix marks the warning
// shown before falling back.
const char* const Suffix = "\n\nThis sample will now exit.";
const char* const ReferenceSuffix =
    "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\nDirect3D "
    "feature "
    "set, but runs very slowly.";
const char* const GenericText = "Generic application error. Enable\ndebug output for detailed information.";
const char* const LeakText =
    "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";

// Gives each test a scripted Direct3D, an app and recorders for both kinds of message box. The app
// is declared after d3d, so it is destroyed first, while the scripted Direct3D still exists.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log.clear();
    WideBoxes.clear();
    // These two flags are process-wide and would otherwise carry over from an earlier test,
    // changing which boxes appear in this one.
    FatalErrorShown = 0;
    FrameRateExceeded = 0;
    boxes_.Start();
    // The real function must be saved before it is replaced; the other way round, TearDown would
    // restore the recorder.
    savedWideBox = ShowWideMessageBox;
    ShowWideMessageBox = RecordWideBox;
  }
  void TearDown() override {
    // Tests that end in a close or a fatal box have already lost the window and left MainWindow
    // null. The others lose it here, while the box recorders are still in place, so a box raised
    // during destruction does not stop the run.
    if (app.MainWindow) DestroyWindow(app.MainWindow);
    app.MainWindow = nullptr;
    MSG m;
    // Empties the thread's message queue, including a WM_QUIT posted by the close sequence. A
    // leftover one could satisfy the WM_QUIT check of a later test.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    boxes_.Stop();
    ShowWideMessageBox = savedWideBox;
  }

  // The run-mode state up to the device: catalog, window, rectangles.
  void Prepare(bool depth = true) {
    ASSERT_EQ(BuildScriptedCatalog(app, depth, AcceptDeviceCallback), S_OK);
    app.MainWindow = MakeMainWindow();
    ASSERT_NE(app.MainWindow, nullptr);
    app.FocusWindow = app.MainWindow;
    app.WindowedStyle = static_cast<DWORD>(GetWindowLongA(app.MainWindow, GWL_STYLE));
    GetWindowRect(app.MainWindow, &app.WindowBounds);
    // A client rectangle starts at 0,0, so right and bottom are directly the client width and
    // height.
    GetClientRect(app.MainWindow, &app.ClientRect);
  }
  // Prepare, choose the start-up settings and create the device; the log starts empty.
  void StartDevice() {
    Prepare();
    ASSERT_EQ(app.ChooseStartupSettings(), 0);
    ASSERT_EQ(app.CreateRenderDevice(), 0);
    // The log is cleared and connected to the scripted Direct3D after creation, so a test sees
    // just the calls it causes itself.
    Log.clear();
    d3d.Log = &Log;
  }

  ScriptedDirect3D d3d;
  ScriptedApp app;
  BoxRecorder boxes_;
  WideMessageBoxFunction savedWideBox = nullptr;
};

// ---- Settings ----

struct Chosen {
  UINT Adapter;
  D3DDEVTYPE Type;
  D3DFORMAT AdapterFormat, BackBufferFormat;
  D3DDISPLAYMODE Mode;
};

// Each case changes the scripted adapters and states which combination must win. Together they
// show the order of preference: a hardware device beats a reference one, then a back buffer
// matching the adapter format and the desktop's format count, and on a tie the earlier adapter
// stays.
TEST_F(DeviceTest, FullScreenRanking) {
  const auto X = D3DFMT_X8R8G8B8, R = D3DFMT_R5G6B5;
  const auto refOnly = std::map<D3DDEVTYPE, D3DCAPS9>{{D3DDEVTYPE_REF, Caps()}};
  // Accepts X8R8G8B8 as adapter format with A8R8G8B8 as back buffer and nothing else, so no
  // combination has equal formats.
  const auto onlyA8 = [](D3DDEVTYPE, D3DFORMAT a, D3DFORMAT b, BOOL) {
    return a == D3DFMT_X8R8G8B8 && b == D3DFMT_A8R8G8B8;
  };
  struct Case {
    const char* name;
    std::vector<ScriptedAdapter> adapters;
    Chosen chosen;
  };
  std::vector<Case> cases;
  {
    // Adapter 0 offers nothing but the reference device, so although it comes first, the result
    // must be adapter 1.
    Case c{"a later adapter's HAL beats an earlier REF",
           {ScriptedAdapter{}, ScriptedAdapter{}},
           {1, D3DDEVTYPE_HAL, X, X, Mode(1024, 768, 60)}};
    c.adapters[0].DeviceCaps = refOnly;
    cases.push_back(c);
  }
  {
    // Both adapters are identical, so this fails if an equally good later candidate replaces the
    // first.
    Case c{"the first adapter matching desktop and back buffer wins",
           {ScriptedAdapter{}, ScriptedAdapter{}},
           {0, D3DDEVTYPE_HAL, X, X, Mode(1024, 768, 60)}};
    cases.push_back(c);
  }
  {
    // Adapter 0 has hardware but is limited to the unequal format pair, while adapter 1 keeps the
    // default script. The matching back buffer must move the choice to adapter 1.
    Case c{"a matching back buffer beats an earlier HAL without one",
           {ScriptedAdapter{}, ScriptedAdapter{}},
           {1, D3DDEVTYPE_HAL, X, X, Mode(1024, 768, 60)}};
    c.adapters[0].DeviceTypeWorks = onlyA8;
    cases.push_back(c);
  }
  {
    Case c{"HAL without a matching back buffer is kept when nothing better",
           {ScriptedAdapter{}},
           {0, D3DDEVTYPE_HAL, X, D3DFMT_A8R8G8B8, Mode(1024, 768, 60)}};
    c.adapters[0].DeviceTypeWorks = onlyA8;
    cases.push_back(c);
  }
  {
    // The list holds near misses on purpose: the same size at 60 and 85 Hz, a larger mode at 75
    // Hz, and the exact size and rate in R5G6B5. Only 1280x1024 at 75 Hz in X8R8G8B8 matches in
    // full.
    Case c{"exact display-mode match", {ScriptedAdapter{}}, {0, D3DDEVTYPE_HAL, X, X, Mode(1280, 1024, 75)}};
    c.adapters[0].Desktop = Mode(1280, 1024, 75);
    c.adapters[0].Modes = {Mode(640, 480, 60),   Mode(1280, 1024, 60), Mode(1280, 1024, 85),
                           Mode(1280, 1024, 75), Mode(1600, 1200, 75), Mode(1280, 1024, 75, R)};
    cases.push_back(c);
  }
  {
    // The expected mode follows ascending order, not the order written here. Sorted by height and
    // then rate, the width 1280 modes are 960 at 60, 960 at 85, 1024 at 60 and 1024 at 85, so the
    // last is 1280x1024 at 85 Hz. In the written order it would have been 1280x1024 at 60.
    Case c{"no listed refresh: the last mode of the desktop's width",
           {ScriptedAdapter{}},
           {0, D3DDEVTYPE_HAL, X, X, Mode(1280, 1024, 85)}};
    c.adapters[0].Desktop = Mode(1280, 1024, 72);
    c.adapters[0].Modes = {Mode(1280, 960, 85),  Mode(1280, 1024, 85), Mode(1280, 960, 60),
                           Mode(1280, 1024, 60), Mode(1600, 1200, 85), Mode(640, 480, 60)};
    cases.push_back(c);
  }
  {
    Case c{"desktop's width but not its height: the last of that width",
           {ScriptedAdapter{}},
           {0, D3DDEVTYPE_HAL, X, X, Mode(1280, 1024, 60)}};
    c.adapters[0].Desktop = Mode(1280, 800, 60);
    c.adapters[0].Modes = {Mode(1280, 720, 60), Mode(1280, 1024, 60), Mode(1024, 768, 60)};
    cases.push_back(c);
  }
  {
    // No mode is 1152 wide, so the first one is taken, again in ascending order: 640x480 at 60 Hz,
    // although 1024x768 is written first.
    Case c{"no mode of the desktop's width: the first listed",
           {ScriptedAdapter{}},
           {0, D3DDEVTYPE_HAL, X, X, Mode(640, 480, 60)}};
    c.adapters[0].Desktop = Mode(1152, 864, 60);
    c.adapters[0].Modes = {Mode(1024, 768, 60), Mode(800, 600, 60), Mode(640, 480, 75), Mode(640, 480, 60)};
    cases.push_back(c);
  }
  {
    // The two X8R8G8B8 modes come first in the list, yet the R5G6B5 desktop must pull both the
    // adapter format and the back buffer to its own format.
    Case c{"the desktop's format wins over an earlier one",
           {ScriptedAdapter{}},
           {0, D3DDEVTYPE_HAL, R, R, Mode(1024, 768, 60, R)}};
    c.adapters[0].Desktop = Mode(1024, 768, 60, R);
    c.adapters[0].Modes = {Mode(1024, 768, 60), Mode(1024, 768, 75), Mode(1024, 768, 60, R)};
    cases.push_back(c);
  }
  {
    // Without a hardware device the first combination stays: no preference for the back buffer.
    Case c{"REF alone", {ScriptedAdapter{}}, {0, D3DDEVTYPE_REF, X, D3DFMT_A8R8G8B8, Mode(1024, 768, 60)}};
    c.adapters[0].DeviceCaps = refOnly;
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    // These locals are used in place of the fixture's d3d and app, so every case starts from an
    // unused script. The adapters are assigned before the catalog is built from them.
    ScriptedDirect3D scripted;
    scripted.Adapters = c.adapters;
    ScriptedApp chooser;
    ASSERT_EQ(BuildScriptedCatalog(chooser, true), S_OK) << c.name;
    ASSERT_TRUE(chooser.ChooseFullscreenSettings(false, false)) << c.name;
    const ModeSettings& s = chooser.Settings;
    EXPECT_FALSE(s.Windowed) << c.name;
    EXPECT_EQ(s.FullscreenAdapter->Ordinal, c.chosen.Adapter) << c.name;
    EXPECT_EQ(s.FullscreenDevice->DeviceType, c.chosen.Type) << c.name;
    EXPECT_EQ(s.FullscreenCombo->AdapterFormat, c.chosen.AdapterFormat) << c.name;
    EXPECT_EQ(s.FullscreenCombo->BackBufferFormat, c.chosen.BackBufferFormat) << c.name;
    EXPECT_FALSE(s.FullscreenCombo->IsWindowed) << c.name;
    // The modes are compared as whole structures, so the size and rate are printed by hand to make
    // a failure readable.
    EXPECT_TRUE(s.FullscreenDisplayMode == c.chosen.Mode)
        << c.name << ": " << s.FullscreenDisplayMode.Width << "x" << s.FullscreenDisplayMode.Height << "@"
        << s.FullscreenDisplayMode.RefreshRate;
    // These results do not depend on the ranking and are the same in every case, including the one
    // with the reference device.
    EXPECT_EQ(s.FullscreenDepthFormat, D3DFMT_D16) << c.name;
    EXPECT_EQ(s.FullscreenMultisampleType, D3DMULTISAMPLE_NONE) << c.name;
    EXPECT_EQ(s.FullscreenVertexProcessing, VertexProcessingPureHardware) << c.name;
    EXPECT_EQ(s.FullscreenPresentInterval, static_cast<uint32_t>(D3DPRESENT_INTERVAL_DEFAULT)) << c.name;
  }
}

// In windowed mode the desktop's format is given, so the ranking is about adapter and device. The
// cases also cover how vertex processing, presentation interval and depth format follow from the
// capabilities.
TEST_F(DeviceTest, WindowedRanking) {
  const auto X = D3DFMT_X8R8G8B8;
  struct Case {
    const char* name;
    std::vector<ScriptedAdapter> adapters;
    bool requireRef;
    UINT adapter;
    D3DDEVTYPE type;
    D3DFORMAT backBuffer;
    VertexProcessingKind kind;
    uint32_t interval;
    D3DFORMAT depth;
  };
  std::vector<Case> cases;
  cases.push_back({"Wine's one adapter",
                   {ScriptedAdapter{}},
                   false,
                   0,
                   D3DDEVTYPE_HAL,
                   X,
                   VertexProcessingPureHardware,
                   D3DPRESENT_INTERVAL_IMMEDIATE,
                   D3DFMT_D16});
  {
    Case c{"a later HAL beats an earlier REF",
           {ScriptedAdapter{}, ScriptedAdapter{}},
           false,
           1,
           D3DDEVTYPE_HAL,
           X,
           VertexProcessingPureHardware,
           D3DPRESENT_INTERVAL_IMMEDIATE,
           D3DFMT_D16};
    c.adapters[0].DeviceCaps = {{D3DDEVTYPE_REF, Caps()}};
    cases.push_back(c);
  }
  {
    // The capabilities offer no hardware transform, which leads to software vertex processing, and
    // no immediate interval, which leads to the default one. D16 is missing from the depth list,
    // so its first entry, D24X8, is taken.
    Case c{"no immediate presentation, no T&L, deeper depth only",
           {ScriptedAdapter{}},
           false,
           0,
           D3DDEVTYPE_HAL,
           X,
           VertexProcessingSoftware,
           D3DPRESENT_INTERVAL_DEFAULT,
           D3DFMT_D24X8};
    c.adapters[0].DeviceCaps = {{D3DDEVTYPE_HAL, Caps(0, D3DPRESENT_INTERVAL_ONE)}};
    c.adapters[0].DepthFormats = {D3DFMT_D24X8, D3DFMT_D32};
    cases.push_back(c);
  }
  // Hardware is available but excluded by requireRef. The back buffer is A8R8G8B8 because the
  // preference for a matching back buffer does not apply without a hardware device, as in the
  // full-screen case with REF alone.
  cases.push_back({"reference device required",
                   {ScriptedAdapter{}},
                   true,
                   0,
                   D3DDEVTYPE_REF,
                   D3DFMT_A8R8G8B8,
                   VertexProcessingPureHardware,
                   D3DPRESENT_INTERVAL_IMMEDIATE,
                   D3DFMT_D16});
  {
    // The primary desktop is R5G6B5, but adapter 0 lists just an X8R8G8B8 mode and so offers no
    // usable combination. Adapter 1 lists both formats and wins with R5G6B5.
    Case c{"the adapter format must be the primary desktop's",
           {ScriptedAdapter{}, ScriptedAdapter{}},
           false,
           1,
           D3DDEVTYPE_HAL,
           D3DFMT_R5G6B5,
           VertexProcessingPureHardware,
           D3DPRESENT_INTERVAL_IMMEDIATE,
           D3DFMT_D16};
    c.adapters[0].Desktop = Mode(1024, 768, 60, D3DFMT_R5G6B5);
    c.adapters[0].Modes = {Mode(1024, 768, 60)};
    c.adapters[1].Modes = {Mode(1024, 768, 60), Mode(1024, 768, 60, D3DFMT_R5G6B5)};
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters = c.adapters;
    ScriptedApp chooser;
    ASSERT_EQ(BuildScriptedCatalog(chooser, true), S_OK) << c.name;
    ASSERT_TRUE(chooser.ChooseWindowedSettings(false, c.requireRef)) << c.name;
    const ModeSettings& s = chooser.Settings;
    EXPECT_TRUE(s.Windowed) << c.name;
    EXPECT_EQ(s.WindowedAdapter->Ordinal, c.adapter) << c.name;
    EXPECT_EQ(s.WindowedDevice->DeviceType, c.type) << c.name;
    EXPECT_TRUE(s.WindowedCombo->IsWindowed) << c.name;
    EXPECT_EQ(s.WindowedCombo->BackBufferFormat, c.backBuffer) << c.name;
    // The windowed mode is the desktop of adapter 0 even in the cases where adapter 1 is chosen.
    EXPECT_TRUE(s.WindowedDisplayMode == c.adapters[0].Desktop) << c.name;
    EXPECT_EQ(s.WindowedVertexProcessing, c.kind) << c.name;
    EXPECT_EQ(s.WindowedPresentInterval, c.interval) << c.name;
    EXPECT_EQ(s.WindowedDepthFormat, c.depth) << c.name;
    EXPECT_EQ(s.WindowedMultisampleType, D3DMULTISAMPLE_NONE) << c.name;
  }
}

// The predicate's last argument tells whether a windowed combination is being asked about, so the
// cases switch each half on or off. With both halves available full screen wins; with neither, the
// error is returned and Windowed stays false.
TEST_F(DeviceTest, StartupSettingsPreferFullScreen) {
  const struct {
    const char* name;
    std::function<bool(D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL)> works;
    HRESULT result;
    bool windowed;
  } cases[] = {
      {"both halves", [](D3DDEVTYPE, D3DFORMAT a, D3DFORMAT b, BOOL) { return a == b; }, 0, false},
      {"windowed only", [](D3DDEVTYPE, D3DFORMAT a, D3DFORMAT b, BOOL w) { return a == b && w; }, 0, true},
      {"full screen only", [](D3DDEVTYPE, D3DFORMAT a, D3DFORMAT b, BOOL w) { return a == b && !w; }, 0,
       false},
      {"nothing", [](D3DDEVTYPE, D3DFORMAT, D3DFORMAT, BOOL) { return false; }, ErrNoCompatibleDevice, false},
  };
  for (const auto& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters[0].DeviceTypeWorks = c.works;
    ScriptedApp chooser;
    ASSERT_EQ(BuildScriptedCatalog(chooser, false), S_OK);
    EXPECT_EQ(chooser.ChooseStartupSettings(), c.result) << c.name;
    EXPECT_EQ(chooser.Settings.Windowed, c.windowed) << c.name;
  }
}

// Runs with and without a depth buffer, and fills the same structure first for full screen and
// then for a window.
TEST_F(DeviceTest, PresentParametersFieldByField) {
  for (bool depth : {true, false}) {
    ScriptedApp chooser;
    d3d.Adapters[0].Desktop = Mode(1280, 1024, 75);
    d3d.Adapters[0].Modes = {Mode(1280, 1024, 75), Mode(1024, 768, 60)};
    d3d.Adapters[0].DepthFormats = {D3DFMT_D24S8};
    ASSERT_EQ(BuildScriptedCatalog(chooser, depth), S_OK);
    ASSERT_EQ(chooser.ChooseStartupSettings(), 0);
    // Not a real window: the value is merely expected to turn up again in hDeviceWindow.
    chooser.MainWindow = reinterpret_cast<HWND>(0x1234);
    // The origin is not zero, so the size has to be computed as a difference: 810 - 10 = 800 and
    // 620 - 20 = 600. Using right and bottom alone would give 810 by 620.
    chooser.ClientRect = {10, 20, 810, 620};
    // The 77 is put into the field before each fill. Without a depth buffer it must still be there
    // afterwards, which shows that the format was left alone and not set to some default.
    const D3DFORMAT autoDepth = depth ? D3DFMT_D24S8 : static_cast<D3DFORMAT>(77);

    // Full screen.
    chooser.PresentParams = D3DPRESENT_PARAMETERS{};
    chooser.PresentParams.AutoDepthStencilFormat = static_cast<D3DFORMAT>(77);
    chooser.IsWindowed = false;
    chooser.Settings.Windowed = false;
    chooser.FillPresentParameters();
    // This is a reference, so the checks after the second fill read the new values without
    // fetching the structure again.
    const D3DPRESENT_PARAMETERS& p = chooser.PresentParams;
    EXPECT_EQ(p.BackBufferWidth, 1280u);
    EXPECT_EQ(p.BackBufferHeight, 1024u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(p.BackBufferCount, 1u);
    EXPECT_EQ(p.MultiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(p.MultiSampleQuality, 0u);
    EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(p.hDeviceWindow, chooser.MainWindow);
    EXPECT_EQ(p.Windowed, FALSE);
    EXPECT_EQ(p.EnableAutoDepthStencil, depth ? TRUE : FALSE);
    EXPECT_EQ(p.AutoDepthStencilFormat, autoDepth);
    EXPECT_EQ(p.Flags, depth ? static_cast<DWORD>(D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL) : 0u);
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 75u);
    EXPECT_EQ(p.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_DEFAULT));

    // Windowed: the client size, no refresh rate, immediate presentation.
    chooser.PresentParams.AutoDepthStencilFormat = static_cast<D3DFORMAT>(77);
    chooser.IsWindowed = true;
    chooser.Settings.Windowed = true;
    chooser.FillPresentParameters();
    EXPECT_EQ(p.BackBufferWidth, 800u);
    EXPECT_EQ(p.BackBufferHeight, 600u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(p.BackBufferCount, 1u);
    EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(p.Windowed, TRUE);
    EXPECT_EQ(p.EnableAutoDepthStencil, depth ? TRUE : FALSE);
    EXPECT_EQ(p.AutoDepthStencilFormat, autoDepth);
    EXPECT_EQ(p.Flags, depth ? static_cast<DWORD>(D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL) : 0u);
    // Direct3D accepts nothing but 0 here for a windowed device, so the 75 from the full-screen
    // fill must be overwritten.
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(p.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE));
  }
}

// The values are the D3DCREATE bits. Pure hardware combines two of them, 0x40 | 0x10 = 0x50, and a
// kind outside the enumeration gives 0.
TEST_F(DeviceTest, BehaviourFlagsOfEachKind) {
  EXPECT_EQ(BehaviourFlagsOf(VertexProcessingSoftware), 0x20u);
  EXPECT_EQ(BehaviourFlagsOf(VertexProcessingMixed), 0x80u);
  EXPECT_EQ(BehaviourFlagsOf(VertexProcessingHardware), 0x40u);
  EXPECT_EQ(BehaviourFlagsOf(VertexProcessingPureHardware), 0x50u);
  EXPECT_EQ(BehaviourFlagsOf(static_cast<VertexProcessingKind>(4)), 0u);
}

// ---- Creation and its fallback ----

TEST_F(DeviceTest, CreationCallOrders) {
  // Short names for the log lines, so that each expected order below reads as one row.
  const std::string HAL = "CreateDevice HAL fullscreen", REF = "CreateDevice REF windowed",
                    CSR = "CreateSceneResources", ADS = "ApplyDeviceStates", RDS = "ReleaseDeviceStates",
                    DSR = "DestroySceneResources", REL = "ReleaseDevice";
  // The three queues script device creation, scene resources and device states. The field named
  // reference says whether a reference device exists to fall back to.
  struct Case {
    const char* name;
    std::deque<HRESULT> device, scene, states;
    bool reference;
    HRESULT result;
    std::vector<std::string> calls;
    std::vector<std::string> boxes;
  };
  // A failure undoes the steps begun so far in reverse: failed scene resources give DSR and REL,
  // and failed states add RDS before them. When creating the device itself fails there is nothing
  // to undo, so HAL is followed directly by REF. Missing media or files end the attempt without a
  // fallback or a box.
  const std::vector<Case> cases = {
      {"success", {}, {}, {}, true, 0, {HAL, CSR, ADS}, {}},
      {"scene resources fail: one retry on the reference device",
       {},
       {E_FAIL},
       {},
       true,
       0,
       {HAL, CSR, DSR, REL, REF, CSR, ADS},
       {std::string(GenericText) + ReferenceSuffix}},
      {"device states fail",
       {},
       {},
       {E_FAIL},
       true,
       0,
       {HAL, CSR, ADS, RDS, DSR, REL, REF, CSR, ADS},
       {std::string(GenericText) + ReferenceSuffix}},
      {"no video memory for the device",
       {ErrOutOfVideoMemory},
       {},
       {},
       true,
       0,
       {HAL, REF, CSR, ADS},
       {std::string("Not enough video memory.") + ReferenceSuffix}},
      {"missing media never falls back",
       {},
       {ErrMediaNotFound},
       {},
       true,
       ErrMediaNotFound,
       {HAL, CSR, DSR, REL},
       {}},
      {"a missing file never falls back",
       {},
       {ErrFileNotFound},
       {},
       true,
       ErrFileNotFound,
       {HAL, CSR, DSR, REL},
       {}},
      {"the reference device fails too: only once",
       {},
       {E_FAIL, E_OUTOFMEMORY},
       {},
       true,
       E_OUTOFMEMORY,
       {HAL, CSR, DSR, REL, REF, CSR, DSR, REL},
       {std::string(GenericText) + ReferenceSuffix}},
      {"no reference device to fall back to", {}, {E_FAIL}, {}, false, E_FAIL, {HAL, CSR, DSR, REL}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDirect3D scripted;
    if (!c.reference) scripted.Adapters[0].DeviceCaps.erase(D3DDEVTYPE_REF);
    scripted.CreateResults = c.device;
    ScriptedApp created;
    created.CreateResults = c.scene;
    created.ApplyResults = c.states;
    ASSERT_EQ(BuildScriptedCatalog(created, true, AcceptDeviceCallback), S_OK);
    created.MainWindow = created.FocusWindow = MakeMainWindow();
    created.WindowedStyle = static_cast<DWORD>(GetWindowLongA(created.MainWindow, GWL_STYLE));
    GetWindowRect(created.MainWindow, &created.WindowBounds);
    GetClientRect(created.MainWindow, &created.ClientRect);
    ASSERT_EQ(created.ChooseStartupSettings(), 0);
    // Everything up to here was preparation. Clearing the records and connecting the log now
    // leaves just the traffic of CreateRenderDevice.
    Log.clear();
    Boxes.clear();
    FatalErrorShown = 0;
    scripted.Log = &Log;

    EXPECT_EQ(created.CreateRenderDevice(), c.result);
    EXPECT_EQ(Log, c.calls);
    std::vector<std::string> texts;
    for (const Box& b : Boxes) texts.push_back(b.Text);
    EXPECT_EQ(texts, c.boxes);
    for (const Box& b : Boxes) EXPECT_EQ(b.Type, static_cast<UINT>(MB_ICONWARNING));
    // Success and failure leave no mixed state: device, scene resources and device states are
    // either all present or all absent.
    const bool ok = SUCCEEDED(c.result);
    EXPECT_EQ(created.Device != nullptr, ok);
    EXPECT_EQ(created.SceneResourcesCreated, ok);
    EXPECT_EQ(created.DeviceStatesApplied, ok);
    if (ok) {
      const auto& made = scripted.Creations.back();
      EXPECT_EQ(made.Focus, created.MainWindow);
      EXPECT_EQ(made.Flags, 0x50u);  // pure hardware vertex processing
      EXPECT_EQ(created.BackBufferDesc.Width, made.Params.BackBufferWidth);
      EXPECT_EQ(created.BackBufferDesc.Height, made.Params.BackBufferHeight);
      // The first attempt is full screen on the hardware device and the fallback is windowed on
      // the reference device, so the device type tells which mode to expect.
      EXPECT_EQ(created.IsWindowed, made.Type == D3DDEVTYPE_REF);
    }
    if (created.MainWindow) DestroyWindow(created.MainWindow);
    created.MainWindow = nullptr;
  }
}

TEST_F(DeviceTest, FullScreenCreationDetachesTheMenuAndSetsThePopupStyle) {
  Prepare();
  // The handle has to be taken before creation, because GetMenu returns null once the menu is
  // detached.
  HMENU menu = GetMenu(app.MainWindow);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(app.ChooseStartupSettings(), 0);
  ASSERT_EQ(app.CreateRenderDevice(), 0);
  EXPECT_FALSE(app.IsWindowed);
  EXPECT_EQ(GetMenu(app.MainWindow), nullptr);
  EXPECT_EQ(app.DetachedMenu, menu);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(app.MainWindow, GWL_STYLE));
  EXPECT_EQ(style & 0x90080000u, 0x90080000u);  // popup, visible, system menu
  // The window keeps neither title bar nor sizing border, since parts of a frame would otherwise
  // remain on the full screen.
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0u);
  EXPECT_EQ(d3d.Creations.at(0).Params.Windowed, FALSE);
  EXPECT_EQ(d3d.Creations.at(0).Params.BackBufferWidth, 1024u);
  EXPECT_EQ(d3d.Creations.at(0).Params.BackBufferHeight, 768u);
}

TEST_F(DeviceTest, ReducedReferenceDeviceWarnsAndGoesOn) {
  // Set before Prepare, as the catalog takes the capabilities when it is built. The pure-device
  // capability is left out, which is why the creation flags below are 0x40 and not 0x50.
  d3d.Adapters[0].DeviceCaps[D3DDEVTYPE_HAL] =
      Caps(D3DDEVCAPS_HWTRANSFORMANDLIGHT, D3DPRESENT_INTERVAL_ONE, D3DPMISCCAPS_NULLREFERENCE);
  Prepare();
  ASSERT_EQ(app.ChooseStartupSettings(), 0);
  EXPECT_EQ(app.CreateRenderDevice(), 0);
  ASSERT_EQ(Boxes.size(), 1u);
  // Searching with rfind from position 0 can match at the very start and nowhere else, so this
  // checks for a prefix.
  EXPECT_EQ(Boxes[0].Text.rfind("Warning: Nothing will be rendered.", 0), 0u);
  EXPECT_EQ(Boxes[0].Type, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_NE(app.Device, nullptr);
  EXPECT_EQ(d3d.Creations.at(0).Flags, 0x40u);  // hardware, not pure
}

TEST_F(DeviceTest, LeakOnAFailedCreationIsFatalAndStopsTheFallback) {
  Prepare();
  ASSERT_EQ(app.ChooseStartupSettings(), 0);
  // Creation fails once and the release then leaves one reference. The leak is treated as fatal
  // and closes the application, so the log ends with ReleaseDirect3D and ShutdownScene and never
  // reaches a reference device. The caller still gets the original E_FAIL.
  app.CreateResults = {E_FAIL};
  d3d.ReferencesLeftOnRelease = 1;
  d3d.Log = &Log;
  EXPECT_EQ(app.CreateRenderDevice(), E_FAIL);
  EXPECT_EQ(Log, (std::vector<std::string>{"CreateDevice HAL fullscreen", "CreateSceneResources",
                                           "DestroySceneResources", "ReleaseDevice", "ReleaseDirect3D",
                                           "ShutdownScene"}));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, std::string(LeakText) + Suffix);
  EXPECT_EQ(Boxes[0].Type, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(d3d.CallsAfterRelease, 0);
  EXPECT_EQ(app.MainWindow, nullptr);
  EXPECT_EQ(app.Direct3D, nullptr);
}

// ---- Reset, loss, resize ----

TEST_F(DeviceTest, ResetReleasesAndReappliesOnlyTheDeviceStates) {
  const struct {
    const char* name;
    std::deque<HRESULT> reset, states;
    HRESULT result;
    std::vector<std::string> calls;
    bool applied;
  } cases[] = {
      {"success", {}, {}, 0, {"ReleaseDeviceStates", "Reset", "ApplyDeviceStates"}, true},
      {"reset refused", {D3DERR_DEVICELOST}, {}, D3DERR_DEVICELOST, {"ReleaseDeviceStates", "Reset"}, false},
      {"states fail after the reset",
       {},
       {E_FAIL},
       E_FAIL,
       {"ReleaseDeviceStates", "Reset", "ApplyDeviceStates", "ReleaseDeviceStates"},
       false},
  };
  StartDevice();
  for (const auto& c : cases) {
    Log.clear();
    d3d.ResetResults = c.reset;
    app.ApplyResults = c.states;
    // The failing cases leave this false, so it is set again to give each case the same starting
    // point.
    app.DeviceStatesApplied = true;
    EXPECT_EQ(app.ResetRenderDevice(), c.result) << c.name;
    EXPECT_EQ(Log, c.calls) << c.name;
    EXPECT_EQ(app.DeviceStatesApplied, c.applied) << c.name;
    EXPECT_TRUE(app.SceneResourcesCreated) << c.name;
  }
}

// The scripted levels are used up one per frame. The first frame finds the device still lost and
// returns success without drawing; the second finds it ready for a reset and performs one. Any
// other error is passed to the caller.
TEST_F(DeviceTest, LostDeviceWaitsThenResets) {
  StartDevice();
  app.DeviceLost = true;
  d3d.CooperativeLevels = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
  EXPECT_EQ(app.RenderFrame(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"TestCooperativeLevel"}));
  Log.clear();
  EXPECT_EQ(app.RenderFrame(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"TestCooperativeLevel", "ReleaseDeviceStates", "Reset",
                                           "ApplyDeviceStates"}));
  EXPECT_TRUE(app.DeviceLost);  // cleared only once the next test succeeds
  d3d.CooperativeLevels = {D3DERR_DRIVERINTERNALERROR};
  EXPECT_EQ(app.RenderFrame(), D3DERR_DRIVERINTERNALERROR);
}

TEST_F(DeviceTest, ResizeResetsWithTheNewClientSize) {
  StartDevice();
  app.IsWindowed = app.Settings.Windowed = true;  // as after the toggle
  SetWindowPos(app.MainWindow, nullptr, 0, 0, 640, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  // SetWindowPos delivers its messages to the window procedure before it returns, so the log is
  // cleared to isolate the direct call that follows.
  Log.clear();
  EXPECT_EQ(app.HandleClientResize(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"ReleaseDeviceStates", "Reset", "ApplyDeviceStates"}));
  RECT client;
  // The client size depends on the window's frame, so the expected numbers are read from the
  // window and not derived from 640 by 500.
  GetClientRect(app.MainWindow, &client);
  ASSERT_EQ(d3d.Resets.size(), 1u);
  EXPECT_EQ(d3d.Resets[0].BackBufferWidth, static_cast<UINT>(client.right));
  EXPECT_EQ(d3d.Resets[0].BackBufferHeight, static_cast<UINT>(client.bottom));
  EXPECT_EQ(app.BackBufferDesc.Width, static_cast<UINT>(client.right));

  Log.clear();
  EXPECT_EQ(app.HandleClientResize(), 0);  // unchanged size: nothing
  EXPECT_TRUE(Log.empty());

  // With the flag set, even a real change of size must not cause a reset. The toggle relies on
  // this while it restyles the window.
  app.IgnoreSizeChange = true;
  SetWindowPos(app.MainWindow, nullptr, 0, 0, 700, 520, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(app.HandleClientResize(), 0);
  EXPECT_TRUE(Log.empty());
  app.IgnoreSizeChange = false;

  const struct {
    HRESULT reset, reported;
    const char* text;
  } failures[] = {{E_FAIL, ErrResetFailed, "Could not reset the Direct3D device."},
                  {ErrOutOfVideoMemory, ErrOutOfVideoMemory, "Not enough video memory."}};
  for (const auto& f : failures) {
    FatalErrorShown = 0;
    Boxes.clear();
    d3d.ResetResults = {f.reset};
    // An empty stored rectangle differs from the real client size, so the handler sees a change
    // and goes on to the reset.
    app.ClientRect = RECT{};
    if (!app.MainWindow) break;
    EXPECT_EQ(app.HandleClientResize(), f.reported);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, std::string(f.text) + Suffix);
    // The fatal box closed the window; the next case needs a new one.
    EXPECT_EQ(app.MainWindow, nullptr);
    // The fatal close cleared the window, the Direct3D pointer and the device, so all three are
    // put back for the next case.
    app.MainWindow = MakeMainWindow();
    app.Direct3D = ScriptedDirect3D::Object();
    d3d.Direct3DReleased = false;
    app.Device = ScriptedDirect3D::DeviceHandle(9);
  }
}

// ---- Toggle ----

TEST_F(DeviceTest, ToggleOnTheSameDeviceResets) {
  StartDevice();
  HMENU menu = app.DetachedMenu;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(app.ToggleWindowed(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"ReleaseDeviceStates", "Reset", "ApplyDeviceStates"}));
  EXPECT_TRUE(app.IsWindowed);
  EXPECT_TRUE(app.Settings.Windowed);
  EXPECT_FALSE(app.IgnoreSizeChange);
  EXPECT_EQ(GetMenu(app.MainWindow), menu);
  EXPECT_EQ(app.DetachedMenu, nullptr);
  ASSERT_EQ(d3d.Resets.size(), 1u);
  EXPECT_EQ(d3d.Resets[0].Windowed, TRUE);
  EXPECT_EQ(d3d.Resets[0].PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE));

  Log.clear();
  EXPECT_EQ(app.ToggleWindowed(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"ReleaseDeviceStates", "Reset", "ApplyDeviceStates"}));
  EXPECT_FALSE(app.IsWindowed);
  EXPECT_EQ(GetMenu(app.MainWindow), nullptr);
  EXPECT_EQ(app.DetachedMenu, menu);
  EXPECT_EQ(d3d.Resets.at(1).Windowed, FALSE);
  EXPECT_EQ(d3d.Resets.at(1).BackBufferWidth, 1024u);
}

TEST_F(DeviceTest, ToggleToAnotherDeviceRecreates) {
  // Windowed only on the reference device.
  d3d.Adapters[0].DeviceTypeWorks = [](D3DDEVTYPE type, D3DFORMAT a, D3DFORMAT b, BOOL windowed) {
    // Equal formats are accepted for hardware in full screen (false == false) and for the
    // reference device in a window (true == true), and refused for the two mixed pairings. The
    // toggle therefore has to change devices and goes through a full release and creation.
    return a == b && (type == D3DDEVTYPE_REF) == (windowed != FALSE);
  };
  StartDevice();
  EXPECT_EQ(app.ToggleWindowed(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"ReleaseDeviceStates", "DestroySceneResources", "ReleaseDevice",
                                           "CreateDevice REF windowed", "CreateSceneResources",
                                           "ApplyDeviceStates"}));
  EXPECT_TRUE(app.IsWindowed);
}

// Without a windowed combination the toggle reports success and changes nothing, so the user
// simply stays in full screen with no box.
TEST_F(DeviceTest, ToggleWithoutTheOtherHalfDoesNothing) {
  d3d.Adapters[0].DeviceTypeWorks = [](D3DDEVTYPE, D3DFORMAT a, D3DFORMAT b, BOOL windowed) {
    return a == b && !windowed;
  };
  StartDevice();
  ASSERT_EQ(app.Settings.WindowedCombo, nullptr);
  EXPECT_EQ(app.ToggleWindowed(), 0);
  EXPECT_TRUE(Log.empty());
  EXPECT_FALSE(app.IsWindowed);
  EXPECT_FALSE(app.Settings.Windowed);
  EXPECT_TRUE(Boxes.empty());
}

// Whichever way the toggle was going, a failed reset has to end in windowed state with one fatal
// box, after which the application closes.
TEST_F(DeviceTest, FailedToggleIsFatalAndReturnsToWindowed) {
  const struct {
    const char* name;
    bool startWindowed;
    HRESULT reset;
    const char* text;
  } cases[] = {
      {"to full screen, generic failure", true, E_FAIL, "Could not reset the Direct3D device."},
      {"to full screen, no video memory", true, ErrOutOfVideoMemory, "Not enough video memory."},
      {"to windowed", false, E_FAIL, "Could not reset the Direct3D device."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDirect3D scripted;
    ScriptedApp toggled;
    ASSERT_EQ(BuildScriptedCatalog(toggled, true), S_OK);
    toggled.MainWindow = toggled.FocusWindow = MakeMainWindow();
    toggled.WindowedStyle = static_cast<DWORD>(GetWindowLongA(toggled.MainWindow, GWL_STYLE));
    GetWindowRect(toggled.MainWindow, &toggled.WindowBounds);
    GetClientRect(toggled.MainWindow, &toggled.ClientRect);
    ASSERT_EQ(toggled.ChooseStartupSettings(), 0);
    // Overrides the start-up preference for full screen before the device is created, which
    // decides the direction of the toggle.
    toggled.Settings.Windowed = c.startWindowed;
    ASSERT_EQ(toggled.CreateRenderDevice(), 0);
    Boxes.clear();
    FatalErrorShown = 0;
    scripted.ResetResults = {c.reset};
    // Through the command, as Alt+Enter sends it: one box, not two.
    SendMessageA(toggled.MainWindow, WM_COMMAND, MAKEWPARAM(40003, 1), 0);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, std::string(c.text) + Suffix);
    EXPECT_TRUE(toggled.IsWindowed);
    EXPECT_TRUE(toggled.Settings.Windowed);
    EXPECT_FALSE(toggled.IgnoreSizeChange);
    EXPECT_EQ(toggled.MainWindow, nullptr);  // the fatal box closed it
    EXPECT_EQ(scripted.CallsAfterRelease, 0);
  }
}

// ---- Release and the close sequence ----

TEST_F(DeviceTest, CloseSequenceReleasesInOrder) {
  StartDevice();
  SendMessageA(app.MainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"ReleaseDeviceStates", "DestroySceneResources", "ReleaseDevice",
                                           "ReleaseDirect3D", "ShutdownScene"}));
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(WideBoxes.empty());
  EXPECT_EQ(app.MainWindow, nullptr);
  EXPECT_EQ(app.Device, nullptr);
  EXPECT_EQ(app.Direct3D, nullptr);
  MSG quit;
  // The close sequence must also post WM_QUIT with exit code 0, or the message loop would run on
  // without a window.
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(DeviceTest, LeakAtCloseGivesOneFatalBoxAndOneNotice) {
  StartDevice();
  // Both reasons for a box are present at once. The leak gives the narrow fatal box and the frame
  // rate gives the wide notice, each exactly once, and the release order is the same as in a
  // normal close.
  FrameRateExceeded = 1;
  d3d.ReferencesLeftOnRelease = 2;
  SendMessageA(app.MainWindow, WM_CLOSE, 0, 0);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, std::string(LeakText) + Suffix);
  EXPECT_EQ(Boxes[0].Caption, app.WindowTitle);
  ASSERT_EQ(WideBoxes.size(), 1u);
  EXPECT_EQ(Log, (std::vector<std::string>{"ReleaseDeviceStates", "DestroySceneResources", "ReleaseDevice",
                                           "ReleaseDirect3D", "ShutdownScene"}));
  EXPECT_EQ(app.MainWindow, nullptr);
}

TEST_F(DeviceTest, NoticeIsTheDecodedShiftJisText) {
  StartDevice();
  FrameRateExceeded = 1;
  SendMessageA(app.MainWindow, WM_CLOSE, 0, 0);
  ASSERT_EQ(WideBoxes.size(), 1u);
  EXPECT_EQ(WideBoxes[0].Caption, L"zrv2");
  EXPECT_EQ(WideBoxes[0].Type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(
      WideBoxes[0].Text,
      L"fpsが65以上で動作しました。\n\nこのスクリーンセーバーは60fpsでの動作を想定していますので終了します。"
      L"\n\n画面のリフレッシュレートを60ヘルツに設定してから再度試行して下さい。");
  // The size counts Shift-JIS bytes, two for each Japanese character or mark and one for each
  // ASCII character. The three paragraphs take 27, 69 and 68 bytes and the two double line breaks
  // 4, which makes 168 without a terminating zero.
  EXPECT_EQ(RateNoticeSize, 168u);
  EXPECT_TRUE(Boxes.empty());
}

// ---- Framework messages ----

TEST_F(DeviceTest, FullScreenGuardsAndPowerMessages) {
  StartDevice();
  const struct {
    bool windowed;
    UINT message;
    WPARAM wParam;
    LRESULT expected;
  } cases[] = {
      {false, WM_SYSCOMMAND, SC_KEYMENU, 1},      {false, WM_SYSCOMMAND, SC_MOVE, 1},
      {false, WM_SYSCOMMAND, SC_SIZE, 1},         {false, WM_SYSCOMMAND, SC_MAXIMIZE, 1},
      {false, WM_SYSCOMMAND, SC_MONITORPOWER, 1}, {false, WM_NCHITTEST, 0, HTCLIENT},
      {false, WM_POWERBROADCAST, 0, TRUE},        {false, WM_POWERBROADCAST, 7, TRUE},
      {true, WM_POWERBROADCAST, 0, TRUE},         {true, WM_POWERBROADCAST, 7, TRUE},
  };
  for (const auto& c : cases) {
    app.IsWindowed = c.windowed;
    EXPECT_EQ(app.HandleMessage(app.MainWindow, c.message, c.wParam, 0), c.expected)
        << c.message << " " << c.wParam;
  }
  app.IsWindowed = false;
  app.IsActive = true;
  // TRUE tells Windows the cursor has been dealt with, so it does not put the class cursor back.
  EXPECT_EQ(app.HandleMessage(app.MainWindow, WM_SETCURSOR, 0, 0), TRUE);
  app.IsActive = false;
  MINMAXINFO info = {};
  // The message passes a structure to fill in through lParam, and the handler limits the window to
  // at least 100 by 100.
  app.HandleMessage(app.MainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 100);
  EXPECT_EQ(info.ptMinTrackSize.y, 100);
}

// The first case has the app inactive with resources and states in place, and it is the one that
// draws. Each other case changes a single flag and must leave the log empty.
TEST_F(DeviceTest, PaintRedrawsOnlyWhilePausedWithEverythingInPlace) {
  StartDevice();
  const struct {
    bool active, resources, states, drawn;
  } cases[] = {{false, true, true, true},
               {true, true, true, false},
               {false, false, true, false},
               {false, true, false, false}};
  for (const auto& c : cases) {
    Log.clear();
    app.IsActive = c.active;
    app.SceneResourcesCreated = c.resources;
    app.DeviceStatesApplied = c.states;
    app.HandleMessage(app.MainWindow, WM_PAINT, 0, 0);
    const std::vector<std::string> expected =
        c.drawn ? std::vector<std::string>{"DrawScene", "Present"} : std::vector<std::string>{};
    EXPECT_EQ(Log, expected);
  }
  // Puts the flags back in line with the device, whose resources do exist.
  app.IsActive = false;
  app.SceneResourcesCreated = app.DeviceStatesApplied = true;
}

// No catalog or device is built here, so the close sequence has to work for an app that never got
// that far.
TEST_F(DeviceTest, MenuCommandsClose) {
  for (WORD command : {40002, 40006}) {
    SCOPED_TRACE(command);
    ScriptedDirect3D scripted;
    ScriptedApp closing;
    closing.MainWindow = MakeMainWindow();
    SendMessageA(closing.MainWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    EXPECT_EQ(closing.MainWindow, nullptr);
    EXPECT_NE(std::find(Log.begin(), Log.end(), "ShutdownScene"), Log.end());
    // The search above looks through the whole log, so the first command's entry must be removed
    // or it would satisfy the check for the second.
    Log.clear();
  }
}

TEST_F(DeviceTest, MinimiseAndRestorePauseAndUnpause) {
  StartDevice();
  app.IsWindowed = app.Settings.Windowed = true;
  // The count is shared by the whole process and may not start at zero, so the test compares
  // against its value at entry.
  const int32_t before = PauseCount;
  app.HandleMessage(app.MainWindow, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(PauseCount, before + 1);
  EXPECT_TRUE(app.Minimised);
  app.HandleMessage(app.MainWindow, WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_EQ(PauseCount, before);
  EXPECT_FALSE(app.Minimised);
  // Maximising does not touch the pause count, so the restore that follows must clear Maximised
  // without lowering the count a second time.
  app.HandleMessage(app.MainWindow, WM_SIZE, SIZE_MAXIMIZED, 0);
  EXPECT_TRUE(app.Maximised);
  app.HandleMessage(app.MainWindow, WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_FALSE(app.Maximised);
  EXPECT_EQ(PauseCount, before);
  // Dragging or sizing the window pauses in the same way, and the matching exit message has to
  // bring the count back.
  app.HandleMessage(app.MainWindow, WM_ENTERSIZEMOVE, 0, 0);
  EXPECT_EQ(PauseCount, before + 1);
  app.HandleMessage(app.MainWindow, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(PauseCount, before);
}

}  // namespace
