#include "app/Angles.h"
#include "app/Random.h"
#include "scene/Fish.h"
#include "sim/FishSimMath.h"
#include "sim/SceneGlobals.h"

using namespace angles;
using namespace fishsim;

namespace {

// Maps v in [-1, 1] to [-1, 1], crowding toward either end: 1 - v^4 for v >= 0
// and v^4 - 1 below.
float TowardEnds(float v) {
  const float v4 = v * v * v * v;
  return v >= 0.0f ? 1.0f - v4 : v4 - 1.0f;
}

}  // namespace

void Fish::UpdateEyes() {
  const float now = simTime;
  if (!(now > NextSaccadeTime)) return;
  const float u1 = RandUnit();
  const float u2 = RandUnit();
  const float u3 = RandUnit();
  NextSaccadeTime = now + 0.05f + u1;
  EyeYaw = (12.0f + 7.0f * TowardEnds(2.0f * (u2 - 0.5f))) * DegreesToRadians;
  EyeRoll = (-15.0f + 3.0f * TowardEnds(2.0f * (u3 - 0.5f))) * DegreesToRadians;
}
