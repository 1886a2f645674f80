/*
 * Holds the shared variant selector, initially 0, which matches neither named constant.
 */
#include "app/SceneVariant.h"

int32_t SceneVariant = 0;
