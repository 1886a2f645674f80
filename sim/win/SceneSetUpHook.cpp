// Building the scene once a device exists: the school and its start, which
// seed the simulation, around the device steps of scene/win.
#include <ctime>

#include "app/Random.h"
#include "app/win/App.h"
#include "scene/Fish.h"
#include "scene/win/SceneSetUpSteps.h"
#include "sim/SceneSetUp.h"

HRESULT App::CreateSceneResources() {
  // A new layout at every set-up: the generator follows the clock.
  SeedRand(static_cast<unsigned>(std::time(nullptr)));

  HRESULT result = Font->CreateGlyphTexture(Device);
  if (FAILED(result)) return result;

  FishArray = static_cast<Fish*>(AllocateFishBlock(SchoolFishCount, sizeof(Fish)));
  if (FishArray == nullptr) return E_OUTOFMEMORY;
  SetUpSchool(FishArray);

  if (FAILED(LoadSceneTextures(*this))) return E_FAIL;

  result = BuildFloorBuffers(*this);
  if (FAILED(result)) return result;

  SetUpLayoutAndStart();
  return BuildCubeMesh();
}
