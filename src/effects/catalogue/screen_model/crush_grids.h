#pragma once
// The rock-crush attacks: rocks burst out of the ground on a grid of cells
// around the target, each cell marked by a flash of a pillar, two rings and
// sparks.
#include "platform/d3dx9_math.h"

namespace efEffect {

class CCrush;

// A rock of size m at the cell point: its crush (with ring, walls and the
// shared rubble model) stands m below the point and starts at `start_time`
// (negative: a delay).
CCrush* spawn_crush_rock(const D3DXVECTOR3& cell, float m, double start_time);

// A flash at the point: a pillar A wide rising to height B, an inner and an
// outer ring and eight sparks, orange or (red) red, living `lifetime`
// seconds from `start_time` (negative: a delay).
void spawn_crush_flash(const D3DXVECTOR3& position, bool depth_test, float a, float b, bool red, double lifetime,
                       double start_time);
// Flashes on the cells of a diamond of n rings (13 for n = 3, 25 for
// n = 4), the rows starting 0.02 s apart after `delay`.
void spawn_crush_flash_diamond(const D3DXVECTOR3& position, int n, float scale, double delay);
// The same on the nine cells of a square.
void spawn_crush_flash_square(const D3DXVECTOR3& position, float scale, double delay);

// Five rocks in a plus, each after its cell's flash, `delay` late.
void spawn_crush_plus(const D3DXVECTOR3& position, float scale, double delay);
// Thirteen rocks in a diamond, then their sounds.
void spawn_crush_diamond(const D3DXVECTOR3& position, float scale);
// Twenty-five rocks in a wider diamond, then their sounds.
void spawn_crush_diamond_large(const D3DXVECTOR3& position, float scale);
// Rocks rising 0.3 s late at the centre and on the ring three cells out,
// lightning on the ring two cells out and nothing on the first ring, inside
// an orange fire storm, an ice burst and eight wind swirls.
void spawn_thunder_crush(const D3DXVECTOR3& position);

// The cell offsets of the 16-flash square ring, clockwise from (10, 0, 0).
const D3DXVECTOR3& crush_ring16(int i);

}  // namespace efEffect
