/*
 * Runs two timed effects, a falling pan and a flying bolt, and the spawners that combine bolts
 * with flashes, explosions and sounds. CMorningShot launches its pan when constructed and then
 * just watches the clock for its two hits. CByako makes its trail in its first update, keeps a
 * handle to it, and feeds it one point per update until the target is reached; the trail then
 * plays out without it. The spawners line up their parts by giving them matching delays or
 * negative start times.
 */
#include "effects/catalogue/lightning/byako_bolts.h"

#include <cmath>
#include <limits>
#include <memory>

#include "effects/beam_trail.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/screen_model/explosions.h"
#include "effects/catalogue/lightning/gather_bursts.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"
#include "foundation/log.h"
#include "foundation/random.h"

using tobiro::effects::CEffectBeam;

namespace efEffect {
namespace {

constexpr float kDropHeight = 40.0f;
// One forty-fifth of a second.
constexpr double kSparkTick = 0.022222222222222223;
constexpr int kStrikes = 30;

}  // namespace

CMorningShot::CMorningShot(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(size_)
{
  // The pan's lifetime equals its fall time, so it disappears as the first hit goes off. It is
  // read here once: changing drop_time later would move the hits but not the pan. If the pan
  // cannot be made, the hits still happen.
  if (CBillboard* pan = flash_billboard(u"frypan", drop_time, 0, position + D3DXVECTOR3(0.0f, kDropHeight, 0.0f), size,
                                        size, 0.0f, 0xFFFFFFFFu))
    set_position_to(*pan, ease::linear, position);
}

void CMorningShot::impact(bool first) const
{
  const float c = 5.0f * size;
  // The second hit repeats the sparks, rings and streaks below but leaves out these circles and
  // the sounds.
  if (first) {
    for (int i = 0; i < 3; ++i)
      if (CBillboard* ring = spawn_billboard(u"circle_11", position, 0.4, 2.2f * c, 0x50644BC8u, kWorldLayer))
        set_delay(*ring, 0.05 * i);
    for (int i = 0; i < 2; ++i)
      if (CBillboard* glow = spawn_billboard(u"circle_04", position, 0.4, 2.6f * c, 0x50FFFFFFu, kWorldLayer))
        set_delay(*glow, 0.08 * i);
  }
  spawn_spark_burst(position, 0xC8C86432u, c);
  spawn_impact_rings(position, 0xF0C83232u, 2, 1.4f, c, 0.0);
  spawn_hit_streaks_n(position, 0xF0C83232u, 12, 1.0f, 1.2f * c, 0.8, 0.0);
  if (first) play_all({u"sb005", u"sb001", u"sb000", u"sb006", u"ef909", u"ef044", u"ef703"});
}

bool CMorningShot::Update(double dt)
{
  const double t = time;
  // Two separate tests rather than an else, so one long frame that passes both 0.5 s and 0.62 s
  // still plays both hits in order.
  if (threshold_crossed(t, dt, drop_time)) impact(true);
  if (threshold_crossed(t, dt, drop_time + 0.12)) {
    impact(false);
    return false;
  }
  return true;
}

byako_colours byako_colour_set(int set)
{
  switch (set) {
    case 1:
      return {0xC8B42828u, 0x78FF3C28u, 0xA0B45050u};
    case 4:
      return {0xC88C8C28u, 0x78C8C828u, 0xA08C8C50u};
    case 5:
      return {0xC87828B4u, 0x78B43CFFu, 0xA07850B4u};
    case 7:
      return {0xC82828C8u, 0x783C3CFFu, 0xA05050C8u};
    default:
      return {0xC828A028u, 0x7828DC28u, 0xA050A050u};
  }
}

CByako::CByako(const D3DXVECTOR3& start_, const D3DXVECTOR3& target_, float size_, int color_set_, double travel_time_,
               double trail_life_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      trail_life(trail_life_),
      travel_time(travel_time_),
      current(start_),
      start(start_),
      target(target_),
      size(size_),
      color_set(color_set_)
{
}

CEffectBeam* CByako::make_trail(uint32_t colour, float half_width)
{
  return new CEffectBeam(colour, 1, half_width, trail_life, 1.0f);
}

CEffectBeam* CByako::start_trail()
{
  const byako_colours colours = byako_colour_set(color_set);
  // For size 1.2, w is 0.84, which gives a trail half width of 1.344 and a head 5.04 across.
  const float w = 0.7f * size;
  CEffectBeam* trail = make_trail(colours.trail, 1.6f * w);
  if (trail == nullptr) {
    debug_log("CByako: its trail could not be made; the bolt ends after its travel time");
    return nullptr;
  }
  load_effect_texture(trail->texture, u"beam_00");
  trail->u_min = 0.0f;
  trail->u_max = 0.25f;
  trail->AddPoint(current);
  // Each point narrows with its age instead of fading.
  trail->fade_mode = 0;
  BillboardParam param;
  make_billboard_param(param, current, 6.0f * w, 6.0f * w, colours.head, uv_rect_t{0.0f, 0.5f, 0.5f, 1.0f}, 0.0f);
  // The flight time is not passed to the head, so it gets a practically endless lifetime; Update
  // replaces it with a finite one on arrival.
  auto head = std::make_unique<CBillboard>(double(std::numeric_limits<float>::max()), param, kWorldLayer);
  load_effect_texture(head->texture, u"par01");
  head->depth_test = 0;
  trail->heads.push_back(std::move(head));
  trail->depth_test = 0;
  beam = effect_handle(trail);
  return trail;
}

void CByako::drop_spark() const
{
  const double life = 0.4 + 0.2 * effect_frand();
  const float sigma = (1.0f + 2.0f * effect_r()) * size;
  // The set's own alpha gives way to a random 100..159, so just the RGB part of the spark colour
  // matters.
  const uint32_t colour = with_alpha(byako_colour_set(color_set).spark, 100u + xorshift128_next() % 60u);
  const float a = kTwoPi * effect_r();
  // The radius is linear in the draw, without a square root, so sparks gather towards the bolt's
  // centre line.
  const float r = 3.0f * effect_r() * size;
  const D3DXVECTOR3 p = current + D3DXVECTOR3(r * std::cos(a), 0.0f, r * std::sin(a));
  CBillboard* spark = flash_billboard(u"ball_02", life, kWorldLayer, p, sigma, sigma, 0.0f, colour);
  if (spark == nullptr) return;
  set_position_to(*spark, ease::square, p - D3DXVECTOR3(0.0f, (8.0f + 4.0f * effect_r()) * size, 0.0f));
}

bool CByako::Update(double dt)
{
  const double t = time;
  CEffectBeam* trail = nullptr;
  if (!beam_tried) {
    // Made here rather than in the constructor, where a call to the virtual make_trail would not
    // reach an override. The flag is set before the attempt, so a failure is not retried every
    // frame.
    beam_tried = true;
    trail = start_trail();
  } else {
    // The bolt does not own the trail, so it looks it up anew each time; null here means it is
    // gone, and the bolt just waits out its travel time.
    trail = dynamic_cast<CEffectBeam*>(effect_from_handle(beam));
  }
  if (trail == nullptr) return t < travel_time;
  if (!arrived) {
    // A travel time of 0 gives infinity or NaN, and both fail the test below, so the bolt arrives
    // at once.
    const float f = float(t / travel_time);
    if (f < 1.0f) {
      current = start + (target - start) * f;
    } else {
      if (!trail->heads.empty() && trail->heads.front()) {
        CBillboard& head = *trail->heads.front();
        // The head now lasts as long as the trail's last point and fades over that remainder.
        // Arriving at t = 0.1 with a trail life of 0.3 gives a lifetime of 0.4 and a fade from
        // 0.25 of it.
        head.lifetime = t + trail_life;
        set_fade(head, 0.0f, float(t / (t + trail_life)));
      }
      arrived = true;
    }
  }
  // Sets the exact end point, so the last trail point is not left short of the target by the frame
  // step.
  if (arrived) current = target;
  trail->AddPoint(current);
  // Drops a spark when this update entered a new tick: t = 0.05 with dt = 1/60 goes from tick 1 to
  // tick 2. A long frame that spans several ticks still drops one.
  if (std::trunc(t / kSparkTick) != std::trunc((t - dt) / kSparkTick)) drop_spark();
  return !arrived;
}

void spawn_byako_strikes(const D3DXVECTOR3& position, float s)
{
  for (int i = 0; i < kStrikes; ++i) {
    const double d = 0.075 * i;
    const float a = kTwoPi * effect_r();
    // The square root spreads the points evenly over the disc: a draw of 0.25 gives radius 10,
    // which holds a quarter of the area.
    const float r = 20.0f * std::sqrt(effect_r());
    const D3DXVECTOR3 ground = position + D3DXVECTOR3(r * std::cos(a), 0.0f, r * std::sin(a));
    const D3DXVECTOR3 sky = ground + D3DXVECTOR3(5.0f, 20.0f, 0.0f);
    if (CPrimitive* glow = flat_primitive(u"ball_05", 2.0, ground, 0.0f, 0.0f, 0.0f, 0xF0C85032u)) {
      set_size_within(*glow, 7.0f * s, 0.5f);
      set_fade(*glow, 0.5f, 0.95f);
      set_delay(*glow, d);
    }
    // The pointer is not kept, since the bolt is already in the effect table. It starts at d + 1.0
    // and flies 0.1 s, which is why the explosion below waits until d + 1.1.
    for (int k = 0; k < 2; ++k) (new CByako(sky, ground, 2.0f * s, 1, 0.1, 0.3))->time = -(d + 1.0);
    if (i % 2 == 0)
      for (const char16_t* name : {u"ef044", u"ef082", u"ef933"}) play_after(name, d + 1.0);
    (new CExplosion(ground, {.size = 8.0f * s, .sound = i % 3 == 0, .flash = 0.3f, .scheme = 1}))->time = -(d + 1.1);
  }
  for (int j = 0; j < 3; ++j)
    for (const char16_t* name : {u"ef077", u"ef147", u"ef148"}) play_after(name, 0.9 * j);
  play_all({u"ef104"});
}

void spawn_byako_bolt(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float s, int set, double travel_time)
{
  struct flash_colours {
    uint32_t streaks, shine_rgb, shine_end;
  };
  const flash_colours c = [set]() -> flash_colours {
    switch (set) {
      case 1:
        return {0xC8C86432u, 0xC86432u, 0x00C83232u};
      case 4:
        return {0xC8969632u, 0x969632u, 0x00502814u};
      case 5:
        return {0xC8C86496u, 0xC86496u, 0x0028143Cu};
      case 7:
        return {0xC86464C8u, 0x6464C8u, 0x003232C8u};
      default:
        return {0xC864FA14u, 0x64FA14u, 0x00145014u};
    }
  }();
  // Flash and bolt sizes are fixed; s scales just the explosion at the target.
  for (int i = 0; i < 3; ++i) {
    spawn_hit_streaks(from, c.streaks, 0.1f, 13.499999f, 1.0, 0.07 * i);
    spawn_shine(from, c.shine_rgb, 18.75f, c.shine_end, 0.2, 0.07 * i);
  }
  for (int k = 0; k < 2; ++k) new CByako(from, to, 1.2f, set, travel_time, 0.3);
  play_all({u"ef044", u"ef082", u"ef933"});
  spawn_ring_explosion(to, set, s, travel_time);
}

void spawn_orange_hit_grid(const D3DXVECTOR3& position, float s)
{
  static constexpr int kGrid[3][4][2] = {
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}}, {{2, 0}, {-2, 0}, {0, 2}, {0, -2}}};
  for (int wave = 0; wave < 3; ++wave)
    for (const auto& cell : kGrid[wave]) {
      // The waves land 5, about 7.07 and 10 units from the centre, at 0, 0.1 and 0.2 s. The
      // spacing does not follow s, and the centre itself gets no hit.
      const double delay = 0.1 * wave;
      const D3DXVECTOR3 q = position + D3DXVECTOR3(5.0f * float(cell[0]), 0.0f, 5.0f * float(cell[1]));
      spawn_hit_flash(q, 0xA0C85032u, 0xDCC85032u, s, 1.2f, 3.9269910f, true, delay);
      spawn_ball_streaks(q, 0x8CC86432u, 0.15f, 1.1f * s, 8, 0.6, delay);
      spawn_impact_rings(q, 0xDCC85032u, 1, 1.0f, s, delay);
    }
  play_all({u"ef044", u"sb001", u"sb022", u"ef703"});
}

}  // namespace efEffect
