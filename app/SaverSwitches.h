// The screen-saver switch on the command line: which mode to run and, for the
// preview, which window the host gave as parent.
#pragma once
#include <cstdint>

enum SaverModeKind : int32_t {
  SaverModeConfigure = 0,
  SaverModePreview = 1,
  SaverModeRun = 2,
  SaverModeChangePassword = 3,
};

constexpr int SaverSwitchCount = 16;
// Searched in this order; the first entry found anywhere in the line decides.
extern const char* const SaverSwitches[SaverSwitchCount];
extern const int16_t SaverSwitchModes[SaverSwitchCount];

// Supplies the foreground window's handle as an integer (0 for none).
using ForegroundWindowProvider = intptr_t (*)();

struct SaverChoice {
  bool Chosen;      // a mode was chosen (an empty line chooses configure)
  int32_t Mode;     // a SaverModeKind; SaverModeRun when nothing was chosen
  intptr_t Parent;  // parent window handle; 0 when the number after the switch was refused
};

// Reads the switch from the line. The number after the switch must be a plain decimal
// number (white space before it is skipped; a sign or a value beyond intptr_t is
// refused and gives parent 0). A missing number or 0 takes the foreground window.
SaverChoice ParseSaverSwitches(const char* line, ForegroundWindowProvider foreground);
