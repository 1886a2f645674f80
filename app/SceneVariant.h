// Which variant of the scene is built and drawn; start-up of the run mode sets
// SceneVariantFull and nothing changes it after.
#pragma once
#include <cstdint>

extern int32_t SceneVariant;

// The variants: the floor mirrors the fish only, or the fish and the picture blocks.
constexpr int32_t SceneVariantMirroredFish = 1;
constexpr int32_t SceneVariantFull = 2;
