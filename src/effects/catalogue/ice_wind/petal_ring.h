#pragma once
// Flat rings, a spinning blow and eight stacked petal emitters that rise
// from a point.
#include "effects/effect.h"

namespace efEffect {

void spawn_petal_ring(const D3DXVECTOR3& position);

}  // namespace efEffect
