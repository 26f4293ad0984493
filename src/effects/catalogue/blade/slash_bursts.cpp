/*
 * Layers billboards, streak bursts, rings and sounds on one point to make slash hits and blood
 * splashes, mostly set up in a single call and staggered by per-sprite delays. The finisher and
 * the strike settle a size and a streak length, then pass through spawn_slash_burst, which either
 * builds its own circles and streaks or hands that share to the thunder slash. CIbukiSkill1 is the
 * one piece that works over several frames: its Update releases streaks on a fixed period and ends
 * the effect by returning false.
 */
#include "effects/catalogue/blade/slash_bursts.h"

#include <cmath>
#include <limits>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/hit_composites.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/blade/slash_hits.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"

namespace efEffect {
namespace {

// An animated blood sprite of kind 2 holding its last frame.
CBillboard* blood_sprite(const D3DXVECTOR3& at, float size, const char16_t* texture, double delay)
{
  const sprite_animation_t animation = sprite_sheet(2, 0.7, 4, 4, 4, ease::linear);
  BillboardParam param;
  make_billboard_param(param, at, size, size, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  CBillboard* b = emit_billboard(new CBBSprite(0.7, param, 2, animation), texture);
  if (b == nullptr) return nullptr;
  // The sprite doubles while it lives, so callers pass half of the final size.
  set_size_to(*b, ease::linear, 2.0f * size, 2.0f * size);
  set_fade(*b, 0.1f, 0.8f);
  b->depth_test = 0;
  set_delay(*b, delay);
  return b;
}

}  // namespace

CIbukiSkill1::CIbukiSkill1(const D3DXVECTOR3& position_, float length_, uint32_t colour_, float roll_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      length(length_),
      colour(colour_),
      roll(roll_)
{
}

bool CIbukiSkill1::Update(double dt)
{
  // The end time is infinite because the streak count, not the clock, finishes this effect.
  const int due = streaks.due(time, dt, 0.04, std::numeric_limits<double>::infinity());
  for (int i = 0; i < due; ++i) {
    CBillboard* b = flash_billboard(u"ball_03", 0.2, kWorldLayer, position, 0.0f, 3.0f, roll, colour);
    if (b != nullptr) {
      set_size_to(*b, ease::linear, length, 0.0f);
      set_fade(*b, 0.1f, 0.7f);
      b->depth_test = 0;
    }
    // The count rises even when no billboard was made, so a failed spawn can't keep the effect
    // alive. Returning from inside the loop also drops surplus streaks: with five due in one long
    // frame, three are emitted.
    if (++emitted >= 3) return false;
  }
  return true;
}

void spawn_blood_burst(const D3DXVECTOR3& position, float size)
{
  // Proportions are written for a size of 3, where s is 1.
  const float s = size / 3.0f;
  for (int i = 0; i < 24; ++i) {
    D3DXVECTOR3 d;
    random_unit_vector(d);
    // The square root pushes sprites outwards: a draw of 0.25 gives 0.5 and so a reach of 1.9 s,
    // where the plain draw would give 0.95 s.
    const float reach = std::sqrt(effect_r()) * 3.8f * s;
    const float z = (0.5f * effect_r() + 0.5f) * s;
    blood_sprite(position + d * reach, z, u"blood_00", 0.28 + 0.02 * i);
  }
  // Created last but without a delay, so it shows before the scattered sprites, whose first waits
  // 0.28 s and whose last waits 0.74 s.
  blood_sprite(position, 2.8f * s, u"blood_00", 0.0);
  play_all({u"ef098", u"sb022", u"sb023"});
}

void spawn_blood_spot(const D3DXVECTOR3& position, float size)
{
  blood_sprite(position, 2.8f * size / 3.0f, u"blood_01", 0.0);
  play_all({u"se089"});
}

void spawn_slash_hit(const D3DXVECTOR3& position, float roll)
{
  spawn_flash_hit_blue_streaks(position, 6.0f, 0.0f);
  spawn_impact_rings(position, 0xC85A5AE6u, 2, 1.0f, 6.0f, 0.0);
  for (int j = 0; j < 2; ++j) {
    CBillboard* b = flash_billboard(u"hit1", 0.2, kWorldLayer, position, 0.0f, 0.0f, 0.0f, 0xA06464C8u);
    if (b == nullptr) continue;
    set_size_to(*b, ease::sqrt, 12.0f, 12.0f);
    set_fade(*b, 0.0f, 0.7f);
    b->depth_test = 0;
    set_delay(*b, 0.05 * j);
  }
  spawn_ball_burst(position, 0xC8C86432u, 6.0f, 0.0);
  // Nothing here keeps the pointer; the emitter finishes through its own Update.
  new CIbukiSkill1(position, 70.0f, 0x786464C8u, roll);
}

void spawn_slash_burst(const D3DXVECTOR3& position, bool variant, float size, float length, float roll)
{
  const float s = size;
  spawn_ball_burst(position, variant ? 0xC8969632u : 0xC8C86432u, s, 0.0);
  if (variant) {
    // The heavy impact of the variant is the thunder slash without streaks.
    spawn_thunder_slash_hit(position,
                            {.strong = true,
                             .size = 0.5f * s,
                             .angle = kNoAngle,
                             .mirror = kNoAngle,
                             .length = 3.0f,
                             .radius = s,
                             .rings = true},
                            4, 0.0);
  } else {
    // The three circles are identical apart from their delays of 0, 0.05 and 0.1 s, which makes
    // them read as a ripple.
    for (int j = 0; j < 3; ++j) {
      CBillboard* circle = spawn_billboard(u"circle_30", position, 0.3, 1.5f * s, 0x64C86496u, kWorldLayer);
      if (circle != nullptr) set_delay(*circle, 0.05 * j);
    }
    spawn_hit_streaks_n(position, 0xC8C85032u, 16, 1.0f, s, 1.0, 0.0);
    spawn_hit_flash(position, 0x78DC4669u, 0xC8DC4669u, s, 2.0f, 0.0f, false, 0.0);
    spawn_ball_streaks(position, 0x8CC86496u, 0.3f, 1.1f * s, 6, 0.6, 0.0);
    spawn_hit_streaks_n(position, 0xF0C83232u, 12, 0.5f, 1.2f * s, 0.8, 0.0);
    spawn_impact_rings(position, 0xC8C86432u, 2, 1.0f, s, 0.0);
  }
  for (int i = 0; i < 32; ++i) {
    D3DXVECTOR3 d;
    random_unit_vector(d);
    // The offset is the full reach, of which the ball covers the stretch from 0.5 to 0.9. With s =
    // 6 and a draw of 0.25 the offset is 2.4 long, so the ball flies from 1.2 to 2.16 away from
    // the point.
    const D3DXVECTOR3 o = d * (std::sqrt(effect_r()) * s * 0.8f);
    // The ball size doesn't scale with s: a larger burst spreads the same grains further apart.
    const float z = 1.05f * effect_r() + 0.15f;
    CBillboard* b = flash_billboard(u"ball_02", 0.4, kWorldLayer, position + o * 0.5f, 0.5f * z, 0.5f * z, 0.0f,
                                    variant ? 0xC8969632u : 0xC8C85032u);
    if (b == nullptr) continue;
    set_position_to(*b, ease::linear, position + o * 0.9f);
    set_size_to(*b, ease::sqrt, z, z);
    set_fade(*b, 0.1f, 0.7f);
    // A negative starting time works as a delay, here up to 0.2 s, so the balls don't leave in one
    // shell.
    b->time = effect_rand_range(0.0, -0.2);
    b->depth_test = 0;
  }
  new CIbukiSkill1(position, length, variant ? 0x78969632u : 0x78C85032u, roll);
}

void spawn_slash_strike(const D3DXVECTOR3& position, bool variant, float size)
{
  // The test is for exact zero, so a tiny or negative size passes through unchanged. The streak
  // length stays 40 whatever the size.
  spawn_slash_burst(position, variant, size == 0.0f ? 6.0f : size, 40.0f, -0.1f);
}

void spawn_slash_finisher(const D3DXVECTOR3& position, bool variant, float size)
{
  const float s = size == 0.0f ? 12.0f : size;
  const float c = 0.35f * s;
  for (int i = 0; i < 24; ++i) {
    // Each draw goes into a named local before the call. C++ leaves the evaluation order of
    // arguments open, so drawing inside the argument list could hand the random values to
    // different parameters.
    const double lifetime = 0.4 + 0.1 * effect_frand();
    // For s = 12, c is 4.2 and the height falls between about 10.1 and 16.4.
    const float h = c * (0.9999999f * effect_r() + 1.6f) * 1.5f;
    const float roll = kTwoPi * effect_r();
    const float width = (0.018f * effect_r() + 0.002f) * h;
    // White with an alpha from 160 to 239.
    const uint32_t colour = with_alpha(0xFFFFFFu, 160u + effect_u32() % 80u);
    const float rise = 2.7f + 0.5f * effect_r();
    CBillboard* spark = spawn_spark_ball(position, colour, lifetime, width, h, roll, rise);
    if (spark != nullptr) set_delay(*spark, 0.2 * effect_frand());
  }
  const uint32_t circle = variant ? 0x64969632u : 0x64C85032u;
  spawn_billboard(u"circle_11", position, 0.4, 2.0f * s, circle, kWorldLayer);
  CBillboard* second = spawn_billboard(u"circle_11", position, 0.4, 2.0f * s, circle, kWorldLayer);
  if (second != nullptr) set_delay(*second, 0.05);
  spawn_billboard(u"circle_04", position, 0.4, 4.0f * s, 0x64FFFFFFu, kWorldLayer);
  play_all({u"ef061", u"sb006"});
  // Passes the resolved s, not `size`: the burst has no default of its own, and a 0 would shrink
  // its parts to nothing.
  spawn_slash_burst(position, variant, s, 80.0f, -0.1f);
}

}  // namespace efEffect
