#pragma once
// Sparks cut from a sprite sheet sweeping down and out along arcs from a
// small high ring to a wide low one; green streaks rising from a ring; and
// the whirl of three stacked spark sets with a column of spinning sheets
// and a whirlwind.
// Every element is handed to its vertex manager; nothing is kept.
#include "platform/d3dx9_math.h"

namespace efEffect {

// Thirty sparks of size about `spark_size` from radius/2 at 1.4..1.6 x
// height to 1.3..1.7 x radius at 0.4..0.6 x height, each starting up to
// 0.6 s after `delay` and living 0.8..1.2 x `lifetime_scale`.
void spawn_arc_sparks(const D3DXVECTOR3& position, float spark_size, float radius, float height, double lifetime_scale,
                      double delay);
// Thirty green streaks rising 3.2..4 x radius from a ring of the radius.
void spawn_green_streak_fountain(const D3DXVECTOR3& position, float streak_size, float radius, double delay);
void spawn_arc_spark_whirl(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
