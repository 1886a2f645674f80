// Program start: the screen-saver switch, the single-instance test, the configure
// box, and the run mode's start-up sequence up to the message loop.
#include "app/FrameClock.h"
#include "app/SaverSwitches.h"
#include "app/win/AppFramework.h"
#include "app/win/Direct3DSeam.h"
#include "app/win/StartupRunningCopy.h"

const char* CommandLine = nullptr;
int32_t ShowCommand = 0;
int32_t SaverMode = SaverModeRun;
HWND PreviewParent = nullptr;
int32_t PreviewWidth = 0;
int32_t PreviewHeight = 0;
// Both the preview and the main window register under this name, and Startup looks for it to find
// a running copy.
const char* WindowClassName = "vel WindowClassName";

const char ConfigureBoxCaption[] = "zrv2";
const char ConfigureBoxText[] =
    "shoal is an aquarium screen saver: a school of eighteen fish swims by its own "
    "simulated strokes in front of nine pictures, filmed by an automatic camera.\n\n"
    "It has no settings.\n\n"
    "While it runs, S shows or hides the frame rate. The arrow keys, Page Up, Page Down, "
    "H, N and the numeric pad's 2, 4, 6, 8, + and - leave it running; any other key, "
    "a mouse click or the wheel ends it.";

namespace {
intptr_t ForegroundWindowHandle() {
  return static_cast<intptr_t>(reinterpret_cast<LONG_PTR>(GetForegroundWindow()));
}
}  // namespace

bool ParseSaverSwitches(const char* line) {
  // Cleared first, so a refused line leaves no parent from an earlier call; SaverMode keeps its
  // old value in that case.
  PreviewParent = nullptr;
  const SaverChoice choice = ParseSaverSwitches(line, ForegroundWindowHandle);
  if (!choice.Chosen) return false;
  SaverMode = choice.Mode;
  PreviewParent = reinterpret_cast<HWND>(static_cast<LONG_PTR>(choice.Parent));
  return true;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without an application object there is nothing to pass the message to, so the system default
  // answers it.
  if (CurrentApp == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return CurrentApp->HandleMessage(window, message, wParam, lParam);
}

void ShowConfigureBox() { ShowMessageBox(nullptr, ConfigureBoxText, ConfigureBoxCaption, MB_OK); }

// Returns 0 only when run mode is ready for the message loop. A preview or configure box that ran
// normally also ends in -1, so that value means there is no loop to enter, not necessarily that
// something failed.
HRESULT AppFramework::Startup(HINSTANCE instance) {
  // FindWindowA sees top-level windows only, so a running preview, being a child window, does not
  // count.
  if (FindWindowA(WindowClassName, nullptr) != nullptr) return -1;  // a copy is running
  if (!ParseSaverSwitches(CommandLine)) return -1;
  switch (SaverMode) {
    case SaverModePreview: {
      if (!CreatePreviewWindow(instance, ShowCommand)) return -1;
      MSG message;
      // Ends on WM_QUIT (0) and on an error (-1) alike.
      while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      return -1;
    }
    case SaverModeConfigure:
      ShowConfigureBox();
      return -1;
    case SaverModeRun:
      if (!ClaimRunningCopy()) return -1;  // a copy is starting or running
      return StartRunMode(instance);
    default:
      return -1;
  }
}

void AppFramework::ReleaseDirect3DObject() {
  if (Direct3D == nullptr) return;
  Direct3DCalls->ReleaseDirect3D(Direct3D);
  Direct3D = nullptr;
  // The catalog holds the same pointer and must not keep it after the release.
  Catalog.Direct3D = nullptr;
}

HRESULT AppFramework::FailStartup(HRESULT code) {
  // Direct3D is released before the error is reported, since a message box waits for the user.
  ReleaseDirect3DObject();
  ReportError(code, ErrorBoxFatal);
  return code;
}

// Each step uses what earlier ones left: BuildCatalog needs the Direct3D pointer and the filter,
// and the style and rectangles can be read only once the window exists. A failure after Direct3D
// is made goes through FailStartup, which releases it.
HRESULT AppFramework::StartRunMode(HINSTANCE instance) {
  Direct3D = CreateDirect3D(31);
  if (Direct3D == nullptr) return ReportError(ErrDirect3DUnavailable, ErrorBoxFatal);

  Catalog.Direct3D = Direct3D;
  Catalog.DeviceFilter = AcceptDeviceCallback;
  HRESULT result = Catalog.BuildCatalog();
  if (FAILED(result)) return FailStartup(result);

  if (MainWindow == nullptr) {
    result = CreateMainWindow(instance);
    if (FAILED(result)) return FailStartup(result);
  }
  if (FocusWindow == nullptr) FocusWindow = MainWindow;

  WindowedStyle = static_cast<DWORD>(GetWindowLongA(MainWindow, GWL_STYLE));
  GetWindowRect(MainWindow, &WindowBounds);
  GetClientRect(MainWindow, &ClientRect);

  result = ChooseStartupSettings();
  if (FAILED(result)) return FailStartup(result);

  FrameClock(FrameClockCommand::Start);

  result = PrepareScene();
  if (FAILED(result)) return FailStartup(result);

  result = CreateRenderDevice();
  if (FAILED(result)) return FailStartup(result);

  SetPaused(false);  // ends the pause the constructor began; the loop renders at once
  return 0;
}

// RegisterClassA fails for a name the same module has already registered, so one run can install
// the preview's procedure or the main window's, not both.
bool RegisterSaverWindowClass(HINSTANCE instance, UINT style, WNDPROC procedure) {
  WNDCLASSA windowClass = {};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(101));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = WindowClassName;
  return RegisterClassA(&windowClass) != 0;
}

HRESULT AppFramework::CreateMainWindow(HINSTANCE instance) {
  // Going on without a window would leave nothing to close the saver with.
  if (!RegisterSaverWindowClass(instance, 0, MainWindowProc)) return ErrGeneric;

  WindowedStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(141));
  // CreateWindowExA sends messages such as WM_CREATE before it returns, so MainWindowProc already
  // runs while this assignment is still to come.
  MainWindow = CreateWindowExA(0, WindowClassName, WindowTitle, WindowedStyle, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                               nullptr, menu, instance, nullptr);
  if (MainWindow == nullptr) {
    // A created window owns its menu and destroys it with itself; without a window the menu must
    // be destroyed here.
    if (menu) DestroyMenu(menu);
    return ErrGeneric;
  }
  return 0;
}
