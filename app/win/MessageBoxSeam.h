// Seam for the message-box call, so tests can read a box instead of waiting on one.
#pragma once
#include <windows.h>

using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Every message box of the program goes through this pointer; it defaults to MessageBoxA.
extern MessageBoxFunction ShowMessageBox;
