// The application object: constructors, destructor, default hooks, and the hooks
// the application itself implements (device acceptance, scene preparation with the
// keyboard, and its shutdown).
#include <cstring>

#include "app/win/App.h"
#include "app/win/WindowsTimeSource.h"
#include "app/win/ReleaseAndNull.h"

AppFramework* CurrentApp = nullptr;

AppFramework::AppFramework()
    : Catalog(),
      Settings(),
      IsWindowed(true),
      IsActive(false),
      DeviceLost(false),
      Minimised(false),
      Maximised(false),
      IgnoreSizeChange(false),
      SceneResourcesCreated(false),
      DeviceStatesApplied(false),
      PresentParams(),
      MainWindow(nullptr),
      FocusWindow(nullptr),
      DetachedMenu(nullptr),
      Direct3D(nullptr),
      Device(nullptr),
      BackBufferDesc(),
      WindowedStyle(0),
      WindowBounds(),
      ClientRect(),
      ElapsedTime(0.0f),
      FramesPerSecond(0.0f),
      FrameStatsText(),
      WindowTitle("D3D9 Application") {
  CurrentApp = this;
  // The clock reads the real counter unless a test has put its own source in.
  if (CurrentFrameTimeSource() == nullptr) SetFrameTimeSource(&WindowsTimeSource);
  SetPaused(true);  // paused until run-mode start-up ends
}

AppFramework::~AppFramework() {
  if (CurrentApp == this) CurrentApp = nullptr;
}

HRESULT AppFramework::AcceptDevice(const D3DCAPS9*, DWORD, D3DFORMAT) { return 0; }
HRESULT AppFramework::PrepareScene() { return 0; }
HRESULT AppFramework::CreateSceneResources() { return 0; }
HRESULT AppFramework::ApplyDeviceStates() { return 0; }
HRESULT AppFramework::UpdateScene() { return 0; }
HRESULT AppFramework::DrawScene() { return 0; }
HRESULT AppFramework::ReleaseDeviceStates() { return 0; }
HRESULT AppFramework::DestroySceneResources() { return 0; }
HRESULT AppFramework::ShutdownScene() { return 0; }

App::App()
    : Font(nullptr),
      DirectInput(nullptr),
      Keyboard(nullptr),
      FloorVertexBuffer(nullptr),
      FloorIndexBuffer(nullptr),
      CubeVertexBuffer(nullptr),
      CubeIndexBuffer(nullptr),
      Lights(),
      EyeTexture(nullptr),
      BodyAtlas(nullptr),
      FloorTexture(nullptr),
      PictureTextures(),
      BlockTexture(nullptr),
      FishArray(nullptr) {
  WindowTitle = "tkq2";
  Catalog.UsesDepthBuffer = true;  // the scene draws with a depth buffer
  Font = new TextureFont("Arial", 12, 1);
}

// Releases no device object: the close sequence has done that by now.
App::~App() = default;

HRESULT App::AcceptDevice(const D3DCAPS9*, DWORD, D3DFORMAT) { return 0; }

HRESULT App::PrepareScene() {
  SceneVariant = SceneVariantFull;
  SendMessageA(MainWindow, WM_PAINT, 0, 0);
  AcquireKeyboard(MainWindow);  // without it only the Windows key stays enabled
  return 0;
}

HRESULT App::AcquireKeyboard(HWND window) {
  HRESULT result =
      DirectInput8Create(GetModuleHandleA(nullptr), 0x0800, IID_IDirectInput8A,
                         reinterpret_cast<void**>(&DirectInput), nullptr);
  if (FAILED(result)) return result;
  result = DirectInput->CreateDevice(GUID_SysKeyboard, &Keyboard, nullptr);
  if (FAILED(result)) return result;
  result = Keyboard->SetDataFormat(&c_dfDIKeyboard);
  if (FAILED(result)) return result;
  result = Keyboard->SetCooperativeLevel(window,
                                         DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
  if (FAILED(result)) return result;
  Keyboard->Acquire();
  return 0;
}

HRESULT App::ShutdownScene() {
  if (Font) {
    delete Font;
    Font = nullptr;
  }
  ReleaseKeyboard();
  return 0;
}

void App::ReleaseKeyboard() {
  if (Keyboard) Keyboard->Unacquire();
  ReleaseAndNull(Keyboard);
  ReleaseAndNull(DirectInput);
}
