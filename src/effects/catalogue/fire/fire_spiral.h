#pragma once
// A double spiral of flames winding in on a point and closing in one large
// flame, with wind streaks, ground rings and gathering lights; the fast
// spiral followed by three rings of flames; and diagonal wind slashes that
// sweep through a turn with an after-glow and a white flash, as screen
// billboards or as world quads.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace efEffect {

// Every start and sound delay is divided by `speed`; a speed that is not
// above 0 is logged and taken as 1.
void spawn_fire_spiral(const D3DXVECTOR3& position, float size, double speed);
void spawn_fire_spiral_rings(const D3DXVECTOR3& position, float size);
// `count` slashes 0.05 s apart; a flash of 0 leaves out the white flash.
void spawn_wind_slash(const D3DXVECTOR3& position, uint32_t argb, float size, int count, float flash);
void spawn_wind_slash_quads(const D3DXVECTOR3& position, float size, float flash);

// A size that moves to p1 within the fraction p2.x of the life, then on to
// (p2.y, p2.y) over the rest.
bool tween_size_two_phase(void* dst, const void* start, double time, double duration, float (*ease)(double),
                          const void* p1, const void* p2);

}  // namespace efEffect
