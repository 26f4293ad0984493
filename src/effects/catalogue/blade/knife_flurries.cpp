/*
 * Queues knife hits as sets of short-lived billboards, streaks, blade flashes and sounds, with the
 * whole series laid out in one call and spread over time by delays. The short, long and 16-cut
 * flurries settle their count and interval first and then share the loop in spawn_knife_flurry.
 * The spin works differently: its burst is left to a controller that starts with a negative clock
 * and emits everything in a single update.
 */
#include "effects/catalogue/blade/knife_flurries.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/blade/knife_strikes.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

// A request of 100 gives 64, one of 0 or -3 the fallback. The fallback itself is not clamped, so
// it has to stay within the limit.
int cut_count(int count, int fallback) { return count > 0 ? std::min(count, kMostCuts) : fallback; }
// Not a positive number (NaN included): the fallback.
double cut_interval(double interval, double fallback) { return interval > 0.0 ? interval : fallback; }

void star_flashes(const D3DXVECTOR3& at, float size, uint32_t colour, double delay)
{
  // The second star follows 0.05 s after the first. One that could not be made is skipped without
  // losing the other.
  for (int i = 0; i < 2; ++i) {
    CBillboard* b = flash_billboard(u"hit1", 0.2, kWorldLayer, at, 0.0f, 0.0f, 0.0f, colour);
    if (b == nullptr) continue;
    set_size_to(*b, ease::sqrt, 2.0f * size, 2.0f * size);
    set_fade(*b, 0.0f, 0.7f);
    b->depth_test = 0;
    set_delay(*b, delay + 0.05 * i);
  }
}

void delayed_blade(const D3DXVECTOR3& at, float size, uint32_t colour, float roll, double delay)
{
  auto* blade = new CKnifeSkill(at, 7.5f * size, colour, roll, 0.7f);
  // CKnifeSkill takes no delay, so its clock is set back instead; this has to happen before its
  // first update.
  if (delay > 0.0) blade->time = -delay;
}

// Multiplies before dividing to lose less to truncation: alpha 0xA0 (160) gives 480 / 4 = 120, or
// 0x78, the blade alpha spawn_knife_cuts writes out.
uint32_t three_quarter_alpha(uint32_t argb) { return with_alpha(argb, 3u * (argb >> 24) / 4u); }

}  // namespace

bool tween_anchor_polar(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                        const void*)
{
  const auto* angles = static_cast<const float*>(start);
  const auto* radii = static_cast<const float*>(p1);
  // A duration of 0 or less counts as finished, which avoids the division and puts the anchor at
  // its end.
  const float t = (ease != nullptr ? ease : ease_linear)(duration > 0.0 ? time / duration : 1.0);
  const float phi = angles[0] + (angles[1] - angles[0]) * t;
  const float rho = radii[0] + (radii[1] - radii[0]) * t;
  auto* anchor = static_cast<float*>(dst);
  // Angle 0 points to negative y. With angles from pi / 2 to 5 pi / 2 and both radii 0.5, t = 0
  // gives (0.5, 0), t = 0.25 gives (0, 0.5), and t = 1 is back at the start.
  anchor[0] = rho * std::sin(phi);
  anchor[1] = -rho * std::cos(phi);
  return true;
}

CKnifeSkill04::CKnifeSkill04(const D3DXVECTOR3& position_, float scale_)
    : CEffect(kControllerLayer, 1, 1, -0.15, kRegisterReuse), position(position_), scale(scale_)
{
}

bool CKnifeSkill04::Update(double)
{
  const D3DXVECTOR3 q = position;
  const float s = scale;
  for (int i = 0; i < 3; ++i)
    if (CBillboard* b = spawn_billboard(u"circle_11", q, 0.4, 2.2f * s, 0x50644BC8u, kWorldLayer))
      set_delay(*b, 0.05 * i);
  for (int i = 0; i < 2; ++i)
    if (CBillboard* b = spawn_billboard(u"circle_04", q, 0.4, 2.6f * s, 0x50FFFFFFu, kWorldLayer))
      set_delay(*b, 0.08 * i);
  play_all({u"ef909", u"ef933", u"ef044", u"ef703"});
  spawn_ball_burst(q, 0xC8C86432u, s, 0.0);
  for (int i = 0; i < 3; ++i)
    if (CBillboard* b = spawn_billboard(u"circle_30", q, 0.3, 1.6f * s, 0x64C86496u, kWorldLayer))
      set_delay(*b, 0.05 * i);
  spawn_hit_streaks_n(q, 0x646464C8u, 24, 1.0f, 1.4f * s, 1.2, 0.0);
  for (int i = 0; i < 32; ++i) {
    D3DXVECTOR3 d;
    random_unit_vector(d);
    // The square root favours the outer part of the ball. With s = 1 and a draw of 0.25, r is 0.4,
    // so the spark starts 0.2 from the centre and drifts out to 0.36.
    const float r = std::sqrt(effect_r()) * 0.8f * s;
    const float sigma = 0.15f + 1.05f * effect_r();
    CBillboard* b = flash_billboard(u"ball_02", 0.4, kWorldLayer, q + d * (0.5f * r), 0.5f * sigma, 0.5f * sigma, 0.0f,
                                    0xC86464C8u);
    if (b == nullptr) continue;
    set_position_to(*b, ease::linear, q + d * (0.9f * r));
    set_size_to(*b, ease::sqrt, sigma, sigma);
    set_fade(*b, 0.1f, 0.7f);
    b->time = xorshift_uniform_real(-0.2, 0.0);
    b->depth_test = 0;
  }
  return false;
}

void spawn_knife_spin(const D3DXVECTOR3& position, float size, float angle)
{
  BillboardParam param;
  make_billboard_param(param, position, 0.3f * size, 0.3f * size, 0xC86464C8u, uv_rect_t{}, angle + kPi / 2.0f);
  // Angles, not a position: tween_anchor_polar reads this pair as start and end, one full turn
  // apart, so its callback must be installed with them.
  param.anchor_x = kPi / 2.0f;
  param.anchor_y = 2.5f * kPi;
  auto* blade = new CPrimitive(0.3, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false);
  if (emit_billboard(blade, u"wind_00") != nullptr) {
    set_size_to(*blade, ease::linear, size, size);
    blade->anchor.callback = tween_anchor_polar;
    blade->anchor.ease = ease_fn(ease::linear);
    blade->anchor.p1[0] = 0.5f;
    blade->anchor.p1[1] = 0.5f;
    // The roll goes back one turn while the anchor goes forward one, both linearly over the same
    // 0.3 s, so the two stay in step.
    set_roll_to(*blade, ease::linear, angle + kPi / 2.0f - kTwoPi);
    set_fade(*blade, 0.1f, 0.7f);
    blade->depth_test = 0;
  }
  // Made even if the blade was not. The angle is in radians with 0 along positive z, and the 0.15
  // s wait puts the burst halfway through the swing.
  new CKnifeSkill04(position + D3DXVECTOR3(std::sin(angle), 0.0f, std::cos(angle)) * (0.8f * size), size);
  play_all({u"ef907"});
}

void spawn_knife_cuts(const D3DXVECTOR3& position, float size, int count, double interval)
{
  const int n = cut_count(count, 2);
  const double step = cut_interval(interval, 0.2);
  for (int k = 0; k < n; ++k) {
    const double delay = k * step;
    star_flashes(position, size, 0xA06464C8u, delay);
    spawn_hit_streaks(position, 0xC8C86432u, 0.1f, size, 1.0, delay);
    // Quarter-turn steps from 45 degrees make successive cuts cross at right angles; the default
    // two lie at 45 and 135 degrees.
    delayed_blade(position, size, 0x786464C8u, float(k) * kPi / 2.0f + kPi / 4.0f, delay);
    play_after(u"ef908", delay);
  }
}

void spawn_knife_flurry(const D3DXVECTOR3& position, int count, float size, bool with_streaks, uint32_t colour,
                        double interval)
{
  // The interval is used as given; the short and long variants put in their defaults before
  // calling.
  const int n = std::min(count, kMostCuts);
  const uint32_t faded = three_quarter_alpha(colour);
  for (int k = 0; k < n; ++k) {
    const double delay = k * interval;
    const float theta = kTwoPi * effect_r();
    const D3DXVECTOR3 q =
        position + D3DXVECTOR3(1.4f * size * std::cos(theta), 0.7f * size, 1.4f * size * std::sin(theta));
    star_flashes(q, size, colour, delay);
    spawn_hit_streaks(q, 0xC8C86432u, 0.1f, size, 1.0, delay);
    if (with_streaks) spawn_hit_streaks_n(q, faded, 16, 0.7f, 0.8f * size, 0.8, delay);
    delayed_blade(q, size, faded, kTwoPi * effect_r(), delay);
    play_after(u"ef908", delay);
  }
}

void spawn_knife_flurry16(const D3DXVECTOR3& position, float size)
{
  spawn_knife_flurry(position, 16, size, false, 0xA06464C8u, 0.03);
}

void spawn_knife_flurry_short(const D3DXVECTOR3& position, float size, int count, double interval)
{
  spawn_knife_flurry(position, cut_count(count, 6), size, false, 0xA06464C8u, cut_interval(interval, 0.06));
}

void spawn_knife_flurry_long(const D3DXVECTOR3& position, float size, int count, double interval)
{
  spawn_knife_flurry(position, cut_count(count, 16), size, false, 0xA06464C8u, cut_interval(interval, 0.03));
}

}  // namespace efEffect
