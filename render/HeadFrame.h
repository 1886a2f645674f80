// The head frame the drawing writes back into every fish each frame, and the
// head's yaw it turns the eyes by. The next scene update reads the head frame
// (the stroke's twist and the righting roll), so a frame runs update, draw,
// update in that order.
#pragma once

#include "scene/Fish.h"

// HeadSide: the head's right-hand direction in the world, perpendicular to the
// line from joint 17 to the head tip in the body's horizontal plane (zero when
// the two joints meet). HeadUp: the body's up axis.
void WriteHeadFrame(Fish& fish);
// WriteHeadFrame for fish 0 to count - 1, in index order.
void WriteHeadFrames(Fish* fish, int count);

// Yaw of the head's first link from its planar normal, in (-pi, pi]; the same
// as the arc tangent of SegmentNormalZ / SegmentNormalX wherever the normal's
// x is positive, and 0 for the zero normal a fish has before its first step.
float HeadYaw(const Fish& fish);
