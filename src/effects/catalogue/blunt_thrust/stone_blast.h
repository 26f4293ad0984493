#pragma once
// A directed blow: stone chips burst from a ring facing a horizontal
// direction and fly along it, chips burst from the point, upright rings face
// the same way, with white spark streaks, a thrust hit and its sounds.
#include "platform/d3dx9_math.h"

namespace efEffect {

// Aimed along (sin angle, 0, cos angle).
void spawn_stone_blast(const D3DXVECTOR3& position, float size, float angle);

}  // namespace efEffect
