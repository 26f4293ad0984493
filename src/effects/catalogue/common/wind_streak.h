#pragma once
// A spinning wind mark: a flat "wind_00" quad at a random roll that turns
// about the vertical at a random rate either way while it grows.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

// Null when its manager refused it.
tobiro::effects::CPrimitive* spawn_wind_streak(const D3DXVECTOR3& position, uint32_t argb, double lifetime,
                                               float start_size, float end_size, int kind);

}  // namespace efEffect
