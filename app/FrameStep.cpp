#include "app/FrameStep.h"

#include "app/FrameClock.h"

int32_t RunFrameSteps(FrameSteps& steps) {
  const float elapsed = FrameClock(FrameClockCommand::ElapsedTime);
  // No time has passed (the clock is stopped or did not tick): nothing to show.
  if (elapsed == 0.0f) return 0;
  steps.StoreElapsedTime(elapsed);
  int32_t result = steps.UpdateScene();
  if (result < 0) return result;
  result = steps.DrawScene();
  if (result < 0) return result;
  steps.UpdateFrameStats();
  steps.Present();
  return 0;
}
