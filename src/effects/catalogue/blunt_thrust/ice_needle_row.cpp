/*
 * Grows a row of crystal needles outward from a point, one pair per interval. The factory turns a
 * spawn's scale into a pair count and a size, and Update asks periodic_emission how many pairs are
 * due and puts them. pairs_made ties it together: it sets both the place of the next pair and the
 * moment that pair should have started.
 */
#include "effects/catalogue/blunt_thrust/ice_needle_row.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

void put_needle(const D3DXVECTOR3& q, float a, double lifetime, double start_time)
{
  ModelParam param;
  param.position = q;
  param.scale = D3DXVECTOR3(a, 0.0f, a);
  param.angle = 0.0f;
  param.colour = param.colour2 = 0x006464c8u;
  param.uv_rect = {0.0f, 0.0f, 2.0f, 3.0f};
  auto* needle = new CEffectModel(lifetime, param, kWorldLayer);
  // Three or four sides, one point up and one down.
  if (!needle->model.BuildSphere(3 + (effect_u32() & 1u), 2, 0.0f, 3.1415927f)) {
    // The model is not usable without its mesh, so the needle is deleted before any track is set.
    delete needle;
    return;
  }
  load_effect_texture(needle->texture, u"ice_00");
  needle->model.SetAlphaGradient(255, -240, ease_linear);
  needle->uv_track.callback = tween_float4;
  needle->uv_track.ease = ease_fn(ease::linear);
  const float u1 = effect_r();
  const float u2 = effect_r();
  needle->uv_track.p1[0] = 0.1f * u1;
  needle->uv_track.p1[1] = 0.1f + 0.20000002f * u2;
  // The last two values repeat those of uv_rect, so only the first two, the offset, differ at the
  // end of the track.
  needle->uv_track.p1[2] = 2.0f;
  needle->uv_track.p1[3] = 3.0f;
  needle->align_to_axis = true;
  needle->axis = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  needle->scale_track.callback = tween_float3;
  needle->scale_track.ease = ease_sqrt_until<25>;
  // Height goes from the 0 given in param.scale to 3a while the width stays a, so the needle
  // shoots up without getting thicker.
  needle->scale_track.p1[0] = a;
  needle->scale_track.p1[1] = 3.0f * a;
  needle->scale_track.p1[2] = a;
  needle->time = start_time;
}

}  // namespace

CIceNeedle2::CIceNeedle2(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, int pair_total_, float size_)
    : CEffect(kWorldLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      direction(direction_),
      size(size_),
      pair_total(uint32_t(std::max(pair_total_, 0)))
{
  for (const char16_t* name : {u"ice_00", u"cross_00", u"wind_00"}) preload_effect_texture(resources, name);
}

bool CIceNeedle2::Update(double dt)
{
  // An interval of 0 puts no pairs at all, as it cannot serve as a period.
  if (pairs_made < pair_total && interval != 0.0) {
    const int due = pairs_.due(time, dt, interval, kNoEnd);
    for (int j = 0; j < due && pairs_made < pair_total; ++j) put_pair(j);
  }
  if (threshold_crossed(time, dt, needle_life)) play_all({u"ef095", u"ef376"});
  // The max keeps the unsigned subtraction from wrapping when pair_total is 0. Four pairs last
  // 0.05 * 3 + 0.5 = 0.65 s, enough for the last pair to live out its life.
  return time < interval * double(std::max(pair_total, 1u) - 1u) + needle_life;
}

void CIceNeedle2::put_pair(int step)
{
  const float a = size;
  const D3DXVECTOR3 q = position + direction * (1.5f * a * float(pairs_made)) + D3DXVECTOR3(0.0f, 0.3f, 0.0f);
  // Gives the pair the age it would have had if put on time: the third pair, put at 0.12 s, starts
  // at 0.12 - 0.10 = 0.02. Uneven frames therefore do not disturb the rhythm.
  const double start_time = time - interval * double(pairs_made);
  for (int i = 0; i < 2; ++i) put_needle(q, a, needle_life, start_time);
  for (const uint32_t argb : {0xa0643296u, 0xa06464c8u}) spawn_ice_glow(q, needle_life, 1.4f * a, argb);
  for (int i = 0; i < 2; ++i) {
    const float w = 2.8f * a * (0.8f + 0.40000004f * effect_r());
    spawn_wind_streak(q, 0x64ffffffu, needle_life, 0.4f * w, w, 2);
    spawn_wind_streak(q, 0x64ffffffu, needle_life, 0.2f * w, 0.7f * w, 2);
    // step counts from 0 within each update, so the rings are delayed only when several pairs fall
    // due together.
    if (CPrimitive* ring = spawn_primitive(u"circle_04", q, 0.4, 1.2f * w, 0x3cffffffu, nullptr))
      set_delay(*ring, 0.08 * step);
  }
  play_all({u"ef051"});
  // Raised last, because the place and start time above need the number of pairs put before this
  // one.
  ++pairs_made;
}

CIceNeedle2* spawn_ice_needle_row(const D3DXVECTOR3& position, float scale, float angle)
{
  // Scale 12 gives 2 pairs of size 4, spaced 6 apart; scale 3 truncates to 0 and is raised to one
  // pair of size 3.5.
  const int pairs = std::max(1, clamp_count(std::trunc(double(scale) / 5.0), kMostNeedlePairs));
  return new CIceNeedle2(position, D3DXVECTOR3(std::sin(angle), 0.0f, std::cos(angle)), pairs,
                         3.0f + 0.5f * float(pairs));
}

}  // namespace efEffect
