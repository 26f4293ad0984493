/*
 * Lays out the whole whirl in one call: bands, smoke spirals and the closing burst are created
 * together and wait on their own delays. The smoke puffs are steered by a helix tween that works
 * from their unchanged start point and three numbers stored in the position track. The splash, the
 * storm and the late sounds share one delay so that they break out together. The blue variant uses
 * the same splash and storm classes without any wait.
 */
#include "effects/catalogue/fire/fire_whirl.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/common/fire_storm.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"

namespace efEffect {
namespace {

constexpr uint32_t kBandInner = 0x50C85032u;
constexpr uint32_t kBandOuter = 0x78C83232u;
constexpr int kBands = 5;
constexpr int kSpirals = 3;
constexpr int kPuffsPerSpiral = 20;
// Shared by the late sounds, the splash and the storm. Some bands and puffs are still running
// then: the last band starts at 0.4 s and lives for 0.7 s.
constexpr double kBurstDelay = 0.6;

// A flat band from 1.5 s to 3 s about the point that shrinks into it.
void put_band(const D3DXVECTOR3& p, float s, double delay)
{
  ModelParam param;
  param.position = p;
  // A height of zero flattens the cylinder into a ring.
  param.scale = {3.0f * s, 0.0f, 3.0f * s};
  param.angle = 0.0f;
  param.colour = kBandInner;
  param.colour2 = kBandOuter;
  param.uv_rect = {0.0f, 0.0f, 8.0f, 1.0f};
  auto* band = textured_cylinder(0.7, param, kWorldLayer, 32, 0.5f, 1.0f, u"effect06");
  if (band == nullptr) return;
  band->scale_track.callback = tween_float3;
  band->scale_track.ease = ease_fn(ease::linear);
  band->scale_track.p1[0] = band->scale_track.p1[1] = band->scale_track.p1[2] = 0.0f;
  model_fade(*band, 0.4f, 0.9f);
  band->model.SetColorGradient(argb_to_colour(kBandInner), argb_to_colour(kBandOuter), ease_fn(ease::linear));
  band->time = -delay;
}

void put_puff(const D3DXVECTOR3& p, float s, float phase, double delay)
{
  const float sigma = (0.3f + 0.15f * effect_r()) * s;
  const float roll = kTwoPi * effect_r();
  CBillboard* puff = flash_billboard(u"smoke_00", 0.8, kWorldLayer, p, sigma, sigma, roll, 0x64C85032u);
  if (puff == nullptr) return;
  puff->position.callback = tween_helix;
  puff->position.ease = ease_fn(ease::linear);
  // The three values tween_helix reads: start angle, radius and rise. They must be set before the
  // direct call below, which uses them to place the puff.
  puff->position.p1[0] = phase;
  puff->position.p1[1] = 0.9f * s;
  puff->position.p1[2] = 5.0f * s;
  // Placed on its circle from its first frame.
  tween_helix(&puff->current.position, &puff->initial.position, 0.0, 0.8, puff->position.ease, puff->position.p1,
              puff->position.p2);
  set_size_to(*puff, ease::sqrt, 1.5f * sigma, 1.5f * sigma);
  set_fade(*puff, 0.15f, 0.7f);
  set_delay(*puff, delay);
}

}  // namespace

bool tween_helix(void* dst, const void* start, double time, double duration, float (*ease)(double), const void* p1,
                 const void*)
{
  const float* from = static_cast<const float*>(start);
  const float* helix = static_cast<const float*>(p1);
  float* out = static_cast<float*>(dst);
  const float e = duration > 0.0 ? ease(time / duration) : 1.0f;
  // Squaring makes turn and rise start slowly together. Halfway through a linear ease q is 0.25,
  // so the puff has turned 135 of its 540 degrees and climbed a quarter of the rise.
  const float q = e * e;
  const float phi = helix[0] + 3.0f * kPi * q;
  // Sine goes to x and cosine to z, so angle 0 lies on the +z side of the start.
  out[0] = from[0] + helix[1] * std::sin(phi);
  out[1] = from[1] + helix[2] * q;
  out[2] = from[2] + helix[1] * std::cos(phi);
  return true;
}

void spawn_fire_whirl(const D3DXVECTOR3& position, float size)
{
  for (int i = 0; i < kBands; ++i) put_band(position, size, 0.1 * i);
  // The three spirals start 120 degrees apart, and their puffs follow one another from 0.3 s to
  // 0.68 s.
  for (int g = 0; g < kSpirals; ++g)
    for (int i = 0; i < kPuffsPerSpiral; ++i) put_puff(position, size, float(g) * kTwoPi / 3.0f, 0.3 + 0.02 * i);
  play_all({u"ef048", u"ef075"});
  for (const char16_t* late : {u"ef063", u"ef064", u"ef704"}) play_se(late, 100, kBurstDelay);
  // At size 8 the splash is 3.5 and the storm 1.6, the same as the fixed sizes of the blue bottle
  // below.
  const float splash = 0.4375f * size;
  auto* fire = new CMolotov(position, splash, splash, 0.5f, 10.0f, 15, 0xA0C85032u, 0xC8F0321Fu, 0.03, 1.5);
  fire->time = -kBurstDelay;
  auto* storm = new CFireStorm(position, 0.2f * size, false);
  storm->time = -kBurstDelay;
}

void spawn_blue_molotov(const D3DXVECTOR3& position)
{
  play_all({u"ef063", u"ef064", u"ef704"});
  new CMolotov(position, 3.5f, 3.5f, 0.5f, 10.0f, 15, 0x786464C8u, 0xF03232C8u, 0.03, 1.5);
  new CFireStorm(position, 1.6f, true);
}

}  // namespace efEffect
