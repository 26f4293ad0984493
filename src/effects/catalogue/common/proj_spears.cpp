/*
 * Builds flying spears and swords from one timed effect, CFireSpear, and arranges them into
 * volleys. The spawn functions choose start, launch and target points, and the volleys stagger
 * their spears by setting clocks back below zero. Update then works from the spear's own clock: it
 * places the owned sprite through head_at, lays smoke, sets off wind rings at the launch and the
 * hit on arrival, and returns false in that same update. Puffs, rings and hits are separate
 * effects to which the spear keeps no pointer.
 */
#include "effects/catalogue/common/proj_spears.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/common/hit_composites.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

float r() { return effect_r(); }

void play_named(std::initializer_list<const char16_t*> names, double delay = 0.0)
{
  for (const char16_t* name : names) play_se(name, 100, delay);
}

// The horizontal unit vector from `from` towards `to`; the view's forward
// (laid flat) when they stand on one vertical.
D3DXVECTOR3 flat_towards(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
  D3DXVECTOR3 h = thrust_direction(D3DXVECTOR3(to.x - from.x, 0.0f, to.z - from.z));
  h.y = 0.0f;
  // Dropping the height shortens a tilted vector, hence the second normalising. If nothing
  // horizontal is left, +Z stands in; the negated comparison also sends a NaN length there.
  if (!(D3DXVec3Length(&h) > 1e-6f)) return D3DXVECTOR3(0.0f, 0.0f, 1.0f);
  D3DXVec3Normalize(&h, &h);
  return h;
}

// A launch point 5.75 behind the caster and 4.5 to 6.5 above it; h must be a horizontal unit
// vector for these distances to hold.
D3DXVECTOR3 hang_behind(const D3DXVECTOR3& caster, const D3DXVECTOR3& h)
{
  return caster - h * 5.75f + D3DXVECTOR3(0.0f, 4.5f + 2.0f * r(), 0.0f);
}

// The fire at the target of a smoking spear: a short burning flame whose
// thirteen sparks fly as far as the spear was long.
void spear_fire(const D3DXVECTOR3& at, float v)
{
  new CFire(at, 0.5f * v, 0.5f * v, 0.075f * v, 1.5f * v, 13, 0xA0C85032u, 0xC8F0321Fu, true, 0.035, 1.4);
}

// Red streaks and shines with a ring of impact.
void red_hit(const D3DXVECTOR3& at, float size)
{
  spawn_streak_shine_impact(at, size);
  spawn_impact_rings(at, 0xF0C85032u, 1, 1.0f, size, 0.0);
}

}  // namespace

// The puff climbs by the same drift it moves sideways: at size 1 and spread 5 it goes 0.5 out in a
// random direction and 0.5 up while doubling in size. Returns null when no billboard was made.
CBillboard* spawn_smoke_particle(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size,
                                 uint8_t depth_test, double start_time, float spread, int kind)
{
  CBillboard* puff = flash_billboard(u"smoke_00", lifetime, kind, position, size, size, kTwoPi * r(), argb);
  if (puff == nullptr) return nullptr;
  const float a = kTwoPi * r();
  const float drift = 0.1f * spread * size;
  set_position_to(*puff, ease::sqrt, position + D3DXVECTOR3(std::cos(a) * drift, drift, std::sin(a) * drift));
  set_size_to(*puff, ease::linear, 2.0f * size, 2.0f * size);
  set_fade(*puff, 0.15f, 0.7f);
  puff->depth_test = depth_test;
  puff->time = start_time;
  return puff;
}

// total_time is declared before appear_end and launch_start, so it is ready when they divide by
// it; keep that member order. Phases of 0.5, 0.5 and 0.25 s give a total of 1.25 s and marks at
// 0.4 and 0.8.
CFireSpear::CFireSpear(const char16_t* texture, const D3DXVECTOR3& start, const D3DXVECTOR3& launch,
                       const D3DXVECTOR3& target, float length_, float impact_size_, int launch_bursts_, double appear,
                       double hold, double flight, double smoke_time_)
    : CEffect(2),
      total_time(appear + hold + flight),
      smoke_time(smoke_time_),
      appear_end(total_time > 0.0 ? float(appear / total_time) : 0.0f),
      launch_start(total_time > 0.0 ? float((appear + hold) / total_time) : 0.0f),
      start_point(start),
      launch_point(launch),
      target_point(target),
      direction(thrust_direction(target - launch)),
      length(length_),
      impact_size(impact_size_),
      launch_bursts(launch_bursts_),
      smoking(smoke_time_ >= 0.0 ? 1 : 0)
{
  BillboardParam param;
  make_billboard_param(param, start, 0.14432989f * length, length, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  const sprite_animation_t strip = sprite_sheet(1, 0.7, 8, 1, 8, ease::linear);
  sprite = std::make_unique<CPRSprite>(total_time, param, 2, D3DXVECTOR3(0.0f, 1.0f, 0.0f), false, strip);
  sprite->axis = direction;
  sprite->face_camera = true;
  load_effect_texture(sprite->texture, texture);
  set_fade(*sprite, appear_end, 0.99f);
}

// Defined here because the header only forward-declares CPRSprite, and the unique_ptr needs the
// complete type to delete it.
CFireSpear::~CFireSpear() = default;

// Linear in three pieces. With marks 0.4 and 0.8, s = 0.2 is halfway to the launch point and s =
// 0.9 halfway to the target. A flight of zero seconds puts launch_start at 1, and the early return
// then avoids a division by zero.
D3DXVECTOR3 CFireSpear::head_at(double s) const
{
  if (s < appear_end) return start_point + (launch_point - start_point) * float(s / appear_end);
  if (s < launch_start) return launch_point;
  if (!(launch_start < 1.0f)) return target_point;
  return launch_point + (target_point - launch_point) * float((s - launch_start) / (1.0 - launch_start));
}

bool CFireSpear::Update(double dt)
{
  const double t = time;
  const double s = total_time > 0.0 ? std::min(1.0, t / total_time) : 1.0;
  // The spear owns this sprite and moves its clock by hand; the position is overwritten
  // afterwards, so head_at has the last word.
  sprite->time += dt;
  sprite->Update(dt);
  sprite->current.position = head_at(s);

  if (smoking != 0 && t >= smoke_time) {
    // True only in the update that carries the clock over smoke_time, so the sounds start once.
    if (t - dt < smoke_time) play_named({u"ef063", u"ef064"});
    // Every 0.15 s while it appears and hangs, every 0.025 s in flight:
    // each set of puffs placed where the head was at its own moment and
    // already aged accordingly.
    const double launch = double(launch_start) * total_time;
    // tau is the moment a set was due, so a long step still leaves an even trail. At length 5 the
    // eight puffs lie 0.625 apart, the last 4.375 ahead of the head position.
    const auto puffs = [&](double tau) {
      const D3DXVECTOR3 p = head_at(total_time > 0.0 ? std::min(1.0, tau / total_time) : 1.0);
      for (int j = 0; j < 8; ++j)
        spawn_smoke_particle(p + direction * (float(j) * length / 8.0f), 0xC8C85032u, 0.4, 0.2f * length, 1, t - tau,
                             5.0f, kWorldLayer);
    };
    each_boundary(smoked_until, t, 0.15, smoke_time, launch, puffs);
    // Starts at the later of smoke and launch, so the two rates do not overlap; nextafter puts the
    // limit just above total_time.
    each_boundary(smoked_until, t, 0.025, std::max(smoke_time, launch), std::nextafter(total_time, 1e300), puffs);
    smoked_until = t;
  }

  if (threshold_crossed(t, dt, double(launch_start) * total_time)) {
    if (launch_bursts != 0) {
      const uint32_t colour = smoking != 0 ? 0x78C85032u : 0x786464C8u;
      for (int i = 0; i < launch_bursts; ++i) spawn_spear_wind_rings(*this, 0.1 * i, colour);
      play_named({u"ef044"});
    }
    play_named({u"ef037"});
  }

  const float v = impact_size;
  // Swords, throws and single shots pass an impact size of 0 and end without a hit. For a plain
  // spear the size only decides whether the hit happens, as red_hit gets a fixed 1.
  if (v > 0.0f && s >= 1.0) {
    if (smoking != 0) {
      spear_fire(target_point, v);
      spawn_billboard_root4(u"circle_11", target_point + D3DXVECTOR3(0.0f, 0.5f * v, 0.0f), 0.7, 2.5f * v, 0x64C85032u,
                            kWorldLayer);
      play_named({u"ef063", u"ef064", u"ef704", u"ef703"});
    } else {
      red_hit(target_point, 1.0f);
      play_named({u"sb020"});
    }
  }
  return s < 1.0;
}

bool CFireSpear::Draw()
{
  const ScopedRenderState lighting(D3DRS_LIGHTING, FALSE);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  D3D_SetTransform(D3DTS_WORLD, &identity);
  sprite->Draw();
  return true;
}

// The flat ring has its own fixed colour; argb tints only the wind rings. At length 5 these sit 0
// to 2 along the flight and open from nothing to widths of 7.5 down to 6.9.
void spawn_spear_wind_rings(const CFireSpear& spear, double delay, uint32_t argb)
{
  const D3DXVECTOR3& l = spear.launch_point;
  const D3DXVECTOR3& n = spear.direction;
  const float len = spear.length;
  if (CPrimitive* ring = spawn_primitive(u"circle_04", l, 0.6, 4.5f * len, 0x646464C8u, &n)) {
    ring->depth_test = 0;
    set_delay(*ring, delay);
  }
  for (int i = 0; i < 5; ++i) {
    const float f = float(i) / 5.0f;
    BillboardParam param;
    make_billboard_param(param, l + n * (0.5f * len * f), 0.0f, 0.0f, argb, uv_rect_t{}, kTwoPi * r());
    auto* wind = new CPrimitive(0.6, param, kWorldLayer, n, true);
    // After a null the pointer is not touched again; the loop goes on to the next ring.
    if (emit_billboard(wind, u"wind_00") == nullptr) continue;
    const float w = 1.5f * len * (1.0f - 0.1f * f);
    set_size_to(*wind, ease::sqrt, w, w);
    set_fade(*wind, 0.0f, 0.7f);
    wind->depth_test = 0;
    set_delay(*wind, delay + 0.01 * i);
  }
}

void spawn_fire_spear_fan(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float q)
{
  // Nine different steps of 0.05, doubled below, so the spears leave 0.1 s apart in a scattered
  // order: the middle one first, the one at index 0 last, 0.8 s later.
  static constexpr double kDelays[] = {0.4, 0.1, 0.3, 0.2, 0.0, 0.35, 0.05, 0.25, 0.15};
  const D3DXVECTOR3 h = flat_towards(a, b);
  for (int i = 0; i < 9; ++i) {
    const float angle = float(i) * kPi / 8.0f - kPi / 2.0f;
    // h turned about the vertical by -90 to 90 degrees; index 4 gives h itself and so the launch
    // point farthest back, 11.5 behind.
    const D3DXVECTOR3 v(h.x * std::cos(angle) + h.z * std::sin(angle), 0.0f,
                        -h.x * std::sin(angle) + h.z * std::cos(angle));
    const D3DXVECTOR3 launch = a - v * 6.5f - h * 5.0f + D3DXVECTOR3(0.0f, 4.5f + 2.0f * r(), 0.0f);
    const double d = 2.0 * kDelays[i];
    // Subtracting d from the smoke time cancels the late clock: all nine begin to smoke 1.6 s
    // after the call, though their launches run from 2.0 to 2.8 s.
    auto* spear = new CFireSpear(u"spear_f", a, launch, b, 5.0f, q, 1, 0.5, 1.5, 0.25, 1.6 - d);
    spear->time = -d;
  }
  play_named({u"ef075", u"ef109b"});
}

CFireSpear* spawn_spear_throw(const char16_t* texture, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
  return new CFireSpear(texture, a, hang_behind(a, flat_towards(a, b)), b, 3.0f, 0.0f, 0, 0.3, 0.05, 0.25, -1.0);
}

CFireSpear* spawn_spear_shot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
  return new CFireSpear(u"spear_p", a, hang_behind(a, flat_towards(a, b)), b, 5.0f, 0.0f, 3, 0.5, 0.5, 0.25, -1.0);
}

void spawn_spear_rain(const D3DXVECTOR3& p, float s)
{
  for (int i = 0; i < 30; ++i) {
    const bool spear = i % 2 == 0;
    const float theta = kTwoPi * r();
    // The square root spreads the points evenly over the disc's area instead of crowding the
    // middle.
    const float radius = 13.0f * std::sqrt(r());
    const D3DXVECTOR3 ring(std::cos(theta), 0.0f, std::sin(theta));
    const D3DXVECTOR3 launch = p + ring * (radius + 8.0f) + D3DXVECTOR3(0.0f, 13.0f, 0.0f);
    // Same bearing as the launch point but 7 nearer the centre, so each flier slants inward while
    // dropping 13.
    const D3DXVECTOR3 target = p + ring * (radius + 1.0f);
    auto* flier = new CFireSpear(spear ? u"spear_n" : u"sword_n", p + D3DXVECTOR3(0.0f, 13.0f, 0.0f), launch, target,
                                 5.0f, spear ? s : 0.0f, spear ? 1 : 0, 0.5, 1.0, 0.2, -1.0);
    flier->time = -0.01 * i;
  }
  play_named({u"ef075", u"ef109b"});
  // 1.5 s is appear plus hold, the moment the first flier launches.
  play_named({u"ef060", u"ef061", u"ef803"}, 1.5);
}

void spawn_spear_barrage(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float s)
{
  const D3DXVECTOR3 m = thrust_direction(a - b);
  for (int i = 0; i < 60; ++i) {
    const bool spear = i % 2 == 0;
    const float theta = kTwoPi * r();
    const float radius = 14.0f * std::sqrt(r());
    // One offset serves both launch and target, so the volley keeps its spread on the way instead
    // of converging on b.
    const D3DXVECTOR3 o(radius * std::cos(theta), 0.0f, radius * std::sin(theta));
    const D3DXVECTOR3 launch = a + m * 7.0f + o + D3DXVECTOR3(0.0f, 6.5f * (1.0f + r()), 0.0f);
    auto* flier = new CFireSpear(spear ? u"spear_n" : u"sword_n", a, launch, b + o, 5.0f, spear ? s : 0.0f,
                                 spear ? 1 : 0, 0.5, 1.25, 0.25, -1.0);
    flier->time = -0.01 * i;
  }
  play_named({u"ef075", u"ef109b"});
  for (int j = 0; j < 2; ++j) play_named({u"ef060", u"ef061", u"ef803", u"sb022"}, 1.75 + 0.5 * j);
}

}  // namespace efEffect
