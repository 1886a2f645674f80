// Empty scene update until the simulation is built.
#include "app/win/App.h"

HRESULT App::UpdateScene() { return 0; }
