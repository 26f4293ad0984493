#pragma once
// The pieces the blade hits are built from: a flash billboard with its
// texture, the camera frames slashes are drawn in, the slash angle rule,
// the fire cone and the open cylinder, and the small emitters (drifting
// glow, spark streak) several blade hits share.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
class CEffectModel;
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

// The largest float: an angle that asks for no direction at all.
inline constexpr float kNoAngle = 3.4028235e38f;

// A world quad of kind 5 lying across `axis` (flat on the ground without
// `orient`), handed to its manager with the named image.
tobiro::effects::CPrimitive* flat_primitive(const char16_t* texture, double lifetime, const D3DXVECTOR3& position,
                                            float width, float height, float roll, uint32_t argb,
                                            const D3DXVECTOR3& axis = D3DXVECTOR3(0, 1, 0), bool orient = false);

// A slash angle in degrees folded into [0, 360) and mirrored (360 - a) for a
// negative mirror, returned in radians.
float slash_angle(float degrees, float mirror);

// The rotation that turns (0, 0, 1) onto the camera's view direction and
// (0, 1, 0) onto its up vector: (x, y, 0) through it lies in the screen
// plane, y toward the top of the screen.
D3DXMATRIX camera_frame();
// The camera's facing rotation: yaw about the vertical, then pitch about its
// right vector.
D3DXMATRIX camera_facing();

// 1 / 0.05 t until 0.05, 1 until 0.7, then (1 - t) / 0.3: a flash that holds
// and falls back to nothing at the end.
float ease_cut_in_out(double t);

// A cone of a 32-segment cylinder (top radius 1.2, bottom `bottom_radius`)
// with "effect06" tinted from pale yellow to red, standing along `axis`,
// moving and scaling from its start to its end values along the square root.
// A cone whose mesh cannot be built is deleted: null.
tobiro::effects::CEffectModel* spawn_fire_cone(double lifetime, const D3DXVECTOR3& start,
                                               const D3DXVECTOR3& start_scale, const D3DXVECTOR3& end,
                                               const D3DXVECTOR3& end_scale, float bottom_radius,
                                               const D3DXVECTOR3& axis, double delay);

// A 12-segment "effect09" cylinder whose top ring is transparent, drawn
// from both sides. A cylinder whose mesh cannot be built is deleted: null.
tobiro::effects::CEffectModel* spawn_open_cylinder(double lifetime, const D3DXVECTOR3& position,
                                                   const D3DXVECTOR3& scale, float angle, uint32_t argb,
                                                   const tobiro::effects::uv_rect_t& uv, float top_radius,
                                                   float bottom_radius);
// One glow ("ball_03" or "ball_05" at random) of random alpha drifting
// (0.8..1.2) x spread toward a random direction.
tobiro::effects::CBillboard* spawn_drift_glow(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size,
                                              float spread, uint8_t depth_test);
// A thin "spark_ball" streak growing from 0.7 of its size that shoots out
// from the point along its own length by `slide`.
tobiro::effects::CBillboard* spawn_spark_streak(const D3DXVECTOR3& position, uint32_t argb, double lifetime,
                                                float length, float width, float roll, float slide);

// A low 32-segment "effect01" band, `colour` opaque at its rim and faint at
// its foot, widening over 0.6 s from nothing to `widen` x `size` across
// (0.15 x `size` high) while it turns by `spin` radians a second and fades
// out from 0.35 of its life. A band whose mesh cannot be built is deleted.
void spawn_turning_band(const D3DXVECTOR3& position, float size, uint32_t colour, float widen, float spin);

// Two flat "circle_11" circles 0.08 s apart and a "circle_04" glow twice
// their size.
void spawn_circle_flash(const D3DXVECTOR3& position, float size, uint32_t argb);

// Plays the sound at volume 100 after `delay` seconds.
void play_after(const char16_t* name, double delay);

}  // namespace efEffect
