/*
 * Feeds command lines to ParseSaverSwitches and checks the mode and parent window it chooses. Each
 * row of Cases becomes one run of the parameterised test, with Foreground standing in for the
 * system's foreground window so that the fallback can be recognised. Two separate tests cover what
 * a table row cannot express: that a refused number leaves the callback uncalled, and that a
 * callback returning 0 leaves the parent at 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "app/SaverSwitches.h"

namespace {

constexpr intptr_t kForeground = 0x5678;
// Counts the calls across the whole program run, table rows included, so a test that reads it must
// zero it first.
int ForegroundCalls = 0;
intptr_t Foreground() {
  ++ForegroundCalls;
  return kForeground;
}
intptr_t NoForeground() { return 0; }

struct SwitchCase {
  const char* Line;
  bool Chosen;
  int32_t Mode;
  intptr_t Parent;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its command line
// rather than by the bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << '"' << c.Line << '"'; }

class SwitchTable : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTable, ChoosesModeAndParent) {
  const SwitchCase& c = GetParam();
  const SaverChoice choice = ParseSaverSwitches(c.Line, Foreground);
  EXPECT_EQ(choice.Chosen, c.Chosen);
  // In rows that choose nothing, Mode and Parent are only fillers and are not compared.
  if (c.Chosen) {
    EXPECT_EQ(choice.Mode, c.Mode);
    EXPECT_EQ(choice.Parent, c.Parent);
  }
}

constexpr intptr_t F = kForeground;
// The two rows around INTPTR_MAX take intptr_t to be 64 bits wide: 9223372036854775807 still fits,
// and one more is refused with parent 0.
const SwitchCase Cases[] = {
    // An empty line configures.
    {"", true, SaverModeConfigure, 0},
    // Every spelling of every switch.
    {"-c", true, SaverModeConfigure, F},
    {"-C", true, SaverModeConfigure, F},
    {"/c", true, SaverModeConfigure, F},
    {"/C", true, SaverModeConfigure, F},
    {"-p 1", true, SaverModePreview, 1},
    {"-P 2", true, SaverModePreview, 2},
    {"/p 1234", true, SaverModePreview, 1234},
    {"/P 12", true, SaverModePreview, 12},
    {"-s", true, SaverModeRun, F},
    {"-S", true, SaverModeRun, F},
    {"/s", true, SaverModeRun, F},
    {"/S", true, SaverModeRun, F},
    {"-a", true, SaverModeChangePassword, F},
    {"-A", true, SaverModeChangePassword, F},
    {"/a", true, SaverModeChangePassword, F},
    {"/A", true, SaverModeChangePassword, F},
    // No switch at all: nothing is chosen.
    {"xyz", false, 0, 0},
    {"s", false, 0, 0},
    {"/x 12", false, 0, 0},
    {" ", false, 0, 0},
    // Table order beats position in the line.
    {"/s /p 99", true, SaverModePreview, 99},
    {"/p 5 /s", true, SaverModePreview, 5},
    {"-s/c", true, SaverModeConfigure, F},
    {"/a /S", true, SaverModeRun, F},
    {"/c /p 7", true, SaverModeConfigure, F},  // after "/c" comes "/": no number
    // The number: white space skipped, read up to the first non-digit.
    {"/p \t 42abc", true, SaverModePreview, 42},
    {"-p12", true, SaverModePreview, 12},
    {"/p 0012", true, SaverModePreview, 12},
    // Missing or zero: the foreground window.
    {"/p", true, SaverModePreview, F},
    {"/p:1234", true, SaverModePreview, F},
    {"/p 0", true, SaverModePreview, F},
    {"/p   ", true, SaverModePreview, F},
    // A sign or a value beyond the handle's range is refused: no parent.
    {"/p -5", true, SaverModePreview, 0},
    {"/p +5", true, SaverModePreview, 0},
    {"/p  -0", true, SaverModePreview, 0},
    {"/p 9223372036854775807", true, SaverModePreview, INTPTR_MAX},
    {"/p 9223372036854775808", true, SaverModePreview, 0},
    {"/p 99999999999999999999999", true, SaverModePreview, 0},
};

INSTANTIATE_TEST_SUITE_P(Lines, SwitchTable, ::testing::ValuesIn(Cases));

// Parent 0 alone would not show whether the callback was asked, so the call count is checked as
// well.
TEST(SaverSwitches, RefusedNumberDoesNotFallBackToForeground) {
  ForegroundCalls = 0;
  EXPECT_EQ(ParseSaverSwitches("/p -1", Foreground).Parent, 0);
  EXPECT_EQ(ForegroundCalls, 0);
}

// A missing window does not undo the choice: the preview switch still counts as found.
TEST(SaverSwitches, NoForegroundWindowLeavesNoParent) {
  const SaverChoice choice = ParseSaverSwitches("/p", NoForeground);
  EXPECT_TRUE(choice.Chosen);
  EXPECT_EQ(choice.Parent, 0);
}

}  // namespace
