/*
 * Spawns complete bursts in single calls: each function lays out its billboards, rays and streaks
 * at once, and delays or negative clocks spread them over time. The small and large bursts settle
 * their size first and then go through the general gather burst, and the barrage repeats the blue
 * streak burst. Pieces refused at the spawn are skipped and the rest of the burst goes on.
 */
#include "effects/catalogue/lightning/gather_bursts.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/screen_model/explosions.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {

namespace {

// These two are 0.15f and 0.005f widened to double, hence the long digits; rounding them would
// change the values slightly.
constexpr double kRayDuration = 0.15000000596046448;
constexpr double kRayPeriod = 0.004999999888241291;

float or_seven(float size) { return size == 0.0f ? 7.0f : size; }

void delayed_billboard(const char16_t* texture, const D3DXVECTOR3& at, double lifetime, float size, uint32_t argb,
                       double delay)
{
  if (CBillboard* b = spawn_billboard(texture, at, lifetime, size, argb, kWorldLayer)) set_delay(*b, delay);
}

void rays(const D3DXVECTOR3& at, uint32_t argb, float length, double delay)
{
  auto* r = new efEffect::CConcentrate(at, argb, kWorldLayer, kRayDuration, kRayPeriod, length, 0.2f);
  if (delay > 0.0) r->time = -delay;
}

}  // namespace

// m doubles the inner rings, the glows and the streaks of a strong burst, but not the outer
// circles, rays or ball burst. The size is used as given, so 0 is not replaced here.
void spawn_gather_burst(const D3DXVECTOR3& p, bool strong, float s, bool vertical)
{
  const int m = strong ? 2 : 1;
  for (int i = 0; i < 2; ++i) delayed_billboard(u"circle_04", p, 0.4, 2.6f * s * 2.0f, 0x50FFFFFFu, 0.08 * i);
  rays(p, 0x78C85032u, 7.0f * s, 0.0);
  spawn_ball_burst(p, 0xC8C86432u, s, 0.0);
  // Both copies of a strong ring share one place and delay, so they overlay each other; each has
  // the lower alpha, 0x4B in place of 0x64.
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < m; ++k)
      delayed_billboard(u"circle_30", p, 0.3, 1.6f * s, strong ? 0x4BC86496u : 0x64C86496u, 0.05 * j);
  for (int i = 0; i < 32 * m; ++i) {
    const float elevation = kTwoPi * effect_r();
    const float azimuth = kTwoPi * effect_r();
    const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
    // The square root evens out the spread over the radius, which would otherwise crowd the centre
    // as in a disc. Each glow drifts from 0.5 to 0.9 of this distance.
    const float r = std::sqrt(effect_r()) * s * 0.8f;
    const float k = 0.15f + 1.05f * effect_r();
    CBillboard* ball =
        flash_billboard(u"ball_02", 0.4, kWorldLayer, p + d * (0.5f * r), 0.5f * k, 0.5f * k, 0.0f, 0xC8C85032u);
    if (ball == nullptr) continue;
    set_position_to(*ball, ease::linear, p + d * (0.9f * r));
    set_size_to(*ball, ease::sqrt, k, k);
    set_fade(*ball, 0.1f, 0.7f);
    ball->depth_test = 0;
    // The start clock lies between -0.2 and 0, so the glows appear over the first 0.2 s.
    ball->time = effect_rand_range(0.0, -0.2);
  }
  const float v = (strong ? 10.0f : 7.5f) * s;
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < m; ++k) {
      // A streak starts as a short line across its direction and ends as a long one along it,
      // thinning to nothing. For a weak burst of size 7, v is 52.5 and the starting thickness
      // 2.625; vertical swaps the two sides.
      CBillboard* streak = flash_billboard(u"ball_03", 0.2, kWorldLayer, p, vertical ? v / 20.0f : 0.0f,
                                           vertical ? 0.0f : v / 20.0f, -0.1f, strong ? 0x5AC85032u : 0x78C85032u);
      if (streak == nullptr) continue;
      set_size_to(*streak, ease::linear, vertical ? 0.0f : v, vertical ? v : 0.0f);
      set_fade(*streak, 0.1f, 0.7f);
      streak->depth_test = 0;
      set_delay(*streak, 0.04 * (j + 1));
    }
  play_all({u"ef909", u"ef933", u"ef044", u"ef703", u"sb022"});
}

void spawn_gather_burst_small(const D3DXVECTOR3& p, float s) { spawn_gather_burst(p, false, or_seven(s), false); }

void spawn_gather_burst_large(const D3DXVECTOR3& p, float size)
{
  // The zero size is replaced before anything is spawned, because the extra rings, rays and
  // streaks need the same s as the general burst.
  const float s = or_seven(size);
  for (int i = 0; i < 2; ++i) delayed_billboard(u"circle_04", p, 0.4, 1.9f * s * 2.0f, 0x50FF6446u, 0.08 * i);
  rays(p, 0x78FFFFFFu, 9.0f * s, 0.0);
  for (const float length : {1.5f, 2.1f}) spawn_hit_streaks_n(p, 0xF0502814u, 16, 0.7f, length * s, 0.8, 0.0);
  spawn_gather_burst(p, true, s, false);
}

void spawn_blue_streak_burst(const D3DXVECTOR3& p, float s, double delay)
{
  for (int i = 0; i < 2; ++i) {
    delayed_billboard(u"circle_04", p, 0.4, 3.8f * s, 0x5087CDEBu, delay + 0.08 * i);
    delayed_billboard(u"circle_04", p, 0.4, 5.2f * s, 0x50FFFFFFu, delay + 0.08 * i);
  }
  rays(p, 0x783232C8u, 7.0f * s, delay);
  rays(p, 0x78FFFFFFu, 9.0f * s, delay);
  for (int i = 0; i < 16; ++i) {
    const float length = (1.5f + 0.6f * effect_r()) * s;
    const float a = kTwoPi * effect_r();
    const float l = (0.8f + 0.4f * effect_r()) * length;
    BillboardParam param;
    // The streak opens with no length and three times its final width: for l = 1 the width goes
    // from 0.147 to 0.049 while the length grows to 1.
    make_billboard_param(param, p, 0.21f * 0.7f * l, 0.0f, 0xF03232C8u, uv_rect_t{}, a);
    auto* streak = new CPrimitive(0.28, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false);
    if (emit_billboard(streak, u"hit2") == nullptr) continue;
    const D3DXVECTOR3 along(std::sin(a), std::cos(a), 0.0f);
    set_size_to(*streak, ease::linear, 0.07f * 0.7f * l, l);
    // The sign is negative, so the streak travels against along, by 1.2 to 1.8 times length. As
    // the angle covers the full circle, the streaks still leave in all directions.
    const float w = -(1.2f + 0.6f * effect_r()) * length;
    set_position_to(*streak, ease::linear, p + along * w);
    set_fade(*streak, 0.0f, 0.7f);
    streak->depth_test = 0;
    // The axis is the line of travel, which keeps the long side of the streak on its path.
    streak->axis = along;
    streak->orient = true;
    streak->face_camera = true;
    set_delay(*streak, delay + 0.04 * effect_frand());
  }
}

// The bursts start from 0 to 0.7 s, but the sounds are asked for once, outside the loop.
void spawn_blue_streak_barrage(const D3DXVECTOR3& p, bool loud, float s)
{
  for (int i = 0; i < 8; ++i) spawn_blue_streak_burst(p, s, 0.1 * i);
  play_se(u"ef026", 95, 0.0);
  if (loud) play_all({u"ef300"});
}

// Schemes other than 1, 4, 5 and 7 keep the first ring colour. The scheme also goes on to the
// explosion unchanged.
void spawn_ring_explosion(const D3DXVECTOR3& p, int scheme, float s, double delay)
{
  uint32_t ring = 0x6464FA14u;
  switch (scheme) {
    case 1:
      ring = 0x64C86432u;
      break;
    case 4:
      ring = 0x64969632u;
      break;
    case 5:
      ring = 0x64C86496u;
      break;
    case 7:
      ring = 0x646464C8u;
      break;
    default:
      break;
  }
  for (int i = 0; i < 2; ++i)
    if (CPrimitive* r = spawn_primitive(u"circle_11", p, 0.4, 3.0f * s, ring, nullptr)) set_delay(*r, delay + 0.08 * i);
  if (CPrimitive* glow = spawn_primitive(u"circle_04", p, 0.4, 6.0f * s, 0x64FFFFFFu, nullptr)) set_delay(*glow, delay);
  auto* explosion = new efEffect::CExplosion(p, {.size = s, .sound = true, .flash = 1.0f, .scheme = scheme});
  // The explosion starts together with the glow and the first ring; the second ring follows 0.08 s
  // later.
  if (delay > 0.0) explosion->time = -delay;
}

}  // namespace efEffect
