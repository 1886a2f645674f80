// The scene update hook: one fixed step of the school per frame.
#include "app/win/App.h"
#include "sim/SceneUpdate.h"

HRESULT App::UpdateScene() {
  if (FishArray == nullptr) return 0;  // no scene built (yet): nothing to move
  return ::UpdateScene(FishArray, ElapsedTime);
}
