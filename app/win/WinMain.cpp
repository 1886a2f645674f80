// The program's entry: one application object for the whole run, then the mode the
// screen-saver switch asks for.
#include <windows.h>
#include <commctrl.h>

#include "app/win/App.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  CommandLine = commandLine;
  ShowCommand = showCommand;
  int exitCode = 0;
  {
    App app;
    InitCommonControls();
    if (app.Startup(instance) >= 0) exitCode = app.RunMessageLoop();
  }
  return exitCode;
}
