/*
 * Builds wind strikes and a smoke cloud out of billboards and shared hit effects. Most of the work
 * is done at spawn time: delays, not later updates, put the pieces in order. CReppa is the
 * exception, an effect whose single Update spawns everything and then ends. A thrown blade is a
 * spinning sheet moving from one point to the other, with the hit at the target delayed by the
 * same travel time.
 */
#include "effects/catalogue/ice_wind/wind_blades.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/blade/knife_flurries.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/blade/slash_hits.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_view.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

// Takes null so that a spawn call can be nested directly in it; a billboard that was not made is
// simply passed over.
void delayed(CBillboard* b, double delay)
{
  if (b != nullptr) set_delay(*b, delay);
}

void smoke_puff(const D3DXVECTOR3& centre, const D3DXMATRIX& facing, int i)
{
  const float t = float(i) / 200.0f;
  // The disc widens with i: puff 0 sits on the axis, and i = 50 gives t = 0.25, a reach of 15 and
  // a growth of 1.25. The radius is drawn without a square root, so puffs crowd towards the
  // middle.
  const float reach = 30.0f * std::sqrt(t);
  const float growth = 1.0f + t;
  const float a = kTwoPi * effect_r();
  const float r = effect_r() * reach;
  // The local y axis is turned onto the reversed view direction, so the 10 moves the puff towards
  // the viewer and the disc faces the screen.
  const D3DXVECTOR3 local(r * std::cos(a), 10.0f, r * std::sin(a));
  D3DXVECTOR3 offset;
  D3DXVec3TransformCoord(&offset, &local, &facing);
  const uint32_t alpha = 140u + xorshift128_next() % 60u;
  const float size = (0.4f + 0.2f * effect_r()) * 5.0f * growth;
  const float roll = kTwoPi * effect_r();
  const double lifetime = (0.8 + 0.4 * effect_frand()) / 0.7;
  CBillboard* puff = flash_billboard(u"smoke_00", lifetime, 2, centre + offset, size, size, roll,
                                     (alpha << 24) | (i % 2 == 0 ? 0xB4B4B4u : 0xF0F0F0u));
  if (puff == nullptr) return;
  const float b = kTwoPi * effect_r();
  const float k = 0.75f + 0.5f * effect_r();
  set_motion(*puff, ease::linear, D3DXVECTOR3(5.0f * k * std::cos(b), 0.0f, 5.0f * k * std::sin(b)),
             D3DXVECTOR3(0.0f, 15.0f * effect_r(), 0.0f));
  set_size_to(*puff, ease::linear, 2.4f * size, 2.4f * size);
  set_roll_to(*puff, ease::linear, roll + kPi / 2.0f * effect_r() - kPi / 4.0f);
  set_fade(*puff, 0.2f, 0.7f);
  // Clears only the alpha byte, so the puff starts transparent and keeps its shade of grey.
  puff->current.colour &= 0x00FFFFFFu;
  puff->depth_test = 0;
  // Later puffs reach further out and also wait longer, from 0.5 for i = 0 to 1.495 for i = 199,
  // so the cloud spreads from its centre.
  set_delay(*puff, 0.5 + 0.005 * i);
}

}  // namespace

// The delay becomes a negative start time. Update does not look at the clock, so it does no
// waiting of its own.
CReppa::CReppa(const D3DXVECTOR3& position_, float size_, double delay)
    : CEffect(kControllerLayer, 1, 1, -delay, kRegisterReuse), position(position_), size(size_)
{
}

bool CReppa::Update(double)
{
  const float s = size;
  for (int i = 0; i < 3; ++i)
    delayed(spawn_billboard(u"circle_11", position, 0.4, 2.2f * s, 0x50644BC8u, kWorldLayer), 0.05 * i);
  for (int i = 0; i < 2; ++i)
    delayed(spawn_billboard(u"circle_04", position, 0.4, 2.6f * s, 0x50FFFFFFu, kWorldLayer), 0.08 * i);
  play_all({u"ef933", u"ef044", u"ef703", u"sb020"});
  spawn_ball_burst(position, 0xC8C86432u, s, 0.0);
  for (int i = 0; i < 3; ++i)
    delayed(spawn_billboard(u"circle_30", position, 0.3, 1.6f * s, 0x64C86496u, kWorldLayer), 0.05 * i);
  spawn_ground_streaks(position, 0x646464C8u, 24, 1.0f, 1.4f * s, 1.2, 0.0);
  for (int i = 0; i < 32; ++i) {
    const float azimuth = kTwoPi * effect_r();
    const float elevation = kTwoPi * effect_r();
    const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
    // The square root shifts the balls outwards from the centre. With s = 5, r is at most 4, and a
    // ball at that limit flies from 2 to 3.6 while doubling in size.
    const float r = std::sqrt(effect_r()) * s * 0.8f;
    const float k = 0.15f + 1.05f * effect_r();
    CBillboard* ball =
        flash_billboard(u"ball_02", 0.4, kWorldLayer, position + d * (0.5f * r), 0.5f * k, 0.5f * k, 0.0f, 0xC86464C8u);
    if (ball == nullptr) continue;
    set_position_to(*ball, ease::linear, position + d * (0.9f * r));
    set_size_to(*ball, ease::sqrt, k, k);
    set_fade(*ball, 0.1f, 0.7f);
    ball->depth_test = 0;
    // Negating a draw between -0.2 and 0 gives a delay between 0 and 0.2.
    set_delay(*ball, -xorshift_uniform_real(-0.2, 0.0));
  }
  return false;
}

void spawn_smoke_cloud(const D3DXVECTOR3& position)
{
  new CSmokeBall(position, 1.0);
  const D3DXMATRIX facing = turn_up_onto(effect_view.direction * -1.0f);
  // Three puffs share each i, and with it the same reach, growth, shade and delay, which makes 600
  // in all.
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 3; ++j) smoke_puff(position, facing, i);
}

CPrimitive* spawn_wind_sheet(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, uint32_t argb, double lifetime,
                             double delay)
{
  BillboardParam param;
  make_billboard_param(param, from, size, size, argb, uv_rect_t{}, kPi);
  auto* sheet = static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(lifetime, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false), u"wind_00"));
  if (sheet == nullptr) return nullptr;
  set_position_to(*sheet, ease::linear, to);
  // The roll starts at pi and ends at about -5 pi, so the sheet makes three full turns over its
  // flight.
  set_roll_to(*sheet, ease::linear, -15.707963f);
  sheet->anchor.callback = tween_anchor_polar;
  sheet->anchor.ease = ease_fn(ease::linear);
  sheet->anchor.p1[0] = 0.5f;
  sheet->anchor.p1[1] = 0.5f;
  set_fade(*sheet, 0.1f, 0.9f);
  sheet->depth_test = 0;
  set_delay(*sheet, delay);
  return sheet;
}

// travel is both the sheet's lifetime and the delay of the hit, so the hit goes off as the sheet
// arrives; with 0.4 the rings follow at 0.4 and 0.45. The launch sound alone plays at once. With
// thunder set, blue has no effect and the sheet keeps its first colour. The sheet is 3 wide
// whatever the size, which scales only the hit.
void spawn_wind_blade(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, bool blue, bool thunder,
                      double travel)
{
  const float s = size;
  uint32_t sheet_colour = 0xC8969632u;
  if (thunder) {
    spawn_thunder_slash_hit(to,
                            {.strong = true,
                             .size = s,
                             .angle = kNoAngle,
                             .mirror = kNoAngle,
                             .length = 3.0f,
                             .radius = 2.0f * s,
                             .rings = true},
                            4, travel);
  } else {
    const uint32_t glow = blue ? 0xC85A5AE6u : 0xC8C86496u;
    spawn_hit_flash(to, blue ? 0x8C5A5AE6u : 0x8CC86496u, glow, s, 1.0f, kTwoPi * effect_r(), true, travel);
    spawn_ball_streaks(to, 0x8C6464C8u, 0.15f, 1.1f * s, 8, 0.6, travel);
    spawn_ground_streaks(to, blue ? 0xF03232C8u : 0xF0643296u, 12, 0.5f, 1.2f * s, 0.8, travel);
    spawn_shine(to, 0xC86432u, 1.5f * s, 0x00C83232u, 0.2, travel);
    spawn_shine(to, 0xC86432u, 2.0f * s, 0x00C83232u, 0.2, travel);
    const uint32_t ring = half_alpha(glow);
    for (int i = 0; i < 2; ++i)
      delayed(spawn_billboard(u"circle_11", to, 0.3, 1.5f * s, ring, kWorldLayer), travel + 0.05 * i);
    for (int i = 0; i < 2; ++i)
      delayed(spawn_billboard(u"circle_30", to, 0.3, 2.8f * s, ring, kWorldLayer), travel + 0.05 * i);
    for (const char16_t* name : {u"ef061", u"ef044", u"sb020"}) play_se(name, 100, travel);
    sheet_colour = blue ? 0xC86464C8u : 0xC8C86496u;
  }
  spawn_wind_sheet(from, to, 3.0f, sheet_colour, travel, 0.0);
  play_se(u"ef907", 100, 0.0);
}

void spawn_wind_blade_blue(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, bool thunder, double travel)
{
  // Only a size of exactly 0 is replaced by 5; other values pass through unchanged.
  spawn_wind_blade(from, to, size == 0.0f ? 5.0f : size, true, thunder, travel);
}

void spawn_knife_flurry_red(const D3DXVECTOR3& position)
{
  spawn_knife_flurry(position, 24, 8.0f, true, 0xC8C83232u, 0.03);
}

}  // namespace efEffect
