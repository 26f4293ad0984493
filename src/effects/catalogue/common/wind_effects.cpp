/*
 * Builds tornadoes and sonic wind bursts from short-lived quads and rings. The particle functions
 * make one quad each, write its position, size, roll and fade tweens, and pass null on when none
 * was made. CTornado and CWindSonic emit over time, asking a periodic_emission in Update how many
 * steps are due, while CMoveTornado makes all its wisps in its constructor. Streaks and wisps lay
 * out their orbit parameters alike: angle, drift, radius.
 */
#include "effects/catalogue/common/wind_effects.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

// One random mirror bit: the lowest bit of a raw draw, inverted.
float mirror_bit() { return (effect_u32() & 1u) != 0 ? 0.0f : 1.0f; }

// A texture rectangle mirrored by two random bits.
uv_rect_t mirrored_uv()
{
  // Each bit is used twice, once inverted, so opposite edges are 0 and 1 in one order or the other
  // and the whole texture stays covered.
  const float a = mirror_bit();
  const float b = mirror_bit();
  return uv_rect_t{1.0f - a, 1.0f - b, a, b};
}

void set_roll_turn(CBillboard& b, float turn) { set_roll_to(b, ease::linear, b.initial.roll + turn); }

// A "wind_00" quad standing along `axis` that circles its centre.
CPrimitive* orbiting_quad(const D3DXVECTOR3& centre, uint32_t argb, float start_size, int kind, double lifetime,
                          const D3DXVECTOR3& axis, bool orient)
{
  BillboardParam param;
  make_billboard_param(param, centre, start_size, start_size, argb, mirrored_uv(), kTwoPi * effect_r());
  return static_cast<CPrimitive*>(emit_billboard(new CPrimitive(lifetime, param, kind, axis, orient), u"wind_00"));
}

// Alpha and level both run from 0 to 255: 128 at level 200 gives 25600 / 255 = 100, or 0x64 in the
// top byte. The rgb value must have its top byte clear, since a plain or merges it.
uint32_t scaled_alpha(uint32_t alpha, uint32_t level, uint32_t rgb) { return ((alpha * level / 255u) << 24) | rgb; }

}  // namespace

CPrimitive* spawn_tornado_streak(const D3DXVECTOR3& centre, uint32_t argb, float start_size, float end_size,
                                 float orbit_radius, float start_angle, int kind, double lifetime)
{
  CPrimitive* streak = orbiting_quad(centre, argb, start_size, kind, lifetime, D3DXVECTOR3(0, 1, 0), false);
  if (streak == nullptr) return nullptr;
  const float life = float(lifetime);
  streak->position.callback = tween_orbit;
  streak->position.ease = ease_fn(ease::linear);
  const float from[3] = {start_angle, 0.0f, orbit_radius};
  // The angle to cover grows with the lifetime, so long and short streaks circle at the same pi
  // radians a second; a life of 1.5 s covers three quarters of a turn.
  const float to[3] = {start_angle + kPi * life, 0.0f, orbit_radius};
  std::copy(from, from + 3, streak->position.p1);
  std::copy(to, to + 3, streak->position.p2);
  set_size_to(*streak, ease::square, end_size, end_size);
  set_roll_turn(*streak, kTwoPi * life);
  set_fade(*streak, 0.2f, 0.8f);
  return streak;
}

CPrimitive* spawn_tornado_wisp(const D3DXVECTOR3& centre, float start_size, float end_size, float orbit_radius,
                               float start_angle, float drift, double lifetime)
{
  D3DXVECTOR3 axis(0.0f, 1.0f, -0.2f);
  D3DXVec3Normalize(&axis, &axis);
  CPrimitive* wisp = orbiting_quad(centre, 0xA0FFFFFFu, start_size, 2, lifetime, axis, true);
  if (wisp == nullptr) return nullptr;
  const float life = float(lifetime);
  wisp->position.callback = tween_orbit_drift;
  wisp->position.ease = ease_fn(ease::linear);
  const float from[3] = {start_angle, 0.0f, orbit_radius};
  // One full orbit per second, twice the streak's pace. The drift slot runs from 0 to the whole
  // sideways distance while the radius stays the same.
  const float to[3] = {start_angle + kTwoPi * life, drift, orbit_radius};
  std::copy(from, from + 3, wisp->position.p1);
  std::copy(to, to + 3, wisp->position.p2);
  set_size_to(*wisp, ease::square, end_size, end_size);
  set_roll_turn(*wisp, 2.0f * kTwoPi * life);
  set_fade(*wisp, 0.2f, 0.8f);
  wisp->depth_test = 0;
  return wisp;
}

CBillboard* spawn_wind_ring(const D3DXVECTOR3& centre, float start_size, float end_size, uint32_t argb, int kind,
                            double lifetime)
{
  CBillboard* ring =
      flash_billboard(u"wind_03", lifetime, kind, centre, start_size, start_size, kTwoPi * effect_r(), argb);
  if (ring == nullptr) return nullptr;
  // Growing rings take the sqrt curve and change most at first; shrinking or unchanged ones take
  // the square and close in fastest at the end.
  set_size_to(*ring, end_size > start_size ? ease::sqrt : ease::square, end_size, end_size);
  set_roll_turn(*ring, kTwoPi * float(lifetime));
  set_fade(*ring, 0.3f, 0.7f);
  ring->depth_test = 0;
  return ring;
}

CTornado::CTornado(const D3DXVECTOR3& position, float radius_, float height_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      base(position),
      centre(position + D3DXVECTOR3(0.0f, 0.5f * height_, 0.0f)),
      radius(radius_),
      height(height_),
      streak_total(uint32_t(clamp_count(double(height_) * 6.0, 1 << 20)))
{
  preload_effect_texture(resources, u"wind_00");
  preload_effect_texture(resources, u"wind_03");
  play_all({u"ef077", u"ef121"});
}

bool CTornado::Update(double dt)
{
  if (streaks_made < streak_total) {
    // At speed 1.5 a step falls due about every 0.013 s and makes up to five streaks. Both loops
    // test the count again because a long dt can owe more steps than are left. A total of zero
    // skips the block, and with it the division by streak_total.
    const int steps = streak_steps_.due(time, dt, 0.02 / speed, kNoEnd);
    for (int step = 0; step < steps && streaks_made < streak_total; ++step) {
      for (int k = 0; k < 5 && streaks_made < streak_total; ++k) {
        // f climbs from 0 at the foot towards 1 at the top, and s is half a sine wave over it. At
        // mid-height s is 1, so the width is halved while the orbit radius peaks at a fifth of the
        // tornado's radius. Start angles wind twice round the column.
        const float f = float(streaks_made) / float(streak_total);
        const float s = std::sin(kPi * f);
        const float w = radius * (0.9f + 0.2f * effect_r()) * (2.0f - s) / 2.0f;
        const double life = (2.0 + 0.4 * effect_r()) / speed;
        spawn_tornado_streak(base + D3DXVECTOR3(0.0f, f * height, 0.0f), 0xA0FFFFFFu, w, w, radius / 5.0f * s,
                             2.0f * kTwoPi * f, 2, life);
        ++streaks_made;
      }
    }
  }
  const int rings = ring_steps_.due(time, dt, 0.2 / speed, kNoEnd);
  for (int i = 0; i < rings; ++i)
    spawn_wind_ring(centre, 3.0f * radius, 0.0f, 0x64FFFFFFu, 2, (1.6 + 0.4 * effect_r()) / speed);
  // Lasts at least 1 / 1.5 = 0.67 s, so rings keep coming even when the streaks are finished
  // sooner.
  return streaks_made < streak_total || time <= 1.0 / speed;
}

CMoveTornado::CMoveTornado(const D3DXVECTOR3& p, float drift, float size_, double speed, double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterReuse), size(size_)
{
  const double life = 15.0 / speed;
  const D3DXVECTOR3 foot(p.x, p.y, p.z - 1.0f);
  BillboardParam param;
  make_billboard_param(param, foot, 1.2f * size, 2.4f * size, colour, uv_rect_t{}, 0.0f);
  param.anchor_y = 0.5f;
  // Held by this object and not passed to emit_billboard, so Update below has to drive it.
  mover = std::make_unique<CBillboard>(life, param, kWorldLayer);
  set_position_to(*mover, ease::linear, foot + D3DXVECTOR3(15.0f * drift, 0.0f, 0.0f));
  set_size_to(*mover, ease::square, 0.6f * size, 2.4f * size);
  // The wisps fill the mover's height of 2.4 sizes and get the same sideways distance, 15 times
  // drift. Their lifetimes vary around the mover's, so their pace does too.
  for (int i = 0; i < 120; ++i) {
    const float f = float(i) / 120.0f;
    const float s = std::sin(kPi * f);
    const float w = 1.2f * size * (0.9f + 0.2f * effect_r()) * (2.0f - s) / 2.0f;
    const double wisp_life = (0.9 + 0.2 * effect_r()) * life;
    spawn_tornado_wisp(foot + D3DXVECTOR3(0.0f, 2.4f * size * f, 0.0f), w, w / 2.0f, 0.24f * size * s,
                       2.0f * kTwoPi * f, 15.0f * drift, wisp_life);
  }
  play_all({u"ef940", u"ef077b", u"ef048", u"ef064"});
}

bool CMoveTornado::Update(double dt)
{
  if (!mover) return false;
  // The clock must be advanced here before the mover's Update reads it. When that Update returns
  // false, this effect ends with it.
  mover->time += dt;
  return mover->Update(dt);
}

void CMoveTornado::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!mover) return;
  float rect[4];
  mover->GetScreenRect(rect);
  const float dx = 0.2f * (rect[2] - rect[0]);
  const float dy = 0.2f * (rect[3] - rect[1]);
  out.push_back(screen_rect_t{rect[0] + dx, rect[1] + dy, rect[2] - dx, rect[3] - dy});
}

// Time starts at minus delay, so Update's schedule counts from the end of the wait. The sounds are
// queued at once and need the delay added: they play 0.01, 0.21 and 0.41 s after it.
CWindSonic::CWindSonic(const D3DXVECTOR3& position_, float size_, bool swirl_, float alpha_, double delay)
    : CEffect(kControllerLayer, 1, 1, -delay, kRegisterReuse),
      position(position_),
      size(size_),
      alpha(uint32_t(clamp_count(255.0 * double(alpha_), 255))),
      swirl(swirl_),
      extra_sound(swirl_)
{
  for (int i = 0; i < 3; ++i) play_se(u"ef075b", 100, delay + 0.01 + 0.2 * i);
}

void CWindSonic::burst()
{
  spawn_glow_hit(position, 0xC832C832u, 2.0f * size, 0.0);
  spawn_ball_streaks(position, 0x7864F064u, 0.15f, 2.2f * size, 8, 0.6, 0.0);
  spawn_billboard(u"circle_11", position, 0.4, 2.4f * size, 0x6464F064u, kWorldLayer);
  if (CBillboard* late = spawn_billboard(u"circle_11", position, 0.4, 2.4f * size, 0x6464F064u, kWorldLayer))
    set_delay(*late, 0.05);
}

bool CWindSonic::Update(double dt)
{
  // A ring falls due every 0.3 / 20 = 0.015 s. The cap of 24 is what stops them, since this code
  // also runs after the gathering phase.
  const int rings = ring_steps_.due(time, dt, duration / 20.0, kNoEnd);
  for (int i = 0; i < rings && rings_made < 24; ++i, ++rings_made)
    spawn_wind_ring(position, 1.5f * size, 0.0f, scaled_alpha(alpha, 200, 0x6464C8u), kWorldLayer, duration);
  if (time < duration) return true;
  if (stage == 0) {
    stage = 1;
    burst();
  }
  // stage is 0 while the rings gather, 1 once burst has run, and rises by one with each wave. The
  // second wave makes it 3 and ends the effect at once, skipping the sweeps below in that update.
  const int waves = wave_steps_.due(time, dt, 0.2, kNoEnd);
  for (int i = 0; i < waves && stage < 3; ++i) {
    spawn_ring_wave(position, scaled_alpha(alpha, 120, 0x64C832u), 3.0f * size, scaled_alpha(alpha, 150, 0x6464C8u),
                    1.0f, 0.6);
    spawn_billboard_root4(u"circle_11", position, 0.7, 1.8f * size, scaled_alpha(alpha, 150, 0x6464C8u), kWorldLayer);
    play_all({u"ef810", u"ef061"});
    if (extra_sound) play_se(u"ef044", 100, 0.0);
    if (++stage == 3) return false;
  }
  if (swirl) {
    const int swirls = swirl_steps_.due(time, dt, 0.03, kNoEnd);
    for (int i = 0; i < swirls; ++i) {
      for (int j = 0; j < 2; ++j) {
        BillboardParam param;
        make_billboard_param(param, position, 0.0f, 0.0f, scaled_alpha(alpha, 200, 0x6464C8u), uv_rect_t{}, 0.0f);
        const float azimuth = kTwoPi * effect_r();
        const float elevation = kTwoPi * effect_r();
        const D3DXVECTOR3 axis = dir_from_angles(elevation, azimuth);
        auto* sweep =
            static_cast<CPrimitive*>(emit_billboard(new CPrimitive(0.5, param, kWorldLayer, axis, true), u"wind_00"));
        if (sweep == nullptr) continue;
        const float reach = float(2 * j + 2) * size;
        set_size_to(*sweep, ease::linear, reach, reach);
        set_roll_to(*sweep, ease::linear, kTwoPi);
        set_fade(*sweep, 0.1f, 0.8f);
      }
    }
  }
  return true;
}

CWindSonic* spawn_wind_sonic(const D3DXVECTOR3& position, float scale)
{
  return new CWindSonic(position, 1.3f * scale, false, 1.0f, 0.0);
}

CWindSonic* spawn_wind_sonic_swirl(const D3DXVECTOR3& position, float scale)
{
  auto* sonic = new CWindSonic(position, 1.3f * scale, true, 1.0f, 0.0);
  play_all({u"ef933", u"ef810"});
  return sonic;
}

bool tween_orbit_drift(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                       const void* p2)
{
  const float e = ease(time / duration);
  const float* from = static_cast<const float*>(p1);
  const float* to = static_cast<const float*>(p2);
  const float angle = from[0] + (to[0] - from[0]) * e;
  const float drift = from[1] + (to[1] - from[1]) * e;
  const float radius = from[2] + (to[2] - from[2]) * e;
  const float* a = static_cast<const float*>(start);
  float* d = static_cast<float*>(dst);
  // The offset is taken from the start point anew each time, so no error builds up from frame to
  // frame. With angles 0 to 2 pi, radius 2, drift 4 and e at 0.25, the point lies 1 along x and 2
  // along z from the start.
  d[0] = a[0] + std::cos(angle) * radius + drift;
  d[1] = a[1];
  d[2] = a[2] + std::sin(angle) * radius;
  return true;
}

}  // namespace efEffect
