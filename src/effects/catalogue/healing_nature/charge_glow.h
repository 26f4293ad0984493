#pragma once
// A charge gathering at a point: three waves of glows and three bundles of
// rays drawn in, white and in the colour of the charge's type.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace efEffect {

// The colour a charge of that type glows in; white for a type without one.
uint32_t charge_glow_colour(int type);

void spawn_charge_glow(const D3DXVECTOR3& position, int type);

}  // namespace efEffect
