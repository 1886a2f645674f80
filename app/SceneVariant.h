// Which variant of the scene is built and drawn; start-up of the run mode sets 2.
#pragma once
#include <cstdint>

extern int32_t SceneVariant;
