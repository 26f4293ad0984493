#pragma once
// A rock striking the ground: a swelling glow, a ring on the ground and
// either a burst of stone debris or a spray of sparks.
#include "effects/effect.h"

namespace efEffect {

// `glow_size` is the glow's final half size, `ring_size` the ring's and the
// reach of the debris or sparks.
void spawn_rock_impact(const D3DXVECTOR3& position, bool debris, double lifetime, float glow_size, float ring_size,
                       bool depth_test);

}  // namespace efEffect
