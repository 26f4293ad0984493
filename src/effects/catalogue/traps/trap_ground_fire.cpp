/*
 * Runs two lasting effects, a set trap and a ground fire, and spawns short bursts of flashes,
 * sparks and bubbles. CSetTrap owns its three quads and advances, fades, draws and deletes them
 * itself, while the bursts pass their billboards to emit_billboard and forget them. CGroundFire
 * keeps no puffs: its Update asks puffs_ how many are due and spawns them through ground_puff, and
 * warm_up drives that same Update with small steps. A stop or fade request only sets state, which
 * a later Update turns into a false return.
 */
#include "effects/catalogue/traps/trap_ground_fire.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_observer.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

using tobiro::effects::effect_group_mask;
using tobiro::effects::effect_observation;

namespace efEffect {
namespace {

constexpr double kPuffPeriod = 0.06;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// A flat quad on the floor handed to its vertex manager; null when refused.
CBillboard* floor_quad(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb,
                       int kind, float roll = 0.0f)
{
  return emit_billboard(new CPrimitive(lifetime, billboard_param(position, size, size, argb, roll), kind, kUp, false),
                        texture);
}

// A flat quad the trap keeps and draws itself, growing to `size`.
CPrimitive* kept_quad(const char16_t* texture, const D3DXVECTOR3& position, float size, uint32_t argb, int kind)
{
  // Starts at size zero and grows through set_size_to below. It never reaches emit_billboard, so
  // whoever calls this has to delete it.
  auto* quad = new CPrimitive(2.0, billboard_param(position, 0.0f, 0.0f, argb), kind, kUp, false);
  load_effect_texture(quad->texture, texture);
  // Because the quad bypasses emit_billboard, the observer is told about it here.
  effect_observation()->billboard_emitted(*quad, texture);
  set_size_to(*quad, ease_sqrt_until<15>, size, size);
  return quad;
}

// A flash of the trap's web or ring after `delay` seconds.
void flash(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size, double delay)
{
  CBillboard* q = floor_quad(texture, position, lifetime, size, CSetTrap::kWebColour, 5);
  if (q == nullptr) return;
  set_fade(*q, 0.4f, 0.6f);
  set_delay(*q, delay);
}

}  // namespace

CSetTrap::CSetTrap(const D3DXVECTOR3& position, float s) : CEffect(kWorldLayer, 1, 1, 0.0, kRegisterReuse)
{
  // The order of quads is the drawing order, so the dark patch goes under the web and the ring.
  // Kind 6 also marks the patch: Update picks its base colour and Draw its drawing routine by it.
  quads.push_back(kept_quad(u"circle_02", position, s, kGroundColour, 6));
  quads.push_back(kept_quad(u"s_spiderweb", position, 0.8f * s, kWebColour, 5));
  quads.push_back(kept_quad(u"circle_17", position, 1.2f * s, kWebColour, 5));
  // The flashes repeat the sizes of the kept web and ring so that they cover them, and start after
  // 1 s together with the last sound.
  flash(u"s_spiderweb", position, 1.0, 0.8f * s, 1.0);
  flash(u"circle_17", position, 1.0, 1.2f * s, 1.0);
  play_se(u"ef109b", 100, 0.0);
  play_se(u"ef075", 100, 0.0);
  play_se(u"ef107", 100, 1.0);
}

CSetTrap::~CSetTrap()
{
  for (CPrimitive* quad : quads) delete quad;
}

void CSetTrap::SetAlpha(int value)
{
  // Values other than 0 are ignored, so a partial alpha does not dim the trap. A positive
  // fade_duration doubles as the sign that a fade is running.
  if (value == 0 && fade_duration <= 0.0) fade_duration = 0.5;
}

bool CSetTrap::Update(double dt)
{
  // With the trap's group masked out the step is 0, which holds the fade and the quads where they
  // are.
  const double step = (uint32_t(group) & effect_group_mask()) != 0 ? dt : 0.0;
  const bool fading = fade_duration > 0.0;
  // The cap keeps the factor below from going negative, which could not be converted to an
  // unsigned alpha.
  if (fading) fade_time = std::min(fade_duration, fade_time + step);
  for (CPrimitive* quad : quads) {
    if (quad == nullptr) continue;
    if (fading) {
      const double f = 1.0 - fade_time / fade_duration;
      const uint32_t base = quad->kind == 6 ? kGroundColour : kWebColour;
      // Worked out from the base colour each time, so the fade does not compound from update to
      // update. Halfway, at 0.25 s, the web's alpha of 200 becomes 100 and the patch's 100 becomes
      // 50.
      const uint32_t alpha = uint32_t(f * double(base >> 24));
      quad->initial.colour = quad->current.colour = with_alpha(base, alpha);
      quad->start_alpha = float(alpha) / 255.0f;
    }
    // The trap moves its quads' clocks itself, ahead of their Update.
    quad->time += step;
    quad->Update(step);
  }
  // True for as long as no fade has run out, so an untouched trap never ends by itself.
  return !(fading && fade_time >= fade_duration);
}

bool CSetTrap::Draw()
{
  // Without this reset, a world matrix left by an earlier draw would displace the quads. The
  // application's copy and the device are set together so that they agree.
  if (IDirect3DDevice9Ex* device = d3d_device(); device != nullptr && g_d3d_app != nullptr) {
    D3DXMatrixIdentity(&g_d3d_app->world);
    device->SetTransform(D3DTS_WORLD, &g_d3d_app->world);
  }
  for (CPrimitive* quad : quads) {
    if (quad == nullptr) continue;
    if (quad->kind == 6)
      draw_darkening(*quad);
    else
      quad->Draw();
  }
  return true;
}

void spawn_trap_spring(const D3DXVECTOR3& position, float s)
{
  flash(u"s_spiderweb", position, 1.2, 0.8f * s, 0.0);
  flash(u"circle_17", position, 1.2, 1.2f * s, 0.0);
  // Six webs grow from nothing at random angles, starting 0.1 s apart from 0 to 0.5 s. A refused
  // web leaves a gap and does not shift the others.
  for (int i = 0; i < 6; ++i) {
    CBillboard* web = floor_quad(u"s_spiderweb", position, 0.6, 0.0f, 0x646464C8u, 5, effect_r() * kTwoPi);
    if (web == nullptr) continue;
    set_size_to(*web, ease::sqrt, 1.5f * s, 1.5f * s);
    set_fade(*web, 0.0f, 0.6f);
    set_delay(*web, 0.1 * i);
  }
  play_all({u"ef107", u"ef075b", u"ef098", u"ef103"});
}

void spawn_spark_fountain(const D3DXVECTOR3& position, float s, double value)
{
  // A value of 1.0 gives 10 streaks, starting between 0 and 0.9 s. The limit of 1000 bounds the
  // loop for large values.
  const int streaks = clamp_count(value / 0.1, 1000);
  for (int i = 0; i < streaks; ++i) {
    CPrimitive* streak = spawn_wind_streak(position, 0xA06464C8u, 0.8, 0.1f * s, 1.2f * s, 5);
    if (streak != nullptr) set_delay(*streak, 0.1 * i);
  }
  for (int i = 0; i < 20; ++i) {
    const float size = 0.1f + 0.4f * effect_r();
    // The remainder is at most 114, so alpha lies between 140 and 254 and stays within its byte.
    const uint32_t colour = ((140u + xorshift128_next() % 115u) << 24) | 0x6464C8u;
    const double life = 0.6 + 0.3 * effect_frand();
    const float theta = effect_r() * kTwoPi;
    const float phi = effect_r() * kTwoPi;
    const D3DXVECTOR3 d = dir_from_angles(theta, phi);
    const float k = 5.0f - 4.0f * effect_r();
    const float m = (1.0f + effect_r()) * s / 8.0f;
    const float up = (15.0f + 15.0f * effect_r()) * s / 8.0f;
    CBillboard* spark =
        emit_billboard(new CBillboard(life, billboard_param(position, size, size, colour), 5), u"ball_03");
    if (spark == nullptr) continue;
    // The downward pull is fixed at 30, while m and up grow with the scale, so bigger fountains
    // throw their sparks higher and wider.
    set_motion(*spark, ease::linear, D3DXVECTOR3(k * d.x * m, up + k * d.y, k * d.z * m),
               D3DXVECTOR3(0.0f, -30.0f, 0.0f));
    set_fade(*spark, 0.0f, 0.7f);
  }
  play_se(u"ef600", 100, 0.0);
}

CGroundFire::CGroundFire(const D3DXVECTOR3& position_, uint32_t colour_, bool flame_, float scale_, float spread_)
    : CEffect(kWorldLayer, 1, 1, 0.0, kRegisterNone),
      position(position_),
      scale(scale_),
      spread(spread_),
      colour(colour_),
      flame(flame_)
{
}

void CGroundFire::SetParam(int argb)
{
  // The cast matters: a colour with alpha 0x80 or more is negative as an int and would pass for a
  // small number. Below 0x1000000 the alpha byte is 0. Other colours are not taken over.
  if (uint32_t(argb) < 0x1000000u) stopped = true;
}

void CGroundFire::SetAlpha(int value)
{
  if (value == 0) stopped = true;
}

bool CGroundFire::Update(double dt)
{
  // One long step may owe several puffs. The time is not advanced here, so the caller has to move
  // it first, as warm_up does.
  for (int n = puffs_.due(time, dt, kPuffPeriod, kNoEnd); n > 0; --n) {
    if (flame)
      spawn_ground_flame_puff(position, colour, scale, spread, 0.6, warmup_age);
    else
      spawn_ground_smoke_puff(position, colour, scale, spread, 3.0, warmup_age);
  }
  // Read after the loop, so puffs due in the final update still appear.
  return !stopped;
}

void CGroundFire::warm_up(int steps, double age_start)
{
  constexpr double kStep = 1.0 / 60.0;
  for (int i = 0; i < steps; ++i) {
    time += kStep;
    // The age falls by one step each round: with 36 steps from 0.6 s the first puffs are 0.6 s old
    // and the last about 0.017 s, as if the fire had been burning all along.
    warmup_age = age_start - i * kStep;
    Update(kStep);
  }
  // Back to 0 so that puffs of later updates start new.
  warmup_age = 0.0;
}

namespace {

CBillboard* ground_puff(int kind, const D3DXVECTOR3& position, uint32_t colour, float s, float spread, double life,
                        double start_age)
{
  const float size0 = (0.6f + 0.3f * effect_r()) * s;
  const float roll = effect_r() * kTwoPi;
  const float a = effect_r() * kTwoPi;
  const float r = effect_r() * s;
  const D3DXVECTOR3 at = position + D3DXVECTOR3(r * std::cos(a), 0.0f, r * std::sin(a));
  const float lift = (0.75f + 0.5f * effect_r()) * spread;
  CBillboard* puff =
      emit_billboard(new CBillboard(life, billboard_param(at, size0, size0, colour, roll), kind), u"smoke_00");
  if (puff == nullptr) return nullptr;
  const float l = float(life);
  // Dividing by the lifetime makes the distance independent of it: the steady part climbs one
  // scale over the whole life, whether that is 0.6 s or 3 s. A spread of 0 leaves only this steady
  // climb. The lifetime must not be 0.
  set_motion(*puff, ease::linear, D3DXVECTOR3(0.0f, s / l, 0.0f), D3DXVECTOR3(0.0f, lift / (l * l), 0.0f));
  set_size_to(*puff, ease::linear, 2.4f * size0, 2.4f * size0);
  set_fade(*puff, 0.2f, 0.6f);
  // A positive age puts the puff partway through its rise, growth and fade.
  puff->time = start_age;
  return puff;
}

// The bubble's climb: towards p1 along the easing, swaying sideways by p2
// with an amplitude growing over its life, one and a half times.
bool tween_sway(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void* p2)
{
  const float t = float(time / duration);
  const float e = ease(t);
  // The sine is 0 at both ends, so the bubble leaves from its start and arrives at p1 without a
  // jump. At half its life the swing is 0.6 * sin(1.5 pi) = -0.6 of p2.
  const float swing = (0.2f + 0.8f * t) * std::sin(3.0f * 3.1415927f * t);
  const auto* s = static_cast<const float*>(start);
  const auto* to = static_cast<const float*>(p1);
  const auto* side = static_cast<const float*>(p2);
  auto* out = static_cast<float*>(dst);
  // Computed from the start value each time, so nothing accumulates between frames.
  for (int i = 0; i < 3; ++i) out[i] = s[i] + (to[i] - s[i]) * e + side[i] * swing;
  return true;
}

}  // namespace

CBillboard* spawn_ground_flame_puff(const D3DXVECTOR3& position, uint32_t colour, float scale, float spread,
                                    double lifetime, double start_age)
{
  return ground_puff(5, position, colour, scale, spread, lifetime, start_age);
}

CBillboard* spawn_ground_smoke_puff(const D3DXVECTOR3& position, uint32_t colour, float scale, float spread,
                                    double lifetime, double start_age)
{
  return ground_puff(2, position, colour, scale, spread, lifetime, start_age);
}

void spawn_bubble(const D3DXVECTOR3& position, float s)
{
  const float size = (0.4f + 0.2f * effect_r()) * s;
  const sprite_animation_t animation = sprite_sheet(2, 1.8, 2, 2, 4, ease::cube);
  CBillboard* bubble = emit_billboard(
      new CBBSprite(1.8, billboard_param(position, 0.2f * size, 0.2f * size, 0xC8C86496u), 5, animation), u"bubble_00");
  if (bubble == nullptr) return;
  float w = (0.6f + 0.4f * effect_r()) * s;
  // An even draw mirrors the sway, so bubbles differ in the side they lean to first.
  if (random_int(0, 2147483647) % 2 == 0) w = -w;
  // The position tween is filled in by hand because the sway needs two vectors: p1 is the absolute
  // end point and p2 the sideways amplitude, set along x.
  bubble->position.callback = tween_sway;
  bubble->position.ease = ease_fn(ease::linear);
  const D3DXVECTOR3 top = position + D3DXVECTOR3(0.0f, 4.0f * s, 0.0f);
  bubble->position.p1[0] = top.x;
  bubble->position.p1[1] = top.y;
  bubble->position.p1[2] = top.z;
  bubble->position.p2[0] = w;
  // Grows from the fifth of its size it was created with to the full size.
  set_size_to(*bubble, ease::linear, size, size);
}

}  // namespace efEffect
