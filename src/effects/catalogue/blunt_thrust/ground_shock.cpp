/*
 * Spawns the billboards, rings, explosions and sounds of blows against the ground. The free
 * functions put out everything in one call and stagger it with delays or negative start times. The
 * classes put their opening burst in the constructor and add to it in Update, where a
 * periodic_emission turns time and dt into the number of spawns due; returning false ends the
 * effect. The quake builds a down hit at half its own size, so its size also decides whether
 * debris follows.
 */
#include "effects/catalogue/blunt_thrust/ground_shock.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"

namespace efEffect {
namespace {

// Seconds between debris streaks and the length of the spray; together they allow for about 25
// streaks.
constexpr double kDebrisPeriod = 0.01;
constexpr double kDebrisUntil = 0.25;

// A spark thrown up from the ground ring and falling back under gravity.
void put_thrown_spark(const D3DXVECTOR3& p, float s)
{
  const float hs = 0.5f * s;
  const float a = kTwoPi * effect_r();
  // The radius is drawn evenly, without a square root, so the sparks crowd towards the centre of
  // the disc.
  const float u = effect_r() * s;
  const D3DXVECTOR3 start = p + D3DXVECTOR3(std::cos(a) * u, 0.0f, std::sin(a) * u);
  const float half = (0.35f * effect_r() + 0.15f) * hs;
  const uint32_t colour = with_alpha(0xc86432u, 140u + effect_u32() % 115u);
  const double lifetime = 0.8 + 0.4 * effect_frand();
  CBillboard* spark = flash_billboard(u"ball_02", lifetime, kWorldLayer, start, half, half, 0.0f, colour);
  const float elevation = kTwoPi * effect_r();
  const float azimuth = kTwoPi * effect_r();
  const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
  const float k = 1.8f - 1.4f * effect_r();
  const float m = (effect_r() + 1.0f) * hs;
  const float rise = (7.0f + 7.0f * effect_r()) * hs;
  // The test comes after the draws, so a spark that could not be made still uses up its random
  // numbers and the later sparks stay the same.
  if (spark == nullptr) return;
  // The upward speed holds hs twice, once inside rise and once here, so it grows faster with size
  // than the pull does. At s = 2, hs is 1 and rise runs from 7 to 14 against a pull of 15.
  set_motion(*spark, ease::linear, D3DXVECTOR3(k * d.x * m * hs, (rise + k * d.y) * hs, k * d.z * m * hs),
             D3DXVECTOR3(0.0f, -15.0f * hs, 0.0f));
  set_fade(*spark, 0.0f, 0.7f);
  spark->depth_test = 1;
}

}  // namespace

CWaveImpact::CWaveImpact(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterAppendIfLow), position(position_), size(size_)
{
  // The default member values are already set here, so this ring uses them and moves ring_counter
  // from 1 to 2. Fields changed after construction affect only the later ring.
  put_ring();
}

void CWaveImpact::put_ring()
{
  spawn_ring_wave_tinted(position, inner_colour, size, outer_colour, 1.0f, ring_lifetime);
  ++ring_counter;
}

bool CWaveImpact::Update(double dt)
{
  for (int n = rings_.due(time, dt, ring_interval, kNoEnd); n > 0; --n) {
    put_ring();
    // The counter starts at 1 and is tested after the ring is put, so a limit of 3 means two
    // rings. Leaving here also drops further rings due in the same step.
    if (ring_counter >= ring_limit) return false;
  }
  return true;
}

CDownHitEx::CDownHitEx(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(size_)
{
  const float s = size;
  spawn_ring_wave_tinted(position, 0xa06464c8u, 13.0f * s, 0xc8c85032u, 1.0f, 0.9);
  new CExplode(position + D3DXVECTOR3(0.0f, 0.7f * s, 0.0f), {.size = 1.4f * s,
                                                              .end_radius = 2.24f * s,
                                                              .argb = 0xc85032u,
                                                              .draw_group = 0xFFFFFFFFu,
                                                              .depth_test = true,
                                                              .duration = 1.0});
  for (int i = 0; i < 24; ++i) put_thrown_spark(position, s);
  play_all({u"ef073", u"ef060", u"ef061"});
  if (s >= kDebrisSize) play_all({u"ef803", u"ef078b"});
}

// A hit below kDebrisSize is over at its first update, as the constructor has already put all of
// it. A larger one stays until 0.5 s, though its spray stops earlier.
bool CDownHitEx::Update(double dt)
{
  if (size < kDebrisSize) return false;
  // Tests the time at which the step began, so the step that crosses the limit still sprays: time
  // 0.26 with dt 0.02 gives 0.24 and passes.
  if (time - dt < kDebrisUntil)
    for (int n = debris_.due(time, dt, kDebrisPeriod, kNoEnd); n > 0; --n) put_debris();
  return time < 0.5;
}

void CDownHitEx::put_debris()
{
  const float hs = 0.7f * size;
  // k runs from 2.56 to about 4.16 and feeds both length and distance, so longer streaks tend to
  // fly farther. Only the length scales with size; the distance does not.
  const float k = (0.9999999f * effect_r() + 1.6f) * 1.6f;
  const double lifetime = 0.4 + 0.1 * effect_frand();
  const float r2 = effect_r();
  const float length = (0.3f * r2 * r2 + 0.45f) * k * hs;
  const float width = (0.09f * effect_r() + 0.01f) * length;
  const uint32_t colour = with_alpha(0xc84146u, 160u + effect_u32() % 80u);
  const float distance = (3.0f + 3.0f * effect_r()) * k;
  const float a = kTwoPi * effect_r();
  const D3DXVECTOR3 from = position + D3DXVECTOR3(std::cos(a), 0.0f, std::sin(a)) * size;
  // The sideways part has length 1 and the upward part 5 to 10, so after normalising the streak
  // climbs at about 79 to 84 degrees, leaning outward from its start on the rim.
  const D3DXVECTOR3 raw(std::cos(a), 5.0f + 5.0f * effect_r(), std::sin(a));
  D3DXVECTOR3 direction;
  D3DXVec3Normalize(&direction, &raw);
  spawn_ball_streak(from, direction, distance, lifetime, width, length, colour);
}

namespace {

constexpr float kQuakeDefaultSize = 6.0f;
constexpr float kQuakeRingTurn = 0.39269909f;  // pi / 8
constexpr double kQuakeRingDelay = 0.15;

// One quake hit: a flash, ball streaks, hit streaks and impact rings, each
// sized from `size`.
void put_quake_hit(const D3DXVECTOR3& at, float size, double delay)
{
  spawn_hit_flash(at, 0xa0c85032u, 0xdcc85032u, size, 1.2f, 0.0f, true, delay);
  spawn_ball_streaks(at, 0x8cc86432u, 0.15f, 1.1f * size, 8, 0.6, delay);
  spawn_hit_streaks_n(at, 0xf0c85032u, 12, 0.5f, 1.2f * size, 0.8, delay);
  spawn_impact_rings(at, 0xdcc85032u, 2, 1.0f, size, delay);
}

void put_rising_spark(const D3DXVECTOR3& p, float s)
{
  const float elevation = kTwoPi * effect_r();
  const float azimuth = kTwoPi * effect_r();
  // The square root pushes the draw outward: 0.25 becomes 0.5 of the full reach. The spark then
  // travels from 0.5 to 0.9 of this offset while its size doubles.
  const D3DXVECTOR3 o = dir_from_angles(elevation, azimuth) * (std::sqrt(effect_r()) * s * 0.8f);
  const float z = 1.05f * effect_r() + 0.15f;
  const double start = effect_rand_range(-0.2, 0.0);
  CBillboard* spark =
      flash_billboard(u"ball_02", 0.4, kWorldLayer, p + o * 0.5f, 0.5f * z, 0.5f * z, 0.0f, 0xc8c86496u);
  if (spark == nullptr) return;
  set_position_to(*spark, ease::linear, p + o * 0.9f);
  set_size_to(*spark, ease::sqrt, z, z);
  set_fade(*spark, 0.1f, 0.7f);
  spark->depth_test = 0;
  // A negative time holds the spark back by up to 0.2 s, so the 32 sparks do not all appear at
  // once.
  spark->time = start;
}

}  // namespace

void spawn_quake_rings(const D3DXVECTOR3& position, float size)
{
  // With size 0, s is 6: the rings have radii 6, 12 and 18, start at 0.15, 0.3 and 0.45 s, and
  // their hits are sized 4.2.
  const float s = size == 0.0f ? kQuakeDefaultSize : size;
  const float hs = 0.7f * s;
  for (int j = 1; j <= 3; ++j) {
    const double delay = kQuakeRingDelay * j;
    // Only the middle ring is turned, by half the 45 degree spacing, so its hits stand between
    // those of the inner and outer rings.
    const float phase = (j - 1) % 2 == 1 ? kQuakeRingTurn : 0.0f;
    for (int k = 0; k < 8; ++k) {
      const float theta = float(k) * kTwoPi / 8.0f + phase;
      put_quake_hit(position + D3DXVECTOR3(std::cos(theta), 0.0f, std::sin(theta)) * (float(j) * s), hs, delay);
    }
  }
  put_quake_hit(position, s, 0.0);
  // Half of s must reach kDebrisSize for debris, so a quake sprays it from s = 5 upward.
  new CDownHitEx(position, 0.5f * s);
}

void spawn_ground_smash(const D3DXVECTOR3& position, float size)
{
  const float s = size;
  for (int j = 0; j < 2; ++j) {
    // The star starts at size zero and is visible only through the growth set below.
    CBillboard* star = flash_billboard(u"hit1", 0.2, kWorldLayer, position, 0.0f, 0.0f, 0.0f, 0xa06464c8u);
    if (star == nullptr) continue;
    set_size_to(*star, ease::sqrt, 2.0f * s, 2.0f * s);
    set_fade(*star, 0.0f, 0.7f);
    star->depth_test = 0;
    set_delay(*star, 0.05 * j);
  }
  spawn_ball_burst(position, 0xc8c86432u, s, 0.0);
  for (int j = 0; j < 3; ++j)
    if (CBillboard* circle = spawn_billboard(u"circle_30", position, 0.3, 1.5f * s, 0x64c86496u, kWorldLayer))
      set_delay(*circle, 0.05 * j);
  spawn_ground_streaks(position, 0x64c86496u, 16, 1.0f, 2.5f * s, 1.2, 0.0);
  for (int i = 0; i < 32; ++i) put_rising_spark(position, s);
  spawn_ring_wave(position, 0x32c86496u, 5.0f * s, 0x64c86496u, 0.4f, 0.6);
  // An identical second ring, started at -0.1 so that it follows the first by 0.1 s.
  if (CEffectModel* late = spawn_ring_wave(position, 0x32c86496u, 5.0f * s, 0x64c86496u, 0.4f, 0.6)) late->time = -0.1;
  play_all({u"ef061", u"sb006", u"sb023"});
}

}  // namespace efEffect
