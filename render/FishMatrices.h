// The world matrices a fish is drawn with: its body frame placed in the world,
// and the two eyes turned on the head.
#pragma once

#include "app/VectorMath.h"

struct Fish;

// Rows (SideAxis, 0), (UpAxis, 0), (ForwardAxis, 0), (Position, 1): the body
// frame (x right, y up, z forward) into the world.
D3DXMATRIX FishWorldMatrix(const Fish& fish);

// The eyes turn with the head's yaw (HeadYaw, render/HeadFrame.h).
// The eye mesh is modelled as the left eye; the right eye is the same mesh
// mirrored in x, so it is drawn with the opposite winding.
D3DXMATRIX LeftEyeWorldMatrix(const Fish& fish, const D3DXMATRIX& fishWorld);
D3DXMATRIX RightEyeWorldMatrix(const Fish& fish, const D3DXMATRIX& fishWorld);

// Turns a camera-space normal (nx, ny, nz) into the texture coordinate
// (0.5 + 0.5 nx, 0.5 - 0.5 ny): the eye gloss is sphere-mapped.
D3DXMATRIX SphereMapTextureMatrix();
