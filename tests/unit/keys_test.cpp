/*
 * Runs the codes 0 to 255 through ClassifyKeyDown and ApplyColourKeyUp, so a key that gains or
 * loses a meaning fails here. Presses map to one of three actions; releases step a colour
 * component in place and return whether the key was a colour key. The sweeps check the whole
 * mapping, while the lists pin chosen codes and values by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/KeyClassify.h"

namespace {

TEST(KeyDown, EveryCodeClosesButTheConsumedFew) {
  const std::set<uint32_t> consumed = {33, 34, 37, 38, 39, 40, 'H', 'N', 98, 100, 102, 104, 107, 109};
  for (uint32_t vk = 0; vk < 256; ++vk) {
    const KeyDownAction action = ClassifyKeyDown(vk);
    if (vk == 'S')
      EXPECT_EQ(action, KeyDownAction::ToggleStats) << vk;
    else if (consumed.count(vk))
      EXPECT_EQ(action, KeyDownAction::Consume) << vk;
    else
      EXPECT_EQ(action, KeyDownAction::Close) << vk;
  }
}

TEST(KeyDown, NamedClosingKeys) {
  // Shift, Space, End, Home, numeric pad 5, Esc, F2, digits, the colour letters, Windows keys.
  for (uint32_t vk : {0x10u, 0x20u, 0x23u, 0x24u, 0x65u, 0x1Bu, 0x71u, 0x30u, 0x39u, 0x41u, 0x5Au, 0x42u,
                      0x56u, 0x47u, 0x46u, 0x52u, 0x45u, 0x5Bu, 0x5Cu, 0x6Au, 0x6Cu, 0x6Eu, 0x6Fu})
    EXPECT_EQ(ClassifyKeyDown(vk), KeyDownAction::Close) << vk;
}

TEST(ColourKeys, StepAndClamp) {
  struct Case {
    uint32_t vk;
    int32_t before;  // of the component the key moves
    int32_t after;
    int component;  // 0 red, 1 green, 2 blue
  };
  // The step is 10. Going up, a sum of exactly 255 stands but a larger one falls to 250: 245 gives
  // 255, while 246 gives 256 and so ends at 250. Going down stops at 0. A start of -30 rises to
  // -20, so the upward step has no lower bound.
  const Case cases[] = {
      {'B', 0, 10, 2}, {'B', 245, 255, 2}, {'B', 246, 250, 2}, {'B', 255, 250, 2}, {'V', 10, 0, 2},
      {'V', 5, 0, 2},  {'V', 250, 240, 2}, {'G', 100, 110, 1}, {'G', 250, 250, 1}, {'F', 0, 0, 1},
      {'F', 9, 0, 1},  {'R', 248, 250, 0}, {'R', -30, -20, 0}, {'E', 255, 245, 0}, {'E', 3, 0, 0},
  };
  for (const Case& c : cases) {
    // Three different values, so a key that moves the wrong component is noticed.
    int32_t rgb[3] = {77, 88, 99};
    rgb[c.component] = c.before;
    int32_t expected[3] = {rgb[0], rgb[1], rgb[2]};
    expected[c.component] = c.after;
    EXPECT_TRUE(ApplyColourKeyUp(c.vk, rgb[0], rgb[1], rgb[2]));
    EXPECT_EQ(rgb[0], expected[0]) << char(c.vk) << " from " << c.before;
    EXPECT_EQ(rgb[1], expected[1]) << char(c.vk) << " from " << c.before;
    EXPECT_EQ(rgb[2], expected[2]) << char(c.vk) << " from " << c.before;
  }
}

TEST(ColourKeys, OtherReleasesChangeNothing) {
  for (uint32_t vk = 0; vk < 256; ++vk) {
    if (vk == 'B' || vk == 'V' || vk == 'G' || vk == 'F' || vk == 'R' || vk == 'E') continue;
    int32_t r = 1, g = 2, b = 3;
    EXPECT_FALSE(ApplyColourKeyUp(vk, r, g, b)) << vk;
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
  }
}

}  // namespace
