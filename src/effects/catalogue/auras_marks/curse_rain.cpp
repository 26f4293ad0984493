/*
 * Drops black streaks along a slant and lets each end in ripples, droplets and tubes where it
 * lands. `CCurseRain` only picks landing points, tick by tick, and counts the drops;
 * `spawn_curse_raindrop` builds a whole drop and can also be called alone. All parts of a drop are
 * created in that one call, and the splash is timed by a delay equal to the fall time plus the
 * drop's own delay, so no later step has to notice the landing.
 */
#include "effects/catalogue/auras_marks/curse_rain.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/thrust_skills.h"
#include "effects/effect_random.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

// 252 degrees. It is the same for each drop, with azimuth 0, so the whole rain falls in parallel.
constexpr float kFallAngle = 1.4f * kPi;

void put_streak(const D3DXVECTOR3& start, const D3DXVECTOR3& landing, const D3DXVECTOR3& fall_direction, float z,
                double fall_time, double delay)
{
  const float w = (0.04f + 0.02f * effect_r()) * z;
  const float h = (0.8f + 0.4f * effect_r()) * z;
  BillboardParam param;
  make_billboard_param(param, start, w, 0.0f, 0xC8000000u, uv_rect_t{}, 0.0f);
  auto* streak = new CPrimitive(fall_time, param, 2, D3DXVECTOR3(0, 1, 0), false);
  if (emit_billboard(streak, u"hit2") == nullptr) return;
  // The streak starts with no height and stretches to `h` as it falls, while its width shrinks to
  // a third.
  set_size_to(*streak, ease::linear, w / 3.0f, h);
  set_position_to(*streak, ease::linear, landing);
  set_fade(*streak, 0.0f, 0.8f);
  set_delay(*streak, delay);
  // The upright axis given to the constructor is replaced here by the reverse of the fall, so the
  // streak lies along its slanted path.
  streak->axis = fall_direction * -1.0f;
  streak->orient = true;
  streak->face_camera = true;
  streak->depth_test = 0;
}

void put_ripple(const D3DXVECTOR3& landing, float z, double delay)
{
  const float w = (0.1f + 0.05f * effect_r()) * z;
  const float roll = kTwoPi * effect_r();
  BillboardParam param;
  make_billboard_param(param, landing, w, w, 0x32000000u, uv_rect_t{}, roll);
  auto* ripple = new CPrimitive(0.5, param, 2, D3DXVECTOR3(0, 1, 0), true);
  if (emit_billboard(ripple, u"wind_00") == nullptr) return;
  set_size_to(*ripple, ease::sqrt, 4.0f * w, 4.0f * w);
  const float speed = 0.5f + 0.5f * effect_r();
  // The lowest random bit picks the direction of spin, so the ripples of one splash do not all
  // turn the same way.
  set_spin(*ripple, (xorshift128_next() & 1u) != 0 ? speed : -speed);
  set_fade(*ripple, 0.2f, 0.6f);
  set_delay(*ripple, delay);
}

void put_droplets(const D3DXVECTOR3& landing, float z, double delay)
{
  const float reach = 0.12f * z;
  const float throw_height = 0.8f * z;
  const float base = (0.02f + 0.01f * effect_r()) * z;
  for (int i = 0; i < 4; ++i) {
    const float elevation = kTwoPi * effect_r();
    const float azimuth = kTwoPi * effect_r();
    const D3DXVECTOR3 e = dir_from_angles(elevation, azimuth);
    const float f = reach * (1.0f - 0.8f * effect_r());
    const D3DXVECTOR3 at = landing + e * f;
    const float j = base * (0.3f + 0.6f * effect_r());
    // A draw of 0.5 gives an alpha of about 100. The cap keeps the value within a byte, as higher
    // bits would be lost in the shift below.
    const uint32_t alpha = std::min(uint32_t((0.7f + 0.6f * effect_r()) * 100.0f), 255u);
    const double lifetime = 0.4 + 0.2 * effect_frand();
    CBillboard* droplet = flash_billboard(u"ball_03", lifetime, 2, at, j, j, 0.0f, alpha << 24);
    if (droplet == nullptr) continue;
    const float m = 1.0f + effect_r();
    const float k = 1.0f + effect_r();
    // The sideways speed is a multiple of the droplet's offset from the landing point, so it flies
    // straight away from it. The upward throw is countered by a steady downward pull of twice
    // `throw_height`.
    set_motion(*droplet, ease::linear, D3DXVECTOR3(m * f * e.x, f * e.y + k * throw_height, m * f * e.z),
               D3DXVECTOR3(0.0f, -2.0f * throw_height, 0.0f));
    set_fade(*droplet, 0.0f, 0.7f);
    set_delay(*droplet, delay);
  }
}

}  // namespace

CCurseRain::CCurseRain(const D3DXVECTOR3& center_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), center(center_), size(size_)
{
}

bool CCurseRain::Update(double dt)
{
  for (int n = ticks_.due(time, dt, kTick, 1e9); n > 0; --n) {
    const float theta = kTwoPi * effect_r();
    // The square root keeps the landing points evenly spread over the disc.
    const float r = kRadius * std::sqrt(effect_r());
    const D3DXVECTOR3 landing = center + D3DXVECTOR3(r * std::cos(theta), 0.0f, r * std::sin(theta));
    spawn_curse_raindrop(landing, 30.0f, 10.0f * size, kFallAngle, 0.75, 0.0);
    // Nothing but this count ends the rain, as the ticks run practically without end. Returning
    // inside the loop drops ticks left over from a long frame, so the total is never exceeded.
    if (++drop_count >= kDrops) return false;
  }
  return true;
}

void spawn_curse_raindrop(const D3DXVECTOR3& landing, float fall, float size, float angle, double fall_time,
                          double delay)
{
  const D3DXVECTOR3 d = dir_from_angles(angle, 0.0f);
  // Starting `fall` back along the direction makes the streak arrive at `landing` just as its fall
  // time ends.
  put_streak(landing - d * fall, landing, d, size, fall_time, delay);
  const double splash = fall_time + delay;
  for (int i = 0; i < 6; ++i) put_ripple(landing, size, splash);
  put_droplets(landing, size, splash);
  // Two shapes, a narrow high one and a wider low one, each made once at alpha 0x32 and once much
  // fainter. Radius and height are shares of `size`: at size 10 the first is 0.4 and 8.
  const struct {
    uint32_t argb;
    float radius, height, top_ring;
  } tubes[] = {{0x32000000u, 0.04f, 0.8f, 1.0f},
               {0x32000000u, 0.05f, 0.4f, 2.0f},
               {0x06000000u, 0.04f, 0.8f, 1.0f},
               {0x06000000u, 0.05f, 0.4f, 2.0f}};
  for (const auto& t : tubes)
    spawn_cylinder_wall(landing, t.argb, t.radius * size, t.height * size, t.top_ring, 2, 0.4, splash);
}

}  // namespace efEffect
