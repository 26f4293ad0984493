#pragma once
// Bursts of particles, streaks, flashes and impact rings at a point: the
// vocabulary of hits. Each call makes its billboards at once (some with a
// start delay) and keeps nothing. Streaks are camera-facing world quads
// stretched along their flight, narrowing as they lengthen.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// Three flash billboards fading from `start_rgb` to `target_argb`.
tobiro::effects::CBillboard* spawn_shine(const D3DXVECTOR3& position, uint32_t start_rgb, float size,
                                         uint32_t target_argb, double lifetime, double delay);
// Sixteen balls thrown up and out under gravity, and a shine.
tobiro::effects::CBillboard* spawn_ball_burst(const D3DXVECTOR3& position, uint32_t argb, float scale, double delay);
// A ball burst in the given colours with its shine and its sound.
tobiro::effects::CBillboard* spawn_coloured_burst(const D3DXVECTOR3& position, uint32_t ball_argb, float scale,
                                                  uint32_t shine_start_rgb, uint32_t shine_target_argb);
// Sixteen small sparks; their size and fall follow the scale.
tobiro::effects::CBillboard* spawn_spark_burst(const D3DXVECTOR3& position, uint32_t argb, float scale);
// Twelve "hit2" streaks in random 3D directions.
tobiro::effects::CBillboard* spawn_hit_streaks(const D3DXVECTOR3& position, uint32_t argb, float width_factor,
                                               float size, double duration, double delay);
// `count` "ball_03" streaks in random 3D directions.
tobiro::effects::CBillboard* spawn_ball_streaks(const D3DXVECTOR3& position, uint32_t argb, float width_factor,
                                                float size, int count, double duration, double delay);
// `count` "hit2" streaks in the vertical plane, or (ground) the horizontal
// one.
tobiro::effects::CBillboard* spawn_hit_streaks_n(const D3DXVECTOR3& position, uint32_t argb, int count,
                                                 float width_factor, float length_scale, double duration, double delay);
tobiro::effects::CBillboard* spawn_ground_streaks(const D3DXVECTOR3& position, uint32_t argb, int count,
                                                  float width_factor, float length_scale, double duration,
                                                  double delay);
// Two shines and `count` pairs of rings, ring i delayed by 0.05 i.
tobiro::effects::CBillboard* spawn_impact_rings(const D3DXVECTOR3& position, uint32_t argb, int count,
                                                float size_factor, float size, double delay);
// A line, two glows and a star (and, with side strokes, two strokes).
tobiro::effects::CBillboard* spawn_hit_flash(const D3DXVECTOR3& position, uint32_t core_argb, uint32_t glow_argb,
                                             float size, float stretch, float roll, bool side_strokes, double delay);
// Two glows and a star in one colour.
tobiro::effects::CBillboard* spawn_glow_hit(const D3DXVECTOR3& position, uint32_t argb, float size, double delay);
// Two slash strokes, the second 0.02 s later.
tobiro::effects::CBillboard* spawn_slash_pair(const D3DXVECTOR3& position, float size, float stretch, double lifetime,
                                              float roll);
// Two "circle_11" rings 0.05 s apart.
tobiro::effects::CBillboard* spawn_ring_pair(const D3DXVECTOR3& position, uint32_t argb, float size, double delay);
// Three collapsing crosses 0.1 s apart, with their sounds.
tobiro::effects::CBillboard* spawn_cross_flash_triple(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
