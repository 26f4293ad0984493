#pragma once
// A magic circle drawn out on the ground by rising-hit bursts: the circle
// itself turning from red to green, five radial lines of bursts in a
// pentagram's order and two bursts running once around the rim in 2 s.
#include "platform/d3dx9_math.h"

namespace efEffect {

inline constexpr int kBurstCircleLineBursts = 55;
inline constexpr int kBurstCircleRimBursts = 102;

void spawn_burst_circle(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
