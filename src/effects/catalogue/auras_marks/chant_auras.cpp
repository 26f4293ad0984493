/*
 * Runs two controllers that make short-lived billboards, rays, rings and cylinders around a point.
 * On each update a controller asks its `periodic_emission` members how many items fell due in the
 * frame and makes that many, so the density does not hang on the frame rate. `CAria` runs until
 * its lifetime is over, while `CCombo` runs until its last ring pulse has been made. What they
 * make has its own lifetime, and later changes to a controller's position, scale or opacity reach
 * new items only.
 */
#include "effects/catalogue/auras_marks/chant_auras.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/cylinder_pulse.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/spawn_point.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

uint32_t rgb(uint32_t argb) { return argb & 0x00FFFFFFu; }
// Rounds to the nearest step: an alpha of 200 at factor 0.8 gives 160. The factor must stay within
// 0..1, or the result may no longer fit a byte.
uint32_t scaled_alpha(uint32_t argb, float factor) { return uint32_t(factor * float(argb >> 24) + 0.5f); }

struct aria_colours {
  uint32_t a, b, c;
};

aria_colours colours_of_type(int type)
{
  switch (type) {
    case 1:
      return {0xFF6446u, 0xC83232u, 0xC86432u};
    case 2:
      return {0x6464C8u, 0x3232C8u, 0x643296u};
    case 3:
      return {0x64F064u, 0x64F064u, 0x32C832u};
    case 4:
      return {0x969632u, 0xC89664u, 0x3C3C14u};
    case 5:
      return {0xC86496u, 0x643296u, 0x28143Cu};
    case 6:
      return {0xC86432u, 0x502814u, 0x502814u};
    case 7:
      return {0x5FBEFFu, 0x6464C8u, 0x3232C8u};
    default:
      return {0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu};
  }
}

}  // namespace

// The alpha of the three colours is dropped here, because the opacity comes from `alpha` when a
// ray or ring is made. The step back on z is applied to this position only; `SetPosition` stores
// its point as given.
CAria::CAria(const D3DXVECTOR3& position_, uint32_t a, uint32_t b, uint32_t c, double lifetime_, float size)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_ - D3DXVECTOR3(0.0f, 0.0f, 1.0f)),
      radius(0.75f * size),
      colour_a(rgb(a)),
      colour_b(rgb(b)),
      colour_c(rgb(c))
{
  play_se(u"ef805", 100, 0.0);
}

// The clamp matters because `alpha` is later cast to unsigned, where a negative value would become
// huge.
void CAria::SetAlpha(int a) { alpha = std::clamp(a, 0, 255); }

bool CAria::Update(double dt)
{
  // Asked on every frame, even while no ring may show, so that rings due in that time are dropped
  // and not saved up. A lifetime of 1.2 s leaves the window from 0.3 to 1.1 s; one of 0.4 s or
  // less leaves none.
  const int rings = rings_.due(time, dt, 0.2, kNoEnd);
  if (pulsing && time > 0.3 && time < lifetime - 0.1)
    for (int n = rings; n > 0; --n) put_ring();
  for (int n = rays_.due(time, dt, 0.03, lifetime); n > 0; --n) {
    put_ray(colour_a, 3.0f, 0.005f);
    put_ray(colour_b, 1.6f, 0.05f);
    put_ray(colour_c, 1.6f, 0.05f);
  }
  return time < lifetime;
}

void CAria::put_ring()
{
  CBillboard* ring = flash_billboard(u"circle_17", 0.6, kWorldLayer, position, 0.0f, 0.0f, 0.0f,
                                     with_alpha(colour_a, uint32_t(alpha)));
  if (ring == nullptr) return;
  // `radius` is already 0.75 of the size, so at scale 1 a ring grows to 1.8 times the size: 7.2
  // for a size of 4.
  const float extent = 2.4f * scale * radius;
  set_size_to(*ring, ease::square, extent, extent);
  set_fade(*ring, 0.0f, 0.7f);
  ring->depth_test = 0;
}

void CAria::put_ray(uint32_t ray_rgb, float length_base, float width_base)
{
  // The random part gives 160..254, which is then scaled by the aura's opacity: at 128 it becomes
  // 80..127.
  const uint32_t ray_alpha = (160u + effect_u32() % 95u) * uint32_t(alpha) / 255u;
  const double life = 0.5 + 0.1 * effect_frand();
  const float length = (length_base + effect_r()) * scale * radius;
  // The width is a share of the length, so a ray keeps its proportions at any scale. With radius
  // 3, scale 1 and draws of 0.5, the long ray is 10.5 long and about 0.08 wide.
  const float width = (width_base + width_base * effect_r()) * length;
  const float roll = kTwoPi * effect_r();
  const float anchor = 1.8f + 0.6f * effect_r();
  spawn_spark_ball_shrink(position, with_alpha(ray_rgb, ray_alpha), life, width, length, roll, anchor);
}

CAria* make_aria(const D3DXVECTOR3& position, int type, float size, double lifetime)
{
  const aria_colours c = colours_of_type(type);
  return new CAria(position, c.a, c.b, c.c, lifetime, size);
}

CAria* spawn_aria_by_type(const tobiro::effects::EffectSpawnParam& block)
{
  const float v = block.value();
  // NaN, infinity and values too large for an int become type 0, which is white, since converting
  // them would be undefined. Fractions are cut off: 3.9 is type 3.
  const int type = std::isfinite(v) && std::fabs(v) < 2147483648.0f ? int(v) : 0;
  const double lifetime = block.value2() != 0.0f ? double(block.value2()) : 1.2;
  const D3DXVECTOR3 at = point_of(block.position);
  return make_aria(at, type, block.scale, lifetime);
}

CCombo::CCombo(const D3DXVECTOR3& position, uint32_t colour1_, uint32_t colour2_, bool sound_, int kind_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      centre(position + D3DXVECTOR3(0.0f, 0.3f, 0.0f)),
      size(size_),
      colour1(colour1_),
      colour2(colour2_),
      kind(kind_),
      sound(sound_)
{
}

bool CCombo::Update(double dt)
{
  // The disc and the sound wait for the first update, and the flag keeps them to one time. The
  // disc is made opaque whatever alpha `colour1` has, and lasts two periods, 0.7 s by default.
  if (!started) {
    started = true;
    BillboardParam param;
    make_billboard_param(param, centre, 2.0f * size, 2.0f * size, 0xFF000000u | rgb(colour1), uv_rect_t{}, 0.0f);
    if (CBillboard* disc = emit_billboard(new CPrimitive(2.0 * period, param, kind, kUp, false), u"circle_02"))
      set_fade(*disc, 0.1f, 0.7f);
    if (sound) play_se(u"ef802", 100, 0.0);
  }
  // No streak after the time the last ring pulse is due, so that a long
  // last frame makes no more of them than short ones.
  for (int n = streaks_.due(time, dt, 0.02, 0.1 * kPulses); n > 0; --n) put_streak();
  // The counter caps the pulses when a long frame has more due than are left: with three made and
  // two due, one is added. The wide pulses come before the return, so a frame that makes the last
  // ring pulse can still make them.
  for (int n = pulses_.due(time, dt, 0.1, kNoEnd); n > 0 && pulses < kPulses; --n) put_pulse();
  for (int n = wide_pulses_.due(time, dt, 0.07, kNoEnd); n > 0 && wide_pulses < kWidePulses; --n) put_wide_pulse();
  return pulses < kPulses;
}

void CCombo::put_streak()
{
  const float rho = (0.7f + 0.2f * effect_r()) * size;
  const float phi = kTwoPi * effect_r();
  const float c = std::cos(phi), s = std::sin(phi);
  const D3DXVECTOR3 from = centre + D3DXVECTOR3(rho * c, 0.0f, rho * s);
  // The end lies 1.25 times as far out as the start, so streaks lean outwards: from 0.8 of the
  // size to 1.0. The axis below follows the same line, which keeps each streak pointing along its
  // path.
  const D3DXVECTOR3 to = centre + D3DXVECTOR3(1.25f * rho * c, (2.0f + effect_r()) * size, 1.25f * rho * s);
  const double lifetime = (0.4 + 0.2 * effect_frand()) * period;
  const float width = (0.02f + 0.04f * effect_r()) * size;
  const float height = (0.8f + 0.8f * effect_r()) * size;
  const uint32_t alpha = uint32_t(std::floor((0.6f + 0.4f * effect_r()) * 255.0f + 0.5f));
  D3DXVECTOR3 axis = to - from;
  D3DXVec3Normalize(&axis, &axis);
  BillboardParam param;
  make_billboard_param(param, from, width, height, with_alpha(colour2, alpha), uv_rect_t{}, 0.0f);
  auto* streak = new CPrimitive(lifetime, param, kind, axis, true);
  streak->face_camera = true;
  if (emit_billboard(streak, u"effect06") == nullptr) return;
  set_position_to(*streak, ease::linear, to);
  set_fade(*streak, 0.2f, 0.8f);
}

void CCombo::put_pulse()
{
  // The ring's 1.6 is also 1.6 times the width the cylinder ends at. The cylinder widens from 0.7
  // to 1 times the size while its height sinks to zero.
  spawn_primitive_root4(u"circle_18", centre, period, 1.6f * size, colour1, kind);
  cylinder_pulse pulse;
  pulse.position = centre;
  pulse.scale = D3DXVECTOR3(0.7f * size, 4.0f * size, 0.7f * size);
  pulse.target_scale = D3DXVECTOR3(size, 0.0f, size);
  pulse.argb = with_alpha(colour1, scaled_alpha(colour1, 0.8f));
  pulse.lifetime = period;
  pulse.layer = kind;
  spawn_cylinder_pulse(pulse);
  ++pulses;
}

void CCombo::put_wide_pulse()
{
  // Both ring sizes are 1.6 times the cylinder's start and end widths below (0.78 and 2.6), so
  // change them together to keep ring and cylinder in step.
  spawn_ground_ring(centre, period, 1.248f * size, 4.16f * size, colour2, kind, 1);
  cylinder_pulse pulse;
  pulse.position = centre;
  pulse.scale = D3DXVECTOR3(0.78f * size, 2.0f * size, 0.78f * size);
  pulse.target_scale = D3DXVECTOR3(2.6f * size, 0.5f * size, 2.6f * size);
  pulse.argb = with_alpha(colour2, scaled_alpha(colour2, 0.625f));
  pulse.u_repeat = 4.0f;
  pulse.segments = 24;
  pulse.top_radius = 1.3f;
  pulse.lifetime = period;
  pulse.layer = kind;
  spawn_cylinder_pulse(pulse);
  ++wide_pulses;
}

}  // namespace efEffect
