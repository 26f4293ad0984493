#pragma once
// Magic circles on the ground around a point.
#include "platform/d3dx9_math.h"

namespace efEffect {

inline constexpr int kBurstCircleLineBursts = 55;
inline constexpr int kBurstCircleRimBursts = 102;

// A magic circle drawn out by rising-hit bursts: the circle itself turning
// from red to green, five radial lines of bursts in a pentagram's order and
// two bursts running once around the rim in 2 s.
void spawn_burst_circle(const D3DXVECTOR3& position, float scale);

// Two magic circles turning against each other, each over a dark copy that
// darkens what lies under it, then a flash.
void spawn_twin_magic_circles(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
