// Every global of the scene in one list - the water colour, the shared state,
// the simulation's and the drawing's own - and their reset to the load values,
// from which tests start so that they stay independent. The framework's own
// globals (SceneVariant, StatsTextToggle) are not part of it.
#pragma once

#include "app/KeyClassify.h"
#include "render/RenderGlobals.h"
#include "sim/SceneGlobals.h"
#include "sim/SimGlobals.h"

#define SCENE_GLOBALS(X) WATER_COLOUR_GLOBALS(X) SHARED_SCENE_GLOBALS(X) SIM_GLOBALS(X) RENDER_GLOBALS(X)

void ResetSceneGlobals();
