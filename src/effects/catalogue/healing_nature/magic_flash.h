#pragma once
// A star-like flash of one colour: a cross, two crossed shines, a glow and
// a late ring, each springing to its size, holding it and falling back.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace efEffect {

// sqrt(t / 0.15) until 0.15, 1 until 0.6, then down to 0 at 1: a size that
// rises quickly to its target, holds and returns to where it started.
float ease_hold_fade(double t);

void spawn_magic_flash(const D3DXVECTOR3& position, uint32_t argb, float size);

}  // namespace efEffect
