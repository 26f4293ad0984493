#pragma once
// The point a spawn request or a catalogue call names, as the vector the
// effects are placed with.
#include "effects/effect_spawn_param.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {

inline D3DXVECTOR3 point_of(const float3& p) { return D3DXVECTOR3(p.x, p.y, p.z); }

}  // namespace tobiro::effects
