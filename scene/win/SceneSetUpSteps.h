// The device steps of the scene set-up that App::CreateSceneResources runs in
// between its device-free ones, and the allocation of the fish block.
#pragma once

#include <cstddef>

#include "app/win/App.h"

// Allocates the zero-filled block of fish records (calloc's contract); null
// when there is no memory. Tests replace it to make the allocation fail.
using FishBlockAllocator = void* (*)(std::size_t count, std::size_t size);
extern FishBlockAllocator AllocateFishBlock;

// The thirteen textures: the eye and body images from the program's resources,
// then floor.jpg, block.jpg and gazouA.jpg .. gazouI.jpg from the program's
// folder, each into its App field, stopping at the first failure. Any failure
// gives E_FAIL; the textures made before it stay in their fields.
HRESULT LoadSceneTextures(App& app);

// The floor grid's vertex and index buffers, filled. A failing vertex buffer
// creation or either lock returns the device's code, a failing index buffer
// creation E_FAIL.
HRESULT BuildFloorBuffers(App& app);
