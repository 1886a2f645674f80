// The spine of one step. Only the head's bend is simulated; every body link
// takes the bend the head had when it was as far back along its path as the
// link lies behind the head, read from the bend and speed history rings. The
// joints are laid out from those bends, the twist rolls the body's sideways
// bend partly into the vertical, each link gets a frame, and the whole spine is
// moved and turned so that its centre of mass stays at the body frame's origin
// and the body does not turn with its own changes of shape.
#pragma once

#include "scene/Fish.h"

// The body-frame (x, z) of every mass slice centre after the re-centring; the
// water forces of the same step act on them.
struct SliceCentres {
  float x[FishMassSliceCount];
  float z[FishMassSliceCount];
};

// Moves the history rings on to this step's slot (before the stroke writes it).
void AdvanceHistory(Fish& fish);

// Samples the bend history at each body joint's distance behind joint 7 into
// SegmentBends 1..20 (after the stroke has written this step's bend).
void SampleBodyBends(Fish& fish);

// Lays out the joints and link frames from SegmentBends and TwistAngle, then
// re-centres and aligns the spine; leaves the slice centres in out.
void BuildSpine(Fish& fish, SliceCentres& out);
