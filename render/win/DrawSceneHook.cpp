// Empty drawing hook until the rendering is built.
#include "app/win/App.h"

HRESULT App::DrawScene() { return 0; }
