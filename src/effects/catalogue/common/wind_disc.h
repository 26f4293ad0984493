#pragma once
// A "wind_00" swirl quad that widens or shrinks to its end size along the
// square while it fades in and out.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

// Across the axis when one is given (spun about it by the roll), else lying
// flat. Null when its manager refused it.
tobiro::effects::CPrimitive* spawn_wind_disc(const D3DXVECTOR3& position, float start_size, float end_size, float roll,
                                             uint32_t argb, const D3DXVECTOR3* axis, double lifetime);

}  // namespace efEffect
