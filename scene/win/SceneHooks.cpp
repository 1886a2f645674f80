// Empty scene set-up and release hooks until the scene is built.
#include "app/win/App.h"

HRESULT App::CreateSceneResources() { return 0; }
HRESULT App::ApplyDeviceStates() { return 0; }
HRESULT App::ReleaseDeviceStates() { return 0; }
HRESULT App::DestroySceneResources() { return 0; }
