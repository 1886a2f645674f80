/*
 * Answers clock commands in seconds, from a high-resolution counter or, if the source has none,
 * from a millisecond timer. The first command after a reset queries the frequency and so settles
 * which of the two is used. Both paths then follow the same stop and start rules on the shared
 * FrameClockState and ClockStopped, and StepPause drives them by nesting depth.
 */
#include "app/FrameClock.h"

#include <chrono>

int32_t ClockStopped = 1;
FrameClockRecord FrameClockState = {};
int32_t PauseCount = 0;

namespace {

const FrameTimeSource* InstalledSource = nullptr;

// Without an installed source (native builds) a steady clock stands in for the counter.
bool SteadyFrequency(int64_t* countsPerSecond) {
  *countsPerSecond = 1000000000;
  return true;
}
int64_t SteadyCounter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
uint32_t SteadyMilliseconds() { return static_cast<uint32_t>(SteadyCounter() / 1000000); }
const FrameTimeSource SteadySource = {SteadyFrequency, SteadyCounter, SteadyMilliseconds};

const FrameTimeSource& Source() { return InstalledSource ? *InstalledSource : SteadySource; }

float RunWithCounter(FrameClockCommand command) {
  FrameClockRecord& s = FrameClockState;
  int64_t now;
  // A nonzero StopCount holds the clock at that count, so repeated elapsed-time requests during a
  // pause give 0. Start needs the real time to resume from, and absolute time runs on through
  // pauses.
  if (s.StopCount != 0 && command != FrameClockCommand::Start &&
      command != FrameClockCommand::AbsoluteTime) {
    now = s.StopCount;
  } else {
    now = Source().QueryCounter();
  }
  const double frequency = static_cast<double>(s.Frequency);
  switch (command) {
    case FrameClockCommand::ElapsedTime: {
      // Subtracting whole counts before converting keeps a small difference exact even when the
      // counter itself is large.
      const double elapsed = static_cast<double>(now - s.LastElapsedCount) / frequency;
      s.LastElapsedCount = now;
      return static_cast<float>(elapsed);
    }
    case FrameClockCommand::AbsoluteTime:
      return static_cast<float>(static_cast<double>(now) / frequency);
    case FrameClockCommand::Start:
      if (ClockStopped) s.BaseCount += now - s.StopCount;
      s.StopCount = 0;
      // Measuring from now keeps the pause out of the next frame: stopped at 1000, started at 5000
      // and asked at 5100, the clock reports 100 counts of elapsed time, not 4100.
      s.LastElapsedCount = now;
      ClockStopped = 0;
      return 0.0f;
    case FrameClockCommand::Stop:
      if (!ClockStopped) {
        s.StopCount = now;
        s.LastElapsedCount = now;
        ClockStopped = 1;
      }
      return 0.0f;
  }
  return 0.0f;
}

float RunWithTimer(FrameClockCommand command) {
  FrameClockRecord& s = FrameClockState;
  double now;
  if (s.StopSeconds != 0.0 && command != FrameClockCommand::Start &&
      command != FrameClockCommand::AbsoluteTime) {
    now = s.StopSeconds;
  } else {
    // Milliseconds become seconds here, so this path keeps its state in the Seconds fields and
    // needs no frequency.
    now = Source().MilliTime() * 0.001;
  }
  switch (command) {
    case FrameClockCommand::ElapsedTime: {
      const double elapsed = now - s.LastElapsedSeconds;
      s.LastElapsedSeconds = now;
      return static_cast<float>(elapsed);
    }
    case FrameClockCommand::AbsoluteTime:
      return static_cast<float>(now);
    case FrameClockCommand::Start:
      if (ClockStopped) s.BaseSeconds += now - s.StopSeconds;
      s.StopSeconds = 0.0;
      s.LastElapsedSeconds = now;
      ClockStopped = 0;
      return 0.0f;
    case FrameClockCommand::Stop:
      if (!ClockStopped) {
        s.StopSeconds = now;
        s.LastElapsedSeconds = now;
        ClockStopped = 1;
      }
      return 0.0f;
  }
  return 0.0f;
}

}  // namespace

void SetFrameTimeSource(const FrameTimeSource* source) {
  // The pointer is kept, not a copy, so the source must stay valid while installed. Replacing the
  // record also clears Initialised, which makes the next command query the new source.
  InstalledSource = source;
  FrameClockState = FrameClockRecord{};
  ClockStopped = 1;
}

const FrameTimeSource* CurrentFrameTimeSource() { return InstalledSource; }

float FrameClock(FrameClockCommand command) {
  FrameClockRecord& s = FrameClockState;
  if (!s.Initialised) {
    int64_t frequency = 0;
    s.HasCounter = Source().QueryFrequency(&frequency) && frequency > 0;
    s.Frequency = s.HasCounter ? frequency : 0;
    s.Initialised = true;
  }
  return s.HasCounter ? RunWithCounter(command) : RunWithTimer(command);
}

bool StepPause(bool pause) {
  PauseCount += pause ? 1 : -1;
  const bool active = PauseCount == 0;
  // Inner pauses leave the clock alone: from depth 0, the calls true, true, false, false give
  // depths 1, 2, 1, 0, with Stop run at the first and Start at the last.
  if (pause && PauseCount == 1) FrameClock(FrameClockCommand::Stop);
  if (PauseCount == 0) FrameClock(FrameClockCommand::Start);
  return active;
}
