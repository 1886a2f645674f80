// Result codes of the framework and the texts the error box shows for them.
#pragma once
#include <cstdint>

// The framework's own result codes. The names given are the ones it raises itself
// or that the scene can return; the others of the range only have a text.
constexpr int32_t ErrDirect3DUnavailable = static_cast<int32_t>(0x82000001u);
constexpr int32_t ErrNoCompatibleDevice = static_cast<int32_t>(0x82000003u);
constexpr int32_t ErrObjectsNotReleased = static_cast<int32_t>(0x8200000Au);
constexpr int32_t ErrMediaNotFound = static_cast<int32_t>(0x8200000Bu);
constexpr int32_t ErrResetFailed = static_cast<int32_t>(0x8200000Cu);
constexpr int32_t ErrReducedReferenceDevice = static_cast<int32_t>(0x8200000Du);
// A failure with no code of its own (for instance a window that could not be made).
constexpr int32_t ErrGeneric = static_cast<int32_t>(0x80004005u);  // E_FAIL

// Platform codes that have their own text.
constexpr int32_t ErrFileNotFound = static_cast<int32_t>(0x80070002u);
constexpr int32_t ErrOutOfMemory = static_cast<int32_t>(0x8007000Eu);
constexpr int32_t ErrOutOfVideoMemory = static_cast<int32_t>(0x8876017Cu);

// The second argument of ReportError.
enum ErrorBoxType : int32_t {
  ErrorBoxWarning = 0,
  ErrorBoxFatal = 1,
  ErrorBoxReferenceFallback = 2,  // warning before falling back to the reference device
};

// Message-box icon flags (the Windows MB_ICON* values).
constexpr uint32_t ErrorIconWarning = 0x30u;  // MB_ICONWARNING
constexpr uint32_t ErrorIconError = 0x10u;    // MB_ICONERROR

// The fixed text of a code; the generic text for every code without one.
const char* ErrorMessageText(int32_t code);
// What is appended after the message for a box type ("" for a plain warning).
const char* ErrorSuffix(int32_t type);
// The icon flag of a box type.
uint32_t ErrorIcon(int32_t type);

// One decision of the error routine: whether a box is shown, its text and icon, and
// whether the main window is closed after it.
constexpr int ErrorTextCapacity = 512;
struct ErrorBoxPlan {
  bool Show;
  bool CloseWindow;
  uint32_t Icon;
  char Text[ErrorTextCapacity];
};

// Set once a fatal box has been shown; from then on nothing more is shown.
extern uint8_t FatalErrorShown;

// Decides the box for (code, type) and updates FatalErrorShown as showing it would.
ErrorBoxPlan PlanErrorBox(int32_t code, int32_t type);
