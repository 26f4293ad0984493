/*
 * Runs the talisman attacks: paper strips that fly to an end point while their effects throw
 * bolts, glows, smoke or hearts. Each effect class owns its talisman, steps it through advance,
 * which sets its position, and draws it through draw_talisman. The bursts are separate effects
 * created at the moment of arrival, with negative times or delays for their later parts, so they
 * can outlast the effect that made them. The spawn functions choose the end points, timings and
 * rolls.
 */
#include "effects/catalogue/projectiles/proj_talismans.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/proj_spears.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/auras_marks/status_fall_effects.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/spawn_point.h"
#include "effects/thunder_ball.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

using tobiro::effects::CLightningVolt;
using tobiro::effects::new_thunder_ball;

namespace efEffect {
namespace {

constexpr float kThreeTurns = 6.0f * kPi;
constexpr float kFudaAspect = 0.33536586f;  // 55 / 164

float r() { return effect_r(); }

BillboardParam talisman_param(const D3DXVECTOR3& at, float size, uint32_t argb, float roll)
{
  BillboardParam param;
  make_billboard_param(param, at, kFudaAspect * size, size, argb, uv_rect_t{}, roll);
  return param;
}

// A quad lying flat, turned about the vertical by its roll, or a billboard.
std::unique_ptr<CBillboard> make_talisman(bool quad, const D3DXVECTOR3& at, float size, uint32_t argb, float roll,
                                          double lifetime)
{
  const BillboardParam param = talisman_param(at, size, argb, roll);
  std::unique_ptr<CBillboard> talisman;
  if (quad)
    talisman = std::make_unique<CPrimitive>(lifetime, param, 2, D3DXVECTOR3(0.0f, 1.0f, 0.0f), false);
  else
    talisman = std::make_unique<CBillboard>(lifetime, param, 2);
  load_effect_texture(talisman->texture, u"fuda");
  // The fade-out takes the last twentieth of the lifetime: for a talisman of 2 s it starts at 1.9
  // s.
  set_fade(*talisman, 0.0f, 0.95f);
  return talisman;
}

void advance(CBillboard* talisman, double dt, const D3DXVECTOR3& at)
{
  if (talisman == nullptr) return;
  // The talisman is held by its effect rather than emitted, so its clock is stepped by hand. The
  // position is written after Update so that it has the last word, and callers set the roll after
  // this call for the same reason. The result of Update is ignored: the owning effect decides when
  // the talisman ends.
  talisman->time += dt;
  talisman->Update(dt);
  talisman->current.position = at;
}

void draw_talisman(CBillboard* talisman)
{
  const ScopedRenderState lighting(D3DRS_LIGHTING, FALSE);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // Talisman positions are already in world space, so a world matrix left by an earlier draw would
  // shift them.
  D3D_SetTransform(D3DTS_WORLD, &identity);
  if (talisman == nullptr) return;
  if (talisman->kind == 6)
    draw_darkening(*talisman);
  else
    talisman->Draw();
}

// A glow growing from nothing at the point.
CBillboard* burst_glow(const char16_t* texture, const D3DXVECTOR3& at, int kind, uint32_t argb, float to, float rise,
                       float fall, double lifetime, bool quad)
{
  BillboardParam param;
  make_billboard_param(param, at, 0.0f, 0.0f, argb, uv_rect_t{}, 0.0f);
  CBillboard* glow = quad ? new CPrimitive(lifetime, param, kind, D3DXVECTOR3(0.0f, 1.0f, 0.0f), false)
                          : new CBillboard(lifetime, param, kind);
  if (emit_billboard(glow, texture) == nullptr) return nullptr;
  set_size_to(*glow, ease::linear, to, to);
  set_fade(*glow, rise, fall);
  // Flat quads are tested against the scene's depth; upright glows are not, so they show through
  // what stands in front.
  glow->depth_test = quad ? 1 : 0;
  return glow;
}

CLightningVolt* pointed_bolt(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float width, float jitter, int segments,
                             double lifetime)
{
  auto* bolt = new CLightningVolt(from, (from + to) * 0.5f, to, width, lifetime, jitter, segments);
  bolt->pinch_ends = 1;
  return bolt;
}

}  // namespace

float facing_roll(const D3DXVECTOR3& position, const D3DXVECTOR3& target)
{
  const float dx = target.x - position.x;
  const float dz = target.z - position.z;
  // Snaps to four directions, with ties going to x. An offset of (3, -4) in x and z gives pi;
  // identical points give pi/2.
  if (std::fabs(dx) >= std::fabs(dz)) return dx >= 0.0f ? kPi / 2.0f : -kPi / 2.0f;
  return dz >= 0.0f ? 0.0f : kPi;
}

// split is the share of the duration spent travelling: 0.3 s of travel and 1.7 s of hold give
// 0.15. Members are initialised in the order the class declares them, so duration must stay
// declared before split and talisman, which read it.
CHakutoGourai::CHakutoGourai(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float roll_, double travel, double hold,
                             float size_)
    : CEffect(2),
      duration(travel + hold),
      split(duration > 0.0 ? float(travel / duration) : 1.0f),
      start_point(start),
      end_point(end),
      size(size_),
      roll(roll_),
      talisman(make_talisman(true, start, size_, 0xFFFFFFFFu, roll_, duration))
{
}

// Defaulted here because the header only forward-declares CBillboard, and unique_ptr needs the
// complete type to delete it.
CHakutoGourai::~CHakutoGourai() = default;

D3DXVECTOR3 CHakutoGourai::position_at(double v) const
{
  // v is a fraction of the whole duration. With a split of 0.15, v = 0.075 is half way along the
  // path. A split of 0 never gets into this branch, so nothing is divided by zero.
  if (v < split) return start_point + (end_point - start_point) * float(v / split);
  return end_point;
}

bool CHakutoGourai::Update(double dt)
{
  const double t = time;
  const double d = duration;
  const float f = split;
  const double u = d > 0.0 ? std::min(t / d, 1.0) : 1.0;
  advance(talisman.get(), dt, position_at(u));
  if (talisman != nullptr) {
    const double spin = u < f ? 0.0 : (u - f) / (1.0 - f);
    // The cube makes the spin start slowly: half way through the hold it has made 1/8 of the three
    // turns.
    talisman->current.roll = roll + float(spin * spin * spin) * kThreeTurns;
  }

  // The bolts of the step before this one: every 0.02 s of the travel and
  // every 0.15 s of the hold, wider as the hold goes on.
  const double hi = t - dt;
  // The old end of the window has to be read before bolts_until moves on, or the window would be
  // empty and no bolts would appear.
  const double lo = bolts_until;
  bolts_until = std::max(bolts_until, hi);
  const double arrival = double(f) * d;
  const auto bolts = [&](double moment) {
    const double v = d > 0.0 ? std::min(moment / d, 1.0) : 1.0;
    // The width is size / 3 in flight and grows from that same value during the hold, so there is
    // no jump on arrival. With size 1 and a split of 0.15 it ends at 1.7 * 2 + 1 = 4.4 times a
    // third when v reaches 1 only if v - f were 1.7; as v - f is 0.85, the factor is 2.7 and the
    // width 0.9.
    const float w = size / 3.0f * (v < f ? 1.0f : 1.0f + 2.0f * float(v - f));
    const D3DXVECTOR3 q = position_at(v);
    for (int j = 0; j < 3; ++j) {
      const float elevation = r() * kTwoPi;
      const float azimuth = r() * kTwoPi;
      const D3DXVECTOR3 e = q + dir_from_angles(elevation, azimuth) * (2.0f * w);
      const float jitter = (1.8f + 0.4f * r()) * w;
      // The remainder gives 4 to 7 segments. The first of the three bolts has the full width, the
      // other two half of it.
      const int segments = 4 + random_int(0, 2147483647) % 4;
      pointed_bolt(q, e, j == 0 ? w : 0.5f * w, jitter, segments, 0.4);
    }
  };
  each_boundary(lo, hi, 0.02, 0.0, arrival, bolts);
  each_boundary(lo, hi, 0.15, arrival, d, bolts);

  if (threshold_crossed(t, dt, f * d)) {
    // The length of the hold, recovered from split because the constructor's arguments are not
    // kept. With 0.3 s of travel and 1.7 s of hold, the ground strike waits 0.9 * 1.7 = 1.53 s and
    // falls 1.83 s into the effect, shortly before it ends at 2 s.
    const double l = d * (1.0 - f);
    const float s3 = 3.0f * size;
    const D3DXVECTOR3& b = end_point;
    const D3DXVECTOR3 g(b.x, 0.1f, b.z);
    burst_glow(u"ball_02", b, 2, 0x64000000u, 1.2f * s3, 0.8f, 0.9f, l, false);
    burst_glow(u"ball_05", b, 5, 0xF06464C8u, s3, 0.8f, 0.9f, l, false);
    burst_glow(u"ball_05", g, 5, 0xF06464C8u, 2.0f * s3, 0.8f, 0.9f, 1.2 * l, true);
    const double delay = double(0.9f) * l;
    const D3DXVECTOR3 h(b.x, b.y + 0.1f, b.z);
    for (int j = 0; j < 3; ++j) pointed_bolt(h, g, j == 0 ? 1.2f * size : 0.6f * size, 0.0f, 0, 1.0)->time = -delay;
    if (CBillboard* ring = spawn_billboard(u"circle_11", g, double(0.7f), 20.8f * size, 0x646464C8u, kWorldLayer))
      set_delay(*ring, delay);
    if (CEffect* ball = new_thunder_ball(g, 9.6f * size, 1.2f, 1, 1.1)) ball->time = -delay;
    play_se(u"ef104", 100, 0.0);
    play_se(u"ef153", 100, 0.1 * delay);
    for (const char16_t* name : {u"ef146b", u"ef931", u"ef930b"}) play_se(name, 100, delay);
  }
  return t < d;
}

bool CHakutoGourai::Draw()
{
  draw_talisman(talisman.get());
  return true;
}

CHakutoAttack::CHakutoAttack(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float roll, double lifetime_,
                             float size_)
    : CEffect(2),
      lifetime(lifetime_),
      start_point(start),
      end_point(end),
      size(size_),
      talisman(make_talisman(true, start, size_, 0xFFFFFFFFu, roll, lifetime_))
{
}

CHakutoAttack::~CHakutoAttack() = default;

bool CHakutoAttack::Update(double dt)
{
  // A lifetime of 0 or less puts the talisman at its end point at once, and the update then
  // returns false.
  const double u = lifetime > 0.0 ? std::min(time / lifetime, 1.0) : 1.0;
  advance(talisman.get(), dt, start_point + (end_point - start_point) * float(u));
  return time < lifetime;
}

bool CHakutoAttack::Draw()
{
  draw_talisman(talisman.get());
  return true;
}

CHakutoHold::CHakutoHold(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float roll_, double travel_, double hold_,
                         float size_)
    : CEffect(2),
      duration(travel_ + hold_),
      travel(travel_),
      hold(hold_),
      start_point(start),
      end_point(end),
      size(size_),
      roll(roll_),
      talisman(make_talisman(false, start, size_, 0xFFFFFFFFu, roll_, travel_ + hold_))
{
}

CHakutoHold::~CHakutoHold() = default;

bool CHakutoHold::Update(double dt)
{
  const double t = time;
  const double a = travel;
  const double along = a > 0.0 ? std::min(t / a, 1.0) : 1.0;
  advance(talisman.get(), dt, start_point + (end_point - start_point) * float(along));
  // Three whole turns bring the talisman back to its starting angle, so switching to the plain
  // roll on arrival causes no visible jump.
  if (talisman != nullptr) talisman->current.roll = t < a ? roll + float(t / a) * kThreeTurns : roll;

  if (threshold_crossed(t, dt, a)) {
    const float q = 2.0f * size;
    // The second burst waits for 0.8 of the hold: with a hold of 1.5 s that is 1.2 s after
    // arrival. The rings follow at 1.2, 1.35 and 1.5 s, and the smoke particles one every 0.01 s
    // from 1.2 s.
    const double e = double(0.8f) * hold;
    const D3DXVECTOR3& b = end_point;
    burst_glow(u"circle_02", b, 6, 0x64FFFFFFu, 2.4f * q, 0.5f, 0.9f, hold, false);
    burst_glow(u"ball_05", b, 5, 0xF0C86432u, 2.0f * q, 0.5f, 0.9f, hold, false);
    for (int i = 0; i < 3; ++i) {
      CBillboard* ring = flash_billboard(u"circle_11", 0.6, 5, b, q, q, 0.0f, 0x28C86432u);
      if (ring == nullptr) continue;
      set_size_to(*ring, ease::linear, 1.6f * q, 1.6f * q);
      set_fade(*ring, 0.0f, 0.7f);
      ring->depth_test = 0;
      set_delay(*ring, e + 0.15 * i);
    }
    for (int i = 0; i < 60; ++i)
      spawn_smoke_particle(b, i % 2 == 1 ? 0xA0C86432u : 0xA0969632u, 0.6, (0.8f + 0.4f * r()) * q, 0, -(e + 0.01 * i),
                           5.0f, 2);
    auto* smoke = new CSmoke(b, 2.0f * q, 0xC8969632u, nullptr, 0.015, 1.0f, 0.0f);
    smoke->time = -e;
    auto* failed = new CBatFailItem(b, q / 3.0f, 0.8f, 0xA0C86432u);
    failed->time = -(e + 0.2);
    play_se(u"ef075", 100, 0.0);
    play_se(u"ef064", 100, e);
    play_se(u"ef098", 100, e);
  }
  return t < a + hold;
}

bool CHakutoHold::Draw()
{
  draw_talisman(talisman.get());
  return true;
}

CHakutoSexy::CHakutoSexy(const D3DXVECTOR3& start, const D3DXVECTOR3& end, double duration_)
    : CEffect(2),
      duration(duration_),
      start_point(start),
      end_point(end),
      talisman(make_talisman(false, start, 1.0f, 0xFFFFA0F0u, 0.0f, duration_))
{
}

CHakutoSexy::~CHakutoSexy() = default;

bool CHakutoSexy::Update(double dt)
{
  const double t = time;
  const double u = duration > 0.0 ? std::min(t / duration, 1.0) : 1.0;
  advance(talisman.get(), dt, start_point + (end_point - start_point) * float(u));
  if (talisman != nullptr) talisman->current.roll = t < duration ? roll + float(u) * kThreeTurns : roll;
  return t < duration;
}

bool CHakutoSexy::Draw()
{
  draw_talisman(talisman.get());
  return true;
}

void spawn_hakuto_sexy(const D3DXVECTOR3& p, float s)
{
  for (int e = 0; e < 80; ++e) {
    // A step is pi / 20, so 40 points make a turn and 80 make two, starting on the -X side of the
    // position.
    const float phi = kPi + float(e) * 0.15707964f;
    const D3DXVECTOR3 q(p.x + std::cos(phi) * s, p.y, p.z + std::sin(phi) * s);
    if (e == 0)
      for (int k = 0; k < 3; ++k) (new CHakutoSexy(p, q, 0.3))->time = -0.05 * k;
    // The first points light up as the first talisman lands after its 0.3 s flight; the last
    // follows at 0.3 + 0.02 * 79 = 1.88 s.
    const double delay = 0.3 + 0.02 * e;
    for (int i = 0; i < 6; ++i) {
      const float size = 0.4f + 0.2f * r();
      const float roll = -0.2f + 0.4f * r();
      CBillboard* heart = flash_billboard(u"heart_01", 0.4, 5, q, size, size, roll, 0xC8C86496u);
      const float elevation = r() * kTwoPi;
      const float azimuth = r() * kTwoPi;
      // The angles are drawn before this test, so a heart that could not be made uses up the same
      // random numbers up to here.
      if (heart == nullptr) continue;
      set_position_to(*heart, ease::sqrt, q + dir_from_angles(elevation, azimuth) * 6.0f);
      set_size_to(*heart, ease::linear, 3.0f * size, 3.0f * size);
      set_fade(*heart, 0.1f, 0.8f);
      heart->depth_test = 0;
      set_delay(*heart, delay);
    }
    spawn_shine(q, 0xC86496u, 3.5f, 0x00C86496u, 0.5, delay);
  }
  play_se(u"ef037", 100, 0.0);
  play_se(u"ef044", 100, 0.0);
  for (const char16_t* name : {u"ef071", u"ef075", u"ef108", u"ef112", u"ef70z2"}) play_se(name, 100, 0.3);
}

void spawn_hakuto_holds(const tobiro::effects::EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const D3DXVECTOR3 t = point_of(block.target);
  const float s = block.scale;
  for (int i = 0; i < 6; ++i) {
    const float a = float(i) * kPi / 3.0f;
    // The ends form a hexagon of radius s around the target, at a fixed height of 3 whatever the
    // target's own height.
    new CHakutoHold(p, D3DXVECTOR3(t.x + std::cos(a) * s, 3.0f, t.z + std::sin(a) * s), 0.0f, 0.3, 1.5, 1.0f);
  }
}

void spawn_hakuto_strikes(const tobiro::effects::EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const D3DXVECTOR3 t = point_of(block.target);
  const float s = block.scale;
  // Taken once from the position to the target's centre, so all seven talismans lie the same way
  // although their end points differ.
  const float roll = facing_roll(p, t);
  for (int i = 0; i < 6; ++i) {
    const float a = float(i) * kPi / 3.0f;
    new CHakutoGourai(p, D3DXVECTOR3(t.x + std::cos(a) * s, 12.0f, t.z + std::sin(a) * s), roll, 0.3, 1.7, 1.0f);
  }
  new CHakutoGourai(p, D3DXVECTOR3(t.x, 12.0f, t.z), roll, 0.3, 1.7, 1.0f);
}

CHakutoAttack* spawn_hakuto_attack(const tobiro::effects::EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const D3DXVECTOR3 t = point_of(block.target);
  // Flies to the target's own height, unlike the two volleys above, which replace it with 3 or 12.
  return new CHakutoAttack(p, t, facing_roll(p, t), 0.3, 1.0f);
}

}  // namespace efEffect
