/*
 * Resets through the combined list, so a global added there needs no edit here.
 */
#include "render/SceneGlobalsReset.h"

void ResetSceneGlobals() { SCENE_GLOBALS(RESET_LISTED_GLOBAL) }
