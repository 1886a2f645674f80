/*
 * Checks the message chosen for an error code and the plan for the box that shows it: its text,
 * its icon, whether it appears and whether the window closes afterwards. One table pairs codes
 * with messages, another pairs box types with their suffix, icon and closing, and the box test
 * crosses the two. The planner remembers a fatal box in the global FatalErrorShown, so that flag
 * has to be cleared before a plan can be expected to show. Texts are compared exactly, line breaks
 * included.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/ErrorText.h"

namespace {

// Shared by codes without a message of their own, among them 0x82000002 and 0x8200000E from the
// middle and end of the 0x82 range, and 0.
const char Generic[] =
    "Generic application error. Enable\ndebug output for detailed information.";

struct TextCase {
  // Unsigned so that the hex codes above 0x7FFFFFFF fit in the table without narrowing; the calls
  // cast them to the signed type that the functions take.
  uint32_t Code;
  const char* Text;
};

// The codes do not map one to one: 0x8200000B and 0x80070002 give the same media message. A new
// message needs an entry here to be covered by both the text test and the box test.
const TextCase Texts[] = {
    {0x82000001u,
     "Could not initialize Direct3D. You may\nwant to check that the latest version of\n"
     "DirectX is correctly installed on your\nsystem.  Also make sure that this program\n"
     "was compiled with header files that match\nthe installed DirectX DLLs."},
    {0x82000002u, Generic},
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
     "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while the "
     "app is running to see a\nlist of available devices and modes."},
    {0x82000008u,
     "Your Direct3D hardware accelerator cannot\nrender into a window with the current\n"
     "desktop display settings.\nPress F2 while the app is running to see a\nlist of "
     "available devices and modes."},
    {0x82000009u,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
     "accelerator with the current desktop display\nsettings.\nPress F2 while the app is "
     "running to see a\nlist of available devices and modes."},
    {0x8200000Au,
     "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
     "cleaned up)."},
    {0x8200000Bu, "Could not load required media."},
    {0x8200000Cu, "Could not reset the Direct3D device."},
    {0x8200000Du,
     "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but "
     "your\ncomputer only has a reduced-functionality reference device\ninstalled.  Install "
     "the DirectX SDK to get the full\nreference device.\n"},
    {0x8200000Eu, Generic},
    {0x80070002u, "Could not load required media."},
    {0x8007000Eu, "Not enough memory."},
    {0x8876017Cu, "Not enough video memory."},
    {0x80004005u, Generic},
    {0x8876086Cu, Generic},
    {0x00000000u, Generic},
};

TEST(ErrorText, EveryCodeHasItsText) {
  for (const TextCase& c : Texts) {
    // Compares the characters, not the pointers, and prints the code in hex on failure so that it
    // can be found in the table.
    EXPECT_STREQ(ErrorMessageText(static_cast<int32_t>(c.Code)), c.Text) << std::hex << c.Code;
  }
}

struct TypeCase {
  int32_t Type;
  // Appended directly to the message, so a suffix that is not empty brings its own blank line.
  const char* Suffix;
  uint32_t Icon;
  bool Closes;
};

// Only the fatal type closes the window; the fallback to the reference rasterizer has the same
// icon as a warning and lets the program go on.
const TypeCase Types[] = {
    {ErrorBoxWarning, "", 0x30u, false},
    {ErrorBoxFatal, "\n\nThis sample will now exit.", 0x10u, true},
    {ErrorBoxReferenceFallback,
     "\n\nSwitching to the reference rasterizer,\na software device that implements the "
     "entire\nDirect3D feature set, but runs very slowly.",
     0x30u, false},
};

class ErrorBoxTest : public ::testing::Test {
 protected:
  // The flag outlives a test, and one left at 1 would suppress the boxes of the next.
  void SetUp() override { FatalErrorShown = 0; }
};

TEST_F(ErrorBoxTest, TextIsMessageThenSuffixOfItsType) {
  for (const TypeCase& t : Types) {
    for (const TextCase& c : Texts) {
      // Needed inside the loop too: the first fatal plan sets the flag, and the second code of
      // that type would then get no box.
      FatalErrorShown = 0;
      const ErrorBoxPlan plan = PlanErrorBox(static_cast<int32_t>(c.Code), t.Type);
      // Stops the test here, because the text and icon below are only expected of a plan that is
      // shown.
      ASSERT_TRUE(plan.Show);
      EXPECT_EQ(std::string(plan.Text), std::string(c.Text) + t.Suffix)
          << std::hex << c.Code << " type " << t.Type;
      EXPECT_EQ(plan.Icon, t.Icon);
      EXPECT_EQ(plan.CloseWindow, t.Closes);
    }
  }
}

TEST_F(ErrorBoxTest, AtMostOneFatalBoxAndNothingAfterIt) {
  // The warning has to come first: it leaves the flag at 0, so the fatal box after it still
  // appears and sets the flag.
  EXPECT_TRUE(PlanErrorBox(ErrOutOfMemory, ErrorBoxWarning).Show);
  EXPECT_EQ(FatalErrorShown, 0) << "a warning leaves later boxes possible";
  EXPECT_TRUE(PlanErrorBox(ErrNoCompatibleDevice, ErrorBoxFatal).Show);
  EXPECT_EQ(FatalErrorShown, 1);
  for (const TypeCase& t : Types) {
    // All three types are tried, since after a fatal box even a plain warning is held back, and a
    // second fatal error no longer asks for the window to close.
    const ErrorBoxPlan later = PlanErrorBox(ErrResetFailed, t.Type);
    EXPECT_FALSE(later.Show) << "type " << t.Type;
    EXPECT_FALSE(later.CloseWindow) << "the window is not closed a second time";
  }
}

}  // namespace
