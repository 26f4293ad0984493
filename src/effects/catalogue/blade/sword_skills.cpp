/*
 * Builds four skill effects as controllers that schedule short-lived pieces such as cones, walls,
 * glows, sparks and bolts. The first three use periodic_emission members in Update to learn how
 * many pieces fell due in this step, spawn them, and return false to finish. The pieces are
 * effects of their own with their own lifetimes, so they can go on after their controller ends.
 * CPelkoStrike differs: it holds a model and rebuilds that model's matrix from its clock on each
 * update.
 */
#include "effects/catalogue/blade/sword_skills.h"

#include <algorithm>
#include <cmath>

#include "backends/field_model.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/blade/whirl_hits.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"

using tobiro::effects::CLightningVolt;
using tobiro::effects::load_field_model;

namespace efEffect {
namespace {

constexpr std::size_t kEaseSineHalf = 13;  // rises to 1 at half time and back
// Field models are found as "mesh\<name>.x".
constexpr int kFieldMeshKind = 20;

void fade_model(CEffectModel& model, float rise, float fall) { model_fade(model, rise, fall); }

void scale_model_to(CEffectModel& model, EaseFn curve, const D3DXVECTOR3& to)
{
  model.scale_track.callback = tween_float3;
  model.scale_track.ease = curve;
  model.scale_track.p1[0] = to.x;
  model.scale_track.p1[1] = to.y;
  model.scale_track.p1[2] = to.z;
}

void turn_model_to(CEffectModel& model, float angle)
{
  model.angle_track.callback = tween_float;
  model.angle_track.ease = ease_fn(ease::linear);
  model.angle_track.p1[0] = angle;
}

}  // namespace

CRotateAttack::CRotateAttack(const D3DXVECTOR3& position_, float cone_size_, float hit_size, uint32_t streak_colour_,
                             uint32_t cone_colour, uint32_t hit_colour, double duration_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      duration(duration_),
      position(position_),
      cone_size(cone_size_),
      streak_colour(streak_colour_)
{
  const float s = cone_size;
  // Turned linearly over the whole duration, this is two full turns per second whatever the
  // duration; 1.3 s gives 2.6 turns. The second cone gets -turn with the radius and height factors
  // swapped, so a tall narrow cone and a low wide one spin against each other.
  const float turn = 4.0f * kPi * float(duration);
  spawn_swing_cone(position, cone_colour, s, 1.5f * s, turn, duration);
  spawn_swing_cone(position, cone_colour, 1.5f * s, s, -turn, duration);
  new CRotateHit(position, hit_size, hit_colour, duration - 0.3);
}

bool CRotateAttack::Update(double dt)
{
  for (int n = streaks.due(time, dt, 0.1, kNoEnd); n > 0; --n)
    spawn_hit_streaks(position, streak_colour, cone_size / 50.0f, 1.5f * cone_size, 0.8, 0.0);
  // The streaks and the whirl hit both stop 0.3 s before the cones: with a duration of 1.3 s they
  // end at 1.0 s while the cones finish on their own clocks. A duration of 0.3 or less ends the
  // controller at its first update.
  return duration - 0.3 > time;
}

CEffectModel* spawn_swing_cone(const D3DXVECTOR3& position, uint32_t argb, float radius, float height, float end_angle,
                               double lifetime)
{
  const D3DXVECTOR3 scale(radius, height, radius);
  CEffectModel* cone = spawn_open_cylinder(lifetime, position, scale, 0.0f, argb, {0.0f, 0.0f, 3.0f, 1.0f}, 1.0f, 0.1f);
  if (cone == nullptr) return nullptr;
  scale_model_to(*cone, ease_fn(ease::linear), scale);
  turn_model_to(*cone, end_angle);
  fade_model(*cone, 0.1f, 0.9f);
  return cone;
}

void spawn_rotate_attack(const D3DXVECTOR3& position, float scale)
{
  spawn_circle_flash(position, 2.0f * scale, 0x64C86432u);
  new CRotateAttack(position, scale / 3.0f, scale, 0xC8C83232u, 0xC8C84132u, 0xC8C83232u, 1.3);
  play_all({u"ef060", u"ef073", u"ef704", u"ef810"});
  play_after(u"ef810", 0.3);
}

void spawn_rotate_attack_double(const D3DXVECTOR3& position, float scale)
{
  spawn_rotate_attack(position, scale);
  // A second controller is laid over the first with the same 1.3 s duration, its cones 2.1 times
  // as large and its hit 1.5 times. ef810 is then heard at the start, at 0.3 s and at 0.6 s.
  new CRotateAttack(position, 0.7f * scale, 1.5f * scale, 0xC8C83232u, 0xC8C84132u, 0xC8C83232u, 1.3);
  play_after(u"ef810", 0.6);
  play_all({u"ef933"});
}

CSwordSkill::CSwordSkill(const D3DXVECTOR3& position_, float reach_, float height_, float angle_, bool lightning_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      reach(reach_),
      height(height_),
      angle(angle_),
      lightning(lightning_)
{
  play_all({u"ef908", u"ef933", u"ef060"});
}

bool CSwordSkill::Update(double dt)
{
  // Angle 0 faces +z. tip is the middle of the wall, not its far end: the pieces are placed there
  // and the sparks spread to both sides of it along e. h is positive only for a reach above 2; a
  // reach of 12 gives 10.
  const D3DXVECTOR3 e(std::sin(angle), 0.0f, std::cos(angle));
  const D3DXVECTOR3 tip = position + e * reach;
  const float h = reach - 2.0f;
  // wall_count caps the total at three for the whole effect, and it rises even when a mesh cannot
  // be built, so a failed wall is not retried.
  for (int n = walls.due(time, dt, 0.1, kNoEnd); n > 0 && wall_count < 3; --n, ++wall_count) {
    if (CEffectModel* wall = spawn_open_cylinder(0.4, tip, {1.0f, 0.1f * reach, h}, angle, 0x786464C8u,
                                                 {0.0f, 0.0f, 3.0f, 1.0f}, 1.5f, 1.0f)) {
      // This curve goes out and back in one lifetime: the wall thins and shoots up to height by
      // 0.2 s, then sinks back to its starting shape by 0.4 s.
      scale_model_to(*wall, easing_table[kEaseSineHalf], {0.1f, height, h});
      wall->uv_track.callback = tween_float4_add;
      wall->uv_track.ease = ease_fn(ease::linear);
      wall->uv_track.p1[0] = 0.5f;
      wall->uv_track.p1[2] = 0.5f;
      fade_model(*wall, 0.2f, 0.8f);
    }
    if (CPrimitive* glow = flat_primitive(u"ball_02", 0.4, tip, 1.5f, 1.5f * h, angle, 0x786464C8u))
      set_fade(*glow, 0.2f, 0.8f);
    if (CPrimitive* circle = flat_primitive(u"circle_11", 0.4, tip, 0.0f, h, angle, 0x786464C8u)) {
      set_size_to(*circle, ease::sqrt, 1.4f, 1.2f * h);
      set_fade(*circle, 0.2f, 0.8f);
    }
  }
  if (time >= 0.1) {
    for (int n = sparks.due(time, dt, 0.02, kNoEnd); n > 0; --n) {
      // v picks a side and a distance, and the end lies 1.2 times as far from tip as the start, so
      // sparks fan outward while they rise. With reach 10, v 0.5 and k 8, a spark goes from 4 to
      // 4.8 along e and climbs 0.6 to 0.9 of height.
      const float v = 2.0f * effect_r() - 1.0f;
      const float k = (0.7f + 0.2f * effect_r()) * reach;
      const D3DXVECTOR3 start = tip + e * (k * v);
      const double lifetime = 0.2 + 0.1 * effect_frand();
      const float width = (0.02f + 0.04f * effect_r()) * height / 2.5f;
      const float length = (0.4f + 0.4f * effect_r()) * height / 2.5f;
      const D3DXVECTOR3 end = tip + e * (1.2f * k * v) + D3DXVECTOR3(0.0f, (0.6f + 0.3f * effect_r()) * height, 0.0f);
      D3DXVECTOR3 path = end - start;
      D3DXVec3Normalize(&path, &path);
      BillboardParam param;
      make_billboard_param(param, start, width, length, 0x646464C8u, uv_rect_t{}, 0.0f);
      auto* spark = new CPrimitive(lifetime, param, kWorldLayer, path, true);
      spark->face_camera = true;
      if (emit_billboard(spark, u"effect06") == nullptr) continue;
      set_position_to(*spark, ease::linear, end);
      set_fade(*spark, 0.2f, 0.8f);
    }
  }
  // Fires once. The three bolts share both ends, at 0.3 and 1.7 of reach along the line, and
  // differ only in how high their midpoint is pulled.
  if (lightning && threshold_crossed(time, dt, 0.1)) {
    const D3DXVECTOR3 from = position + e * (0.3f * reach), to = position + e * (1.7f * reach);
    for (const float lift : {0.3f, 0.6f, 0.9f}) {
      const D3DXVECTOR3 mid = (from + to) * 0.5f + D3DXVECTOR3(0.0f, lift * height, 0.0f);
      new CLightningVolt(from, mid, to, 0.1f * reach, 0.5, 0.4f * reach, 0);
    }
    play_all({u"ef153", u"ef931"});
  }
  return time < 0.6;
}

CYayoiSkill7::CYayoiSkill7(const D3DXVECTOR3& position_, float width_, bool blue_, double delay)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), width(width_), blue(blue_)
{
  const float w = width;
  const uint32_t tint = blue ? 0xA06464C8u : 0xA0C86432u;
  BillboardParam param;
  // The pillar starts with no width and opens to w / 4. The texture's vertical extent is 20 / w,
  // so a narrower pillar repeats it more often: a width of 5 gives 4. The width must not be 0.
  make_billboard_param(param, position, 0.0f, 40.0f, 0xA0FFFFFFu, {0.25f, 0.0f, 0.5f, 20.0f / w}, 0.0f);
  param.anchor_y = 1.0f;
  auto* pillar = new CPrimitive(1.3, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false);
  pillar->face_camera = true;
  if (emit_billboard(pillar, blue ? u"beam_00" : u"beam_02") != nullptr) {
    set_size_to(*pillar, ease_cut_in_out, w / 4.0f, 40.0f);
    pillar->uv.callback = tween_float4_add;
    pillar->uv.ease = ease_fn(ease::linear);
    pillar->uv.p1[1] = -5.0f;
    pillar->uv.p1[3] = -5.0f;
    set_delay(*pillar, delay);
  }
  for (const float g : {w, 1.2f * w, 1.44f * w}) {
    CPrimitive* glow = flat_primitive(u"ball_02", 1.3, position, 0.0f, 0.0f, 0.0f, tint);
    if (glow == nullptr) continue;
    set_size_to(*glow, ease_cut_in_out, g, g);
    set_delay(*glow, delay);
  }
  const float q = w / 4.0f;
  for (const D3DXVECTOR3& offset :
       {D3DXVECTOR3(q, 0, 0), D3DXVECTOR3(-q, 0, 0), D3DXVECTOR3(0, 0, q), D3DXVECTOR3(0, 0, -q)}) {
    const D3DXVECTOR3 foot = position + offset, top = foot + D3DXVECTOR3(0.0f, 40.0f, 0.0f);
    auto* bolt = new CLightningVolt(top, (top + foot) * 0.5f, foot, 0.35f * q, 1.3, 0.0f, 0);
    if (!blue) load_effect_texture(bolt->texture, u"thunder_04");
    if (delay > 0.0) bolt->time = -delay;
  }
  if (delay > 0.0) {
    // This glow covers the wait. It is at full strength when the delay ends and starts to fade 0.5
    // s later, both written as fractions of its lifetime: a delay of 1 gives a lifetime of 2 s
    // with marks at 0.5 and 0.75.
    CPrimitive* glow = flat_primitive(u"ball_02", delay + 1.0, position, w, w, 0.0f, blue ? 0xFF6464C8u : 0xFFC86432u);
    if (glow != nullptr) set_fade(*glow, float(delay / (delay + 1.0)), float((delay + 0.5) / (delay + 1.0)));
  }
  for (const char16_t* name : {u"ef909", u"ef153", u"ef933", u"ef931", u"ef930b", u"ef803"}) play_after(name, delay);
}

bool CYayoiSkill7::Update(double dt)
{
  const float w = width;
  if (threshold_crossed(time, dt, 0.01)) {
    const uint32_t ring = blue ? 0x646464C8u : 0x64C86432u;
    spawn_billboard(u"circle_11", position, 0.4, 2.0f * w, ring, kWorldLayer);
    if (CBillboard* second = spawn_billboard(u"circle_11", position, 0.4, 2.0f * w, ring, kWorldLayer))
      set_delay(*second, 0.08);
    spawn_billboard(u"circle_04", position, 0.4, 4.0f * w, 0x64FFFFFFu, kWorldLayer);
  }
  for (int n = cones.due(time, dt, 0.1, kNoEnd); n > 0; --n) {
    // Each cone starts at a random angle and turns only 18 degrees while it collapses from tall
    // and narrow (0.3w by 1.2w) to low and wide (w by 0.3w).
    const float start = kTwoPi * effect_r();
    CEffectModel* cone = spawn_open_cylinder(0.4, position, {0.3f * w, 1.2f * w, 0.3f * w}, start,
                                             blue ? 0x786464C8u : 0x78C86432u, {0.0f, 0.0f, 2.0f, 1.0f}, 1.5f, 1.0f);
    if (cone != nullptr) {
      cone->depth_test = child_depth_test;
      scale_model_to(*cone, ease_fn(ease::linear), {w, 0.3f * w, w});
      turn_model_to(*cone, start + kPi / 10.0f);
      fade_model(*cone, 0.2f, 0.8f);
    }
    // Counted after the spawn and outside the null check, so nine cones are tried and the effect
    // ends even if no mesh can be built.
    if (++cone_count > 8) return false;
  }
  return true;
}

CPelkoStrike::CPelkoStrike(const D3DXVECTOR3& position_, float scale_, float angle)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      model_scale(scale_ / 7.0f),
      scale(scale_),
      position(position_),
      yaw(angle + kPi)
{
  load_field_model(holder, u"effect\\obj033", kFieldMeshKind, true);
  if (holder.model == nullptr) return;
  D3DXMATRIX start;
  D3DXMatrixTranslation(&start, position.x, position.y + drop_height, position.z);
  holder.model->SetMatrix(start);
}

bool CPelkoStrike::Update(double dt)
{
  const double fall = fall_time, hold = hold_time;
  if (holder.model == nullptr || time >= fall + hold + fade_time) return false;
  // Clamped to 1 so that the model stays at position after landing. The fall is linear: at 0.25 s
  // u is 0.5 and the model is still 12.5 up.
  const float u = float(std::min(1.0, time / fall));
  const D3DXVECTOR3 at = position + D3DXVECTOR3(0.0f, (1.0f - u) * drop_height, 0.0f);
  D3DXVECTOR3 size(model_scale, model_scale, model_scale);
  // The squash takes 0.7 of the hold, from 0.5 to 0.85 s. g follows half a sine, from 0 to 1 and
  // back, so at 0.675 s the model is twice as wide and half as high, and it regains its shape
  // without a jump.
  if (time >= fall && time < fall + 0.7 * hold) {
    const float g = float(std::sin(kPi * (time - fall) / (0.7 * hold)));
    size = {model_scale * (1.0f + g), model_scale * (0.5f + 0.5f * (1.0f - g)), model_scale * (1.0f + g)};
  }
  D3DXMATRIX scaling, turn, place;
  D3DXMatrixScaling(&scaling, size.x, size.y, size.z);
  D3DXMatrixRotationY(&turn, yaw);
  D3DXMatrixTranslation(&place, at.x, at.y, at.z);
  // D3DX matrices apply from left to right: scale in the model's own axes, turn, then move. With
  // the translation earlier, the drop position would be scaled and swung round too.
  holder.model->SetMatrix(scaling * turn * place);
  holder.model->Update(0.0, nullptr);
  if (time >= fall + hold) holder.set_alpha(float(1.0 - (time - fall - hold) / fade_time));
  if (threshold_crossed(time, dt, fall)) {
    for (const float lift : {0.7f, 0.175f}) {
      auto* smoke =
          new CSmoke(at + D3DXVECTOR3(0.0f, lift * scale, 0.0f), 0.7f * scale, 0xA0F0F0F0u, nullptr, 0.015, 1.0f, 0.0f);
      smoke->time = 0.4;
    }
    for (int i = 0; i < 2; ++i) {
      CEffectModel* ring = spawn_ring_wave_tinted(at, 0x506464C8u, 2.0f * scale, 0x64C85032u, 1.0f, 0.7);
      if (ring != nullptr && i == 1) ring->time = -0.07;
    }
    play_all({u"ef060", u"ef061", u"ef803"});
  }
  return true;
}

}  // namespace efEffect
