// The codes the scene's shared modes take: the school's formation, the camera
// director's shot kinds and the views of its long-lens shot, with the scene
// variants the framework names beside its global. The simulation and the
// drawing both test them, so each is named once.
#pragma once

#include <cstdint>

#include "app/SceneVariant.h"  // the scene variants, named with the framework's global

// FormationMode
constexpr std::int32_t FormationGathered = 0;
constexpr std::int32_t FormationCircling = 1;

// CameraMode: the shot kinds.
constexpr std::int32_t ShotLongLens = 5;     // overhead or from the side, by OverheadSubMode
constexpr std::int32_t ShotFixedEye = 15;    // long lens from a fixed eye, turning to follow
constexpr std::int32_t ShotTravelling = 40;  // medium lens travelling with the chase point
constexpr std::int32_t ShotWide = 54;        // wide view of the picture rows

// OverheadSubMode: the long-lens shot's views, 1 to LongLensViewCount in turn;
// every view but the overhead one is the same side view.
constexpr std::int32_t OverheadView = 1;
constexpr std::int32_t FirstSideView = 2;
constexpr std::int32_t LongLensViewCount = 3;
