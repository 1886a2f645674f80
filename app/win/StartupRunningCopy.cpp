#include "app/win/StartupRunningCopy.h"

#include <windows.h>

const char RunningCopyMarkName[] = "Local\\shoal run mode";

bool ClaimRunningCopy() {
  HANDLE mark = CreateMutexA(nullptr, FALSE, RunningCopyMarkName);
  const DWORD error = GetLastError();
  // A copy running with other rights (elevated, say) may hold a mark that this one may
  // not open.
  if (mark == nullptr) return error != ERROR_ACCESS_DENIED;
  if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mark);
    return false;
  }
  // Never closed: the system closes it when the process ends, and with it the mark.
  return true;
}
