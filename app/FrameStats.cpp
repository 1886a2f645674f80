/*
 * Measures the frame rate over two separate windows of absolute clock time, one for the displayed
 * text and one for ending a run that is too fast. CountFrame expects one call per frame and adds
 * it to both counts; a window that has passed its length yields frames divided by its real length,
 * then starts again at the current time.
 */
#include "app/FrameStats.h"

#include <cstdio>

#include "app/FrameClock.h"

int32_t QuitRequested = 0;
int32_t FrameRateExceeded = 0;
float MeasuredFrameRate = 60.0f;
float RateWindowStart = 0.0f;
uint32_t RateWindowFrames = 0;
float StatsWindowStart = 0.0f;
uint32_t StatsWindowFrames = 0;
bool RateWindowStarted = false;

namespace {
// The scene steps a fixed 1/60 s per frame, so a display much faster than 60 Hz
// would run it too fast: measure over windows longer than this...
constexpr float RateWindowSeconds = 5.0f;
// ...and give up above this rate.
constexpr float HighestFrameRate = 65.0f;
constexpr float StatsWindowSeconds = 1.0f;
}  // namespace

void CountFrame(uint32_t backBufferWidth, uint32_t backBufferHeight, float& framesPerSecond,
                char (&text)[FrameStatsTextSize]) {
  const float now = FrameClock(FrameClockCommand::AbsoluteTime);
  StatsWindowFrames += 1;
  // Absolute time need not begin near zero, so the first frame sets the start; otherwise the first
  // rate window could close at once with a meaningless rate.
  if (!RateWindowStarted) {
    RateWindowStart = now;
    RateWindowStarted = true;
  }
  RateWindowFrames += 1;
  if (now - RateWindowStart > RateWindowSeconds) {
    MeasuredFrameRate = static_cast<float>(RateWindowFrames) / (now - RateWindowStart);
    RateWindowStart = now;
    RateWindowFrames = 0;
    // 330 frames in 5.01 s give about 65.9 and set both flags; 300 give about 59.9 and leave them
    // alone.
    if (MeasuredFrameRate > HighestFrameRate) {
      FrameRateExceeded = 1;
      QuitRequested = 1;
    }
  }
  if (now - StatsWindowStart > StatsWindowSeconds) {
    framesPerSecond = static_cast<float>(StatsWindowFrames) / (now - StatsWindowStart);
    StatsWindowStart = now;
    StatsWindowFrames = 0;
    std::snprintf(text, FrameStatsTextSize, "%.02f fps (%dx%d)",
                  static_cast<double>(framesPerSecond), static_cast<int>(backBufferWidth),
                  static_cast<int>(backBufferHeight));
    text[FrameStatsTextSize - 1] = 0;
  }
}

void ResetFrameStats() {
  QuitRequested = 0;
  FrameRateExceeded = 0;
  MeasuredFrameRate = 60.0f;
  RateWindowStart = 0.0f;
  RateWindowFrames = 0;
  StatsWindowStart = 0.0f;
  StatsWindowFrames = 0;
  RateWindowStarted = false;
}
