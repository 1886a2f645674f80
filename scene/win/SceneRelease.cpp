// The fish block's allocation, and the release of everything the scene set-up
// made once a device existed.
#include <cstdlib>

#include "app/win/App.h"
#include "app/win/ReleaseAndNull.h"
#include "scene/win/SceneSetUpSteps.h"

FishBlockAllocator AllocateFishBlock = std::calloc;

HRESULT App::DestroySceneResources() {
  if (Font != nullptr) Font->ReleaseGlyphTexture();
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
