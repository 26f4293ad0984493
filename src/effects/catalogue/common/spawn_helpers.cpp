/*
 * Creates ready-animated sprites, quads and ring models: each spawner fills in the starting state,
 * emits the element, and then attaches tweens for size, motion, roll and fade. Once returned, an
 * element needs nothing more from its caller. The helpers in the unnamed namespace hold the
 * sequences that several spawners share, and the public functions choose easing, kind and
 * orientation. Emission can fail, so the null check has to come before the tweens, which
 * dereference the element.
 */
#include "effects/catalogue/common/spawn_helpers.h"

#include <cmath>

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

namespace efEffect {

namespace {

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// A billboard growing from nothing to (size, size), fading out from 0.7.
CBillboard* growing_billboard(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size,
                              uint32_t argb, int kind, ease growth)
{
  // Starts at size 0, so the element has no extent until the size tween runs.
  CBillboard* b = emit_billboard(new CBillboard(lifetime, billboard_param(position, 0.0f, 0.0f, argb), kind), texture);
  if (b == nullptr) return nullptr;
  set_size_to(*b, growth, size, size);
  set_fade(*b, 0.0f, 0.7f);
  b->depth_test = 0;
  return b;
}

CPrimitive* growing_primitive(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size,
                              uint32_t argb, int kind, ease growth, const D3DXVECTOR3& axis, bool orient)
{
  auto* p = new CPrimitive(lifetime, billboard_param(position, 0.0f, 0.0f, argb), kind, axis, orient);
  // The result is used only to learn whether the quad was accepted; the tweens go through `p`,
  // which keeps the CPrimitive type. Unlike growing_billboard, this leaves the depth test as
  // constructed.
  if (emit_billboard(p, texture) == nullptr) return nullptr;
  set_size_to(*p, growth, size, size);
  set_fade(*p, 0.0f, 0.7f);
  return p;
}

CEffectModel* ring_wave(const D3DXVECTOR3& position, uint32_t inner_argb, float size, uint32_t outer_argb,
                        float v_extent, double lifetime)
{
  ModelParam param;
  param.position = position;
  param.scale = {0.0f, 0.0f, 0.0f};
  param.angle = 0.0f;
  param.colour = inner_argb;
  param.colour2 = outer_argb;
  param.uv_rect = {0.0f, 0.0f, 8.0f, v_extent};
  auto* model = textured_cylinder(lifetime, param, kWorldLayer, 32, 0.5f, 1.0f, u"effect06");
  if (model == nullptr) return nullptr;
  // Y stays at scale 0 from start to end, which flattens the cylinder into a ring; only X and Z
  // grow.
  scale_to(*model, ease::sqrt, D3DXVECTOR3(size, 0.0f, size));
  model_fade(*model, 0.0f, 0.7f);
  model->model.SetColorGradient(argb_to_colour(inner_argb), argb_to_colour(outer_argb), ease_fn(ease::linear));
  return model;
}

}  // namespace

CBillboard* spawn_billboard(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size,
                            uint32_t argb, int kind)
{
  return growing_billboard(texture, position, lifetime, size, argb, kind, ease::sqrt);
}

CBillboard* spawn_billboard_root4(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size,
                                  uint32_t argb, int kind)
{
  // The fourth root opens much faster than the square root: half size is reached at 1/16 of the
  // life instead of 1/4.
  return growing_billboard(texture, position, lifetime, size, argb, kind, ease::root4);
}

CPrimitive* spawn_primitive(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size,
                            uint32_t argb, const D3DXVECTOR3* axis)
{
  // A null axis falls back to straight up with orienting switched off, so the pointer is
  // dereferenced only when it was given.
  return growing_primitive(texture, position, lifetime, size, argb, kWorldLayer, ease::sqrt, axis ? *axis : kUp,
                           axis != nullptr);
}

CPrimitive* spawn_primitive_root4(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size,
                                  uint32_t argb, int kind)
{
  return growing_primitive(texture, position, lifetime, size, argb, kind, ease::root4, kUp, false);
}

CPrimitive* spawn_ground_ring(const D3DXVECTOR3& position, double lifetime, float start_size, float target_size,
                              uint32_t argb, int kind, uint8_t depth_test)
{
  // Unlike the growing quads, the ring is visible at `start_size` at once, and a smaller target
  // size makes it contract.
  auto* p = new CPrimitive(lifetime, billboard_param(position, start_size, start_size, argb), kind, kUp, false);
  if (emit_billboard(p, u"circle_18") == nullptr) return nullptr;
  set_size_to(*p, ease::linear, target_size, target_size);
  set_fade(*p, 0.0f, 0.7f);
  p->depth_test = depth_test;
  return p;
}

CPrimitive* spawn_ball_streak(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float distance,
                              double lifetime, float width, float height, uint32_t argb)
{
  auto* p = new CPrimitive(lifetime, billboard_param(position, 0.7f * width, 0.7f * height, argb), 2, direction, false);
  p->face_camera = true;
  if (emit_billboard(p, u"ball_03") == nullptr) return nullptr;
  set_size_to(*p, ease::sqrt, width, height);
  // Size and position share one easing, so the streak stretches and slows in step: at a quarter of
  // its life it has covered half the distance and grown from 0.7 to 0.85 of its full size.
  // `direction` is not normalised here, so it must have unit length for `distance` to be the real
  // path length.
  set_position_to(*p, ease::sqrt, position + direction * distance);
  set_fade(*p, 0.1f, 0.8f);
  return p;
}

CBillboard* spawn_spark_ball(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float width, float height,
                             float roll, float anchor_rise)
{
  const BillboardParam param =
      billboard_param(position, 0.7f * width, 0.7f * height, argb, roll, uv_rect_t{0.0f, 0.0f, 0.25f, 1.0f});
  CBillboard* b = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), u"spark_ball");
  if (b == nullptr) return nullptr;
  set_size_to(*b, ease::sqrt, width, height);
  set_anchor_to(*b, ease::sqrt, 0.0f, anchor_rise);
  set_fade(*b, 0.1f, 0.8f);
  b->depth_test = 0;
  return b;
}

CBillboard* spawn_spark_ball_shrink(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float width,
                                    float height, float roll, float start_anchor_y)
{
  // The V coordinates run from 1 to 0, which turns the picture upside down; U still takes the
  // first quarter of the sheet.
  BillboardParam param = billboard_param(position, width, height, argb, roll, uv_rect_t{0.0f, 1.0f, 0.25f, 0.0f});
  param.anchor_y = start_anchor_y;
  CBillboard* b = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), u"spark_ball");
  if (b == nullptr) return nullptr;
  set_size_to(*b, ease::sqrt, 0.4f * width, 0.4f * height);
  // The anchor moves along a square curve while the size shrinks along a square root, so most of
  // the shrinking comes before most of the slide. From an anchor of 0, half the life brings it
  // only to 0.1.
  set_anchor_to(*b, ease::square, 0.0f, 0.4f);
  set_fade(*b, 0.2f, 0.9f);
  b->depth_test = 0;
  return b;
}

CBillboard* spawn_smoke_billboard(const D3DXVECTOR3& position, uint32_t argb, float size, const D3DXVECTOR3* velocity)
{
  const double lifetime = 0.7 + 0.2 * effect_frand();
  // A roll of 0.5 makes this half of `size`; the tween below then doubles it, so the puff ends
  // near the size that was asked for.
  const float s = size * (0.4f + 0.2f * effect_r());
  CBillboard* b = emit_billboard(new CBillboard(lifetime, billboard_param(position, s, s, argb), 2), u"smoke");
  if (b == nullptr) return nullptr;
  set_size_to(*b, ease::linear, 2.0f * s, 2.0f * s);
  if (velocity != nullptr) set_drift(*b, ease::linear, *velocity);
  set_fade(*b, 0.15f, 0.7f);
  return b;
}

bool spawn_smoke_pair(const D3DXVECTOR3* velocity, double start_time, const D3DXVECTOR3& position, uint32_t argb,
                      float size)
{
  const D3DXVECTOR3 raised = position + D3DXVECTOR3(0.0f, size / 4.0f, 0.0f);
  // A refused puff is passed over, and the second one is still tried.
  if (CBillboard* b = spawn_smoke_billboard(raised, argb, size, velocity)) b->time = start_time;
  const float phi = kTwoPi * effect_r();
  // Distance and size of the second puff are rolled separately; rolls of 0.5 put it 0.6 of `size`
  // away, at 0.6 of the first one's nominal size.
  const float r = (0.7f - 0.2f * effect_r()) * size;
  const float side = (0.5f + 0.2f * effect_r()) * size;
  const D3DXVECTOR3 beside = raised + D3DXVECTOR3(std::cos(phi) * r, 0.0f, std::sin(phi) * r);
  if (CBillboard* b = spawn_smoke_billboard(beside, argb, side, velocity)) b->time = start_time;
  return true;
}

bool spawn_smoke_cluster(const D3DXVECTOR3& position, uint32_t argb, float size, const D3DXVECTOR3* base_velocity,
                         double start_time, double speed_factor)
{
  // One random bearing is shared by the three puffs, so the cluster as a whole is turned at random
  // while its puffs keep their even spacing.
  const float phi0 = kTwoPi * effect_r();
  for (int i = 0; i < 3; ++i) {
    const float s = size * (0.4f + 0.2f * effect_r());
    const float roll = kTwoPi * effect_r();
    // `speed_factor` must not be 0. It shortens only the life; the velocities below are not scaled
    // by it, so a faster cluster also travels less far.
    const double lifetime = (0.8 + 0.4 * effect_frand()) / speed_factor;
    // The alpha byte stays 0 until the first update runs the fade.
    CBillboard* b =
        emit_billboard(new CBillboard(lifetime, billboard_param(position, s, s, argb, roll), 2), u"smoke_00");
    // 2.0944 radians is a third of a turn.
    const float phi = phi0 + float(i) * 2.0944f;
    D3DXVECTOR3 velocity = D3DXVECTOR3(std::cos(phi), 0.0f, std::sin(phi)) * ((1.5f + effect_r()) * size);
    if (base_velocity != nullptr) velocity = velocity + *base_velocity;
    const D3DXVECTOR3 lift(0.0f, 3.0f * effect_r() * size, 0.0f);
    // Ends up to an eighth of a turn to either side of the starting roll; a random value of 0.5
    // leaves it almost unturned.
    const float roll_to = roll + 1.5707964f * effect_r() - 0.78539819f;
    // The check comes after all the random rolls, so a refused puff uses up as many numbers as an
    // accepted one and the later puffs come out the same.
    if (b == nullptr) continue;
    set_motion(*b, ease::linear, velocity, lift);
    set_size_to(*b, ease::linear, 2.4f * s, 2.4f * s);
    set_roll_to(*b, ease::linear, roll_to);
    set_fade(*b, 0.2f, 0.7f);
    b->depth_test = 0;
    b->current.colour = with_alpha(b->current.colour, 0);
    b->time = start_time;
  }
  return true;
}

CEffectModel* spawn_ring_wave(const D3DXVECTOR3& position, uint32_t inner_argb, float size, uint32_t outer_argb,
                              float v_extent, double lifetime)
{
  // ring_wave leaves the model lying flat with its depth test as constructed; the two settings
  // below are all that separates this from the tinted variant.
  CEffectModel* model = ring_wave(position, inner_argb, size, outer_argb, v_extent, lifetime);
  if (model == nullptr) return nullptr;
  model->face_camera = true;
  model->depth_test = 0;
  return model;
}

CEffectModel* spawn_ring_wave_tinted(const D3DXVECTOR3& position, uint32_t inner_argb, float size, uint32_t outer_argb,
                                     float v_extent, double lifetime)
{
  return ring_wave(position, inner_argb, size, outer_argb, v_extent, lifetime);
}

}  // namespace efEffect
