/*
 * Builds blade impacts from one shared skeleton, slash_core, which the public functions drive with
 * a colour and delay table, a hit specification and a choice of follow-up. The streaks come first,
 * and waves, flashes, hit streaks and rings count from a common base delay that the sound calls
 * repeat. The light, medium and heavy hits are presets over spawn_slash_hit, while the ice and
 * thunder hits call the skeleton with their own tables. The smoke spiral, ice shards and lightning
 * burst stand on their own and can be spawned without a slash.
 */
#include "effects/catalogue/blade/slash_hits.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/rising_smoke.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/lightning.h"
#include "foundation/random.h"

using tobiro::effects::CLightningRun;
using tobiro::effects::new_lightning_run;

namespace efEffect {
namespace {

// Holds what differs between the colour variants, so that slash_core needs no colour logic.
// Callers fill it by position: swapping two colour fields would still compile and silently
// exchange their roles.
struct slash_style {
  uint32_t streak, ring, hit_streaks, wave;
  double streak_delay;  // of the first streak
  double base;          // the delay everything after the streaks counts from
};

// Picks the burst that a positive radius adds. The thunder kind is also the one that lets a hit go
// without streaks.
enum class follow_up { spiral, shards, thunder };

void slash_core(const D3DXVECTOR3& p, const slash_style& style, float s, float angle, float mirror, float length,
                float radius, bool rings, follow_up kind)
{
  // Stays 0 when the streaks are skipped. That can happen for thunder alone, whose follow-up takes
  // no angle; the other kinds convert whatever angle they get.
  float theta = 0.0f;
  if (kind != follow_up::thunder || angle != kNoAngle) {
    theta = slash_angle(angle, mirror);
    const D3DXMATRIX frame = camera_frame();
    // Sine goes to x and cosine to y, so 0 points up the screen and a quarter turn points along
    // +x. The camera frame then turns this into a world direction, and TransformNormal leaves out
    // the translation.
    const D3DXVECTOR3 screen(std::sin(theta), std::cos(theta), 0.0f);
    D3DXVECTOR3 d;
    D3DXVec3TransformNormal(&d, &screen, &frame);
    // Half of the sweep at length 1. With s = 2 a streak starts 3 units before the point and ends
    // 3 units past it; `length` multiplies both the path and the streak's long side.
    d = d * (1.5f * s);
    for (int i = 0; i < 3; ++i) {
      CBillboard* b = flash_billboard(u"spark_ball", 0.2, kWorldLayer, p - d * length, 0.06f * s, 0.06f * s * length,
                                      theta, style.streak, {0.75f, 0.0f, 1.0f, 1.0f});
      if (b == nullptr) continue;
      set_position_to(*b, ease::linear, p + d * length);
      set_size_to(*b, ease::linear, 0.4f * s, 2.0f * s * length);
      set_fade(*b, 0.1f, 0.7f);
      b->depth_test = 0;
      set_delay(*b, style.streak_delay + 0.05 * i);
    }
  }
  for (int i = 0; i < 2; ++i) {
    CEffectModel* wave = spawn_ring_wave(p, style.wave, 2.0f * s, style.ring, 1.0f, 0.4);
    // Models get their delay as a negative start time: with a base of 0.1 the two waves wait 0.1
    // and 0.17 s.
    if (wave != nullptr) wave->time = -(style.base + 0.07 * i);
  }
  for (int i = 0; i < 2; ++i) {
    CBillboard* b = flash_billboard(u"hit1", 0.2, kWorldLayer, p, 0.0f, 0.0f, 0.0f, style.streak);
    if (b == nullptr) continue;
    set_size_to(*b, ease::sqrt, 1.4f * s, 1.4f * s);
    set_fade(*b, 0.0f, 0.7f);
    b->depth_test = 0;
    set_delay(*b, style.base + 0.05 * i);
  }
  spawn_hit_streaks(p, style.hit_streaks, 0.1f, 0.7f * s, 1.0, style.base);
  // The radius is a switch for every kind, but its value matters to the spiral alone; shards and
  // lightning take their reach from s.
  if (radius > 0.0f) {
    switch (kind) {
      case follow_up::spiral:
        spawn_smoke_spiral(p, style.streak, s, theta, radius, 0.1);
        break;
      case follow_up::shards:
        spawn_ice_shards(p, s, 0.0);
        break;
      case follow_up::thunder:
        // The burst subtracts the last argument from the base. The thunder style's base is its
        // delay plus 0.1, so the lightning starts counting from the delay itself, together with
        // the streaks and ahead of the waves.
        spawn_thunder_burst(p, s, style.base, 0.1);
        break;
    }
  }
  if (rings) {
    for (const double delay : {style.base, style.base + 0.08}) {
      CBillboard* b = spawn_billboard(u"circle_11", p, 0.4, 2.8f * s, style.ring, kWorldLayer);
      if (b != nullptr) set_delay(*b, delay);
    }
    CBillboard* glow = spawn_billboard(u"circle_04", p, 0.4, 4.0f * s, 0x64FFFFFFu, kWorldLayer);
    if (glow != nullptr) set_delay(*glow, style.base);
  }
}

// The plain and thunder hits' sounds, the delayed ones after `base`.
void slash_sounds(bool strong, bool rings, double base)
{
  play_after(u"ef909", 0.0);
  play_after(u"ef060", base);
  play_after(u"ef061", base);
  if (strong) {
    // The two flags stack: a strong hit with rings starts nine sounds, three from each group.
    play_after(u"ef933", 0.0);
    play_after(u"ef063", base);
    play_after(u"ef064", base);
  }
  if (rings) {
    play_after(u"ef082", 0.0);
    play_after(u"ef703", base);
    play_after(u"ef704", base);
  }
}

}  // namespace

void spawn_slash_hit(const D3DXVECTOR3& position, const slash_hit_spec& hit, bool blue)
{
  // The last value, the base delay, is repeated as a literal in the slash_sounds call below;
  // change both together or the impact sounds drift from the flashes.
  const slash_style style{blue ? 0xC86464C8u : 0xC8DC4669u,
                          blue ? 0x643250C8u : 0x64C85032u,
                          blue ? 0xC83264C8u : 0xC8C86432u,
                          blue ? 0x506464C8u : 0x50DC4669u,
                          0.0,
                          0.1};
  slash_core(position, style, hit.size, hit.angle, hit.mirror, hit.length, hit.radius, hit.rings, follow_up::spiral);
  slash_sounds(hit.strong, hit.rings, 0.1);
}

void spawn_slash_hit_light(const D3DXVECTOR3& position, float size, float angle, float mirror)
{
  // The fields left out keep their defaults: length 1, radius 0 and no rings, hence no smoke
  // spiral.
  spawn_slash_hit(position, {.size = size, .angle = angle, .mirror = mirror}, false);
}

void spawn_slash_hit_medium(const D3DXVECTOR3& position, float size, float angle, float mirror)
{
  spawn_slash_hit(
      position, {.strong = true, .size = size, .angle = angle, .mirror = mirror, .length = 1.4f, .radius = 1.5f * size},
      false);
}

void spawn_slash_hit_heavy(const D3DXVECTOR3& position, float size, float angle, float mirror)
{
  // A length of 3 sweeps the streaks 4.5 sizes to either side of the point.
  spawn_slash_hit(position,
                  {.strong = true,
                   .size = size,
                   .angle = angle,
                   .mirror = mirror,
                   .length = 3.0f,
                   .radius = 2.0f * size,
                   .rings = true},
                  false);
}

void spawn_ice_slash_hit(const D3DXVECTOR3& position, const slash_hit_spec& hit)
{
  const slash_style style{0xC85046F0u, 0x643232C8u, 0xC85A5AE6u, 0x506464C8u, 0.0, 0.1};
  slash_core(position, style, hit.size, hit.angle, hit.mirror, hit.length, hit.radius, hit.rings, follow_up::shards);
  play_all({u"ef909", u"ef376"});
  // The delayed sounds use 0.1 to match the base in the style above.
  if (hit.strong) {
    play_after(u"ef933", 0.0);
    play_after(u"ef095", 0.1);
  }
  if (hit.rings) {
    play_after(u"ef082", 0.0);
    play_after(u"ef703", 0.1);
    play_after(u"ef806", 0.1);
  }
}

void spawn_thunder_slash_hit(const D3DXVECTOR3& position, const slash_hit_spec& hit, int scheme, double delay)
{
  const bool yellow = scheme == 3;
  const slash_style style{yellow ? 0xC8A0A032u : 0xC832D732u,
                          yellow ? 0x64969632u : 0x6432C832u,
                          yellow ? 0xC8FFD700u : 0xC864FA14u,
                          0x506464C8u,
                          delay,
                          delay + 0.1};
  slash_core(position, style, hit.size, hit.angle, hit.mirror, hit.length, hit.radius, hit.rings, follow_up::thunder);
  slash_sounds(hit.strong, hit.rings, delay + 0.1);
}

void spawn_smoke_spiral(const D3DXVECTOR3& position, uint32_t argb, float size, float angle, float radius, double delay)
{
  const D3DXMATRIX frame = camera_frame();
  const D3DXVECTOR3 screen(std::sin(angle), std::cos(angle), 0.0f);
  D3DXVECTOR3 v;
  D3DXVec3TransformNormal(&v, &screen, &frame);
  // The arms wind one way for a stroke that points down in the world and the other way for one
  // pointing up or level. slash_core passes the same angle its streaks use, so the smoke turns
  // with the stroke.
  const float sign = v.y < 0.0f ? 1.0f : -1.0f;
  const D3DXMATRIX facing = camera_facing();
  for (int i = 0; i < 40; ++i) {
    const float f = float(i) / 40.0f;
    for (int j = 0; j < 4; ++j) {
      // Each arm makes nearly half a turn, and the four start a quarter turn apart. For i = 20, j
      // = 1 and a positive sign, f is 0.5 and psi is pi, so the puff sits at half the radius,
      // opposite the local y axis.
      const float psi = sign * 3.14159265f * f + float(j) * 1.5707964f;
      const D3DXVECTOR3 local(std::sin(psi), std::cos(psi), 0.0f);
      D3DXVECTOR3 arm;
      D3DXVec3TransformNormal(&arm, &local, &facing);
      CBillboard* puff =
          spawn_rising_smoke(position + arm * (f * radius), argb, 0.3, 0.3f * size, false, 0.0, 5.0f, kWorldLayer);
      // The wait grows with the distance, which makes the arms appear to be drawn outwards.
      if (puff != nullptr) set_delay(*puff, delay + 0.5 * f);
    }
  }
}

void spawn_ice_shards(const D3DXVECTOR3& position, float size, double delay)
{
  for (int i = 0; i < 12; ++i) {
    const float shard = (0.15f + 0.15f * effect_r()) * size;
    const double lifetime = 0.4 + 0.1 * effect_frand();
    const float roll = kTwoPi * effect_r();
    CBillboard* b = flash_billboard(u"ice_01", lifetime, kWorldLayer, position, shard, shard, roll, 0xC86464C8u);
    const float beta = kTwoPi * random_float_range(0.0f, 0.99999994f);
    const float reach = (1.4f + 0.69999993f * effect_r()) * size;
    if (b == nullptr) continue;
    // The direction lies in the world's x-y plane and isn't turned towards the camera. The reach
    // is 1.4 to about 2.1 sizes.
    set_position_to(*b, ease::sqrt, position + D3DXVECTOR3(std::sin(beta), std::cos(beta), 0.0f) * reach);
    set_fade(*b, 0.1f, 0.7f);
    b->depth_test = 0;
    set_delay(*b, delay + 0.2 * effect_frand());
  }
}

void spawn_thunder_burst(const D3DXVECTOR3& position, float size, double time, double offset)
{
  for (int i = 0; i < 30; ++i) {
    const double lifetime = 0.15 + 0.099999994 * effect_r();
    const float jitter = (0.1f + 0.1f * effect_r()) * size;
    const float width = (0.04f + 0.04f * effect_r()) * size;
    D3DXVECTOR3 out, bend;
    random_unit_vector(out);
    const D3DXVECTOR3 end = position + out * (2.0f * size);
    random_unit_vector(bend);
    // The middle control point is pushed off the straight line by a quarter to a third of the size
    // in a random direction: 3 to 4 units for a size of 12. Without it the runs would be bent by
    // jitter alone.
    const float k = size / 3.0f - size / 12.0f * effect_r();
    const D3DXVECTOR3 mid = (position + end) * 0.5f + bend * k;
    CLightningRun* run = new_lightning_run(u"thunder_04", position, 0.5f, mid, end, width, jitter, 15, lifetime);
    if (run == nullptr) continue;
    run->depth_test = 0;
    // With time 0.6 and offset 0.1 a run waits 0.5 s plus up to 0.3 s at random. The clamp keeps
    // an offset larger than the time from starting a run partway through its life.
    run->time = -(0.3 * effect_frand() + std::max(0.0, time - offset));
  }
}

void spawn_thunder_impact(const D3DXVECTOR3& position, float size)
{
  // With kNoAngle the core skips the streaks, so the mirror and length given here have no effect.
  // Scheme 4 selects the green colours.
  spawn_thunder_slash_hit(position,
                          {.strong = true,
                           .size = size,
                           .angle = kNoAngle,
                           .mirror = kNoAngle,
                           .length = 3.0f,
                           .radius = 2.0f * size,
                           .rings = true},
                          4, 0.0);
  // Both passes use the same arguments and no delay, so the layers pile up on the point and look
  // denser.
  for (int i = 0; i < 2; ++i) {
    spawn_spark_burst(position, 0xC8C86432u, 0.6f * size);
    spawn_impact_rings(position, 0xF0C83232u, 2, 1.4f, 0.6f * size, 0.0);
    spawn_hit_streaks_n(position, 0xF0C83232u, 12, 1.0f, 0.72f * size, 0.8, 0.0);
  }
  play_all({u"sb005", u"sb002", u"sb006"});
}

}  // namespace efEffect
