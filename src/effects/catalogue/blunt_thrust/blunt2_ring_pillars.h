#pragma once
// The red whirling blow with its rising streaks and sparks, and the light
// pillars: columns of flat rings shown one above the other, with tall glows
// rising through them.
#include "platform/d3dx9_math.h"

namespace efEffect {

// Ground rings, a red whirling blow, 40 streaks and 40 sparks rising around
// the point.
void spawn_flaring_rotate_blow(const D3DXVECTOR3& position, float size);
// Ten flat rings from the point up to nine tenths of `height`, each 0.06 s
// after the one below, turning slowly.
void spawn_ring_stack(const D3DXVECTOR3& position, const char16_t* texture, float size, float height);
// One tall glow rising from a fifth of `height` through the column, from a
// random point of the disc of up to 1.2 `size`, `delay` seconds late.
void spawn_pillar_mote(const D3DXVECTOR3& position, float size, float height, float mote_size, double delay);
// Ten motes 0.05 s apart up a column of height 9, `per_step` at a time.
void spawn_pillar_motes(const D3DXVECTOR3& position, float size, int per_step);
// A column of rings with two motes a step, and its sounds.
void spawn_ring_pillar(const D3DXVECTOR3& position, float size);
// Five thin columns around a wide one, with three motes a step, and their
// sounds.
void spawn_ring_pillar_five(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
