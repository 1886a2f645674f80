// The scene as the saver's run mode sets it up and advances it, shared by the
// frame benchmark and by the test that checks what that frame draws, so the
// benchmark cannot time a different frame from the saver's.
#pragma once

#include <cstring>

#include "app/Random.h"
#include "app/win/App.h"
#include "scene/Fish.h"
#include "sim/SceneSetUp.h"
#include "render/SceneGlobalsReset.h"

// Frames past the fade-in (which ends at 2.25 simulated seconds), so that the
// next frame draws the whole scene at full brightness.
constexpr int SaverWarmUpFrames = 240;

// Run mode's scene hooks in run mode's order on app's device: PrepareScene
// (the scene variant with the reflection, the keyboard on app.MainWindow),
// CreateSceneResources and ApplyDeviceStates. The set-up seeds the generator
// from the clock; the school is laid out again from seed, so that every run
// films the same swim. Returns the first failure.
inline HRESULT SetUpSaverScene(App& app, unsigned seed) {
  HRESULT result = app.PrepareScene();
  if (FAILED(result)) return result;
  result = app.CreateSceneResources();
  if (FAILED(result)) return result;
  SeedRand(seed);
  std::memset(app.FishArray, 0, SchoolFishCount * sizeof(Fish));
  SetUpSceneWithoutDevice(app.FishArray);
  return app.ApplyDeviceStates();
}

// One turn of the saver's frame without the present: a 1/60 s update, then
// the drawing hook.
inline HRESULT SaverFrame(App& app) {
  app.ElapsedTime = 1.0f / 60.0f;
  const HRESULT result = app.UpdateScene();
  if (FAILED(result)) return result;
  return app.DrawScene();
}
