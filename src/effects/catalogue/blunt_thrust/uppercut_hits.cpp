/*
 * Builds upward and downward blows out of sparks, streaks and a trail of small bombs. Each hit
 * throws its ring and 24 sparks in the constructor, then its Update places a CTwinkleBom for every
 * trail step due and adds streaks early on. The fraction f drives the trail: it sets where a bomb
 * goes and how large it is, and the hit ends once f reaches 1. The bombs run on their own clock,
 * so they go on after the hit that made them.
 */
#include "effects/catalogue/blunt_thrust/uppercut_hits.h"

#include <cmath>

#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"

namespace efEffect {
namespace {

constexpr double kTrailPeriod = 0.05;
constexpr double kStreakPeriod = 0.01;
constexpr double kStreaksUntil = 0.25;
constexpr float kStreakTilt = 0.628319f;
constexpr float kUpLean = 0.3490659f;    // 20 degrees
constexpr float kDownLean = 2.4434610f;  // 140 degrees

// One of the sparks an uppercut throws from a disc of `start_radius` around
// the point; `sideways` pushes it along x, `sense` up (1) or down (-1).
void put_thrown_spark(const D3DXVECTOR3& p, float unit, float start_radius, uint32_t rgb, float sideways, float sense)
{
  // An even draw of the radius puts more sparks near the centre of the disc than near its rim.
  const float u = effect_r() * start_radius;
  const float phi = kTwoPi * effect_r();
  const D3DXVECTOR3 start = p + D3DXVECTOR3(u * std::cos(phi), 0.0f, u * std::sin(phi));
  const double lifetime = 0.8 + 0.4 * effect_frand();
  const float half = (0.15f + 0.35f * effect_r()) * unit;
  const uint32_t colour = with_alpha(rgb, 140u + effect_u32() % 115u);
  CBillboard* spark = flash_billboard(u"ball_02", lifetime, kWorldLayer, start, half, half, 0.0f, colour);
  const float azimuth = kTwoPi * effect_r();
  const float elevation = kTwoPi * effect_r();
  const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
  const float h = 1.8f - 1.4f * effect_r();
  const float m = (1.0f + effect_r()) * unit;
  // sense flips only this launch speed; the pull below is downward for both, so sparks of a
  // downward blow gain speed from the start.
  const float rise = sense * (7.0f + 7.0f * effect_r()) * unit;
  if (spark == nullptr) return;
  set_motion(*spark, ease::linear,
             D3DXVECTOR3((sideways + h * d.x * m) * unit, (rise + h * d.y) * unit, h * d.z * m * unit),
             D3DXVECTOR3(0.0f, -15.0f * unit, 0.0f));
  set_fade(*spark, 0.0f, 0.7f);
}

// A fine spark streak standing over the point, tilted at random to one side
// by up to a tenth of a turn and leaned by `lean`.
void put_streak(const D3DXVECTOR3& p, float height_scale, uint32_t rgb, float lean)
{
  const float r1 = effect_r();
  // q shortens and tilts the streak together: 0 gives full height and no tilt, 1 gives 60% height
  // and 36 degrees. Squaring favours upright streaks, as a draw of 0.5 gives q = 0.25, 90% height
  // and 9 degrees.
  const float q = r1 * r1;
  const float height = (1.0f - 0.4f * q) * 1.6f * (1.6f + effect_r()) * height_scale;
  const uint32_t colour = with_alpha(rgb, 160u + effect_u32() % 80u);
  const double lifetime = 0.4 + 0.1 * effect_frand();
  const float width = (0.002f + 0.018f * effect_r()) * height;
  const float tilt = (effect_u32() & 1u) != 0 ? -kStreakTilt : kStreakTilt;
  spawn_spark_ball(p, colour, lifetime, width, height, tilt * q + lean, 2.7f + 0.5f * effect_r());
}

}  // namespace

CTwinkleBom::CTwinkleBom(const D3DXVECTOR3& position_, uint32_t argb, float spark_radius_, double lifetime_,
                         float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      size(size_),
      colour(argb),
      spark_radius(spark_radius_)
{
}

bool CTwinkleBom::Update(double dt)
{
  // The flashes wait for the first update, and started is set before the loop so that they are put
  // once even if a billboard fails.
  if (!started) {
    started = true;
    for (int i = 0; i < 2; ++i) {
      CBillboard* flash = flash_billboard(u"explo_00", lifetime, kWorldLayer, position, 0.5f * size, 0.5f * size,
                                          kTwoPi * effect_r(), colour);
      if (flash == nullptr) continue;
      set_size_to(*flash, ease::sqrt, size, size);
      set_fade(*flash, 0.2f, 0.7f);
      flash->depth_test = 0;
    }
  }
  // Sparks begin at 60% of the life and the bomb ends at 90%. For a life of 0.4 that is 0.24 s and
  // 0.36 s, with a round every 0.06 s. The check for a positive life keeps the period above zero.
  if (lifetime > 0.0 && time >= 0.6 * lifetime)
    for (int n = sparks_.due(time, dt, 0.15 * lifetime, kNoEnd); n > 0; --n)
      for (int i = 0; i < 20; ++i) put_spark();
  return time < 0.9 * lifetime;
}

void CTwinkleBom::put_spark()
{
  const float azimuth = kTwoPi * effect_r();
  const float elevation = kTwoPi * effect_r();
  const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
  // The square root moves sparks outward, a draw of 0.25 giving half of spark_radius. Each one
  // then drifts from 0.5 to 0.9 of that distance.
  const float q = std::sqrt(effect_r()) * spark_radius;
  const float w = (0.05f + 0.35f * effect_r()) * size;
  CBillboard* spark = flash_billboard(u"ball_02", 0.6 * lifetime, kWorldLayer, position + d * (0.5f * q), 0.5f * w,
                                      0.5f * w, 0.0f, colour);
  if (spark == nullptr) return;
  set_position_to(*spark, ease::linear, position + d * (0.9f * q));
  set_size_to(*spark, ease::sqrt, w, w);
  set_fade(*spark, 0.1f, 0.7f);
  spark->depth_test = 0;
}

CUpperHitEx::CUpperHitEx(const D3DXVECTOR3& position_, float direction_, float size_, bool upward_, bool variant_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      direction(direction_),
      size(size_),
      upward(upward_),
      variant(variant_)
{
  const float s = size;
  spawn_billboard_root4(u"circle_11", position, 0.7, 3.0f * s, variant ? 0xC8C86432u : 0xC8643296u, kWorldLayer);
  if (upward) spawn_smoke_burst(position + D3DXVECTOR3(0.0f, s / 8.0f, 0.0f), s, 0xA0F0F0F0u);
  // Sparks are thrown in units of a quarter of the size: at size 4 the unit is 1 and the disc has
  // radius 2. With direction 1 upward, sideways is 2.8.
  const float unit = s / 4.0f;
  const float sideways = s * direction * (upward ? 0.7f : 1.0f);
  for (int i = 0; i < 24; ++i)
    put_thrown_spark(position, unit, s / 2.0f, variant ? 0xC86432u : 0x643296u, sideways, upward ? 1.0f : -1.0f);
  play_all({u"ef073", u"ef060", u"ef061", u"ef064", u"ef933"});
}

bool CUpperHitEx::Update(double dt)
{
  const float sense = upward ? 1.0f : -1.0f;
  const float reach = upward ? 0.55f : 1.5f;
  for (int n = trail_.due(time, dt, kTrailPeriod, kNoEnd); n > 0; --n) {
    // Both the clock and step_count raise f. With a bomb every 0.05 s it grows by about 0.2 per
    // bomb and reaches 1 near 0.25 s.
    const float f = float(2.0 * ((time - dt) + kTrailPeriod * step_count));
    // x moves in proportion to f while y goes through the easing, which bends the path. A downward
    // blow reaches 1.5 sizes sideways instead of 0.55.
    const D3DXVECTOR3 point(position.x + direction * size * reach * f,
                            position.y + sense * 1.5f * size * ease_fn(ease::sqrt)(f), position.z);
    // Bombs shrink along the trail, from 0.75 of the size at f = 0 to 0.35 at f = 1.
    const float w = size * (0.75f - 0.4f * f);
    new CTwinkleBom(point, variant ? 0x80C84146u : 0x80964B96u, 1.1f * w, 0.4, w);
    // The closing bomb is already placed when this returns, but that step's streaks are skipped.
    // This is the only way the hit ends.
    if (f >= 1.0f) return false;
    ++step_count;
  }
  if (time - dt < kStreaksUntil)
    for (int n = streaks_.due(time, dt, kStreakPeriod, kNoEnd); n > 0; --n)
      put_streak(position, 0.35f * size, variant ? 0xC84146u : 0x964B96u, (upward ? kUpLean : kDownLean) * direction);
  return true;
}

CUpperHitEx2::CUpperHitEx2(const D3DXVECTOR3& position_, float size_, bool variant_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(size_), variant(variant_)
{
  const float s = size;
  spawn_billboard_root4(u"circle_11", position, 0.7, 10.0f * s, variant ? 0xC86464C8u : 0xC8C86432u, kWorldLayer);
  spawn_smoke_burst(position + D3DXVECTOR3(0.0f, s / 3.0f, 0.0f), 2.0f * s, 0xA0C8C8C8u);
  // Unit and disc are twice those CUpperHitEx uses at the same size, with no sideways push and
  // always upward.
  for (int i = 0; i < 24; ++i) put_thrown_spark(position, s / 2.0f, s, variant ? 0x6464C8u : 0xC86432u, 0.0f, 1.0f);
  play_all({u"ef073", u"ef060", u"ef061", u"ef803", u"ef064", u"ef077"});
}

bool CUpperHitEx2::Update(double dt)
{
  for (int n = trail_.due(time, dt, kTrailPeriod, kNoEnd); n > 0; --n) {
    // Same progress rule as in CUpperHitEx::Update, so step_count must go up once per bomb or the
    // trail slows down and ends later.
    const float f = float(2.0 * ((time - dt) + kTrailPeriod * step_count));
    const float w = size * (1.5f - 0.8f * f);
    // Height follows f directly, without easing, up to three sizes above the point; at f = 0.5 and
    // size 2 the bomb stands 3 up and w is 2.2.
    new CTwinkleBom(D3DXVECTOR3(position.x, position.y + 3.0f * size * f, position.z),
                    variant ? 0x804641C8u : 0x80C84146u, 1.1f * w, 0.4, w);
    if (f >= 1.0f) return false;
    ++step_count;
  }
  if (time - dt < kStreaksUntil)
    for (int n = streaks_.due(time, dt, kStreakPeriod, kNoEnd); n > 0; --n)
      put_streak(position, 0.7f * size, variant ? 0x4641C8u : 0xC84146u, 0.0f);
  return true;
}

}  // namespace efEffect
