#pragma once
// A glow that flies from one point to another, slowing as it goes, while its
// alpha flickers up to the colour's own.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// A "ball_02" billboard of kind 5 and the given size; null when its manager
// refused it. Its depth test is left on.
tobiro::effects::CBillboard* spawn_flying_ball(const D3DXVECTOR3& from, const D3DXVECTOR3& to, uint32_t argb,
                                               float size, double lifetime);

}  // namespace efEffect
