// The error routine: one text per code, a warning box or, once, a fatal box that
// closes the main window.
#include "app/win/AppFramework.h"

MessageBoxFunction ShowMessageBox = MessageBoxA;

HRESULT AppFramework::ReportError(HRESULT code, int32_t type) {
  const ErrorBoxPlan plan = PlanErrorBox(code, type);
  if (!plan.Show) return code;
  ShowMessageBox(nullptr, plan.Text, WindowTitle, plan.Icon);
  if (plan.CloseWindow && MainWindow) SendMessageA(MainWindow, WM_CLOSE, 0, 0);
  return code;
}
