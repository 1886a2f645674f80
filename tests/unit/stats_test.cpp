#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/FrameClock.h"
#include "app/FrameStats.h"

namespace {

// A counter the test moves by hand; one count is 1/Frequency seconds.
int64_t Counter = 0;
int64_t Frequency = 1;
bool QueryFrequency(int64_t* f) {
  *f = Frequency;
  return true;
}
int64_t QueryCounter() { return Counter; }
uint32_t NoTimer() { return 0; }
const FrameTimeSource Source = {QueryFrequency, QueryCounter, NoTimer};

class StatsTest : public ::testing::Test {
 protected:
  void Use(int64_t frequency, int64_t start) {
    Frequency = frequency;
    Counter = start;
    SetFrameTimeSource(&Source);
    ResetFrameStats();
  }
  void TearDown() override { SetFrameTimeSource(nullptr); }
  void Frame() { CountFrame(800, 600, FramesPerSecond, Text); }
  float FramesPerSecond = -1.0f;
  char Text[FrameStatsTextSize] = {};
};

TEST_F(StatsTest, FirstTextShowsZeroRateAndBackBufferSize) {
  Use(1, 1000);  // the counter started long before the saver
  Frame();
  EXPECT_STREQ(Text, "0.00 fps (800x600)");
  EXPECT_EQ(StatsWindowFrames, 0u);
  EXPECT_EQ(StatsWindowStart, 1000.0f);
}

TEST_F(StatsTest, TextRefreshesAfterMoreThanOneSecond) {
  Use(64, 64 * 1000);  // 1/64 s per count is exact in floats
  Frame();             // the first text
  for (int k = 1; k <= 64; ++k) {
    ++Counter;
    Frame();
    EXPECT_STREQ(Text, "0.00 fps (800x600)") << "a window of exactly 1 s is not yet over";
  }
  ++Counter;  // 65 frames in 65/64 s
  Frame();
  EXPECT_FLOAT_EQ(FramesPerSecond, 64.0f);
  EXPECT_STREQ(Text, "64.00 fps (800x600)");
}

TEST_F(StatsTest, ExactlySixtyFiveFramesPerSecondDoesNotFire) {
  Use(1000, 1000 * 1000);
  // 390 frames in a window of 6 s: exactly 65.0 per second.
  Frame();
  for (int k = 1; k < 389; ++k) {
    Counter += 12;  // up to 4.656 s: the window stays open
    Frame();
  }
  Counter = 1000 * 1000 + 6000;
  Frame();
  EXPECT_EQ(RateWindowFrames, 0u) << "the window closed";
  EXPECT_EQ(MeasuredFrameRate, 65.0f);
  EXPECT_EQ(FrameRateExceeded, 0);
  EXPECT_EQ(QuitRequested, 0);
}

TEST_F(StatsTest, SeventyFiveFramesPerSecondFiresAtFirstWindowOverFiveSeconds) {
  Use(75, 75 * 100);  // one count per frame at 75 Hz
  Frame();
  for (int k = 1; k <= 375; ++k) {  // up to exactly 5.0 s after the first frame
    ++Counter;
    Frame();
    ASSERT_EQ(FrameRateExceeded, 0) << "fired at frame " << k;
  }
  EXPECT_EQ(MeasuredFrameRate, 60.0f) << "no window has been measured yet";
  ++Counter;
  Frame();
  EXPECT_EQ(FrameRateExceeded, 1);
  EXPECT_EQ(QuitRequested, 1);
  EXPECT_NEAR(MeasuredFrameRate, 75.0f, 0.5f);
  EXPECT_EQ(RateWindowFrames, 0u);
}

TEST_F(StatsTest, SixtyFramesPerSecondNeverFires) {
  Use(60, 60 * 500);
  for (int k = 0; k < 60 * 30; ++k) {
    Frame();
    ++Counter;
  }
  EXPECT_EQ(FrameRateExceeded, 0);
  EXPECT_NEAR(MeasuredFrameRate, 60.0f, 0.5f);
}

}  // namespace
