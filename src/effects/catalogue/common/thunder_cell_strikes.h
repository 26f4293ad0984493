#pragma once
// Thunder dropped on a grid: bolts, a ground ring and a thunder ball on
// every cell of a square or diamond around a point.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace efEffect {

// The grid counts the rings have an alpha for.
inline constexpr int kMostStrikeRows = 6;

// The alpha byte of the ground rings of a grid of count n: fainter the more
// cells there are; counts outside 1..6 take the nearest end.
uint32_t thunder_strike_ring_alpha(int n);

// `count` bolts falling on the cell from 40 above it through 20 above, the
// first 0.8 x size wide and the others 0.4 x size, living 1 s after
// `delay`; orange unless blue.
void spawn_cell_bolts(const D3DXVECTOR3& cell, int count, float size, bool blue, double delay);

// A (2n - 1) x (2n - 1) grid of cells `spacing` apart (only those within n - 1
// steps of the centre with `diamond`); nothing for n of 0 or less.
void spawn_thunder_strike(const D3DXVECTOR3& position, int n, float size, bool blue, bool diamond, float ball_factor,
                          float spacing, bool centre_only, double delay);
void spawn_thunder_field(const D3DXVECTOR3& position, int n, float size, bool diamond);
void spawn_thunder_field_heavy(const D3DXVECTOR3& position, int n, float size, bool diamond);

}  // namespace efEffect
