#pragma once
// Bursts of gathered light: orange rings, rays, a ball burst, a shell of
// drifting glows and streak fans (doubled when strong); a blue burst of
// rings, rays and streaks shooting away in the screen plane, and a barrage
// of eight of them; and coloured rings around an explosion.
#include "platform/d3dx9_math.h"

namespace efEffect {

void spawn_gather_burst(const D3DXVECTOR3& position, bool strong, float size, bool vertical);
// Sizes of exactly 0 stand for 7.
void spawn_gather_burst_small(const D3DXVECTOR3& position, float size);
void spawn_gather_burst_large(const D3DXVECTOR3& position, float size);
void spawn_blue_streak_burst(const D3DXVECTOR3& position, float size, double delay);
void spawn_blue_streak_barrage(const D3DXVECTOR3& position, bool loud, float size);
void spawn_ring_explosion(const D3DXVECTOR3& position, int scheme, float size, double delay);

}  // namespace efEffect
