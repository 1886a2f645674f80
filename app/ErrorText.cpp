/*
 * Turns a result code and a box type into the full contents of an error box, without showing it.
 * PlanErrorBox finds the message by code, picks suffix and icon by type, and joins the two texts
 * in the plan's fixed buffer. The one state kept between calls is FatalErrorShown: the first fatal
 * plan sets it, and while it stands later plans come back with Show false.
 */
#include "app/ErrorText.h"

#include <cstring>

uint8_t FatalErrorShown = 0;

namespace {

const char GenericText[] =
    "Generic application error. Enable\ndebug output for detailed information.";
const char MediaText[] = "Could not load required media.";

// Code is unsigned so that the table can hold values from 0x80000000 up as written; in an int32_t
// they would be a narrowing error. Text points to constants that live as long as the program, so
// nobody frees them.
struct CodeText {
  uint32_t Code;
  const char* Text;
};

const CodeText CodeTexts[] = {
    {0x82000001u,
     "Could not initialize Direct3D. You may\nwant to check that the latest version of\n"
     "DirectX is correctly installed on your\nsystem.  Also make sure that this program\n"
     "was compiled with header files that match\nthe installed DirectX DLLs."},
    {0x82000003u, "Could not find any compatible Direct3D\ndevices."},
    {0x82000004u,
     "This sample cannot run in a desktop\nwindow with the current display settings.\n"
     "Please change your desktop settings to a\n16- or 32-bit display mode and re-run this\n"
     "sample."},
    {0x82000005u, "No hardware-accelerated Direct3D devices\nwere found."},
    {0x82000006u,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
     "accelerator."},
    {0x82000007u,
     "Your Direct3D hardware accelerator cannot\nrender into a window.\n"
     "Press F2 while the app is running to see a\nlist of available devices and modes."},
    {0x82000008u,
     "Your Direct3D hardware accelerator cannot\nrender into a window with the current\n"
     "desktop display settings.\n"
     "Press F2 while the app is running to see a\nlist of available devices and modes."},
    {0x82000009u,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
     "accelerator with the current desktop display\nsettings.\n"
     "Press F2 while the app is running to see a\nlist of available devices and modes."},
    {0x8200000Au,
     "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
     "cleaned up)."},
    {0x8200000Bu, MediaText},
    {0x8200000Cu, "Could not reset the Direct3D device."},
    {0x8200000Du,
     "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but "
     "your\ncomputer only has a reduced-functionality reference device\ninstalled.  Install "
     "the DirectX SDK to get the full\nreference device.\n"},
    {0x80070002u, MediaText},
    {0x8007000Eu, "Not enough memory."},
    {0x8876017Cu, "Not enough video memory."},
};

const char FatalSuffix[] = "\n\nThis sample will now exit.";
const char ReferenceSuffix[] =
    "\n\nSwitching to the reference rasterizer,\na software device that implements the "
    "entire\nDirect3D feature set, but runs very slowly.";

// Appends src to the text buffer, never past its end.
void Append(char (&buffer)[ErrorTextCapacity], const char* src) {
  // The buffer must already end in 0, since its length is measured. One byte is held back for the
  // terminator: with 500 characters used, room is 11, a longer src is cut to 11 and the 0 lands at
  // index 511.
  const size_t used = std::strlen(buffer);
  const size_t room = ErrorTextCapacity - 1 - used;
  const size_t length = std::strlen(src);
  const size_t copied = length < room ? length : room;
  std::memcpy(buffer + used, src, copied);
  buffer[used + copied] = 0;
}

}  // namespace

const char* ErrorMessageText(int32_t code) {
  for (const CodeText& entry : CodeTexts) {
    // The signed code is compared by its bit pattern, so -2147024882 finds the entry 0x8007000E.
    if (entry.Code == static_cast<uint32_t>(code)) return entry.Text;
  }
  return GenericText;
}

const char* ErrorSuffix(int32_t type) {
  if (type == ErrorBoxFatal) return FatalSuffix;
  if (type == ErrorBoxReferenceFallback) return ReferenceSuffix;
  return "";
}

uint32_t ErrorIcon(int32_t type) { return type == ErrorBoxFatal ? ErrorIconError : ErrorIconWarning; }

ErrorBoxPlan PlanErrorBox(int32_t code, int32_t type) {
  // Zeroing the plan gives the first Append a terminated buffer to measure, and leaves Show and
  // CloseWindow false for the early return.
  ErrorBoxPlan plan{};
  if (FatalErrorShown) return plan;  // after the first fatal box nothing more is shown
  plan.Show = true;
  Append(plan.Text, ErrorMessageText(code));
  Append(plan.Text, ErrorSuffix(type));
  plan.Icon = ErrorIcon(type);
  if (type == ErrorBoxFatal) {
    // Set during planning, before any box is on screen, so the caller has to show this plan: later
    // calls will not offer another.
    FatalErrorShown = 1;
    plan.CloseWindow = true;
  }
  return plan;
}
