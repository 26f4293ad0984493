#pragma once
// Nine ice crystals raised on a cross of points, each with its glow, motes,
// gleam and optional wind marks; and a column of five such bursts.
#include "platform/d3dx9_math.h"

namespace efEffect {

// `wind` 0 makes no wind marks; `turn` (radians) turns the crystals' lean
// about the vertical; `tilt` 0 stands them all upright. The seconds after
// the delay at which its closing sounds play: always 0.8.
double spawn_ice_burst(const D3DXVECTOR3& position, float size, float wind, float turn, float tilt, float spacing,
                       double delay);
void spawn_ice_pillar(const D3DXVECTOR3& position, float scale, double delay);

}  // namespace efEffect
