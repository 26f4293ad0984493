#pragma once
// A light-blue burst of sparks with a flash at a point.
#include "effects/effect.h"

namespace efEffect {

// Sized by `size`; nothing shows until `delay` seconds have passed.
void spawn_blue_burst(const D3DXVECTOR3& position, float size, double delay);

}  // namespace efEffect
