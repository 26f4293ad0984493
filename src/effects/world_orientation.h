#pragma once
// How world-space billboards (triangles and quads) turn: with the
// orientation flag their local up is stood along the axis, a roll first
// spinning them about local up; without it a roll turns them about the axis.
#include "platform/d3dx9_math.h"

namespace tobiro::effects {

D3DXMATRIX oriented_world(const D3DXVECTOR3& position, float roll, bool orient, const D3DXVECTOR3& axis);

}  // namespace tobiro::effects
