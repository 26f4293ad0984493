#pragma once
// Small lights that fly from a burst to a target while they flicker in: the
// ice needles' and crystals' glints when they shatter.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// A "ball_02" glow flying to the target while it flickers in.
tobiro::effects::CBillboard* spawn_flying_glow(const D3DXVECTOR3& start, const D3DXVECTOR3& target, uint32_t argb,
                                               double lifetime, float size);
// A "cross_00" glint with afterimages flying to the target.
tobiro::effects::CBillboard* spawn_flying_glint(const D3DXVECTOR3& start, const D3DXVECTOR3& target, uint32_t argb,
                                                double lifetime, float size);

}  // namespace efEffect
