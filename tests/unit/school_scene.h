// A school as the scene set-up leaves it, and frames run the way the saver runs
// them: the update, then the drawing's frame logic (colour drift, camera
// director and head frames: the part of the drawing the next update depends on).
#pragma once

#include <cstdlib>

#include "app/Random.h"
#include "render/FrameLogic.h"
#include "render/SceneGlobalsReset.h"
#include "sim/SceneSetUp.h"
#include "sim/SceneUpdate.h"
#include "tests/unit/fish_built.h"

// A zero-filled block of the school's fish, as the set-up allocates it.
inline FishBlock NewFishBlock() {
  return FishBlock(static_cast<Fish*>(std::calloc(SchoolFishCount, sizeof(Fish))));
}

struct SchoolScene {
  FishBlock block = NewFishBlock();
  Fish* fish = block.get();

  // Load values everywhere, then the set-up's draws from the given seed.
  explicit SchoolScene(unsigned seed) {
    ClearRandScript();
    ResetSceneGlobals();
    SeedRand(seed);
    SetUpSceneWithoutDevice(fish);
  }
  ~SchoolScene() {
    ClearRandScript();
    ResetSceneGlobals();
  }

  // One frame of 1/60 s.
  void Frame() {
    UpdateScene(fish, 1.0f / 60.0f);
    RunFrameLogic(fish);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};
