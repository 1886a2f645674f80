// The Windows time source of the frame clock: the performance counter, with the
// multimedia timer behind it.
#pragma once
#include "app/FrameClock.h"

extern const FrameTimeSource WindowsTimeSource;
