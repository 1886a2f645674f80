// The application framework: the one application object's base class with the
// framework's state, its sixteen virtual operations (in slot order) and the
// framework's own operations for start-up, the device, the frame loop and errors.
#pragma once
#include <windows.h>
#include <d3d9.h>

#include <cstdint>

#include "app/ErrorText.h"
#include "app/FrameStats.h"
#include "app/win/DeviceCatalog.h"
#include "app/win/DeviceSettings.h"
#include "app/win/MessageBoxSeam.h"
#include "app/win/SceneRecords.h"

class AppFramework {
 public:
  AppFramework();
  AppFramework(const AppFramework&) = delete;
  AppFramework& operator=(const AppFramework&) = delete;

  // ---- Virtual operations, in slot order ----
  virtual HRESULT ApplyWindowStyle();  // 0: style and menu of the current mode
  virtual void UpdateFrameStats();     // 1: statistics and frame-rate check
  virtual HRESULT AcceptDevice(const D3DCAPS9* caps, DWORD behaviourFlags,
                               D3DFORMAT backBufferFormat);  // 2: default accepts
  virtual HRESULT PrepareScene();          // 3
  virtual HRESULT CreateSceneResources();  // 4: scene hook
  virtual HRESULT ApplyDeviceStates();     // 5: scene hook
  virtual HRESULT UpdateScene();           // 6: scene hook
  virtual HRESULT DrawScene();             // 7: scene hook
  virtual HRESULT ReleaseDeviceStates();   // 8: scene hook
  virtual HRESULT DestroySceneResources(); // 9: scene hook
  virtual HRESULT ShutdownScene();         // 10
  virtual HRESULT Startup(HINSTANCE instance);  // 11: 0 when run mode is ready for the loop
  virtual int RunMessageLoop();                 // 12: the exit code
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam);  // 13
  virtual void SetPaused(bool pause);           // 14: nestable
  virtual ~AppFramework();                      // 15

  // ---- Start-up (run mode) ----
  HRESULT StartRunMode(HINSTANCE instance);  // the run-mode sequence after the switch
  HRESULT CreateMainWindow(HINSTANCE instance);
  HRESULT FailStartup(HRESULT code);  // releases the Direct3D object, fatal box, returns code

  // ---- Device settings and life cycle ----
  bool ChooseWindowedSettings(bool requireHal, bool requireRef);
  bool ChooseFullscreenSettings(bool requireHal, bool requireRef);
  HRESULT ChooseStartupSettings();
  HRESULT CreateRenderDevice();
  void FillPresentParameters();
  HRESULT ResetRenderDevice();
  HRESULT HandleClientResize();
  HRESULT ToggleWindowed();
  void ReleaseRenderDevice();
  void ReleaseDirect3DObject();  // through the seam; clears the catalog's copy too

  // ---- Frame driver, close sequence and errors ----
  HRESULT RenderFrame();      // one frame of the loop
  void RunCloseSequence();    // what WM_CLOSE does to the main window
  HRESULT ReportError(HRESULT code, int32_t type);  // returns code unchanged

  // ---- Fields, in order ----
  DeviceCatalog Catalog;
  ModeSettings Settings;
  bool IsWindowed;
  bool IsActive;
  bool DeviceLost;
  bool Minimised;
  bool Maximised;
  bool IgnoreSizeChange;
  bool SceneResourcesCreated;
  bool DeviceStatesApplied;
  D3DPRESENT_PARAMETERS PresentParams;
  HWND MainWindow;
  HWND FocusWindow;
  HMENU DetachedMenu;
  IDirect3D9* Direct3D;
  IDirect3DDevice9* Device;
  D3DSURFACE_DESC BackBufferDesc;
  DWORD WindowedStyle;
  RECT WindowBounds;
  RECT ClientRect;
  float ElapsedTime;
  float FramesPerSecond;
  char FrameStatsText[FrameStatsTextSize];
  const char* WindowTitle;
};

// The one application object (set by the AppFramework constructor).
extern AppFramework* CurrentApp;

// ---- Program entry and screen-saver modes ----
extern const char* CommandLine;
extern int32_t ShowCommand;
extern int32_t SaverMode;
extern HWND PreviewParent;
extern int32_t PreviewWidth;
extern int32_t PreviewHeight;
extern const char* WindowClassName;  // "vel WindowClassName"

// Registers the program's one window class (WindowClassName, icon 101, arrow
// cursor, black background) with the given style and procedure; false on failure.
bool RegisterSaverWindowClass(HINSTANCE instance, UINT style, WNDPROC procedure);

// Sets SaverMode and PreviewParent from the line; false when it holds no switch.
bool ParseSaverSwitches(const char* line);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool CreatePreviewWindow(HINSTANCE instance, int showCommand);
LRESULT CALLBACK PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stretches the bitmap "IDB_SMALLWND" of module over (0, 0, width, height) of target.
bool PaintPreviewBitmap(HDC target, HINSTANCE module, int width, int height);
// The configure mode's information box (no owner, MB_OK).
extern const char ConfigureBoxCaption[];  // "zrv2"
extern const char ConfigureBoxText[];
void ShowConfigureBox();

// ---- Device catalog filter ----
bool AcceptDeviceCallback(const D3DCAPS9* caps, VertexProcessingKind kind,
                          D3DFORMAT backBufferFormat);
