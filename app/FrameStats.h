// Frame statistics (the once-a-second rate text) and the frame-rate check (over 65
// frames per second in a window of more than 5 s ends the saver).
#pragma once
#include <cstdint>

constexpr int FrameStatsTextSize = 90;

extern int32_t QuitRequested;
extern int32_t FrameRateExceeded;
extern float MeasuredFrameRate;
extern float RateWindowStart;
extern uint32_t RateWindowFrames;
extern float StatsWindowStart;
extern uint32_t StatsWindowFrames;
extern bool RateWindowStarted;  // the first frame has set RateWindowStart

// Counts one presented frame at the clock's absolute time; refreshes framesPerSecond
// and text (from the back-buffer size) once a statistics window of 1 s has passed.
void CountFrame(uint32_t backBufferWidth, uint32_t backBufferHeight, float& framesPerSecond,
                char (&text)[FrameStatsTextSize]);

// Puts the statistics and the frame-rate check back to their start
// values (a new run, or a test).
void ResetFrameStats();
