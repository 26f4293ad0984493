/*
 * Builds two kinds of hit out of ring waves, explosions, streaks and flashes. Both shear hits run
 * through one helper, each with its own pair of colours; it opens the burst at once and ends by
 * creating a CShearHit, whose constructor plays the sounds and whose first update adds the flashes
 * and the ball scatter. The concentrated hit does without that controller: it spawns its parts and
 * plays its sounds in a single call.
 */
#include "effects/catalogue/blunt_thrust/blunt2_shear_hits.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"

namespace efEffect {
namespace {

constexpr uint32_t kCrimson = 0xa0c83232u;
constexpr float kFloatBelowOne = 0.99999994f;

// A uniform angle from the range whose upper bound is the largest float
// below one.
float angle_below_one() { return kTwoPi * kFloatBelowOne * effect_r(); }

// Grows a flash from nothing to a square of end_size, quickest at the start because of the
// square-root easing. uv selects the part of the texture to show; the callers here pass a quarter
// of it.
void put_flash(double lifetime, int kind, float end_size, uint32_t argb, const uv_rect_t& uv,
               const D3DXVECTOR3& position)
{
  CBillboard* flash = flash_billboard(u"recite_0", lifetime, kind, position, 0.0f, 0.0f, 0.0f, argb, uv);
  if (flash == nullptr) return;
  set_size_to(*flash, ease::sqrt, end_size, end_size);
  set_fade(*flash, 0.0f, 0.7f);
  flash->depth_test = 0;
}

// burst_argb colours the two explosions and streak_argb the hit streaks at the end. The ring wave,
// the white sparks and what CShearHit adds keep fixed colours, whichever variant is asked for.
void put_shear_hit(const D3DXVECTOR3& p, float s, uint32_t burst_argb, uint32_t streak_argb)
{
  spawn_ring_wave(p, 0xffc86432u, 1.8f * s, 0x3c6464c8u, 1.0f, 0.5);
  new CExplode(p, {.size = 0.3f * s, .end_radius = 0.3f * s, .sphere = true, .argb = burst_argb, .duration = 0.4});
  // Starts at 0.3 s, the end radius of the burst before it, and reaches 0.5 s, so the second shell
  // lies around the first.
  new CExplode(p, {.size = 0.3f * s,
                   .start_radius = 0.3f * s,
                   .end_radius = 0.5f * s,
                   .sphere = true,
                   .argb = burst_argb,
                   .duration = 0.4});
  for (int i = 0; i < 24; ++i) {
    // The random values go into locals one by one because C++ leaves the evaluation order of
    // function arguments open; drawn inside the call, they could swap places.
    const double lifetime = 0.4 + 0.09999999999999998 * effect_frand();
    // Length runs from 0.84 s (1.6 * 1.5 * 0.35) to about 1.365 s; the width below is 0.2 to 2
    // percent of it, so longer streaks are also thicker.
    const float length = (1.6f + 0.9999999f * effect_r()) * 1.5f * 0.35f * s;
    const float roll = kTwoPi * effect_r();
    const float width = (0.002f + 0.018f * effect_r()) * length;
    const uint32_t colour = with_alpha(0xffffffu, 160u + effect_u32() % 80u);
    const float slide = 2.7f + 0.5f * effect_r();
    CBillboard* streak = spawn_spark_streak(p, colour, lifetime, length, width, roll, slide);
    const double delay = 0.2 * effect_frand();
    if (streak != nullptr) set_delay(*streak, delay);
  }
  spawn_hit_streaks(p, streak_argb, 0.3f, 1.2f * s, 1.0, 0.0);
  // The controller works on a fifth of the size: s = 1 gives it 0.2, so its flashes grow to 1.5
  // and 2.4 and the balls get a spread of 1.6.
  new CShearHit(p, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.2f * s);
}

}  // namespace

// The sounds start here and not in put_shear_hit(), so they come ahead of the flashes and are the
// same for both colour variants.
CShearHit::CShearHit(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), direction(direction_), size(size_)
{
  play_all({u"ef073", u"ef060", u"ef061", u"ef704", u"ef803"});
}

// Ignores the time step and does all its work in one go. Returning false is what keeps it to one
// go: with true, the flashes and balls would open again on the next update.
bool CShearHit::Update(double)
{
  const float a = size;
  put_flash(0.4, kWorldLayer, 7.5f * a, kCrimson, {0.5f, 0.5f, 1.0f, 1.0f}, position);
  put_flash(0.27999999523162844, kWorldLayer, 12.0f * a, kCrimson, {0.0f, 0.5f, 0.5f, 1.0f}, position);
  put_flash(0.4, 6, 12.0f * a, 0x3cffffffu, {0.5f, 0.5f, 1.0f, 1.0f}, position);
  spawn_ball_scatter(position, 0xffc83232u, 8.0f * a);
  return false;
}

void spawn_ball_scatter(const D3DXVECTOR3& position, uint32_t argb, float spread)
{
  for (int i = 0; i < 24; ++i) {
    const double lifetime = 0.3 + 0.19999999 * effect_r();
    const float size = (0.3f + 0.39999998f * effect_r()) * 0.7f;
    // The caller's alpha is replaced by a random one from 128 to 254; only the RGB of argb counts.
    const uint32_t colour = with_alpha(argb, 128u + effect_u32() % 127u);
    // Between 0.9 and 1.8 times the spread. The ball's own size, 0.21 to 0.49, does not follow the
    // spread.
    const float distance = (0.6f + 0.6f * effect_r()) * 1.5f * spread;
    const float elevation = angle_below_one();
    const float azimuth = angle_below_one();
    CBillboard* ball = flash_billboard(u"ball_03", lifetime, kWorldLayer, position, size, size, 0.0f, colour);
    if (ball == nullptr) continue;
    ball->current.colour = with_alpha(colour, 0);  // nothing shows before its first update
    set_position_to(*ball, ease::sqrt, position + dir_from_angles(elevation, azimuth) * distance);
    set_fade(*ball, 0.2f, 0.8f);
    ball->depth_test = 0;
  }
}

void spawn_shear_hit(const D3DXVECTOR3& position, float size)
{
  put_shear_hit(position, size, 0x8cc85032u, 0xc8c86432u);
}

void spawn_shear_hit_green(const D3DXVECTOR3& position, float size)
{
  put_shear_hit(position, size, 0x8c32c832u, 0xc832c832u);
}

void spawn_concentrate_hit(const D3DXVECTOR3& position, bool big, float size)
{
  const float s = size;
  const float k = big ? 1.2f : 1.0f;
  spawn_hit_streaks(position, 0xc8c86432u, 0.1f, 1.2f * s, 1.0, 0.0);
  spawn_shine(position, 0xc86432u, 2.5f * s * k, 0x00c83232u, 0.2, 0.0);
  spawn_hit_streaks_n(position, 0xf0c83232u, 16, 0.7f, 1.5f * s * k, 0.8, 0.0);
  new CConcentrate(position, 0x786464c8u, kWorldLayer, 0.15000000596046448, 0.004999999888241291, 8.0f * s, 0.2f);
  if (big)
    new CConcentrate(position, 0x78c86432u, kWorldLayer, 0.15000000596046448, 0.004999999888241291, 8.0f * s, 0.2f);
  for (int i = 0; i < 20; ++i) {
    const float elevation = angle_below_one();
    const float azimuth = angle_below_one();
    const D3DXVECTOR3 v = dir_from_angles(elevation, azimuth);
    const float sprite = (0.2f + 0.2f * effect_r()) * s * k;
    // i sets both the distance and the last argument: sprite 0 sits at the centre, sprite 19 lies
    // 0.475 s out with -0.114. Each has its own random direction, so they form a cloud, not a
    // line.
    spawn_explosion_sprite(position + v * (float(i) * s / 40.0f), false, 0.7, sprite, -0.006 * i);
  }
  for (int i = 0; i < 3; ++i)
    new CExplode(position, {.size = 0.3f * s * k, .end_radius = s * k, .sphere = true, .duration = 0.7});
  spawn_billboard(u"circle_11", position, 0.4, 2.0f * s, 0x64c83232u, kWorldLayer);
  // The same ring again, 0.08 s behind the first; set_delay() takes a reference, hence the null
  // test.
  if (CBillboard* late = spawn_billboard(u"circle_11", position, 0.4, 2.0f * s, 0x64c83232u, kWorldLayer))
    set_delay(*late, 0.08);
  spawn_billboard(u"circle_04", position, 0.4, 4.0f * s, 0x64ffffffu, kWorldLayer);
  play_all({u"ef073", u"ef060", u"ef061", u"ef704", u"ef803", u"ef703", u"ef078c"});
}

}  // namespace efEffect
