#pragma once
// Light gathers into a point `height` above the ground point, rings and red
// ring waves flash there, and on the ground two red bowls of light spin in
// opposite directions while white wind discs spread out.
#include "platform/d3dx9_math.h"

namespace efEffect {

void spawn_red_charge_burst(const D3DXVECTOR3& ground, float height, float size);

}  // namespace efEffect
