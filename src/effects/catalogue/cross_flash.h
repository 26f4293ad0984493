#pragma once
// The four-pointed sparkle that healing and other magic leave as gleams.
#include <cstdint>

#include "platform/d3dx9_math.h"

// A "cross_01" star swelling from nothing to `size` and back over its life,
// over a faint "circle_01" ring pulsing from 0.3 to 0.4 of the size at a
// third of the alpha; both wait `delay` seconds. A billboard its manager
// refuses is skipped; the other is still made.
void spawn_cross_flash(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, float roll,
                       double delay);
