/*
 * Drives two timed column effects that emit short-lived billboards and tube models at fixed
 * periods. In both, Update asks periodic emitters how many pieces the step owes, and counters cap
 * most of them and help decide when the effect ends. The storm derives its size, swirl total and
 * running time from one scale. The power effect queues its gathering rings at construction, waits
 * for them, then releases a burst once and follows it with motes and widening rings. Pieces
 * already spawned live out their own lifetimes.
 */
#include "effects/catalogue/common/fire_storm.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/fire_swirl.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_spawn_param.h"
#include "effects/spawn_point.h"

namespace efEffect {
namespace {

// Five swirl steps every 0.02 s make 250 a second; the storm's running time in Update is worked
// out from this pair.
constexpr double kSwirlPeriod = 0.02;
constexpr int kSwirlsPerStep = 5;
constexpr int kPlumesPerStep = 3;
constexpr double kFlamePeriod = 0.1;
constexpr int kFlames = 6;
constexpr double kRingPeriod = 0.15;
constexpr double kMotePeriod = 0.02;
constexpr double kReleaseRingPeriod = 0.1;

struct storm_colours {
  uint32_t ring_inner, ring_outer;
  // Ordered by lifetime: put_swirl_step pairs the first colour with the shortest-lived swirl and
  // the last with the longest.
  uint32_t swirl[3];
  uint32_t plume;
};
constexpr storm_colours kRed = {0xC8C86432u, 0xC8C83232u, {0x46C86432u, 0x55C85032u, 0x64C83232u}, 0x64C85032u};
constexpr storm_colours kBlue = {0xC86464C8u, 0xC83232C8u, {0x466464C8u, 0x555FBEFFu, 0x643232C8u}, 0x645FBEFFu};

// The 24 motes go through this table twice.
constexpr uint32_t kMoteColours[12] = {0x64FFFFFFu, 0x6464FA14u, 0x6432C832u, 0x646464C8u, 0x643232C8u, 0x64643296u,
                                       0x64969632u, 0x64C86432u, 0x64C85032u, 0x64C83232u, 0x64C86496u, 0x64FFFFFFu};

D3DXVECTOR3 on_ground(const D3DXVECTOR3& centre, float angle, float distance)
{
  // Keeps the centre's own height; only x and z change.
  return centre + D3DXVECTOR3(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
}

// A white "effect06" tube along the axis, clear at its first ring.
CEffectModel* put_tube(double lifetime, const D3DXVECTOR3& at, const D3DXVECTOR3& scale, const D3DXVECTOR3& axis)
{
  static constexpr float kWhite[3] = {255.0f, 255.0f, 255.0f};
  const cylinder_look look = {0xFFFFFFFFu, {0.0f, 0.0f, 3.0f, 1.0f}, 32, 1.2f, 0.6f, u"effect06"};
  return axis_cylinder(lifetime, at, scale, 0.0f, look, axis, kWhite, kWhite, 0, 150);
}

// The axis normalised; upright when it has no direction.
D3DXVECTOR3 unit_axis(const D3DXVECTOR3& given)
{
  const float length = D3DXVec3Length(&given);
  // Written as a negated comparison so that a NaN length also takes the upright fallback. Its y is
  // exactly 1, the value put_release_ring tests for.
  if (!(length > 1e-6f) || !std::isfinite(length)) return D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  return given * (1.0f / length);
}

}  // namespace

// Everything scales together: a scale of 1 gives radius 6, height 12 and 36 swirl steps, with the
// steps capped at 65536.
CFireStorm::CFireStorm(const D3DXVECTOR3& position_, float scale_, bool blue_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      scale(scale_),
      radius(6.0f * scale_),
      height(12.0f * scale_),
      swirl_total(clamp_count(std::trunc(36.0f * scale_), 1 << 16)),
      blue(blue_)
{
}

bool CFireStorm::Update(double dt)
{
  const storm_colours& c = blue ? kBlue : kRed;
  if (!started) {
    started = true;
    for (int i = 0; i < 3; ++i)
      if (CEffectModel* ring = spawn_ring_wave_tinted(position, c.ring_inner, 15.0f * scale, c.ring_outer, 1.0f, 0.4))
        ring->time = -0.1 * i;
    play_all({u"ef077", u"ef933", u"ef803", u"ef063", u"ef064", u"ef072"});
  }
  const double t = time;
  const int steps = steps_.due(t, dt, kSwirlPeriod, kNoEnd);
  // The cap also guards the division in put_swirl_step, which is entered only when swirl_total is
  // at least 1.
  for (int k = 0; k < kSwirlsPerStep * steps && swirl_count < swirl_total; ++k) put_swirl_step();
  // Plumes have no cap and keep rising through the closing 0.4 s, after the last swirl.
  for (int k = 0; k < kPlumesPerStep * steps; ++k) put_plume();
  const int flames = flames_.due(t, dt, kFlamePeriod, kNoEnd);
  for (int k = 0; k < flames && flame_count < kFlames; ++k) put_flame();
  // The time to lay all swirls plus 0.4 s: 36 steps take 36 * 0.02 / 5 = 0.144 s, so that storm
  // runs 0.544 s. A small one can end before all six flames are out.
  return t < swirl_total * kSwirlPeriod / kSwirlsPerStep + 0.4;
}

void CFireStorm::put_swirl_step()
{
  const storm_colours& c = blue ? kBlue : kRed;
  // Runs from 0 to just under 1, driving both the climb and two full turns. With 36 steps the last
  // swirl sits at 35/36 of the height.
  const float f = float(swirl_count) / float(swirl_total);
  const float a = radius * (0.9f + 0.2f * effect_r()) * 0.5f;
  const float orbit = radius / 20.0f;
  const float azimuth = f * 2.0f * kTwoPi;
  const D3DXVECTOR3 at = position + D3DXVECTOR3(0.0f, f * height, 0.0f);
  const double v = 0.7 + 0.2 * effect_r();
  // Three swirls share one spot and differ in colour and life, so the colour there shifts as the
  // shorter ones go out.
  const double lives[3] = {0.33 * v, 0.66 * v, v};
  for (int i = 0; i < 3; ++i) spawn_orbit_swirl(at, c.swirl[i], a, 2.0f * a, orbit, azimuth, 5, lives[i]);
  ++swirl_count;
}

void CFireStorm::put_plume()
{
  const float r_max = (0.4f + 0.1f * effect_r()) * radius;
  const float theta = kTwoPi * effect_r();
  // Plumes stay inside the column, 0.2 to 0.5 of the radius from its centre.
  const float r = r_max * (0.5f + 0.5f * effect_r());
  spawn_rising_smoke(on_ground(position, theta, r), (blue ? kBlue : kRed).plume, 0.4, r_max / 3.0f, height, 4.0f);
}

void CFireStorm::put_flame()
{
  const float w1 = (0.2f + 0.2f * effect_r()) * 2.0f * radius;
  const float w2 = (0.4f + 0.4f * effect_r()) * 2.0f * radius;
  const float theta = kTwoPi * effect_r();
  // Tongues stand outside the plumes, at 1 to 1.4 radii: 6 to 8.4 units out for a radius of 6.
  const float r = radius * (1.0f + 0.4f * effect_r());
  spawn_flame_tongue(1.0, on_ground(position, theta, r), blue, w1, w2);
  ++flame_count;
}

CGodPower::CGodPower(const D3DXVECTOR3& position_, const D3DXVECTOR3& axis_, int ring_count, float scale_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      gather_time(kRingPeriod * std::max(ring_count, 0)),
      position(position_),
      axis(unit_axis(axis_)),
      scale(scale_)
{
  for (int i = 0; i < ring_count; ++i) {
    const double delay = kRingPeriod * i;
    if (CEffectModel* ring = put_tube(0.3, position, D3DXVECTOR3(3.6f * scale, -2.0f, 3.6f * scale), axis)) {
      move_to(*ring, ease::sqrt, position + axis * (0.6f * scale));
      // The tube narrows to a sixth while its length grows from 2 to 8; the length does not follow
      // the scale.
      scale_to(*ring, ease::sqrt, D3DXVECTOR3(0.6f * scale, -8.0f, 0.6f * scale));
      model_fade(*ring, 0.1f, 0.7f);
      // Each ring lives 0.3 s but they start 0.15 s apart, so neighbours overlap. With four, the
      // release comes at 0.6 s while the last, begun at 0.45 s, is halfway through.
      ring->time = -delay;
    }
    play_se(u"ef109", 100, delay);
    play_se(u"ef70z", 100, delay);
  }
}

bool CGodPower::Update(double dt)
{
  const double t = time;
  if (t < gather_time) return true;
  // The flag makes the burst and its sounds happen once, though later updates pass here too.
  if (!released_) {
    released_ = true;
    spawn_spark_streak_burst(position, 0, scale);
    new CHitThrust2(position, axis, true, 0.5f * scale);
    play_all({u"ef044", u"ef048", u"ef082", u"ef703", u"ef931", u"ef933"});
  }
  const int motes = motes_.due(t, dt, kMotePeriod, kNoEnd);
  for (int k = 0; k < motes && mote_count < kMotes; ++k) put_mote();
  const int rings = rings_.due(t, dt, kReleaseRingPeriod, kNoEnd);
  for (int k = 0; k < rings && release_ring_count < kReleaseRings; ++k) put_release_ring();
  // Motes need about 0.48 s and rings 0.3 s, so the motes normally decide the end.
  return mote_count < kMotes || release_ring_count < kReleaseRings;
}

void CGodPower::put_mote()
{
  if (CBillboard* mote =
          flash_billboard(u"ball_02", 0.4, 5, position, scale, scale, 0.0f, kMoteColours[mote_count % 12])) {
    mote->depth_test = 0;
    set_position_to(*mote, ease::linear, position + axis * (5.0f * scale));
    set_fade(*mote, 0.1f, 0.7f);
  }
  // Counted even when the mote was refused; otherwise a refusal would keep Update returning true.
  ++mote_count;
}

void CGodPower::put_release_ring()
{
  // An upright axis starts the ring at the position itself, so it widens without travelling; other
  // axes start it further out and draw it back.
  const D3DXVECTOR3 start = axis.y == 1.0f ? position : position + axis * (0.8f * scale);
  if (CEffectModel* ring = put_tube(0.4, start, D3DXVECTOR3(0.8f * scale, -8.0f, 0.8f * scale), axis)) {
    move_to(*ring, ease::square, position);
    scale_to(*ring, ease::square, D3DXVECTOR3(4.8f * scale, -2.0f, 4.8f * scale));
    model_fade(*ring, 0.1f, 0.7f);
  }
  ++release_ring_count;
}

void spawn_fire_storm(const tobiro::effects::EffectSpawnParam& block)
{
  const tobiro::effects::float3& p = block.position;
  // A request scale of 7 gives a storm of scale 1, always in the red palette.
  new CFireStorm(point_of(p), block.scale / 7.0f, false);
}

CBillboard* spawn_rising_smoke(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, float rise,
                               float stretch)
{
  const float w = (0.4f + 0.2f * effect_r()) * size;
  CBillboard* plume = flash_billboard(u"smoke_00", lifetime, 5, position, w, w, 0.0f, argb);
  if (plume == nullptr) return nullptr;
  set_position_to(*plume, ease::linear, position + D3DXVECTOR3(0.0f, rise, 0.0f));
  // With stretch 4 and w = 1 the plume ends 2.4 wide and 9.6 tall.
  set_size_to(*plume, ease::linear, 2.4f * w, 2.4f * w * stretch);
  set_fade(*plume, 0.2f, 0.6f);
  return plume;
}

void spawn_flame_tongue(double lifetime, const D3DXVECTOR3& position, bool blue, float width, float height)
{
  BillboardParam param;
  make_billboard_param(param, position, 2.0f * width, 0.0f, blue ? 0x646464C8u : 0x64C86432u, uv_rect_t{}, 0.0f);
  param.anchor_y = 1.0f;
  if (CBillboard* tongue = emit_billboard(new CBillboard(lifetime, param, 5), u"ball_05")) {
    // The width closes to 0 as the height opens, and the anchor set above keeps the foot in place.
    set_size_to(*tongue, ease::root4, 0.0f, height);
    set_fade(*tongue, 0.0f, 0.7f);
  }
  const uint32_t rgb = blue ? 0x6464C8u : 0xC86432u;
  // Launch speeds follow the tongue's height against a fixed pull of 30: a height of 18 throws
  // embers up at 20 to 40, a height of 9 at half that.
  const float unit = height / 18.0f;
  for (int i = 0; i < 8; ++i) {
    const float size = (0.1f + 0.4f * effect_r()) * width;
    const double life = 0.8 + 0.4 * effect_frand();
    const uint32_t alpha = 140u + effect_u32() % 115u;
    CBillboard* ember = flash_billboard(u"ball_02", life, 5, position, size, size, 0.0f, with_alpha(rgb, alpha));
    if (ember == nullptr) continue;
    const float elevation = kTwoPi * effect_r();
    const float azimuth = kTwoPi * effect_r();
    const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
    const float p = 5.0f - 4.0f * effect_r();
    const float q = (1.0f + effect_r()) * unit;
    const float up = (20.0f + 20.0f * effect_r()) * unit;
    set_motion(*ember, ease::linear, D3DXVECTOR3(p * d.x * q, up + p * d.y, p * d.z * q),
               D3DXVECTOR3(0.0f, -30.0f, 0.0f));
    set_fade(*ember, 0.0f, 0.7f);
  }
}

}  // namespace efEffect
