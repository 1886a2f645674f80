// What the drawing passes hand the device: the helpers of app/win/DeviceCalls.h
// and this frame's floor reflection.
#pragma once

#include "app/VectorMath.h"
#include "app/win/DeviceCalls.h"

// The reflection through the floor plane for this frame; the drawing hook sets
// it before the reflected passes.
extern D3DXMATRIX ReflectionMatrix;
