// The part of a frame the drawing owns that needs no device: the water
// colour's step, the camera director's step and the head frame every fish
// carries to the next update, in that order. DrawScene runs it before its
// passes, which read what it leaves; so a frame is the update, this, then the
// passes, and tests play frames the same way with the update and this.
#pragma once

#include "scene/Fish.h"

// fish: the school's SchoolFishCount records.
void RunFrameLogic(Fish* fish);
