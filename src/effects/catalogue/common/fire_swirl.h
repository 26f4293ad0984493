#pragma once
// A wind swirl that circles a point while it widens: the climbing spiral of
// a fire tornado is built of them.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

// A "wind_00" quad that circles the position at `orbit_radius`, half a turn
// per second from `start_azimuth`, spinning and growing from the start to
// the end size while it fades in and out. Null when its manager refused it.
tobiro::effects::CPrimitive* spawn_orbit_swirl(const D3DXVECTOR3& position, uint32_t argb, float start_size,
                                               float end_size, float orbit_radius, float start_azimuth, int kind,
                                               double lifetime);

}  // namespace efEffect
