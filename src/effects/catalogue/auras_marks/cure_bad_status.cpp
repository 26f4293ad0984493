/*
 * Emits bursts of a cross and a small ball that rise and spin, placed either through a ball around
 * the unit or over a disc. `CCureBadStatus` is the controller: its `Update` turns elapsed time
 * into bursts, and `put_burst` places the two billboards and sets their motion. The sparkles start
 * it at once, while the rain first queues its falling streaks and then holds the controller back
 * with a negative clock.
 */
#include "effects/catalogue/auras_marks/cure_bad_status.h"

#include <algorithm>
#include <cmath>

#include "effects/afterimage_billboard.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

using tobiro::effects::CBBAfter;

namespace efEffect {

// `spread` is both the mode and the radius: above 1 it is the radius of the disc, while 1 or less
// selects the ball, whose size comes from `unit` alone.
CCureBadStatus::CCureBadStatus(const D3DXVECTOR3& position_, float size, uint32_t argb, float spread_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      unit(size / 4.0f),
      spread(spread_),
      colour(argb),
      coloured((argb & 0x00FFFFFFu) != 0)
{
  preload_effect_texture(resources, u"ball_03");
  preload_effect_texture(resources, u"cross_00");
  play_all({u"ef109"});
}

bool CCureBadStatus::Update(double dt)
{
  const int bursts = bursts_.due(time, dt, kStep, kDuration);
  // The duration holds 17.5 steps, so the ball gets about 17 bursts and the disc about three times
  // as many.
  for (int n = bursts * (spread > 1.0f ? 3 : 1); n > 0; --n) put_burst();
  return time < kDuration;
}

void CCureBadStatus::put_burst()
{
  const double lifetime = (0.4 + 0.2 * effect_frand()) / 1.7;
  const float b = (0.5f + 0.2f * effect_r()) * unit;
  // The cross is four times as wide as the ball, and each draws its own place.
  for (int j = 0; j < 2; ++j) {
    D3DXVECTOR3 at;
    if (spread > 1.0f) {
      const float theta = kTwoPi * effect_r();
      // The square root spreads the points evenly over the disc's area; a plain draw would crowd
      // them at the centre.
      const float rho = std::sqrt(effect_r()) * spread;
      const float height = effect_r();
      at = position +
           D3DXVECTOR3(rho * std::cos(theta), std::sqrt(effect_r()) * 4.0f * unit * height, rho * std::sin(theta));
    } else {
      const float elevation = kTwoPi * effect_r();
      const float azimuth = kTwoPi * effect_r();
      at = position + dir_from_angles(elevation, azimuth) * (std::sqrt(effect_r()) * 4.0f * unit);
    }
    at.y += 2.8f * unit;
    const float s = j == 0 ? 2.0f * b : 0.5f * b;
    BillboardParam param;
    make_billboard_param(param, at, s, s, colour, uv_rect_t{}, 0.0f);
    auto* spark = new CBBAfter(lifetime, param, coloured ? kWorldLayer : 2);
    if (emit_billboard(spark, j == 0 ? u"cross_00" : u"ball_03") == nullptr) continue;
    spark->interval = double(1.0f / 17.0f);
    set_position_to(*spark, ease::square, at + D3DXVECTOR3(0.0f, (4.0f + 2.0f * effect_r()) * unit, 0.0f));
    // About three full turns, in radians.
    set_roll_to(*spark, ease::square, 18.849556f);
    set_fade(*spark, 0.2f, 0.7f);
    spark->depth_test = 0;
  }
}

void spawn_cure_sparkles(const D3DXVECTOR3& position, float size)
{
  new CCureBadStatus(position, size, 0x78FFFFFFu, 1.0f);
}

void spawn_cure_rain(const D3DXVECTOR3& position, float size)
{
  for (int i = 0; i < 60; ++i) {
    const float theta = kTwoPi * effect_r();
    const float rho = std::sqrt(effect_r()) * size;
    const D3DXVECTOR3 base = position + D3DXVECTOR3(rho * std::cos(theta), 0.0f, rho * std::sin(theta));
    const float h = (1.2f + 0.3f * effect_r()) * size;
    const float z = (0.02f + 0.02f * effect_r()) * size;
    BillboardParam param;
    make_billboard_param(param, base + D3DXVECTOR3(0.0f, h, 0.0f), z, 2.0f * z, 0x786464C8u, uv_rect_t{}, 0.0f);
    auto* streak = new CPrimitive(0.7, param, kWorldLayer, D3DXVECTOR3(0.0f, 1.0f, 0.0f), true);
    streak->face_camera = true;
    if (emit_billboard(streak, u"ball_02") == nullptr) continue;
    set_position_to(*streak, ease::square, base);
    set_size_to(*streak, ease::linear, 3.0f * z, 12.0f * z);
    set_colour_to(*streak, ease::linear, 0xC86464C8u);
    set_fade(*streak, 0.1f, 0.7f);
    streak->depth_test = 1;
    // The delay follows the index, so a refused streak leaves a gap and does not shift the rest.
    // The last one starts at 0.59 s, just before the cure sparks.
    set_delay(*streak, 0.01 * i);
  }
  // With a size of 8 the sparks get size 2, thus unit 0.5, over a disc of radius 8. A size of 1 or
  // less gives the ball instead.
  auto* cure = new CCureBadStatus(position, std::max(1.0f, size / 4.0f), 0x78FFFFFFu, size);
  cure->time = -0.6;
}

}  // namespace efEffect
