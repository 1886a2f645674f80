// The frame clock: absolute and elapsed seconds from the performance counter, or from
// the millisecond timer where no counter exists, with stop and start around pauses.
#pragma once
#include <cstdint>

enum class FrameClockCommand : int32_t {
  Start = 1,
  Stop = 2,
  AbsoluteTime = 4,
  ElapsedTime = 6,
};

// Where the clock reads time. Every build has this seam: the Windows build installs
// the performance counter and timeGetTime; tests install their own counters.
struct FrameTimeSource {
  // Counts per second of the high-resolution counter; false when there is none.
  bool (*QueryFrequency)(int64_t* countsPerSecond);
  // The counter's current value.
  int64_t (*QueryCounter)();
  // The millisecond timer (used only without a counter).
  uint32_t (*MilliTime)();
};

// Installs a time source (null: a portable steady clock) and resets the clock to its
// start state, so the next command starts afresh with that source.
void SetFrameTimeSource(const FrameTimeSource* source);
// The time source in use, null when none was installed.
const FrameTimeSource* CurrentFrameTimeSource();

struct FrameClockRecord {
  bool Initialised;
  bool HasCounter;
  int64_t Frequency;
  // In counter counts when HasCounter, else unused.
  int64_t StopCount;
  int64_t LastElapsedCount;
  int64_t BaseCount;
  // In seconds of the millisecond timer when there is no counter, else unused.
  double StopSeconds;
  double LastElapsedSeconds;
  double BaseSeconds;
};

extern int32_t ClockStopped;
extern FrameClockRecord FrameClockState;

// Runs one clock command; Start and Stop return 0.
float FrameClock(FrameClockCommand command);

// Nesting depth of pauses: 0 while the saver runs. Pausing from 0 stops the clock,
// coming back to 0 starts it. Returns whether the saver is active (depth 0).
extern int32_t PauseCount;
bool StepPause(bool pause);
