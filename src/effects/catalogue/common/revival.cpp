/*
 * Runs a revival as a controller that spawns other effects on a timetable. The constructor puts up
 * two light pillars; Update then drops crosses, fires one burst at kBurstTime and afterwards
 * releases pairs of wind streaks. The count of those pairs ends the effect: the tenth makes Update
 * return false.
 */
#include "effects/catalogue/common/revival.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

void put_pillar(const D3DXVECTOR3& top, float s, uint32_t argb, float uv_speed)
{
  if (CPrimitive* pillar = spawn_light_pillar(top, s, -6.0f * s, argb, 1.8, uv_speed)) set_fade(*pillar, 0.1f, 0.8f);
}

}  // namespace

// Starts at half of s wide with no height. Null means the pillar was not accepted, so callers must
// check before setting the fade.
CPrimitive* spawn_light_pillar(const D3DXVECTOR3& top, float s, float hang, uint32_t argb, double lifetime,
                               float uv_speed)
{
  BillboardParam param;
  make_billboard_param(param, top, 0.5f * s, 0.0f, argb, uv_rect_t{0.0f, 0.01f, 1.0f, 1.0f}, 0.0f);
  param.anchor_y = 1.0f;
  auto* pillar = new CPrimitive(lifetime, param, kWorldLayer, D3DXVECTOR3(0.0f, 1.0f, 0.0f), true);
  pillar->face_camera = true;
  if (emit_billboard(pillar, u"effect01") == nullptr) return nullptr;
  set_size_to(*pillar, ease::root4, 1.2f * s, hang);
  pillar->uv.callback = tween_float4_add;
  pillar->uv.ease = ease_fn(ease::linear);
  // Entries 0 and 2 are the left and right texture edges; moving both by the same amount slides
  // the picture without stretching it.
  pillar->uv.p1[0] = pillar->uv.p1[2] = uv_speed;
  pillar->depth_test = 0;
  return pillar;
}

CRevival::CRevival(const D3DXVECTOR3& position_, float size_, int bursts_, float flash_size_, bool light_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      bursts(std::clamp(bursts_, 0, kMaxBursts)),
      flash_size(flash_size_),
      light(light_)
{
  const D3DXVECTOR3 top(position.x, position.y + 9.6f * size, position.z);
  const uint32_t pillar = light ? 0x50FFFFFFu : 0x505A5AE6u;
  // Two pillars in the same place with opposite scroll speeds, so their textures slide through
  // each other.
  put_pillar(top, size, pillar, 0.5f);
  put_pillar(top, size, pillar, -0.5f);
  play_all({u"ef107"});
}

void CRevival::put_falling_cross()
{
  const double lifetime = 1.2 + 0.6 * effect_frand();
  const float z = (0.15f + 0.15f * effect_r()) * size;
  const float roll = kTwoPi * effect_r();
  const float theta = kTwoPi * effect_r();
  const float rho = 0.6f * size - 0.5f * size * effect_r();
  const D3DXVECTOR3 start =
      position + D3DXVECTOR3(rho * std::cos(theta), (5.0f + effect_r()) * size, rho * std::sin(theta));
  CBillboard* cross =
      flash_billboard(u"cross_00", lifetime, kWorldLayer, start, z, z, roll, light ? 0xC86464C8u : 0xC83232C8u);
  if (cross == nullptr) return;
  // The drop is drawn anew, apart from the starting height, so a cross ends anywhere from one size
  // below the position to one size above it.
  set_position_to(*cross, ease::square, start - D3DXVECTOR3(0.0f, (5.0f + effect_r()) * size, 0.0f));
  const float sign = (effect_u32() & 1u) != 0 ? -1.0f : 1.0f;
  // Between half a turn and a full turn, in either sense.
  set_roll_to(*cross, ease::linear, roll + sign * (kTwoPi - kPi * effect_r()));
  cross->opacity.callback = tween_float;
  cross->opacity.ease = ease_pulse5;
  // 100 to 199 out of 255, an opacity of about 0.39 to 0.78.
  cross->opacity.p1[0] = float(100u + effect_u32() % 100u) / 255.0f;
  cross->depth_test = 1;
}

// The central flash needs a positive flash_size, the scattered ones a nonzero bursts; either may
// be absent. Each round adds a small and a large cross 3 to 6 units from the centre, distances
// that do not grow with size. At 16 rounds the last pair starts 0.75 s late.
void CRevival::put_burst()
{
  if (flash_size > 0.0f)
    spawn_cross_flash(position + D3DXVECTOR3(0.0f, 0.5f * size, 0.0f), 0xC8FFFFFFu, 1.5, 4.0f * flash_size, 0.0f, 0.0);
  const D3DXVECTOR3 centre(position.x, position.y + 2.5f, position.z);
  for (int k = 0; k < bursts; ++k)
    for (int j = 0; j < 2; ++j) {
      const double lifetime = 1.0 + 0.5 * effect_r();
      const float elevation = kTwoPi * effect_r();
      const float azimuth = kTwoPi * effect_r();
      const float distance = 3.0f * (1.0f + effect_r());
      const float s = (0.8f + 0.4f * effect_r()) * (j == 0 ? 2.0f : 4.0f) * size * 0.3f;
      spawn_cross_flash(centre + dir_from_angles(elevation, azimuth) * distance, 0xFF6464C8u, lifetime, s, 0.7853982f,
                        0.05 * k);
    }
  if (bursts != 0) play_all({u"ef108", u"ef112"});
}

void CRevival::put_wind_pair()
{
  const double lifetime = 0.7 + 0.2 * effect_frand();
  const float w = (0.8f + 0.4f * effect_r()) * 2.5f * size;
  const D3DXVECTOR3 at = position + D3DXVECTOR3(0.0f, 0.1f, 0.0f);
  const uint32_t wind = light ? 0x506464C8u : 0x503232C8u;
  spawn_wind_streak(at, wind, lifetime, 0.4f * w, w, kWorldLayer);
  spawn_wind_streak(at, wind, lifetime, 0.2f * w, 0.7f * w, kWorldLayer);
}

bool CRevival::Update(double dt)
{
  // A long step can owe several crosses, and the loop makes them all.
  for (int n = crosses_.due(time, dt, 0.02, kCrossesUntil); n > 0; --n) put_falling_cross();
  if (threshold_crossed(time, dt, kBurstTime)) put_burst();
  if (time < kBurstTime) return true;
  // The pairs count from the burst, so a long step over it cannot bring
  // pairs from before it.
  const double since = time - kBurstTime;
  // With time 1.25 and dt 0.1, since is 0.05 and the step is cut to 0.05.
  for (int n = wind_.due(since, std::min(dt, since), 0.1, kNoEnd); n > 0; --n) {
    put_wind_pair();
    // Returning here also drops any further pairs still due in this step.
    if (++wind_pairs >= kWindPairs) return false;
  }
  return true;
}

}  // namespace efEffect
