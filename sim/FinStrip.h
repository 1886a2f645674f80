// The fins drawn as plain strips: the two pelvic fins under the belly, the
// dorsal fin on the back and the anal fin behind the belly. Each step their
// roots are placed on the freshly skinned body and their tips from the rays'
// lengths and angles; only positions and the wave phases change.
#pragma once

#include "scene/Fish.h"

// How far each dorsal ray's elevation drops at high speed, in radians.
extern const float DorsalFoldAngles[FishDorsalRayCount];

// The period of the dorsal fin's second wave phase, by which it is kept reduced.
extern const float DorsalWavePeriodB;
