/*
 * Drives the frame clock and the frame routine built on it from fake time sources, so time passes
 * only when a test moves it. Two globals hold the fake readings, small function tables hand them
 * to the clock, and the parameterized fixture runs its tests once with the counter and once with
 * only the millisecond timer. The clock's state is global, so a source has to be installed before
 * the clock is started, and null is set again at the end. The frame tests swap the real phases for
 * a recorder and check which ones ran, in what order and with what result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameClock.h"
#include "app/FrameStep.h"

namespace {

// A hand-driven clock: a 10 MHz counter, or only a millisecond timer.
int64_t FakeCounter = 0;
uint32_t FakeMilliseconds = 0;
bool CounterFrequency(int64_t* f) {
  *f = 10000000;
  return true;
}
bool NoCounter(int64_t*) { return false; }
int64_t ReadCounter() { return FakeCounter; }
uint32_t ReadMilliseconds() { return FakeMilliseconds; }
const FrameTimeSource WithCounter = {CounterFrequency, ReadCounter, ReadMilliseconds};
// The counter reader is still filled in here; the failing frequency query alone has to steer the
// clock to milliseconds.
const FrameTimeSource TimerOnly = {NoCounter, ReadCounter, ReadMilliseconds};

struct SourceCase {
  const char* Name;
  const FrameTimeSource* Source;
};

class ClockTest : public ::testing::TestWithParam<SourceCase> {
 protected:
  void SetUp() override {
    FakeCounter = 123456789;  // the counter's origin is long ago
    FakeMilliseconds = 4000000;
    SetFrameTimeSource(GetParam().Source);
    // The pause depth is a global, so a test that stopped halfway through a pause would otherwise
    // shift the counts of the next one.
    PauseCount = 0;
  }
  void TearDown() override { SetFrameTimeSource(nullptr); }
  // Moves both time bases forward.
  static void Advance(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest tick, so a product just below a whole
    // number does not lose one. 0.25 s becomes 2500000 ticks here and 250 ms below, which lets one
    // expectation serve both sources. Seconds must not be negative.
    FakeCounter += static_cast<int64_t>(seconds * 10000000.0 + 0.5);
    FakeMilliseconds += static_cast<uint32_t>(seconds * 1000.0 + 0.5);
  }
  // A query also begins the next interval: after 0.25 s and then 0.5 s, two calls give 0.25 and
  // 0.5, not 0.75.
  static float Elapsed() { return FrameClock(FrameClockCommand::ElapsedTime); }
};

TEST_P(ClockTest, ElapsedTimeCoversOnlyTheTimeSinceStart) {
  // Time before Start must not leak in; if it did, the first query would give 3.25.
  Advance(3.0);
  FrameClock(FrameClockCommand::Start);
  Advance(0.25);
  EXPECT_FLOAT_EQ(Elapsed(), 0.25f);
  Advance(0.5);
  EXPECT_FLOAT_EQ(Elapsed(), 0.5f);
  // No tick between two queries: nothing elapsed.
  EXPECT_EQ(Elapsed(), 0.0f);
}

TEST_P(ClockTest, TenSecondPauseDoesNotEnterElapsedTime) {
  FrameClock(FrameClockCommand::Start);
  Advance(1.0);
  EXPECT_FLOAT_EQ(Elapsed(), 1.0f);
  // This eighth of a second lies between the last query and the pause and is dropped with the
  // pause itself: the query after resuming gives 0.5, not 0.625.
  Advance(0.125);
  // The result tells whether the clock runs after the call, hence false for a pause and true for
  // the unpause that ends it.
  EXPECT_FALSE(StepPause(true));
  Advance(10.0);
  EXPECT_EQ(Elapsed(), 0.0f) << "a stopped clock shows no elapsed time";
  EXPECT_TRUE(StepPause(false));
  Advance(0.5);
  EXPECT_FLOAT_EQ(Elapsed(), 0.5f);
}

TEST_P(ClockTest, PausesNest) {
  FrameClock(FrameClockCommand::Start);
  EXPECT_FALSE(StepPause(true));
  EXPECT_FALSE(StepPause(true));
  EXPECT_EQ(PauseCount, 2);
  Advance(2.0);
  EXPECT_FALSE(StepPause(false)) << "one unpause of two leaves the saver paused";
  EXPECT_EQ(ClockStopped, 1);
  // Four seconds have now passed under one or two pauses, and none of them may show up, neither
  // here nor after the last unpause.
  Advance(2.0);
  EXPECT_EQ(Elapsed(), 0.0f);
  EXPECT_TRUE(StepPause(false));
  EXPECT_EQ(ClockStopped, 0);
  Advance(0.75);
  EXPECT_FLOAT_EQ(Elapsed(), 0.75f);
}

TEST_P(ClockTest, AbsoluteTimeRunsWhileStopped) {
  FrameClock(FrameClockCommand::Start);
  const float before = FrameClock(FrameClockCommand::AbsoluteTime);
  FrameClock(FrameClockCommand::Stop);
  Advance(4.0);
  // The timer source stands near 4000 s, where neighbouring floats are about 0.00024 apart, so the
  // difference of two readings needs this tolerance.
  EXPECT_NEAR(FrameClock(FrameClockCommand::AbsoluteTime) - before, 4.0f, 1e-3f);
}

TEST_P(ClockTest, AbsoluteTimeCountsFromTheSourceOrigin) {
  // With the counter this is 123456789 / 1e7 = 12.3456789 s, with the timer 4000000 * 0.001 = 4000
  // s. It is worked out in double and narrowed once, at the comparison.
  const double expected = GetParam().Source == &WithCounter ? FakeCounter / 1e7
                                                            : FakeMilliseconds * 0.001;
  EXPECT_FLOAT_EQ(FrameClock(FrameClockCommand::AbsoluteTime), static_cast<float>(expected));
}

TEST_P(ClockTest, StartAndStopReturnZeroAndRepeatHarmlessly) {
  EXPECT_EQ(FrameClock(FrameClockCommand::Start), 0.0f);
  Advance(1.0);
  EXPECT_EQ(FrameClock(FrameClockCommand::Stop), 0.0f);
  Advance(1.0);
  EXPECT_EQ(FrameClock(FrameClockCommand::Stop), 0.0f);  // a second stop keeps the first time
  EXPECT_EQ(FrameClock(FrameClockCommand::Start), 0.0f);
  // The new run counts from the last Start, without the second before the stop or the one after
  // it.
  Advance(0.25);
  EXPECT_FLOAT_EQ(Elapsed(), 0.25f);
}

// The names become part of the test names, so they may hold only letters, digits and underscores
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Sources, ClockTest,
                         ::testing::Values(SourceCase{"Counter", &WithCounter},
                                           SourceCase{"TimerOnly", &TimerOnly}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameClockSource, MissingCounterFallsBackToMillisecondTimer) {
  SetFrameTimeSource(&TimerOnly);
  FrameClock(FrameClockCommand::Start);
  EXPECT_FALSE(FrameClockState.HasCounter);
  // The frequency has to be asked for again after a change of source; an answer kept from the
  // timer-only source would leave HasCounter false.
  SetFrameTimeSource(&WithCounter);
  FrameClock(FrameClockCommand::Start);
  EXPECT_TRUE(FrameClockState.HasCounter);
  EXPECT_EQ(FrameClockState.Frequency, 10000000);
  SetFrameTimeSource(nullptr);
}

// ---- One frame of the driver ----

struct RecordingSteps final : FrameSteps {
  std::vector<std::string> Calls;
  int32_t UpdateResult = 0;
  int32_t DrawResult = 0;
  // Stays at -1 when a frame ends without storing a time.
  float Stored = -1.0f;
  void StoreElapsedTime(float s) override {
    Stored = s;
    Calls.push_back("store");
  }
  int32_t UpdateScene() override {
    Calls.push_back("update");
    return UpdateResult;
  }
  int32_t DrawScene() override {
    Calls.push_back("draw");
    return DrawResult;
  }
  void UpdateFrameStats() override { Calls.push_back("stats"); }
  void Present() override { Calls.push_back("present"); }
};

class FrameStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Larger than 32 bits can hold, so the readings have to stay 64-bit on their way through the
    // clock.
    FakeCounter = 5000000000;
    SetFrameTimeSource(&WithCounter);
    FrameClock(FrameClockCommand::Start);
  }
  void TearDown() override { SetFrameTimeSource(nullptr); }
};

TEST_F(FrameStepTest, RunsThePhasesInOrder) {
  RecordingSteps steps;
  // 166667 ticks at 10 MHz are 0.0166667 s, one frame at 60 Hz.
  FakeCounter += 166667;
  EXPECT_EQ(RunFrameSteps(steps), 0);
  EXPECT_EQ(steps.Calls, (std::vector<std::string>{"store", "update", "draw", "stats", "present"}));
  EXPECT_NEAR(steps.Stored, 0.0166667f, 1e-6f);
}

TEST_F(FrameStepTest, ZeroElapsedTimeSkipsTheWholeFrame) {
  RecordingSteps steps;
  // The counter has not moved since Start in SetUp, so the elapsed time is 0: the frame reports
  // success and not even the store phase runs.
  EXPECT_EQ(RunFrameSteps(steps), 0);
  EXPECT_TRUE(steps.Calls.empty());
}

TEST_F(FrameStepTest, FailuresEndTheFrameAndAreReturned) {
  struct FailCase {
    int32_t Update, Draw;
    std::vector<std::string> Calls;
  };
  const FailCase cases[] = {
      {-7, 0, {"store", "update"}},
      {0, -9, {"store", "update", "draw"}},
      {1, 0, {"store", "update", "draw", "stats", "present"}},  // positive is success
  };
  for (const FailCase& c : cases) {
    RecordingSteps steps;
    steps.UpdateResult = c.Update;
    steps.DrawResult = c.Draw;
    // Each case needs some time to pass (1000 ticks are 0.1 ms), or the frame would be skipped as
    // empty and no phase would be called.
    FakeCounter += 1000;
    // Only negative results count as failures and come back unchanged; the update result of 1 in
    // the last case comes back as 0.
    EXPECT_EQ(RunFrameSteps(steps), c.Update < 0 ? c.Update : (c.Draw < 0 ? c.Draw : 0));
    EXPECT_EQ(steps.Calls, c.Calls);
  }
}

}  // namespace
