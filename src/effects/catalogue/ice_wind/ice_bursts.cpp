/*
 * Raises bursts of ice from pieces created at once, with one delay passed to crystals, glows,
 * gleams, streaks and sounds so that they start together. A burst returns how long after that
 * delay its closing sounds play, and the pillar adds its own delay to time two more sounds with
 * them. The pillar stacks five bursts, starting each a little after the one below.
 */
#include "effects/catalogue/ice_wind/ice_bursts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

// The places of the nine crystals in units of the spacing: the centre, the
// four axis points, then the four diagonals halfway out.
constexpr float kBurstPlaces[9][2] = {{0, 0},        {0, 1},        {0, -1},        {1, 0},      {-1, 0},
                                      {0.5f, -0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}};

// Lets a spawn result be passed straight in: a null billboard is skipped and the rest of the burst
// goes on.
void delayed(CBillboard* b, double delay)
{
  if (b != nullptr) set_delay(*b, delay);
}

void streak_pair(const D3DXVECTOR3& at, double lifetime, float g, double delay)
{
  delayed(spawn_wind_streak(at, 0xC8FFFFFFu, lifetime, 0.4f * g, g, 2), delay);
  delayed(spawn_wind_streak(at, 0xC8FFFFFFu, lifetime, 0.2f * g, 0.7f * g, 2), delay);
}

}  // namespace

double spawn_ice_burst(const D3DXVECTOR3& position, float s, float wind, float turn, float tilt, float spacing,
                       double delay)
{
  const float height = 24.0f * s;
  for (int i = 0; i < 9; ++i) {
    const D3DXVECTOR3 offset(spacing * kBurstPlaces[i][0], 0.0f, spacing * kBurstPlaces[i][1]);
    const D3DXVECTOR3 base = position + offset;
    const double life = 0.8 - 0.01 * i;
    const float width = (0.9f + 0.2f * effect_r()) * 4.0f * s;
    // Leans the crystal outward by its offset against 14 units of height. With spacing 4 and tilt
    // 2.5 an axis crystal leans 10 in 14, about 36 degrees; the centre one has no offset and
    // stands upright.
    D3DXVECTOR3 axis = D3DXVECTOR3(0.0f, 14.0f, 0.0f) + offset * tilt;
    D3DXVec3Normalize(&axis, &axis);
    // Turns the lean but not the base, so the crystals stay on their cross and tip partly
    // sideways.
    if (turn != 0.0f) {
      D3DXMATRIX r;
      D3DXMatrixRotationY(&r, turn);
      D3DXVec3TransformNormal(&axis, &axis, &r);
    }
    ice_crystal_spec spec;
    spec.base = base;
    spec.lifetime = life;
    spec.width = width;
    spec.height = height;
    // Points at this pass's local axis, so the spec must not be used beyond the pass.
    spec.axis = &axis;
    // Clamped to the int range while still a double, before the conversion drops the fraction.
    spec.shard_size = uint32_t(clamp_count(17.0 * double(s), std::numeric_limits<int>::max()));
    if (CEffectModel* crystal = plant_ice_crystal(spec)) crystal->time = -delay;
    if (wind > 0.0f) {
      for (int pair = 0; pair < 2; ++pair) {
        const double streak_life = 0.7 + 0.2 * effect_frand();
        streak_pair(base, streak_life, (0.8f + 0.4f * effect_r()) * 7.0f * wind, delay);
      }
    }
    delayed(spawn_ice_glow(base, life, 1.2f * width, 0x406464C8u), delay);
    for (const uint32_t colour : {0xA0643296u, 0xA03232C8u})
      delayed(spawn_ice_glow(base + D3DXVECTOR3(0.0f, height * effect_r(), 0.0f), life, 0.8f * width, colour), delay);
    spawn_cross_flash(base + D3DXVECTOR3(0.0f, height * effect_r(), 0.0f), 0xFF6464C8u, 1.5 + 0.7 * effect_frand(),
                      (4.0f + 4.0f * effect_r()) * s, kPi / 4.0f, delay);
  }
  play_se(u"ef376", 100, delay);
  play_se(u"ef051", 100, delay);
  // The closing sounds fall when the centre crystal, the longest lived at 0.8 s, ends; the ninth
  // ends at 0.72 s.
  play_se(u"ef095", 100, delay + 0.8);
  play_se(u"ef376", 100, delay + 0.8);
  return 0.8;
}

void spawn_ice_pillar(const D3DXVECTOR3& position, float scale, double delay)
{
  const float c = 0.5f * scale;
  for (int i = 0; i < 5; ++i) {
    const D3DXVECTOR3 at = position + D3DXVECTOR3(0.0f, 4.0f * float(i), 0.0f);
    const double d = delay + 0.1 * i;
    // The lowest burst is half as large again and leans more, forming a foot. At scale 1 its
    // crystals are 18 high and the others 12, so bursts 4 apart overlap into one column.
    const double closing = spawn_ice_burst(at, i == 0 ? 1.5f * c : c, 0.0f, kPi / 4.0f, i == 0 ? 2.5f : 1.0f, 4.0f, d);
    for (int j = 0; j < 2; ++j) {
      const double life = 0.7 + 0.2 * effect_r();
      streak_pair(at, life, (0.8f + 0.4f * effect_r()) * 23.8f * c, d + 0.1 * j);
    }
    if (i == 0) {
      // The returned time does not include the delay, so d is added back to meet the lowest
      // burst's closing sounds.
      play_se(u"ef806", 100, closing + d);
      play_se(u"ef803", 100, closing + d);
    }
  }
}

}  // namespace efEffect
