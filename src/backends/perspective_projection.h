#pragma once
// The projection of the scene's camera and of field maps.
#include "platform/d3dx9_math.h"

// The left-handed perspective projection, scaled so that _34 is 1 when it
// is neither 0 nor 1.
D3DXMATRIX PerspectiveProjection(float fov, float aspect, float znear, float zfar);
