#include "render/FrameLogic.h"

#include "render/CameraDirector.h"
#include "render/ColourDrift.h"
#include "render/HeadFrame.h"
#include "scene/FishPlacement.h"

void RunFrameLogic(Fish* fish) {
  ColourDrift();
  CameraDirector();
  // Nothing of the passes reads the head frames, so they are written here,
  // ahead of the passes, for the next update.
  WriteHeadFrames(fish, SchoolFishCount);
}
