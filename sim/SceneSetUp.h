// The device-free steps of the scene set-up, shared by the set-up hook and by
// tests that need a scene as the set-up leaves it. They build the school with
// the simulation's own fin rigs, write the scene globals and draw from the
// scene's generator in the set-up's order (56 draws in all).
#pragma once

#include "scene/Fish.h"
#include "scene/FishPlacement.h"
#include "scene/SceneLayout.h"
#include "sim/SceneGlobals.h"

// Poses both pectoral fins of every fish once, with a step of 0: left then
// right on fish i before fish i + 1.
inline void PoseSchoolFins(Fish* fish) {
  for (int i = 0; i < SchoolFishCount; ++i) {
    fish[i].RigLeftPectoralFin(0.0f);
    fish[i].RigRightPectoralFin(0.0f);
  }
}

// On a zero-filled block of SchoolFishCount fish: place and build each fish,
// pose its pectoral fins once, seed the pair distances from the start
// positions and choose the colour phase. 55 draws.
inline void SetUpSchool(Fish* fish) {
  PlaceAndBuildSchool(fish, FollowerPositions);
  PoseSchoolFins(fish);
  MeasureStartDistances(fish, PrevPairDistances);
  PalettePhase = DrawPalettePhase();
}

// Fill the picture positions and the waypoints, then start the school centre
// and the camera's chase point together, at rest, on a random waypoint. 1 draw.
inline void SetUpLayoutAndStart() {
  FillPicturePositions(PicturePositions);
  FillWaypoints(PicturePositions, Waypoints);
  WaypointIndex = DrawStartWaypoint();
  SchoolCentre = Waypoints[WaypointIndex];
  SchoolCentreCopy = SchoolCentre;
  SchoolCentreVelocity = Vec3(0, 0, 0);
  CameraChasePoint = SchoolCentre;
  CameraChaseVelocity = Vec3(0, 0, 0);
}

// Both, as the set-up hook runs them when every device step succeeds.
inline void SetUpSceneWithoutDevice(Fish* fish) {
  SetUpSchool(fish);
  SetUpLayoutAndStart();
}
