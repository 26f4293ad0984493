#pragma once
// Thirty glowing balls scattered in a disc around a point that rise and
// grow, at six-tenths of the colour's opacity, the whole group after a delay.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace efEffect {

void spawn_rising_balls(const D3DXVECTOR3& position, uint32_t argb, float radius, int kind, double delay);

}  // namespace efEffect
