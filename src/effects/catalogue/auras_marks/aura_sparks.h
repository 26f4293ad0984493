#pragma once
// Rings of rising glow sparks around a point, which the unit auras put up
// again and again: ten points on a horizontal circle, one or two sparks at
// each, drifting out, slowing and rising ever faster.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// One "ball_02" spark of about `size`, from the start to the end colour
// over `lifetime` seconds. Null when its manager refused it.
tobiro::effects::CBillboard* spawn_aura_spark(const D3DXVECTOR3& position, float size, uint32_t start_argb,
                                              uint32_t end_argb, int kind, double lifetime);

// Each puts its sparks on ten random points of the circle of `radius`
// around `centre` and returns the last spark made.
tobiro::effects::CBillboard* spawn_red_aura_sparks(const D3DXVECTOR3& centre, float radius, float size);
tobiro::effects::CBillboard* spawn_smoke_aura_sparks(const D3DXVECTOR3& centre, float radius, float size);
tobiro::effects::CBillboard* spawn_watery_aura_sparks(const D3DXVECTOR3& centre, float radius, float size);
tobiro::effects::CBillboard* spawn_blue_smoke_aura_sparks(const D3DXVECTOR3& centre, float radius, float size);
// The colour by index 0..7 (0 is clear, 5 dark); another index is refused
// with a log line and makes nothing.
tobiro::effects::CBillboard* spawn_pulse_aura_sparks(const D3DXVECTOR3& centre, float radius, float size,
                                                     int colour_index);
// The colour of an element type; an unknown type gives white sparks.
tobiro::effects::CBillboard* spawn_element_aura_sparks(const D3DXVECTOR3& centre, float radius, float size,
                                                       int element);

inline constexpr int kPulseAuraColours = 8;

}  // namespace efEffect
