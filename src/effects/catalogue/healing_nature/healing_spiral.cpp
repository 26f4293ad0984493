/*
 * Runs the double spiral heal and the point cure as controllers that emit billboards. Both track
 * the span of time covered by the current update, emit what falls due in it, and fire their burst
 * when that span crosses a fixed moment. The spiral may go on to waves of flashes timed by a
 * second clock, while the point cure ends with its burst. Crosses come from one shared helper,
 * which can return null, so drift and motion are set only after a check.
 */
#include "effects/catalogue/healing_nature/healing_spiral.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

CBillboard* put_healing_cross(const D3DXVECTOR3& at, uint32_t rgb, int alpha, float size_factor)
{
  const double lifetime = (0.3 * effect_r() + 0.5) * 2.0;
  const float size = (0.6f * effect_r() + 0.4f) * size_factor;
  const float roll = kTwoPi * effect_r();
  BillboardParam param;
  // Masks out the alpha, since the opacity track set below gives the cross its strength.
  make_billboard_param(param, at, size, size, rgb & 0x00FFFFFFu, uv_rect_t{}, roll);
  auto* cross = new CBillboard(lifetime, param, kWorldLayer);
  // Drawn before the billboard is emitted, so a refused cross uses up as many random draws from
  // this function as an accepted one.
  const uint32_t brightness = (128u + effect_u32() % 127u) * uint32_t(std::clamp(alpha, 0, 255)) / 255u;
  if (emit_billboard(cross, u"cross_00") == nullptr) return nullptr;
  cross->time_scale = 1.5;
  cross->opacity.callback = tween_float;
  cross->opacity.ease = ease_pulse5;
  cross->opacity.p1[0] = float(brightness) / 255.0f;
  return cross;
}

void set_healing_drift(CBillboard& cross, const D3DXVECTOR3& target)
{
  set_position_to(cross, ease::square, target);
  const float sign = (effect_u32() & 1u) != 0 ? -1.0f : 1.0f;
  // Counts from the roll the cross was created with, so it must already have its initial roll. The
  // turn is between a half and a full one.
  set_roll_to(cross, ease::linear, cross.initial.roll + sign * (kTwoPi - kPi * effect_r()));
}

// The alpha byte of `argb` is split off and later scales the flicker. A radius of 6 with a size of
// 0.9 makes the cross size 1.35.
CHealing::CHealing(const D3DXVECTOR3& position_, float radius_, float height_, float size, uint32_t argb, int waves_,
                   float ring_size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      radius(radius_),
      height(height_),
      cross_size((std::max(radius_ - 3.0f, 0.0f) / 6.0f + 1.0f) * size),
      rgb(argb & 0x00FFFFFFu),
      alpha(int32_t(argb >> 24)),
      waves(waves_),
      ring_size(ring_size_)
{
  for (const char16_t* name : {u"cross_00", u"cross_01", u"circle_01"}) preload_effect_texture(resources, name);
  if (sound) play_all({u"ef071"});
}

// Climbs, bursts at `kTop` and then throws the waves. A step that reaches the top does its last
// climbing crosses, the fountain and the start of the waves in that order.
bool CHealing::Update(double dt)
{
  if (alpha == 0) return false;
  step_.advance(time);
  const double t = time;
  // A zero clock doubles as the sign that the waves have not begun; once they advance it, the
  // climb is skipped.
  if (after_clock == 0.0) {
    // The climb ends at the top however long the step that reaches it: the
    // frame rate does not change how many crosses it makes.
    const int steps = step_.ticks_until(1.0 / 150.0, kTop);
    for (int c = 0; c < steps; ++c) {
      // The cap keeps the value under the square root from going negative. Halfway up, the spiral
      // has made one turn and still has 0.84 of its radius; it closes mostly near the top.
      const double u = std::min(step_.from() + c / 150.0, kTop) / kTop;
      const float phi = 2.0f * kTwoPi * float(u);
      const float r = radius * float(std::sqrt(std::sqrt(1.0 - u)));
      const D3DXVECTOR3 centre = position + D3DXVECTOR3(0.0f, float(u) * height, 0.0f);
      const D3DXVECTOR3 offset(std::cos(phi) * r, 0.0f, std::sin(phi) * r);
      // The two ends sit opposite each other on the circle, so each tick makes a pair.
      for (const D3DXVECTOR3& at : {centre - offset, centre + offset}) {
        CBillboard* cross = put_healing_cross(at, rgb, alpha, cross_size);
        if (cross == nullptr) continue;
        // Sinks by 1 to 2 units whatever the height of the spiral.
        set_healing_drift(*cross, at + D3DXVECTOR3(0.0f, -1.0f - effect_r(), 0.0f));
      }
    }
  }
  if (step_.crosses(kTop)) {
    const D3DXVECTOR3 top = position + D3DXVECTOR3(0.0f, height, 0.0f);
    for (int i = 0; i < 32; ++i) {
      CBillboard* cross = put_healing_cross(top, rgb, alpha, cross_size);
      if (cross == nullptr) continue;
      const float g = kTwoPi * effect_r();
      const float w = effect_r() * radius;
      const float rise = 5.0f + 3.0f * effect_r();
      // The sideways speed goes up to `radius`, so the fountain widens with the target, while its
      // upward speed stays between 5 and 8.
      set_motion(*cross, ease::linear, D3DXVECTOR3(std::cos(g) * w, rise, std::sin(g) * w),
                 D3DXVECTOR3(0.0f, -10.0f, 0.0f));
    }
    if (waves == 0) return false;
    if (ring_size > 0.0f) {
      spawn_cross_flash(position + D3DXVECTOR3(0.0f, height / 2.0f, 0.0f), rgb | kOpaque, 0.8333333, ring_size,
                        kPi / 4.0f, 0.0);
      if (sound) play_all({u"ef112"});
    } else if (sound) {
      play_all({u"ef108"});
    }
  }
  if (waves > 0 && t >= kTop) {
    // Holds only this step's span, from the old value of `after_clock` to the new one; the lasting
    // state is `after_clock` itself.
    effect_step clock;
    clock.advance(after_clock);
    after_clock += dt;
    clock.advance(after_clock);
    const D3DXVECTOR3 centre = position + D3DXVECTOR3(0.0f, height / 2.0f, 0.0f);
    for (int n = clock.ticks(0.05); n > 0; --n) {
      for (int j = 0; j < 2; ++j) {
        const double lifetime = (0.5 * effect_frand() + 1.0) / 1.5;
        const D3DXVECTOR3 d = random_direction();
        // Puts the flashes 0.7 to 1.5 radii from the middle of the spiral, in any direction.
        const D3DXVECTOR3 at = centre + d * ((0.8f * effect_r() + 0.7f) * radius);
        const float size = (j == 0 ? 2.6f : 4.0f) * (0.4f * effect_r() + 0.8f) * cross_size;
        spawn_cross_flash(at, rgb | kOpaque, lifetime, size, kPi / 4.0f, 0.0);
      }
      // Leaves as soon as the last pair is thrown, even if this step had more marks due.
      if (++waves_done >= waves) return false;
    }
  }
  return true;
}

void spawn_healing_spiral(const D3DXVECTOR3& position, float scale)
{
  // Twice as high as it is wide in radius, with six waves after the burst. A scale of 3 gives a
  // height of 6 and a ring of 10.8.
  new CHealing(position, scale, 2.0f * scale, 1.0f, 0xC8643296u, 6, 3.6f * scale);
}

CPointCure::CPointCure(const D3DXVECTOR3& position_, float size_, uint32_t argb, bool ring_, float cross_scale_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      colour(argb),
      ring(ring_),
      cross_scale(cross_scale_)
{
  play_all({u"ef70z"});
}

// Emits swirls until 0.3 s, waits, and bursts at 0.4 s. The step length is not needed, because
// `step_` works from the effect's time.
bool CPointCure::Update(double)
{
  step_.advance(time);
  if (time < kSwirls) {
    for (int n = step_.ticks(0.03); n > 0; --n) {
      BillboardParam param;
      make_billboard_param(param, position, 0.0f, 0.0f, colour, uv_rect_t{}, 0.0f);
      const D3DXVECTOR3 axis = random_direction();
      // Each swirl starts at size 0 on a random axis, then opens to 1.4 times `size` while it
      // makes a full turn.
      CBillboard* swirl = emit_billboard(new CPrimitive(0.5, param, kWorldLayer, axis, true), u"wind_00");
      if (swirl == nullptr) continue;
      set_size_to(*swirl, ease::linear, 1.4f * size, 1.4f * size);
      set_roll_to(*swirl, ease::linear, kTwoPi);
      set_fade(*swirl, 0.1f, 0.8f);
    }
  }
  // Everything below happens once, as both ways out of it end the effect.
  if (!step_.crosses(kBurst)) return true;
  const uint32_t dim = half_alpha(colour);
  for (int i = 0; i < 32; ++i) {
    const double lifetime = 0.6 + 0.0999999642 * effect_r();
    const float s = (0.07f * effect_r() + 0.03f) * size;
    CBillboard* spark = flash_billboard(u"ball_03", lifetime, kWorldLayer, position, s, s, 0.0f, dim);
    if (spark == nullptr) continue;
    const D3DXVECTOR3 d = random_direction();
    // Sparks stop 0.7 to 1.5 times `size` from the centre, so they form a hollow burst.
    set_position_to(*spark, ease::sqrt, position + d * (1.5f * size - 0.8f * size * effect_r()));
    set_fade(*spark, 0.1f, 0.7f);
  }
  const float star = 2.0f * size * cross_scale;
  for (const float roll : {kPi / 4.0f, 0.0f}) {
    // The second, unturned cross belongs to the ring form only. The exact comparison works because
    // the list holds the same literal 0.
    if (roll == 0.0f && !ring) break;
    CBillboard* cross = flash_billboard(u"cross_01", 0.7, kWorldLayer, position, 0.0f, 0.0f, roll, colour | kOpaque);
    if (cross == nullptr) continue;
    set_size_to(*cross, ease::sine_half, star, star);
    set_fade(*cross, 0.1f, 0.6f);
    cross->depth_test = 0;
  }
  if (!ring) {
    play_se(u"ef228", 100, 0.1);
    return false;
  }
  // A refused halo is just left out; the sound and the end of the effect do not depend on it.
  if (CBillboard* halo = flash_billboard(u"circle_30", 0.7, kWorldLayer, position, 0.0f, 0.0f, 0.0f, colour)) {
    // Grows to 2.5 times the size against the star's 2, so the ring passes the star's tips: 10
    // against 8 for a size of 4 at a cross scale of 1.
    set_size_to(*halo, ease::sqrt, 2.5f * size * cross_scale, 2.5f * size * cross_scale);
    set_fade(*halo, 0.0f, 0.7f);
    halo->depth_test = 0;
  }
  play_se(u"ef014", 100, 0.1);
  return false;
}

}  // namespace efEffect
