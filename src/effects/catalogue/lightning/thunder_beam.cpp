/*
 * Builds the planet spark from two smaller effects that also stand alone. CPlanetThunderSpark only
 * keeps the timetable: it launches CThunderBeam objects at intervals and later the CThunderBomb
 * pair with its explosions. A CThunderBeam owns two trails and must advance and draw them itself,
 * adding points, arcs and glows along a shared spiral formula. Emission is counted by period
 * boundaries crossed in a frame, so the density does not depend on the frame rate.
 */
#include "effects/catalogue/lightning/thunder_beam.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "effects/beam_trail.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/flying_glints.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/thunder_strikes.h"
#include "effects/effect_random.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/spawn_point.h"

using tobiro::effects::CEffectBeam;
using tobiro::effects::CLightningRun;
using tobiro::effects::new_lightning_run;

namespace efEffect {
namespace {

// Each call uses up one random draw. Callers store the results in variables first, because C++
// leaves the evaluation order of function arguments unspecified and the draws could otherwise swap
// roles.
float angle() { return kTwoPi * effect_r(); }
// A coin of the effects' generator: +1 or -1.
float coin_sign() { return (effect_u32() & 1u) != 0 ? 1.0f : -1.0f; }
bool coin() { return (effect_u32() & 1u) != 0; }

// Boundaries of `period` the frame (t - dt, t] crosses.
int crossings(double t, double dt, double period)
{
  // With t = 0.10, dt = 0.05 and a period of 0.03 this is 3 - 1 = 2. The cap bounds the work after
  // a huge step.
  return clamp_count(std::floor(t / period) - std::floor((t - dt) / period), 1 << 16);
}

// Takes the azimuth first, whereas dir_from_angles takes the elevation first; keep the swap in
// mind when changing calls.
D3DXVECTOR3 on_sphere(const D3DXVECTOR3& centre, float radius, float azimuth, float elevation)
{
  return centre + dir_from_angles(elevation, azimuth) * radius;
}

uint32_t glow_colour(bool blue) { return blue ? 0xFF6464C8u : 0xFF969632u; }

// A trail's points have all aged out and its head glows have ended.
bool spent(const CEffectBeam& trail) { return trail.finished != 0 && trail.heads.empty(); }

}  // namespace

CThunderBeam::CThunderBeam(const D3DXVECTOR3& centre_, float size_, float radius_, float angle_offset_, bool beam_blue_,
                           bool arc_blue_, double lifetime_)
    : CEffect(kWorldLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      centre(centre_),
      size(size_),
      radius(radius_),
      angle_offset(angle_offset_),
      beam_blue(beam_blue_),
      arc_blue(arc_blue_)
{
  for (std::unique_ptr<CEffectBeam>& trail : trails) {
    trail = std::make_unique<CEffectBeam>(0x96FFFFFFu, 1, size, 0.7, -20.0f);
    load_effect_texture(trail->texture, beam_blue ? u"beam_00" : u"beam_02");
    // Each colour uses a quarter of its texture's width: 0.5 to 0.75 for blue, 0.75 to 1
    // otherwise.
    trail->u_min = beam_blue ? 0.5f : 0.75f;
    trail->u_max = trail->u_min + 0.25f;
    trail->depth_test = 0;
    // This beam advances and draws its trails itself.
    trail->Unregister();
    // The unique_ptr in `trails` owns the trail, so its lifetime is tied to this beam and not to
    // the common effect list.
    trail->flags |= kEffectOwnedElsewhere;
    for (const char16_t* name : {u"shine_00", u"ball_02"}) {
      BillboardParam param;
      make_billboard_param(param, centre, 8.0f * size, 8.0f * size, glow_colour(beam_blue), uv_rect_t{}, 0.0f);
      // The heads outlive the trip along the spiral by half: a lifetime of 1.2 gives 1.8 s. A
      // trail does not count as spent while it still has heads, so they also keep the beam alive.
      auto head = std::make_unique<CBillboard>(1.5 * lifetime, param, kWorldLayer);
      load_effect_texture(head->texture, name);
      set_fade(*head, 0.1f, 0.8f);
      head->depth_test = 0;
      trail->heads.push_back(std::move(head));
    }
  }
}

CThunderBeam::~CThunderBeam() = default;

D3DXVECTOR3 CThunderBeam::spiral_point(float side, double progress) const
{
  const float p = float(progress);
  // The angle runs from 90 degrees down by 540 as p goes from 0 to 1. With radius 20 and no
  // offset, p = 0.5 gives -180 degrees at distance 10, so side +1 lies at (-10, 0, 0) from the
  // centre and side -1 at (10, 0, 0).
  const float psi = kPi / 2.0f - 3.0f * kPi * p + angle_offset;
  const float r = radius * p;
  return centre + D3DXVECTOR3(r * std::cos(psi), 0.0f, r * std::sin(psi)) * side;
}

void CThunderBeam::add_points(double t, double dt)
{
  const int n = crossings(t, dt, kPointPeriod);
  for (int i = 1; i <= n; ++i) {
    const double progress = std::min(1.0, (t - dt + kPointPeriod * i) / lifetime);
    trails[0]->AddPoint(spiral_point(1.0f, progress));
    trails[1]->AddPoint(spiral_point(-1.0f, progress));
    // Past the end every further point would be the same clamped one, so the rest of this frame's
    // points are skipped.
    if (progress >= 1.0) break;
  }
}

void CThunderBeam::crackle(double at)
{
  // The clamp matters at the start, when looking 0.12 s back gives a negative time; those points
  // stay at the centre.
  const auto progress = [&](double when) { return std::clamp(when / lifetime, 0.0, 1.0); };
  const float a = angle(), e = angle();
  // One offset serves both sides and is mirrored by `side`, so the kinks keep the point symmetry
  // of the trails.
  const D3DXVECTOR3 offset = dir_from_angles(e, a) * (6.0f * size);
  const float width = (size / 0.4f) * (0.3f + 0.9f * effect_r());
  const float segment = 2.0f + 2.0f * effect_r();
  const int32_t count = 4 + int32_t(4.0f * effect_r());
  for (const float side : {1.0f, -1.0f})
    for (int k = 0; k < 2; ++k) {
      // The arc spans the last 0.12 s of the trail: from the current point, through the point 0.06
      // s back pushed out by the offset, to the oldest one.
      auto* arc = new tobiro::effects::CLightningVolt(
          spiral_point(side, progress(at)), spiral_point(side, progress(at - 0.06)) + offset * side,
          spiral_point(side, progress(at - 0.12)), width, 0.7, segment, count);
      // Blue arcs keep the texture the constructor gave them.
      if (!arc_blue) load_effect_texture(arc->texture, u"thunder_04");
      arc->pinch_ends = 1;
      arc->depth_test = 0;
    }
}

bool CThunderBeam::glow(double at)
{
  bool reached_end = false;
  for (int i = 0; i < 5; ++i) {
    // Each pair of glows lies up to about 0.6 s behind the head, scattered along the stretch just
    // travelled.
    const double progress = std::min(1.0, (at - 0.6 * effect_r()) / lifetime);
    const float psi = kPi / 2.0f - 3.0f * kPi * float(progress) + angle_offset;
    const float distance = (0.9f + 0.2f * effect_r()) * radius * float(progress);
    const D3DXVECTOR3 offset(distance * std::cos(psi), 0.0f, distance * std::sin(psi));
    for (const float side : {1.0f, -1.0f}) {
      const double life = 0.2 + 0.1 * effect_frand();
      const float extent = (1.2f + 2.4f * effect_r()) * size;
      CBillboard* b = flash_billboard(u"ball_02", life, kWorldLayer, centre + offset * side, extent, extent, 0.0f,
                                      glow_colour(beam_blue));
      if (b == nullptr) continue;
      set_fade(*b, 0.0f, 1.0f);
      // Set after set_fade, so that the flicker is the easing that stays in force.
      b->opacity.ease = ease_flicker;
      b->depth_test = 0;
    }
    // The fifth pair's value is the one returned, so the end falls at random after the lifetime:
    // with 1.2 s and at = 1.5, a draw of up to 0.5 ends the emission.
    reached_end = progress >= 1.0;
  }
  return reached_end;
}

bool CThunderBeam::Update(double dt)
{
  int idle = 0;
  for (std::unique_ptr<CEffectBeam>& trail : trails) {
    if (!trail) return false;
    if (spent(*trail)) {
      ++idle;
      continue;
    }
    // Nothing else moves the unregistered trail's clock, so its time has to be advanced here
    // before its Update.
    trail->time += dt;
    trail->Update(dt);
  }
  // The end comes only when both trails are spent. After `done` the beam emits nothing more but
  // stays until the remaining points and heads have run out.
  if (idle == 2) return false;
  if (done) return true;
  const double t = time;
  add_points(t, dt);
  const double head = std::min(1.0, t / lifetime);
  trails[0]->MoveHead(spiral_point(1.0f, head));
  trails[1]->MoveHead(spiral_point(-1.0f, head));
  const int n = crossings(t, dt, kArcPeriod);
  for (int i = 1; i <= n; ++i) {
    const double at = t - dt + kArcPeriod * i;
    crackle(at);
    if (glow(at)) {
      done = true;
      return true;
    }
  }
  return true;
}

bool CThunderBeam::Draw()
{
  for (std::unique_ptr<CEffectBeam>& trail : trails) {
    if (!trail) return false;
    if (!spent(*trail)) trail->Draw();
  }
  return true;
}

CThunderBomb::CThunderBomb(const D3DXVECTOR3& centre_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), centre(centre_), size(size_)
{
  spawn_ring_wave(centre, 0x00969632u, 20.0f * size, 0xFFC85032u, 1.0f, 0.8);
}

void CThunderBomb::sphere_arc(double at) const
{
  // Arcs grow with the age of the burst, from 0.4 of full size to all of it: at 0.35 s the factor
  // is 0.7. It scales reach and width alike.
  const float f = float(std::min(1.0, 0.4 + 0.6 * at / kDuration));
  const float reach = 5.0f * size * (0.9f + 0.2f * effect_r()) * f;
  const float width = 2.0f * size * (0.1f + 0.1f * effect_r()) * f;
  const float a = angle(), e = angle();
  // Each sweep is 90 to 180 degrees in a random sense. The middle point takes half of both sweeps
  // on the same sphere, so the arc bends round the surface instead of cutting through it.
  const float sweep_a = coin_sign() * (kPi / 2.0f + kPi / 2.0f * effect_r());
  const float sweep_e = coin_sign() * (kPi / 2.0f + kPi / 2.0f * effect_r());
  const double life = 0.2 + 0.15 * effect_r();
  const float tail = 0.4f + 0.4f * effect_r();
  CLightningRun* run = new_lightning_run(u"thunder_04", on_sphere(centre, reach, a, e), tail,
                                         on_sphere(centre, reach, a + sweep_a / 2.0f, e + sweep_e / 2.0f),
                                         on_sphere(centre, reach, a + sweep_a, e + sweep_e), width, size, 15, life);
  run->depth_test = 0;
}

void CThunderBomb::bolt() const
{
  const float f = 0.8f + 0.4f * effect_r();
  const float reach = 5.0f * size * (0.9f + 0.2f * effect_r()) * f;
  const float width = 2.0f * size * (0.1f + 0.1f * effect_r()) * f * 1.5f;
  const float end_azimuth = angle(), end_elevation = angle();
  const D3DXVECTOR3 end = on_sphere(centre, 5.0f * reach, end_azimuth, end_elevation);
  const float mid_azimuth = angle(), mid_elevation = angle();
  // The halfway point is pushed by one reach in a random direction. With size 2 and draws of 0.5
  // the reach is 10, the bolt ends 50 away and its bend lies 10 from the halfway mark.
  const D3DXVECTOR3 mid = (centre + end) * 0.5f + dir_from_angles(mid_elevation, mid_azimuth) * reach;
  const D3DXVECTOR3 first = mid - centre, second = end - mid;
  const float path = D3DXVec3Length(&first) + D3DXVec3Length(&second);
  const float segment = size != 0.0f ? size : path * width / 10.0f;
  CLightningRun* run =
      new_lightning_run(u"thunder_04", centre, 0.4f, mid, end, width, segment, 20, 0.2 + 0.15 * effect_r());
  run->depth_test = 0;
}

void CThunderBomb::spark(int index) const
{
  const double life = 0.5 + 0.3 * effect_r();
  // The index restarts at 0 in each Update, so it alternates half and full size within a frame and
  // gives the first two sparks their own colour.
  const float extent = (1.0f + effect_r()) * size * (index % 2 == 0 ? 0.5f : 1.0f);
  D3DXVECTOR3 d;
  const float reach = (4.0f + 3.0f * effect_r()) * size;
  random_unit_vector(d);
  if (CBillboard* glow =
          spawn_flying_glow(centre, centre + d * reach, index < 2 ? 0xFFC85032u : 0xFF969632u, life, extent))
    glow->depth_test = 0;
}

bool CThunderBomb::Update(double dt)
{
  const double t = time;
  const int arcs = crossings(t, dt, 0.02);
  for (int i = 1; i <= arcs; ++i) sphere_arc(t - dt + 0.02 * i);
  const int bolts = crossings(t, dt, 0.01);
  for (int i = 0; i < bolts; ++i)
    if (coin()) bolt();
  const int sparks = crossings(t, dt, 0.005);
  for (int i = 0; i < sparks; ++i) spark(i);
  return kDuration > t;
}

CPlanetThunderSpark::CPlanetThunderSpark(const D3DXVECTOR3& position_, double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterReuse), position(position_)
{
  BillboardParam param;
  make_billboard_param(param, position, 100.0f, 100.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  // This billboard only supplies the screen rectangle. Its Update result is ignored below, so its
  // 1.0 s lifetime does not end the effect.
  clock = std::make_unique<CBillboard>(1.0, param, kWorldLayer);
  new CThunderBeam(position, 0.4f, 20.0f, 0.0f, false, false, 1.2);
}

CPlanetThunderSpark::~CPlanetThunderSpark() = default;

bool CPlanetThunderSpark::Update(double dt)
{
  if (!clock) return false;
  const double step = group_step(*this, dt);
  clock->time += step;
  clock->Update(step);
  const double t = time;
  // At most one beam starts in a frame, even if a long one crosses several 0.2 s marks. The
  // constructor made the first, so these three are turned by 10, 20 and 30 degrees.
  if (beams < 4 && crossings(t, dt, 0.2) > 0) {
    new CThunderBeam(position, 0.4f, 20.0f, float(beams) * kPi / 18.0f, false, false, 1.2);
    ++beams;
  }
  // Only the frame that passes the bomb time gets here, so the bursts, explosions and sounds start
  // once.
  if (threshold_crossed(t, dt, kBombTime)) {
    for (int i = 0; i < 2; ++i) new CThunderBomb(position, 2.0f);
    for (const float size : {6.0f, 4.0f})
      new CExplode(position, {.size = size,
                              .start_radius = size / 2.0f,
                              .end_radius = 24.0f,
                              .sphere = true,
                              .argb = 0xC85032u,
                              .duration = 0.8});
    play_all({u"ef146b", u"ef153", u"ef931", u"ef803"});
  }
  return t < kEndTime;
}

void CPlanetThunderSpark::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!clock) return;
  float r[4];
  clock->GetScreenRect(r);
  out.push_back({r[0], r[1], r[2], r[3]});
}

CPlanetThunderSpark* spawn_planet_thunder_spark(const tobiro::effects::EffectSpawnParam& param)
{
  // Without the application object the block's own position is used; the depth comes from the
  // block either way.
  const D3DXVECTOR3 look = g_d3d_app != nullptr ? g_d3d_app->look_at : point_of(param.position);
  return new CPlanetThunderSpark(D3DXVECTOR3(look.x, look.y, param.position.z - 1.0f), param.start_time);
}

}  // namespace efEffect
