// The close sequence's frame-rate notice: kept as its Shift-JIS bytes and shown through
// the wide-character message box after conversion from code page 932, so it reads the
// same whatever the system's ANSI code page.
#pragma once

#include <windows.h>

#include <cstddef>

// The notice text in code page 932 (168 bytes, no terminating 0 counted).
extern const unsigned char RateNoticeBytes[];
extern const std::size_t RateNoticeSize;
// The caption of the notice box.
extern const char RateNoticeCaption[];  // "zrv2"

using WideMessageBoxFunction = int(WINAPI*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The notice box goes through this pointer; it defaults to MessageBoxW.
extern WideMessageBoxFunction ShowWideMessageBox;

// Shows the notice (no owner, caption "zrv2", MB_OK) and waits until it is closed.
void ShowRateNotice();
