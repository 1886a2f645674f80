// The main window's messages: the saver's input rule (App::HandleMessage) and the
// framework's handling of pauses, size changes, full-screen guards, repaint, commands
// and close (AppFramework::HandleMessage).
#include "app/ErrorText.h"
#include "app/KeyClassify.h"
#include "app/win/App.h"
#include "app/win/Direct3DSeam.h"

namespace {
constexpr WORD CommandConfigureDisplay = 40002;  // F2, the display-configuration item
constexpr WORD CommandToggleFullscreen = 40003;  // Alt+Enter
constexpr WORD CommandExit = 40006;              // Esc, Alt+X, the exit item
}  // namespace

// Mouse buttons, the wheel and keys classed as Close end the program here. Everything else,
// including the other keys, goes on to the framework handler after its effect.
LRESULT App::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
      // SendMessageA returns only after the close sequence has run, so the window may be gone by
      // then and the message is not passed on.
      SendMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_KEYDOWN:
      switch (ClassifyKeyDown(static_cast<uint32_t>(wParam))) {
        case KeyDownAction::Close:
          SendMessageA(window, WM_CLOSE, 0, 0);
          return 0;
        case KeyDownAction::ToggleStats:
          StatsTextToggle = StatsTextToggle ? 0 : 1;
          break;
        case KeyDownAction::Consume:
          break;
      }
      break;
    case WM_KEYUP:
      ApplyColourKeyUp(static_cast<uint32_t>(wParam), FogRed, FogGreen, FogBlue);
      break;
    default:
      break;
  }
  return AppFramework::HandleMessage(window, message, wParam, lParam);
}

// A case that returns has dealt with the message; one that breaks still gets the default handling
// at the end.
LRESULT AppFramework::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // Records the style while windowed, for ApplyWindowStyle to put back after full screen.
      if (IsWindowed && MainWindow != nullptr)
        WindowedStyle = static_cast<DWORD>(GetWindowLongA(MainWindow, GWL_STYLE));
      if (wParam == SIZE_MINIMIZED) {
        // Full screen confines the cursor to the window, so it has to be freed once the window is
        // minimised.
        if (!IsWindowed) ClipCursor(nullptr);
        SetPaused(true);
        Minimised = true;
        Maximised = false;
      } else if (wParam == SIZE_MAXIMIZED) {
        // Ends the pause that minimising began; going from normal to maximised never started one.
        if (Minimised) SetPaused(false);
        Minimised = false;
        Maximised = true;
        HandleClientResize();
      } else if (wParam == SIZE_RESTORED) {
        if (Maximised) {
          Maximised = false;
          HandleClientResize();
        } else if (Minimised) {
          SetPaused(false);
          Minimised = false;
          HandleClientResize();
        }
        // Otherwise a drag is under way: its end resizes once.
      }
      break;

    case WM_PAINT:
      // Repaints only while the frame loop is inactive, and only with scene and states both in
      // place. During a reset or after a failed one DeviceStatesApplied is false, so nothing is
      // drawn.
      if (Device != nullptr && !IsActive && SceneResourcesCreated && DeviceStatesApplied) {
        DrawScene();
        Direct3DCalls->Present(Device);
      }
      break;

    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize.x = 100;
      info->ptMinTrackSize.y = 100;
      break;
    }

    case WM_SETCURSOR:
      if (IsActive && !IsWindowed) {
        SetCursor(nullptr);
        // TRUE stops DefWindowProcA from setting the cursor again.
        return TRUE;
      }
      break;

    case WM_NCHITTEST:
      // With the whole window reported as client area, no caption or border can be grabbed in full
      // screen.
      if (!IsWindowed) return HTCLIENT;
      break;

    case WM_SYSCOMMAND:
      // No moving, sizing, system menu or monitor power-down in full screen.
      switch (wParam) {
        case SC_MOVE:
        case SC_SIZE:
        case SC_MAXIMIZE:
        case SC_KEYMENU:
        case SC_MONITORPOWER:
          // Returning without DefWindowProcA is what suppresses the command.
          if (!IsWindowed) return 1;
          break;
        default:
          break;
      }
      break;

    case WM_POWERBROADCAST:
      if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) return TRUE;
      break;

    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      // Menus and window drags run their own message loop inside DefWindowProcA, so the pause
      // lasts until the matching exit message.
      SetPaused(true);
      break;

    case WM_EXITMENULOOP:
      SetPaused(false);
      break;

    case WM_EXITSIZEMOVE:
      SetPaused(false);
      // WM_SIZE does nothing during a drag, so however many sizes it passes through, the device is
      // reset at most once, here.
      HandleClientResize();
      break;

    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case CommandConfigureDisplay:
          SetPaused(true);
          SendMessageA(window, WM_CLOSE, 0, 0);
          SetPaused(false);
          return 0;
        case CommandToggleFullscreen:
          SetPaused(true);
          if (FAILED(ToggleWindowed())) ReportError(ErrResetFailed, ErrorBoxFatal);
          SetPaused(false);
          return 0;
        case CommandExit:
          SendMessageA(window, WM_CLOSE, 0, 0);
          return 0;
        default:
          break;
      }
      break;

    case WM_CLOSE:
      // Passing WM_CLOSE on would let DefWindowProcA destroy the window a second time.
      RunCloseSequence();
      return 0;

    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
