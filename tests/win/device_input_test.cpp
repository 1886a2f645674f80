/*
 * Sends keyboard and mouse messages straight to App::HandleMessage and checks which of them ask
 * the window to close and which change settings instead. A small window counts the WM_CLOSE
 * messages it receives, and the fixture compares that count before and after each call. The
 * counter, the statistics toggle and the fog colours are globals, so tests have to start from
 * known values or put them back.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "app/KeyClassify.h"
#include "app/win/App.h"
#include "tests/win/test_window.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window that only counts the WM_CLOSE the input rule sends it.
    window = MakeTestWindow("input test window", CountingProc, WS_OVERLAPPED, 100, 100);
    ASSERT_NE(window, nullptr);
    CloseMessages = 0;
    StatsTextToggle = 0;
  }
  void TearDown() override { DestroyWindow(window); }

  // The count is read right after the call without pumping messages, so a WM_CLOSE that was merely
  // posted would not be seen.
  bool Closes(UINT message, WPARAM wParam, LPARAM lParam = 0) {
    const int before = CloseMessages;
    app.HandleMessage(window, message, wParam, lParam);
    return CloseMessages > before;
  }

  App app;
  HWND window = nullptr;
};

TEST_F(InputTest, KeyPressesCloseExceptTheConsumedOnes) {
  const std::set<WPARAM> consumed = {VK_PRIOR,   VK_NEXT,    VK_LEFT,    VK_UP,  VK_RIGHT,
                                     VK_DOWN,    'H',        'N',        'S',    VK_NUMPAD2,
                                     VK_NUMPAD4, VK_NUMPAD6, VK_NUMPAD8, VK_ADD, VK_SUBTRACT};
  int closing = 0;
  for (WPARAM vk = 0; vk < 256; ++vk) {
    const bool closes = consumed.count(vk) == 0;
    EXPECT_EQ(Closes(WM_KEYDOWN, vk), closes) << vk;
    closing += closes;
  }
  EXPECT_EQ(CloseMessages, closing);  // one WM_CLOSE per closing key
  // 15 keys are consumed, which leaves 241 that close.
  EXPECT_EQ(closing, 256 - 15);
}

TEST_F(InputTest, SystemKeysAndKeyReleasesNeverClose) {
  for (WPARAM vk = 0; vk < 256; ++vk) {
    if (vk == VK_F4 || vk == VK_SPACE)
      continue;  // Alt+F4 closes through the system, Alt+Space opens its menu
    // Bit 29 of lParam is the context code, which Windows sets when Alt is held down.
    EXPECT_FALSE(Closes(WM_SYSKEYDOWN, vk, 1 << 29)) << vk;
    EXPECT_FALSE(Closes(WM_SYSKEYUP, vk, 1 << 29)) << vk;
    EXPECT_FALSE(Closes(WM_KEYUP, vk)) << vk;
  }
}

TEST_F(InputTest, MouseButtonsAndWheel) {
  const struct {
    UINT message;
    bool closes;
  } cases[] = {{WM_LBUTTONDOWN, true},  {WM_RBUTTONDOWN, true}, {WM_MOUSEWHEEL, true},
               {WM_MBUTTONDOWN, false}, {WM_MOUSEMOVE, false},  {WM_LBUTTONUP, false},
               {WM_RBUTTONUP, false},   {WM_MBUTTONUP, false},  {WM_XBUTTONDOWN, false},
               {WM_MOUSEHWHEEL, false}};
  for (const auto& c : cases) EXPECT_EQ(Closes(c.message, 0), c.closes) << c.message;
}

TEST_F(InputTest, SFlipsTheStatisticsLineOnEveryPress) {
  const uint8_t expected[] = {1, 0, 1};
  for (uint8_t e : expected) {
    EXPECT_FALSE(Closes(WM_KEYDOWN, 'S'));
    EXPECT_EQ(StatsTextToggle, e);
  }
  // Another consumed key must leave the toggle as it was.
  EXPECT_FALSE(Closes(WM_KEYDOWN, 'H'));
  EXPECT_EQ(StatsTextToggle, 1);
}

TEST_F(InputTest, ColourKeysActOnRelease) {
  // Green starts at its upper end, where a further step of 10 has to be held back; blue starts
  // just above 0 and must not go below it.
  FogRed = 100, FogGreen = 250, FogBlue = 5;
  for (WPARAM vk : {'R', 'G', 'V', 'Q'}) EXPECT_FALSE(Closes(WM_KEYUP, vk));
  EXPECT_EQ(FogRed, 110);
  EXPECT_EQ(FogGreen, 250);  // 260 comes back to 250
  EXPECT_EQ(FogBlue, 0);
  // The colours outlive the fixture, so they are cleared for later tests.
  FogRed = FogGreen = FogBlue = 0;
}

}  // namespace
