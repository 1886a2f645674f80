// The automatic camera: it cuts between shots of four kinds at random moments
// and frames the current one around CameraChasePoint every frame, writing
// CameraEye, CameraLookAt, CameraFov and CameraNear.
//   5  long lens: overhead (OverheadSubMode 1) or from the side (2 and 3)
//   15 long lens from a fixed eye, turning to follow
//   40 medium lens travelling with the chase point
//   54 wide view of the picture rows sliding along x
#pragma once

#include <cstdint>

#include "sim/SceneCodes.h"

// One frame's step; the drawing runs it right after ColourDrift.
void CameraDirector();

// The kind that follows a shot of kind `kind`, given the shot's draw u1.
std::int32_t NextShotKind(std::int32_t kind, float u1);
// The length in seconds of a shot of kind `kind`, given one draw u.
float ShotLengthFor(std::int32_t kind, float u);
// CameraLookAt, CameraEye and CameraFov for the current shot.
void FrameShot();
