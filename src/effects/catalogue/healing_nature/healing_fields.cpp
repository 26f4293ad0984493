/*
 * Shows healing over an area, either through the disc controller or through spawn functions that
 * combine spirals, drops, twinkles and leaves. The disc controller emits rising crosses up to a
 * threshold, bursts once as its clock crosses it, and then counts out pairs of flashes on a second
 * clock. The spawn functions do their work in one go and use delays or a shifted start time to
 * spread the pieces out.
 */
#include "effects/catalogue/healing_nature/healing_fields.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/falling_petals.h"
#include "effects/catalogue/healing_nature/healing_spiral.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// A point of the disc of radius r around the centre: the angle, then the
// square root of a further draw for the distance.
D3DXVECTOR3 disc_point(float r)
{
  const float a = kTwoPi * effect_r();
  // Area grows with the square of the distance, so the root spreads the points evenly; a plain
  // draw would crowd the centre. A draw of 0.25 lands at half the radius.
  const float d = std::sqrt(effect_r()) * r;
  return D3DXVECTOR3(std::cos(a) * d, 0.0f, std::sin(a) * d);
}

// Leaf emitters started 0.2 s apart.
void strew_leaves(const D3DXVECTOR3& from, float ground, float radius, int count, int emitters)
{
  for (int i = 0; i < emitters; ++i)
    new CSakura(u"leaf00", from, 0xD2FFFFFFu, radius, count, ground, 2, true, 3.0, 0.2 * i, 0.5f);
}

int leaf_count(float per_scale, float scale) { return clamp_count(std::trunc(per_scale * scale), 1 << 16); }

}  // namespace

// Up to a radius of 3 the crosses keep the size factor as it is; at 6 they are 1.5 times as large.
CAreaHealing::CAreaHealing(const D3DXVECTOR3& position_, float size_factor, float centre_flash_size_, float radius_,
                           float height_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      radius(radius_),
      height(height_),
      cross_size((std::max(0.0f, radius_ - 3.0f) / 6.0f + 1.0f) * size_factor),
      centre_flash_size(centre_flash_size_)
{
  for (const char16_t* name : {u"cross_00", u"cross_01", u"circle_01"}) preload_effect_texture(resources, name);
  // `sound` still has its default here, so clearing it on the finished object silences only the
  // later sounds.
  if (sound) play_all({u"ef071"});
}

// Moves from crosses to burst to flash pairs by comparing time with the threshold. The step that
// crosses it can take part in all three.
bool CAreaHealing::Update(double dt)
{
  step_.advance(time);
  const double t = time;
  if (step_.from() < kThreshold) {
    // Up to the threshold only, whatever the frame rate.
    const int n = 2 * step_.ticks_until(1.0 / 150.0, kThreshold);
    for (int i = 0; i < n; ++i) {
      const double lifetime = 2.0 * (0.5 + 0.3 * effect_r());
      const float size = (0.4f + 0.6f * effect_r()) * cross_size;
      const float roll = kTwoPi * effect_r();
      const D3DXVECTOR3 start = position + disc_point(radius) + D3DXVECTOR3(0.0f, effect_r() * height / 2.0f, 0.0f);
      CBillboard* cross = flash_billboard(u"cross_00", lifetime, kWorldLayer, start, size, size, roll, rgb);
      if (cross == nullptr) continue;
      cross->time_scale = 1.5;
      // Starts lie up to half the height above the position and each cross climbs a half to a full
      // height from there, so it ends at 0.5 to 1.5 heights.
      set_healing_drift(*cross, start + D3DXVECTOR3(0.0f, height / 2.0f + effect_r() * height / 2.0f, 0.0f));
      cross->opacity.callback = tween_float;
      cross->opacity.ease = ease_pulse5;
      // `SetAlpha` stores whatever it is given; the clamp keeps a negative alpha from wrapping to
      // a huge unsigned number.
      cross->opacity.p1[0] = float((effect_u32() % 127u + 128u) * uint32_t(std::clamp(alpha, 0, 255)) / 255u) / 255.0f;
    }
  }
  if (step_.crosses(kThreshold)) {
    // Without flash pairs there is nothing left to wait for, so the effect ends here with no
    // centre flash.
    if (flash_count == 0) return false;
    if (centre_flash_size > 0.0f) {
      spawn_cross_flash(position + D3DXVECTOR3(0.0f, height / 2.0f, 0.0f), kOpaque | rgb, 0.8333, centre_flash_size,
                        kPi / 4.0f, 0.0);
      if (sound) play_all({u"ef112"});
    } else if (sound) {
      play_all({u"ef108"});
    }
  }
  if (t >= kThreshold && flash_count > 0) {
    // Rebuilt on each update: the first advance sets it to the old clock, the second to the new
    // one, so `ticks` counts just the 0.05 s marks passed in this step.
    effect_step clock;
    clock.advance(flash_clock);
    flash_clock += dt;
    clock.advance(flash_clock);
    for (int m = clock.ticks(0.05); m > 0; --m) {
      for (int j = 0; j < 2; ++j) {
        const double lifetime = (1.0 + 0.5 * effect_frand()) / 1.5;
        const float a = kTwoPi * effect_r();
        const float r = (0.6f + 0.7f * effect_r()) * radius;
        const D3DXVECTOR3 at = position + D3DXVECTOR3(r * std::cos(a), height / 2.0f, r * std::sin(a));
        const float size = (0.8f + 0.4f * effect_r()) * (j == 0 ? 2.6f : 4.0f) * cross_size;
        spawn_cross_flash(at, kOpaque | rgb, lifetime, size, kPi / 4.0f, 0.0);
      }
      // Counts pairs, not single flashes, and drops further marks of the same step once the last
      // pair is out.
      if (++flashes_done >= flash_count) return false;
    }
  }
  return true;
}

void spawn_healing_sparkle(const D3DXVECTOR3& position, float scale, float height)
{
  // With 0 waves the spiral ends at its fountain, which is why the ring size of 0 has no effect.
  new CHealing(position, scale, height, 0.9f, 0xC86464C8u, 0, 0.0f);
}

void spawn_area_healing(const D3DXVECTOR3& position, float scale, float height)
{
  // `scale` is used as the radius, and the centre flash is 1.2 times that: a scale of 5 gives a
  // flash of 6.
  new CAreaHealing(position, 1.0f, 1.2f * scale, scale, height);
}

void spawn_healing_sparkle_purple(const D3DXVECTOR3& position, float scale, float height)
{
  new CHealing(position, scale, height, 0.9f, 0xC8A050F0u, 0, 0.0f);
}

// Layers three things: 40 falling drops, 40 twinkles on the same 0.02 s delays, and a purple
// spiral that starts later.
void spawn_healing_rain(const D3DXVECTOR3& position, float scale, float height)
{
  for (int i = 0; i < 40; ++i) {
    const D3DXVECTOR3 ground = position + disc_point(1.3f * scale);
    const float size = 3.0f * (0.02f + 0.02f * effect_r()) * scale;
    const D3DXVECTOR3 start = ground + D3DXVECTOR3(0.0f, (1.4f + 0.35f * effect_r()) * height, 0.0f);
    BillboardParam param;
    make_billboard_param(param, start, size, size, 0xC8FFFFFFu, uv_rect_t{}, 0.0f);
    auto* drop = new CPrimitive(1.6, param, kWorldLayer, D3DXVECTOR3(0.0f, 1.0f, 0.0f), true);
    drop->face_camera = true;
    if (emit_billboard(drop, u"ball_02") == nullptr) continue;
    // Each drop ends right below its start, so its path matches the upright axis it was built
    // with.
    set_position_to(*drop, ease::linear, ground);
    set_fade(*drop, 0.1f, 0.9f);
    set_delay(*drop, 0.02 * i);
  }
  for (int i = 0; i < 40; ++i) {
    const float t = float(i) / 40.0f;
    const D3DXVECTOR3 ground = position + disc_point(1.3f * scale);
    // The twinkles sink with the rain. The middle factor falls from 1.0 for the first to about 0.4
    // for the last, with up to 0.2 of jitter either way, so early ones flash high and late ones
    // near the ground.
    const float rise = ((0.4f * effect_r() - 0.2f) + (1.0f - 0.6f * t)) * (1.4f + 0.35f * effect_r()) * height;
    const float size = (0.15f + 0.15f * effect_r()) * scale;
    CBillboard* twinkle = flash_billboard(u"cross_01", 0.3, kWorldLayer, ground + D3DXVECTOR3(0.0f, rise, 0.0f), size,
                                          size, kPi / 4.0f, 0xFFFFFFFFu);
    if (twinkle == nullptr) continue;
    set_fade(*twinkle, 0.4f, 0.6f);
    twinkle->depth_test = 0;
    set_delay(*twinkle, 0.02 * i);
  }
  auto* sparkle = new CHealing(position, scale, height, 0.9f, 0xC8A050F0u, 0, 0.0f);
  // Sets the clock back, so the spiral bursts about 0.77 s after the spawn instead of 0.47 s.
  sparkle->time = -0.3;
}

void spawn_healing_leaves_large(const D3DXVECTOR3& position, float scale, float height)
{
  spawn_area_healing(position, scale, height);
  // The leaves start at 0.7 of the height and are given the position's own level as ground. A
  // scale of 2 passes a count of 18 to each of the three emitters.
  strew_leaves(position + D3DXVECTOR3(0.0f, 0.7f * height, 0.0f), position.y, 0.9f * 1.4f * scale,
               leaf_count(9.0f, scale), 3);
}

void spawn_healing_leaves(const D3DXVECTOR3& position, float scale, float height)
{
  strew_leaves(position + D3DXVECTOR3(0.0f, height, 0.0f), position.y, 1.3f * 1.4f * scale, leaf_count(13.0f, scale),
               2);
}

}  // namespace efEffect
