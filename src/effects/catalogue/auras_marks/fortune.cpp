/*
 * Runs the fortune effect and the one-shot cross burst. A fortune is a short-lived controller: its
 * first update puts up two pillars, and later time steps release sparkles coloured from the tints
 * worked out in the constructor. What it spawns has its own lifetime, so pillars and sparkles
 * outlast the controller. The cross burst keeps no controller and sets up all its billboards and
 * their tweens in one call.
 */
#include "effects/catalogue/auras_marks/fortune.h"

#include <algorithm>
#include <cmath>

#include "effects/afterimage_billboard.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/revival.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"

using tobiro::effects::CBBAfter;

namespace efEffect {
namespace {

void tint_of(uint32_t argb, float (&out)[4])
{
  // The shift runs 16, 8, 0 for red, green and blue. The sum is not clamped here: 0xC8 gives 0.784
  // + 0.3 = 1.084, and channel_byte brings it back into range after blending.
  for (int i = 0; i < 3; ++i) out[i] = float((argb >> (16 - 8 * i)) & 0xFFu) / 255.0f + 0.3f;
  out[3] = float(argb >> 24) / 255.0f;
}

// Clamps before the cast, because converting a negative or too large float to an unsigned integer
// is undefined. An input of 1.084 comes to about 277 and is held at 255.
uint32_t channel_byte(float c) { return uint32_t(std::clamp(std::trunc(255.0f * c + 0.5f), 0.0f, 255.0f)); }

float random_sign() { return (effect_u32() & 1u) != 0 ? -1.0f : 1.0f; }

}  // namespace

CFortune::CFortune(const D3DXVECTOR3& position_, float size_, uint32_t colour_a_, uint32_t colour_b_,
                   double pillar_lifetime_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      pillar_lifetime(pillar_lifetime_),
      position(position_),
      size(size_),
      colour_a(colour_a_),
      colour_b(colour_b_)
{
  tint_of(colour_a, tint_a);
  tint_of(colour_b, tint_b);
}

bool CFortune::Update(double dt)
{
  // The flag makes this happen once, in whichever update comes first, rather than in the
  // constructor; a fortune's delay can therefore be set after construction.
  if (!started) put_pillars();
  for (int n = sparkles_.due(time, dt, 0.02, kSparklesUntil); n > 0; --n) put_sparkle();
  return time <= kSparklesUntil;
}

void CFortune::put_pillars()
{
  started = true;
  const D3DXVECTOR3 top(position.x, position.y + 2.4f * size, position.z);
  // Two pillars at the same place scroll their texture in opposite directions. If one fails to
  // spawn, the other is still set up.
  for (const float uv_speed : {0.5f, -0.5f}) {
    CPrimitive* pillar = spawn_light_pillar(top, size, -1.5f * size, colour_a, pillar_lifetime, uv_speed);
    if (pillar == nullptr) continue;
    set_colour_to(*pillar, ease::linear, colour_b);
    set_fade(*pillar, 0.2f, 0.8f);
  }
  play_all({u"ef107"});
}

void CFortune::put_sparkle()
{
  // Sparkle size and height are measured in quarters of the fortune's size; the distance from the
  // axis uses the full size.
  const float q = 0.25f * size;
  const double lifetime = 1.2 + 0.6 * effect_frand();
  const float z = (0.15f + 0.15f * effect_r()) * q;
  const float roll = kTwoPi * effect_r();
  const float v = effect_r();
  uint32_t argb = 0xC8000000u;
  // One v serves all three channels, so the colour lies on the straight blend between the two
  // tints. Alpha stays at 0xC8.
  for (int i = 0; i < 3; ++i) argb |= channel_byte(tint_a[i] + (tint_b[i] - tint_a[i]) * v) << (16 - 8 * i);
  const float theta = kTwoPi * effect_r();
  // Puts the start between 0.2 and 1.2 times the size from the axis.
  const float rho = (0.6f - 0.5f * effect_r()) * 2.0f * size;
  const D3DXVECTOR3 start =
      position + D3DXVECTOR3(rho * std::cos(theta), (5.0f + effect_r()) * q, rho * std::sin(theta));
  CBillboard* sparkle = flash_billboard(u"cross_00", lifetime, kWorldLayer, start, z, z, roll, argb);
  if (sparkle == nullptr) return;
  // The fall is drawn separately from the start height, both from 5 to 6 q, so a sparkle ends
  // within one q above or below the base.
  set_position_to(*sparkle, ease::square, start - D3DXVECTOR3(0.0f, (5.0f + effect_r()) * q, 0.0f));
  const float sign = random_sign();
  // Half a turn to a full turn, in either direction.
  set_roll_to(*sparkle, ease::linear, roll + sign * (kTwoPi - kPi * effect_r()));
  sparkle->opacity.callback = tween_float;
  sparkle->opacity.ease = ease_pulse5;
  sparkle->opacity.p1[0] = float(100u + effect_u32() % 100u) / 255.0f;
  sparkle->depth_test = 1;
}

void spawn_fortune(const D3DXVECTOR3& position, float scale)
{
  // Three colours rotate through the list, each serving once as the start and once as the end of a
  // blend.
  const struct {
    uint32_t a, b;
    double delay;
  } fortunes[] = {{0x50C83232u, 0x50969632u, 0.0}, {0x503232C8u, 0x50C83232u, 0.3}, {0x50969632u, 0x503232C8u, 0.6}};
  for (const auto& f : fortunes) {
    auto* fortune = new CFortune(position, scale, f.a, f.b, 0.8);
    if (f.delay > 0.0) fortune->time = -f.delay;
  }
}

void spawn_cross_burst(const D3DXVECTOR3& position, float scale)
{
  if (CBillboard* ring = flash_billboard(u"circle_11", 0.7, kWorldLayer, position, 0.0f, 0.0f, 0.0f, 0x64FFFFFFu)) {
    set_size_to(*ring, ease::root4, scale, scale);
    set_fade(*ring, 0.0f, 0.8f);
    ring->depth_test = 0;
  }
  spawn_cross_flash(position, 0xF0FFFFFFu, 1.25, 1.2f * scale, 0.7853982f, 0.0);
  const D3DXMATRIX facing = turn_up_onto(effect_view.direction * -1.0f);
  for (int i = 0; i < 32; ++i) {
    const double lifetime = 0.7 + 0.4 * effect_frand();
    const float w = (0.04f + 0.04f * effect_r()) * scale;
    const float k = (0.8f + 0.6f * effect_r()) * scale;
    BillboardParam param;
    // The base colour has zero alpha; visibility comes from the opacity tween set below, which
    // peaks by the drawn shine.
    make_billboard_param(param, position, w, w, 0x00FFFFFFu, uv_rect_t{}, 0.0f);
    auto* cross = new CBBAfter(lifetime, param, kWorldLayer);
    const float elevation = kTwoPi * effect_r();
    const float azimuth = kTwoPi * effect_r();
    const float shine = 0.7f + 0.2f * effect_r();
    // A cross that fails to emit is dropped only after its six random draws, so it uses up as many
    // as one that succeeds.
    if (emit_billboard(cross, u"cross_00") == nullptr) continue;
    cross->depth_test = 1;
    cross->interval = double(0.1f);
    const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
    // Taking the absolute y folds the full sphere of directions into the upper half. Turning up
    // onto the direction back to the viewer then makes that half face the camera.
    const D3DXVECTOR3 v(k * d.x, std::fabs(k * d.y), k * d.z);
    D3DXVECTOR3 turned;
    D3DXVec3TransformNormal(&turned, &v, &facing);
    set_position_to(*cross, ease::sqrt, position + turned);
    cross->opacity.callback = tween_float;
    cross->opacity.ease = ease_flicker;
    cross->opacity.p1[0] = shine;
    cross->copy_lifetime = lifetime / 3.0;
  }
  play_se(u"ef906", 100, 0.0);
  play_se(u"se070", 100, 0.08);
}

}  // namespace efEffect
