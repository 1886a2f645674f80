// One frame of the frame driver once the device is usable: elapsed time, update,
// draw, statistics, present. A frame whose elapsed time is exactly 0 is skipped whole.
#pragma once
#include <cstdint>

class FrameSteps {
 public:
  virtual void StoreElapsedTime(float seconds) = 0;
  virtual int32_t UpdateScene() = 0;
  virtual int32_t DrawScene() = 0;
  virtual void UpdateFrameStats() = 0;
  virtual void Present() = 0;

 protected:
  ~FrameSteps() = default;
};

// Returns 0, or the negative result of the update or the drawing (nothing after it runs).
int32_t RunFrameSteps(FrameSteps& steps);
