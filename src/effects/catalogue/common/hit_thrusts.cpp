/*
 * Builds a thrust hit as a short-lived controller that emits other effects along one direction.
 * CHitThrust3::Update works from the effect's clock: two cones as it passes 5 ms, then tubes and
 * shafts at their own periods until 0.35 s, stopping early when a mesh cannot be built. The free
 * functions that start a thrust pass it half the size they are given and surround it with rings,
 * sparks, lightning or sounds. A late start is made by setting the clock below zero, so the timing
 * in Update must stay based on `time`.
 */
#include "effects/catalogue/common/hit_thrusts.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/thunder_strikes.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr double kConeTime = 0.005;
constexpr double kTubePeriod = 0.045;
constexpr double kShaftPeriod = 0.035;
constexpr double kThrustTime = 0.35;
constexpr uint32_t kMostShafts = 4;
constexpr float kEighthTurn = 0.7853982f;

// The packed colours are ARGB with alpha in the top byte: cone_argb has full alpha and tube_argb
// has alpha 0. The float triples are red, green and blue on a scale of 0 to 255.
struct palette {
  uint32_t cone_argb, tube_argb;
  float cone_end[3], tube_end[3], shaft[3];
  uint32_t facing_ring;
};
constexpr palette kRed = {0xffff6446u, 0x00c86432u, {200, 50, 50}, {255, 100, 70}, {200, 80, 50}, 0x64c89664u};
constexpr palette kBlue = {0xff87cdebu, 0x006464c8u, {50, 50, 200}, {30, 145, 255}, {135, 205, 235}, 0x646464c8u};
constexpr float kWhite[3] = {255, 255, 255};

void standing_rings(const D3DXVECTOR3& p, float s, const D3DXVECTOR3& axis, uint32_t ring_argb, uint32_t glow_argb)
{
  for (int i = 0; i < 2; ++i)
    if (CPrimitive* ring = spawn_primitive(u"circle_11", p, 0.4, 2.0f * s, ring_argb, &axis))
      set_delay(*ring, 0.08 * i);
  spawn_primitive(u"circle_04", p, 0.4, 4.0f * s, glow_argb, &axis);
}

}  // namespace

CHitThrust3::CHitThrust3(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, bool blue_, float size_)
    : CHitThrust3(position_, direction_, blue_, size_, false)
{
}

CHitThrust3::CHitThrust3(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, bool blue_, float size_,
                         bool sky_tubes)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      direction(direction_),
      size(size_),
      blue(blue_),
      sky_tubes_(sky_tubes)
{
  for (const char16_t* name : {u"ball_02", u"explo_00", u"circle_11", u"effect06", u"effect09"})
    preload_effect_texture(resources, name);
}

bool CHitThrust3::Update(double dt)
{
  if (threshold_crossed(time, dt, kConeTime) && !put_cones()) return false;
  // The last update can run past 0.35 s. Holding f at 1 keeps 1 - f from going negative under the
  // square root in put_tube.
  const float f = float(std::min(1.0, time / kThrustTime));
  for (int n = tubes_.due(time, dt, kTubePeriod, kNoEnd); n > 0; --n)
    if (!put_tube(f)) return false;
  // The count is checked once per update: one long step may make more.
  const int shafts = shafts_.due(time, dt, kShaftPeriod, kNoEnd);
  // With three shafts made and three more due in one long step, the test passes once and the total
  // reaches six; the next update then adds none.
  if (shafts_made < kMostShafts)
    for (int n = shafts; n > 0; --n)
      if (!put_shaft()) return false;
  return time < kThrustTime;
}

bool CHitThrust3::put_cones()
{
  const palette& c = blue ? kBlue : kRed;
  const cylinder_look cone = {c.cone_argb, {0.0f, 0.01f, 2.0f, 1.0f}, 16, 0.1f, 1.4f, u"effect06"};
  for (int i = 0; i < 2; ++i) {
    // The cones start 2.25 units behind the point, a distance that does not grow with size, while
    // their final width does.
    CEffectModel* m = axis_cylinder(0.3, position - direction * 2.25f, D3DXVECTOR3(0.0f, 3.0f, 0.0f), 0.0f, cone,
                                    direction, kWhite, c.cone_end, 100, 100);
    if (m == nullptr) return false;
    scale_to(*m, ease::sqrt, D3DXVECTOR3(2.0f * size, 3.0f, 2.0f * size));
    const float twist = kEighthTurn * effect_r();
    m->angle_track.callback = tween_float;
    m->angle_track.ease = ease_fn(ease::linear);
    // Negating the second twist turns the two cones against one another; their amounts differ too,
    // as the twist is drawn anew for each.
    m->angle_track.p1[0] = i == 0 ? twist : -twist;
    model_fade(*m, 0.3f, 0.4f);
  }
  return true;
}

// `f` is the elapsed share of the thrust. Later tubes start further ahead and open less: with size
// 1, f = 0.75 puts the tube 2.25 ahead and opens it to 2 * sqrt(0.25) = 1, and at f = 1 the target
// width is 0.
bool CHitThrust3::put_tube(float f)
{
  const palette& c = blue ? kBlue : kRed;
  const cylinder_look tube = {c.tube_argb, {0.0f, 0.01f, 6.0f, 1.0f}, 20, 0.4f, 1.0f, u"effect06"};
  CEffectModel* m =
      axis_cylinder(0.225, position + direction * (3.0f * size * f), D3DXVECTOR3(0.0f, 2.0f, 0.0f), kTwoPi * effect_r(),
                    tube, direction, kWhite, sky_tubes_ ? kBlue.tube_end : c.tube_end, 150, 100);
  if (m == nullptr) return false;
  const float open = 2.0f * size * std::sqrt(1.0f - f);
  scale_to(*m, ease::sqrt, D3DXVECTOR3(open, 2.0f, open));
  model_fade(*m, 0.35f, 0.4f);
  return true;
}

bool CHitThrust3::put_shaft()
{
  const palette& c = blue ? kBlue : kRed;
  const cylinder_look shaft = {c.cone_argb, {0.0f, 0.01f, 3.0f, 0.8f}, 16, 1.0f, 1.0f, u"effect01"};
  CEffectModel* m = axis_cylinder(0.2, position, D3DXVECTOR3(size, 0.0f, size), kTwoPi * effect_r(), shaft, direction,
                                  c.shaft, c.shaft, 50, 100);
  if (m == nullptr) return false;
  // The shaft starts `size` wide with no length and ends 6 * size long with no width, so it thins
  // to a line as it shoots out.
  scale_to(*m, ease::sqrt, D3DXVECTOR3(0.0f, 6.0f * size, 0.0f));
  m->uv_track.callback = tween_float4;
  m->uv_track.ease = ease_fn(ease::sqrt);
  m->uv_track.p1[0] = 0.0f;
  m->uv_track.p1[1] = 0.0f;
  m->uv_track.p1[2] = 1.0f;
  m->uv_track.p1[3] = 1.0f;
  model_fade(*m, 0.3f, 0.6f);
  // The ring is optional: without it the shaft still counts and the thrust goes on, whereas a
  // missing shaft mesh ends the thrust.
  if (CPrimitive* ring = flat_primitive(u"circle_11", 0.4000000059604645, position, 0.0f, 0.0f, 0.0f, c.facing_ring,
                                        direction, true)) {
    set_size_to(*ring, ease::sqrt, 1.3f * size, 1.3f * size);
    set_fade(*ring, 0.2f, 0.3f);
  }
  ++shafts_made;
  return true;
}

CHitThrust2::CHitThrust2(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, bool variant, float size_)
    : CHitThrust3(position_, direction_, variant, size_, true)
{
  play_all({u"ef704", u"ef933"});
}

void spawn_spark_streak_burst(const D3DXVECTOR3& position, uint32_t rgb, float size)
{
  for (int i = 0; i < 24; ++i) {
    const double lifetime = 0.4 + 0.1 * effect_frand();
    const float length = (1.6f + 0.9999999f * effect_r()) * 1.5f * 0.35f * size;
    const float roll = kTwoPi * effect_r();
    // Width is a fraction of this streak's own length, from 0.002 upwards, so streaks stay thin at
    // whatever size is asked for.
    const float width = (0.002f + 0.018f * effect_r()) * length;
    // The remainder is 0 to 79, giving an alpha of 160 to 239.
    const uint32_t colour = with_alpha(rgb == 0 ? 0xffffffu : rgb, 160u + effect_u32() % 80u);
    const float slide = 2.7f + 0.5f * effect_r();
    if (CBillboard* streak = spawn_spark_streak(position, colour, lifetime, length, width, roll, slide))
      set_delay(*streak, 0.2 * effect_frand());
  }
}

void spawn_hit_thrust(const D3DXVECTOR3& position, float size, const D3DXVECTOR3& direction, double delay)
{
  auto* thrust = new CHitThrust3(position, direction, false, 0.5f * size);
  // A negative clock is the delay: with 0.3 the thrust needs 0.305 s to reach the cones. The
  // sounds do not follow this clock, so they are given the same delay separately.
  thrust->time = -delay;
  play_after(u"ef704", delay);
  play_after(u"ef044", delay);
}

void spawn_hit_thrust_scatter(const D3DXVECTOR3& position, float size, const D3DXVECTOR3& direction)
{
  constexpr float kBelowOne = 0.99999994f;
  for (int i = 0; i < 10; ++i) {
    const float elevation = kTwoPi * kBelowOne * effect_r();
    const float azimuth = kTwoPi * kBelowOne * effect_r();
    // The start points lie half a `size` from the position, but the ten thrusts share one
    // direction. The last starts 0.9 s late, and each brings its own two sounds.
    spawn_hit_thrust(position + dir_from_angles(elevation, azimuth) * (0.5f * size), size, direction, 0.1 * i);
  }
}

void spawn_hit_thrust_blue(const D3DXVECTOR3& position, float size, const D3DXVECTOR3& direction)
{
  standing_rings(position, size, direction, 0x646464c8u, 0x64ffffffu);
  spawn_spark_streak_burst(position, 0, size);
  new CHitThrust3(position, direction, true, 0.5f * size);
  play_all({u"ef704", u"ef933", u"ef061", u"ef806"});
}

D3DXVECTOR3 heading_of(float angle) { return D3DXVECTOR3(std::sin(angle), 0.0f, std::cos(angle)); }

// The result is not normalised: (3, 0, 0) comes back with length 3.
D3DXVECTOR3 thrust_direction(const D3DXVECTOR3& given)
{
  const float length = D3DXVec3Length(&given);
  // A length that is not a number fails the first comparison, and an infinite one is caught by
  // isfinite; both fall back to the third row of the camera frame.
  if (length > 1e-6f && std::isfinite(length)) return given;
  const D3DXMATRIX frame = camera_frame();
  return D3DXVECTOR3(frame._31, frame._32, frame._33);
}

void spawn_thunder_thrust(const D3DXVECTOR3& position, float size, float angle)
{
  tobiro::effects::EffectSpawnParam volt;
  volt.position = {position.x, position.y, position.z};
  // The heading angle travels in the `mirror` field, and heading_of turns the same angle into the
  // thrust's direction, which keeps bolt and thrust aligned.
  volt.mirror = angle;
  volt.scale = 0.3f * size;
  // This comes to 2 * size: for size 3 the scale is 0.9 and the value 6.
  volt.set_value(0.3f * size * 20.0f / 3.0f);
  spawn_lightning_volt(volt, true);
  spawn_hit_thrust_blue(position, size, heading_of(angle));
}

}  // namespace efEffect
