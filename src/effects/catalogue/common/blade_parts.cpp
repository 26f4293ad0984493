/*
 * Supplies the parts that blade and thrust effects are put together from: flat quads, cones,
 * bands, glows, streaks and flashes, along with the angle, camera and easing helpers that place
 * and time them. The spawners share one pattern: create the model or billboard, stop if that gave
 * null, then set its tracks. Callers that receive a pointer must expect null as well.
 */
#include "effects/catalogue/common/blade_parts.h"

#include <cmath>

#include "backends/d3d_app.h"
#include "backends/geometry_helpers.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {

CPrimitive* flat_primitive(const char16_t* texture, double lifetime, const D3DXVECTOR3& position, float width,
                           float height, float roll, uint32_t argb, const D3DXVECTOR3& axis, bool orient)
{
  BillboardParam param;
  make_billboard_param(param, position, width, height, argb, uv_rect_t{}, roll);
  auto* p = new CPrimitive(lifetime, param, kWorldLayer, axis, orient);
  // The pointer is passed on just when emitting succeeded, so a caller never adjusts a quad that
  // was refused.
  return emit_billboard(p, texture) != nullptr ? p : nullptr;
}

// Turns degrees into radians, mirrored when `mirror` is negative. With -90 and a negative mirror,
// the angle becomes 270, then 90, and the result is about 1.571. One turn at most is added, so
// input should not lie below -360.
float slash_angle(float degrees, float mirror)
{
  if (degrees < 0.0f) degrees += 360.0f;
  if (mirror < 0.0f) degrees = 360.0f - degrees;
  return degrees * 0.017453292f;
}

D3DXMATRIX camera_frame()
{
  D3DXMATRIX frame;
  D3DXMatrixIdentity(&frame);
  // Without an app there is no camera to read, and the identity set above is returned.
  if (g_d3d_app == nullptr) return frame;
  D3DXVECTOR3 direction = g_d3d_app->look_at - g_d3d_app->eye;
  D3DXVec3Normalize(&direction, &direction);
  D3DXVECTOR3 up = g_d3d_app->up;
  const D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f), upward(0.0f, 1.0f, 0.0f);
  // Carries +Z onto the viewing direction and +Y onto the camera's up, so parts laid out in that
  // frame turn with the camera.
  MatrixRotationBetween(&frame, &forward, &upward, &direction, &up);
  return frame;
}

D3DXMATRIX camera_facing()
{
  D3DXQUATERNION yaw, pitch, q;
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXQuaternionRotationAxis(&yaw, &up, effect_view.yaw);
  D3DXQuaternionRotationAxis(&pitch, &effect_view.right, effect_view.pitch);
  // D3DX applies the first quaternion first: yaw about the world's up, then pitch about the view's
  // right axis. Swapping them would give another orientation.
  D3DXQuaternionMultiply(&q, &yaw, &pitch);
  D3DXMATRIX m;
  D3DXMatrixRotationQuaternion(&m, &q);
  return m;
}

float ease_cut_in_out(double t)
{
  if (t < 0.05) return float(t / 0.05);
  if (t <= 0.7) return 1.0f;
  return float((1.0 - t) / 0.3);
}

CEffectModel* spawn_fire_cone(double lifetime, const D3DXVECTOR3& start, const D3DXVECTOR3& start_scale,
                              const D3DXVECTOR3& end, const D3DXVECTOR3& end_scale, float bottom_radius,
                              const D3DXVECTOR3& axis, double delay)
{
  ModelParam param;
  param.position = start;
  param.scale = start_scale;
  param.angle = 0.0f;
  param.colour = 0x00FF6446u;
  param.colour2 = 0x96FF6446u;
  param.uv_rect = {0.0f, 0.0f, 3.0f, 1.0f};
  auto* cone = textured_cylinder(lifetime, param, kWorldLayer, 32, 1.2f, bottom_radius, u"effect06");
  if (cone == nullptr) return nullptr;
  // Move and stretch use the same curve, so the cone's position and size stay in step.
  move_to(*cone, ease::sqrt, end);
  scale_to(*cone, ease::sqrt, end_scale);
  model_fade(*cone, 0.1f, 0.7f);
  cone->model.SetColorGradient({1.0f, 0.90196f, 0.70588f, 0.0f}, {0.78431f, 0.19608f, 0.19608f, 0.0f}, ease_linear);
  cone->align_to_axis = true;
  cone->axis = axis;
  // A negative clock holds the start back: a delay of 0.2 sets the time to -0.2, which reaches 0
  // after 0.2 s.
  if (delay > 0.0) cone->time = -delay;
  return cone;
}

CEffectModel* spawn_open_cylinder(double lifetime, const D3DXVECTOR3& position, const D3DXVECTOR3& scale, float angle,
                                  uint32_t argb, const uv_rect_t& uv, float top_radius, float bottom_radius)
{
  ModelParam param;
  param.position = position;
  param.scale = scale;
  param.angle = angle;
  // One alpha base is 0 and the other keeps the caller's alpha, so the wall fades out towards one
  // end.
  param.colour = with_alpha(argb, 0);
  param.colour2 = argb;
  param.uv_rect = uv;
  auto* model = textured_cylinder(lifetime, param, kWorldLayer, 12, top_radius, bottom_radius, u"effect09");
  if (model == nullptr) return nullptr;
  // The cylinder is open, so its inner wall has to be drawn too.
  model->cull = false;
  return model;
}

void spawn_turning_band(const D3DXVECTOR3& position, float size, uint32_t colour, float widen, float spin)
{
  ModelParam param;
  param.position = position;
  // Width and depth start at 0 while the height is already final, so the band opens outwards
  // without growing taller. Size 2 with widen 3 goes from 0 to 6 at a constant height of 0.3.
  param.scale = {0.0f, 0.15f * size, 0.0f};
  param.colour = with_alpha(colour, 0xFF);
  param.colour2 = with_alpha(colour, 0x32);
  param.uv_rect = {0.0f, 0.01f, 6.0f, 1.0f};
  auto* band = textured_cylinder(0.6, param, kWorldLayer, 32, 1.2f, 0.65f, u"effect01");
  if (band == nullptr) return;
  scale_to(*band, ease::linear, D3DXVECTOR3(widen * size, 0.15f * size, widen * size));
  band->alpha_track.callback = tween_fade;
  band->alpha_track.ease = ease_fn(ease::linear);
  // The fall begins at 0.35 of the 0.6 s life, which is 0.21 s.
  band->alpha_track.p2[0] = 0.35f;
  band->angle_track.callback = tween_float_add;
  band->angle_track.ease = ease_fn(ease::linear);
  band->angle_track.p1[0] = spin;
}

CBillboard* spawn_drift_glow(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, float spread,
                             uint8_t depth_test)
{
  const char16_t* texture = (effect_u32() & 1u) != 0 ? u"ball_05" : u"ball_03";
  // The remainder is 0 to 126, so alpha varies from 128 to 254 and a glow is at least half opaque.
  const uint32_t colour = with_alpha(argb, 128u + effect_u32() % 127u);
  CBillboard* b = flash_billboard(texture, lifetime, kWorldLayer, position, size, size, 0.0f, colour);
  if (b == nullptr) return nullptr;
  D3DXVECTOR3 d;
  random_unit_vector(d);
  // The distance varies by a fifth either way and grows with the glow: spread 2 and size 1.5 give
  // 2.4 to 3.6.
  const float reach = (0.8f + 0.4f * random_float_range(0.0f, 1.0f)) * spread * size;
  set_position_to(*b, ease::sqrt, position + d * reach);
  set_fade(*b, 0.4f, 0.65f);
  b->depth_test = depth_test;
  return b;
}

CBillboard* spawn_spark_streak(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float length, float width,
                               float roll, float slide)
{
  // The streak starts at 70% of its final size and grows from there. Length comes before width in
  // this function's parameters, but the billboard calls take width first.
  CBillboard* b = flash_billboard(u"spark_ball", lifetime, kWorldLayer, position, 0.7f * width, 0.7f * length, roll,
                                  argb, {0.0f, 0.0f, 0.25f, 1.0f});
  if (b == nullptr) return nullptr;
  set_size_to(*b, ease::sqrt, width, length);
  set_anchor_to(*b, ease::sqrt, 0.0f, slide);
  set_fade(*b, 0.1f, 0.8f);
  b->depth_test = 0;
  return b;
}

void spawn_circle_flash(const D3DXVECTOR3& position, float size, uint32_t argb)
{
  spawn_primitive(u"circle_11", position, 0.4, size, argb, nullptr);
  // The second ring repeats the first 0.08 s later and so ends at about 0.48 s. It is the one
  // whose pointer is needed, and a failed spawn just skips the delay.
  if (CPrimitive* second = spawn_primitive(u"circle_11", position, 0.4, size, argb, nullptr)) set_delay(*second, 0.08);
  spawn_primitive(u"circle_04", position, 0.4, 2.0f * size, 0x64FFFFFFu, nullptr);
}

void play_after(const char16_t* name, double delay) { play_se(name, 100, delay); }

}  // namespace efEffect
