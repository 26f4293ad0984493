#pragma once
// The fire whirl: five flat fire bands close on a point while three smoke
// spirals wind up around it, then a fire splash and a fire storm break out
// there 0.6 s later. And the blue fire bottle: a blue splash with a blue
// fire storm.
#include "effects/effect.h"

namespace efEffect {

void spawn_fire_whirl(const D3DXVECTOR3& position, float size);
void spawn_blue_molotov(const D3DXVECTOR3& position);

// A position that turns one and a half times about the vertical through the
// start, from angle p1.x at radius p1.y, rising by p1.z; turn and rise follow
// the square of the eased time, so it starts slowly. p2 is not read.
bool tween_helix(void* dst, const void* start, double time, double duration, float (*ease)(double), const void* p1,
                 const void* p2);

}  // namespace efEffect
