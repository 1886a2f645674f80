/*
 * Keeps a timer that draws new fog targets once it passes ColourPeriod, and moves each fog channel
 * one unit nearer its target on every call. The timer counts simulated time while the steps count
 * calls, so a difference of 100 takes 100 frames whatever their length.
 */
#include "render/ColourDrift.h"

#include <cstdint>

#include "app/KeyClassify.h"
#include "app/Random.h"
#include "render/RenderGlobals.h"
#include "sim/SceneGlobals.h"

namespace {

std::int32_t Trunc(float x) { return static_cast<std::int32_t>(x); }

// One unit toward the target.
void StepToward(std::int32_t& current, std::int32_t target) {
  const std::int32_t d = target - current;
  if (d > 0) {
    ++current;
  } else if (d < 0) {
    --current;
  }
}

void DrawBluePalette() {
  // For draws from 0 to 1 this gives 100 to 200. The .999 lets 200 come up about as often as the
  // other values without reaching 201.
  FogTargetBlue = Trunc(100.0f + 100.999f * RandUnit());
  FogTargetGreen = Trunc(60.999f * RandUnit());
  FogTargetRed = 0;
}

void DrawOtherPalette() {
  switch (Trunc(3.999f * RandUnit())) {
    case 0:  // dim grey-green
      FogTargetRed = Trunc(20.999f * RandUnit());
      FogTargetGreen = Trunc(30.999f * RandUnit());
      FogTargetBlue = Trunc(40.999f * RandUnit());
      break;
    case 1:  // green-teal
      FogTargetRed = 0;
      FogTargetGreen = Trunc(40.0f + 10.999f * RandUnit());
      // Blue lies from 20 below green up to green itself: green 45 gives blue 25 to 45.
      FogTargetBlue = Trunc(static_cast<float>(FogTargetGreen - 20) + 20.999f * RandUnit());
      break;
    case 2: {  // deep blue-green
      FogTargetRed = 0;
      FogTargetBlue = Trunc(50.0f + 30.999f * RandUnit());
      const float u = RandUnit();
      // Keeps green from exceeding blue, and from 65 up at least 10 under it: blue 80 allows green
      // up to 70, blue 60 up to 60.
      FogTargetGreen = FogTargetBlue < 65 ? Trunc(u * static_cast<float>(FogTargetBlue))
                                          : Trunc(u * static_cast<float>(FogTargetBlue - 10));
      break;
    }
    default:  // purple
      FogTargetRed = Trunc(40.0f + 30.999f * RandUnit());
      FogTargetBlue = Trunc(static_cast<float>(FogTargetRed) + 30.0f * RandUnit());
      FogTargetGreen = Trunc(20.999f * RandUnit());
      break;
  }
}

}  // namespace

void DrawColourTargets() {
  if (PalettePhase == 1) {
    DrawBluePalette();
  } else if (PalettePhase == -1) {
    DrawOtherPalette();
  }
  PalettePhase = PalettePhase == 1 ? -1 : 1;
}

void ColourDrift() {
  // The load values, 10 against 5, make the first call draw targets at once.
  if (ColourTimer > ColourPeriod) {
    ColourTimer = 0.0f;
    ColourPeriod = 30.0f + 30.0f * RandUnit();
    DrawColourTargets();
  }
  ColourTimer += dt;
  StepToward(FogRed, FogTargetRed);
  StepToward(FogGreen, FogTargetGreen);
  StepToward(FogBlue, FogTargetBlue);
}
