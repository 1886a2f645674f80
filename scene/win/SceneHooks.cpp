// Building the scene once a device exists, and releasing all of it again.
#include <cstdlib>
#include <ctime>

#include "app/Random.h"
#include "app/win/App.h"
#include "app/win/ReleaseAndNull.h"
#include "scene/Fish.h"
#include "scene/SceneSetUp.h"
#include "scene/win/SceneSetUpSteps.h"

// DestroySceneResources gives the block back with std::free, so a replacement must return memory
// from the same C heap, or null.
FishBlockAllocator AllocateFishBlock = std::calloc;

// Stops at the first failure and undoes nothing itself: whatever was made stays in its field for
// DestroySceneResources. Font must already be set.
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

HRESULT App::DestroySceneResources() {
  if (Font != nullptr) Font->ReleaseGlyphTexture();
  // Set-up may have stopped before the allocation; freeing null does nothing, and clearing the
  // pointer keeps a second call from freeing the block twice.
  std::free(FishArray);
  FishArray = nullptr;

  ReleaseAndNull(FloorVertexBuffer);
  ReleaseAndNull(FloorIndexBuffer);
  ReleaseAndNull(CubeVertexBuffer);
  ReleaseAndNull(CubeIndexBuffer);

  ReleaseAndNull(EyeTexture);
  ReleaseAndNull(BodyAtlas);
  ReleaseAndNull(FloorTexture);
  for (IDirect3DTexture9*& picture : PictureTextures) ReleaseAndNull(picture);
  ReleaseAndNull(BlockTexture);
  return 0;
}
