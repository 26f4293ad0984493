#pragma once
// Showers of petals and maple leaves and the quick hits they come with: the
// petal flurry of 24 star hits on a ring, the maple leaf emitters and the
// burst and storm built on them, a ring of blue sparks that drift up, and a
// slash streak that slides through a point.
#include <cstdint>

#include "effects/effect.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

void spawn_petal_flurry(const D3DXVECTOR3& position);
// Four emitters, white and red, each in two kinds, waiting `delay` seconds.
void spawn_maple_leaves(const D3DXVECTOR3& position, float size, double delay);
void spawn_maple_burst(const D3DXVECTOR3& position, float size);
// A fire whirl, five rising leaf emitters and 100 leaves that fly in from a
// wide ring and rise to a point 12 above the position.
void spawn_maple_storm(const D3DXVECTOR3& position);
void spawn_blue_spark_ring(const D3DXVECTOR3& position, float radius, float spark_size);
// `angle` in degrees from the vertical in the screen plane; a negative
// mirror turns it over.
void spawn_slash_streak_hit(const D3DXVECTOR3& position, float size, float angle, float mirror, float length_factor,
                            double delay);

// A "ball_02" spark that drifts out, slows and floats up ever faster while
// its colour passes from `start_argb` to `end_argb`. Null when refused.
tobiro::effects::CBillboard* spawn_rising_spark(const D3DXVECTOR3& position, float size, uint32_t start_argb,
                                                uint32_t end_argb, int kind, double lifetime);

// start + (p1 - start + p2) s - p2 s^2 with s = e(time / duration): from the
// start to p1, pulled by the curve term p2.
bool tween_float3_quadratic(void* dst, const void* start, double time, double duration, float (*ease)(double),
                            const void* p1, const void* p2);

}  // namespace efEffect
