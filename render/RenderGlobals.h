// The drawing's own state between frames: what only the colour drift, the
// camera director and the frame passes read and write, each with the value it
// has when the program loads.
#pragma once

#include <cstdint>

#include "app/GlobalList.h"
#include "app/VectorMath.h"

constexpr int ShotDrawCount = 6;  // u0..u5, drawn at every shot change
using ShotDraws = float[ShotDrawCount];
using ChasePointXY = float[2];

// X(type, name, load value)
#define RENDER_GLOBALS(X)                                                                               \
  /* ---- Colour drift ---- */                                                                          \
  X(float, ColourTimer, 10.0f) /* seconds since the targets last changed */                             \
  X(float, ColourPeriod, 5.0f) /* seconds from that change to the next */                               \
  X(std::int32_t, FogTargetRed, 0)                                                                      \
  X(std::int32_t, FogTargetGreen, 0)                                                                    \
  X(std::int32_t, FogTargetBlue, 0)                                                                     \
                                                                                                        \
  /* ---- Camera director ---- */                                                                       \
  X(float, ShotTimer, 0.0f)                  /* seconds since the shot began */                         \
  X(float, ShotLength, -1.0f)                /* length of the current shot */                           \
  X(ShotDraws, ShotRandoms, {})              /* the draws of the last shot change */                    \
  X(ChasePointXY, ShotStartChasePoint, {})   /* chase point x, y when the shot began */                 \
  X(Vec3, CameraEye, {})                                                                                \
  X(Vec3, CameraLookAt, {})                                                                             \
  X(float, CameraFov, 40.0f)  /* vertical field of view, radians */                                     \
  X(float, CameraNear, 50.0f)                                                                           \
                                                                                                        \
  /* ---- Frame ---- */                                                                                 \
  X(std::uint8_t, ReflectionsOn, 1) /* the mirrored passes are drawn */

RENDER_GLOBALS(DECLARE_LISTED_GLOBAL)
