#pragma once
// One "smoke_00" puff that drifts out from its point, is braked and rises
// three and a half to five times its size over its life.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// `spread` scales the outward drift; a negative start time is a delay, a
// positive one makes the puff that much older. Null when its manager
// refused it.
tobiro::effects::CBillboard* spawn_rising_smoke(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size,
                                                bool depth_test, double start_time, float spread, int kind);

}  // namespace efEffect
