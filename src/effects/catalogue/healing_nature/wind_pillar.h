#pragma once
// A column of turning wind rings rising twelve units, thirty streams of
// twinkling crosses spiralling up it, and two wide cures.
#include "platform/d3dx9_math.h"

namespace efEffect {

// Only the rings and the cures grow with the size; the streams keep theirs.
void spawn_wind_pillar(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
