#pragma once
// One-call emitters of a single billboard, world primitive, ring model or a
// small fixed group of smoke puffs, each with its whole choreography. They
// return what they made (null when its manager refused it) so a caller can
// still delay or change it; the group helpers skip a refused element and
// go on. Sizes are half extents, lifetimes seconds, colours ARGB.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
class CPrimitive;
class CEffectModel;
}  // namespace tobiro::effects

namespace efEffect {

// Grows from nothing to (size, size) along the square root; fades out from
// 0.7 of its life; depth test off.
tobiro::effects::CBillboard* spawn_billboard(const char16_t* texture, const D3DXVECTOR3& position, double lifetime,
                                             float size, uint32_t argb, int kind);
// The same, growing along the fourth root.
tobiro::effects::CBillboard* spawn_billboard_root4(const char16_t* texture, const D3DXVECTOR3& position,
                                                   double lifetime, float size, uint32_t argb, int kind);
// A world quad of kind 5 growing like spawn_billboard, depth-tested; stood
// along `axis` when one is given, else lying flat.
tobiro::effects::CPrimitive* spawn_primitive(const char16_t* texture, const D3DXVECTOR3& position, double lifetime,
                                             float size, uint32_t argb, const D3DXVECTOR3* axis);
// A flat world quad of the given kind growing along the fourth root.
tobiro::effects::CPrimitive* spawn_primitive_root4(const char16_t* texture, const D3DXVECTOR3& position,
                                                   double lifetime, float size, uint32_t argb, int kind);
// A flat "circle_18" ring spreading linearly from start to target size.
tobiro::effects::CPrimitive* spawn_ground_ring(const D3DXVECTOR3& position, double lifetime, float start_size,
                                               float target_size, uint32_t argb, int kind, uint8_t depth_test);
// A camera-facing streak stretched along `direction`, flying `distance`
// along it.
tobiro::effects::CPrimitive* spawn_ball_streak(const D3DXVECTOR3& position, const D3DXVECTOR3& direction,
                                               float distance, double lifetime, float width, float height,
                                               uint32_t argb);
// A spark from the first quarter of the "spark_ball" sheet sliding along its
// own vertical by `anchor_rise` while it grows.
tobiro::effects::CBillboard* spawn_spark_ball(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float width,
                                              float height, float roll, float anchor_rise);
// The same spark upside down, shrinking toward its anchor.
tobiro::effects::CBillboard* spawn_spark_ball_shrink(const D3DXVECTOR3& position, uint32_t argb, double lifetime,
                                                     float width, float height, float roll, float start_anchor_y);
// One "smoke" puff of random size and life, drifting by `velocity` when
// one is given.
tobiro::effects::CBillboard* spawn_smoke_billboard(const D3DXVECTOR3& position, uint32_t argb, float size,
                                                   const D3DXVECTOR3* velocity);
// Two puffs over the position, the second beside it on a random bearing;
// both start at `start_time` (negative: a delay).
bool spawn_smoke_pair(const D3DXVECTOR3* velocity, double start_time, const D3DXVECTOR3& position, uint32_t argb,
                      float size);
// Three "smoke_00" puffs thrown out horizontally a third of a turn apart,
// lifting and spreading; `speed_factor` shortens their lives.
bool spawn_smoke_cluster(const D3DXVECTOR3& position, uint32_t argb, float size, const D3DXVECTOR3* base_velocity,
                         double start_time, double speed_factor);
// An annulus model that grows from nothing to `size`, coloured from the inner
// to the outer colour: turned to the viewer, or (tinted) lying on the ground
// and depth-tested. Null when the ring mesh cannot be built.
tobiro::effects::CEffectModel* spawn_ring_wave(const D3DXVECTOR3& position, uint32_t inner_argb, float size,
                                               uint32_t outer_argb, float v_extent, double lifetime);
tobiro::effects::CEffectModel* spawn_ring_wave_tinted(const D3DXVECTOR3& position, uint32_t inner_argb, float size,
                                                      uint32_t outer_argb, float v_extent, double lifetime);

}  // namespace efEffect
