/*
 * Builds healing and enchant effects out of many short-lived billboards. On each update a
 * controller asks its emission timers how many pieces have fallen due, creates them and gives them
 * their motion and opacity tracks; the controller itself draws nothing in the code here. Creation
 * can yield null, so tracks are set only after that check. The look depends on the order of the
 * random draws, so moving a draw changes the values that later ones receive.
 */
#include "effects/catalogue/healing_nature/heal_effects.h"

#include <cmath>

#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

// Flickers ten times from nothing up to a random brightness of the alpha.
void set_twinkle(CBillboard& b, int alpha)
{
  b.opacity.callback = tween_float;
  b.opacity.ease = ease_pulse5;
  // The random factor runs from 128 to 254 and the division is in whole numbers. With an alpha of
  // 200 the peak lies between 100/255 and 199/255, about 0.39 to 0.78.
  b.opacity.p1[0] = float((128u + effect_u32() % 127u) * uint32_t(alpha) / 255u) / 255.0f;
}

// A direction from two fresh angles, the azimuth drawn first.
D3DXVECTOR3 random_direction_azimuth_first()
{
  // Kept in locals because C++ leaves the order in which function arguments are evaluated open;
  // drawing inside the call could swap the two angles.
  const float azimuth = kTwoPi * effect_r();
  const float elevation = kTwoPi * effect_r();
  return dir_from_angles(elevation, azimuth);
}

// A "cross_00" of 0.4 to 1 times `size` at a random roll. Null when its
// manager refused it.
CBillboard* put_cross(const D3DXVECTOR3& at, double lifetime, float size, uint32_t rgb)
{
  const float s = (0.4f + 0.6f * effect_r()) * size;
  const float roll = kTwoPi * effect_r();
  return flash_billboard(u"cross_00", lifetime, kWorldLayer, at, s, s, roll, rgb);
}

// Two cross flashes, a small and a large one, in a shell around the centre.
void put_wave(const D3DXVECTOR3& centre, float reach, uint32_t rgb, float size)
{
  for (int j = 0; j < 2; ++j) {
    // Gives a shell from 2.1 to 4.5 times `reach`, which leaves the middle free of flashes.
    const float distance = 3.0f * reach * (0.7f + 0.8f * effect_r());
    const D3DXVECTOR3 at = centre + random_direction_azimuth_first() * distance;
    const double lifetime = 1.0 + 0.5 * effect_r();
    // The small flash is 1.6 to 2.4 times `size`, the large one 3.2 to 4.8 times.
    const float s = (0.8f + 0.4f * effect_r()) * (j == 0 ? 2.0f : 4.0f) * size;
    spawn_cross_flash(at, rgb | 0xFF000000u, lifetime, s, kPi / 4.0f, 0.0);
  }
}

}  // namespace

// Keeps the colour in two forms. The plain heal draws its balls with the full `colour`, alpha
// included; the burst form draws its crosses with the bare `rgb` and takes their brightness from
// `alpha` through the twinkle.
CHeal::CHeal(const D3DXVECTOR3& position_, uint32_t argb, int waves_, bool burst_, float radius_unit_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      radius_unit(radius_unit_),
      size(size_),
      colour(argb),
      rgb(argb & 0x00FFFFFFu),
      alpha(int(argb >> 24)),
      waves(waves_),
      burst(burst_)
{
  for (const char16_t* name : {u"cross_00", u"cross_01", u"circle_01"}) preload_effect_texture(resources, name);
  play_all({u"ef071"});
}

// Makes one piece of the spiral. `burst` decides its whole character: a cross that lives 2.2 times
// as long, turns and flickers, or else a ball that merely fades.
void CHeal::put_particle(const D3DXVECTOR3& at, bool sinking)
{
  const double lifetime = (0.5 + 0.3 * effect_r()) * (burst ? 2.2 : 1.0);
  const float s = (0.4f + 0.6f * effect_r()) * size;
  const float roll = kTwoPi * effect_r();
  CBillboard* b =
      flash_billboard(burst ? u"cross_00" : u"ball_05", lifetime, kWorldLayer, at, s, s, roll, burst ? rgb : colour);
  if (b == nullptr) return;
  b->depth_test = 1;
  if (sinking) set_drift(*b, ease::square, D3DXVECTOR3(0.0f, -0.5f - 0.5f * effect_r(), 0.0f));
  if (!burst) {
    set_fade(*b, 0.1f, 0.7f);
    return;
  }
  if (sinking) {
    const float sign = (effect_u32() & 1u) != 0 ? -1.0f : 1.0f;
    // Turns by between half a turn and a full one, in either direction with equal chance.
    set_roll_to(*b, ease::linear, roll + sign * (kTwoPi - kPi * effect_r()));
  }
  set_twinkle(*b, alpha);
}

// Throws 32 crosses up from the point where the spiral closes, five radius units above the
// position. Their sideways and upward speeds are fixed numbers, so a larger radius unit raises the
// fountain without widening it.
void CHeal::put_fountain()
{
  const D3DXVECTOR3 top = position + D3DXVECTOR3(0.0f, 5.0f * radius_unit, 0.0f);
  for (int i = 0; i < 32; ++i) {
    const double lifetime = (0.5 + 0.3 * effect_r()) * 2.2;
    CBillboard* b = put_cross(top, lifetime, size, rgb);
    if (b == nullptr) continue;
    const float spread = 3.0f * effect_r();
    const float rise = 5.0f + 3.0f * effect_r();
    const float g = kTwoPi * effect_r();
    set_motion(*b, ease::linear, D3DXVECTOR3(spread * std::cos(g), rise, spread * std::sin(g)),
               D3DXVECTOR3(0.0f, -10.0f, 0.0f));
    set_twinkle(*b, alpha);
  }
}

// Runs the spiral in state 0 and the waves in state 1. The plain form ends with the spiral, and a
// burst without waves ends right after the fountain.
bool CHeal::Update(double dt)
{
  if (stopped) return false;
  if (state == 0) {
    // Start of this step. The pieces due are spaced 0.02 s apart from here, so a long frame
    // spreads them along the spiral instead of piling them on one spot.
    const double from = time - dt;
    const int steps = spiral_.due(time, dt, 0.02, kSpiralTime);
    for (int c = 0; c < steps; ++c) {
      // The cap keeps 1 - u from going negative, where the fractional power below would give NaN.
      // Halfway, at u = 0.5, the spiral has made one of its two turns, is 2.5 radius units up and
      // is still 0.84 of its full width.
      const double u = std::fmin(from + 0.02 * c, kSpiralTime) / kSpiralTime;
      const float theta = 2.0f * kTwoPi * float(u);
      const float r = 3.0f * radius_unit * float(std::pow(1.0 - u, 0.25));
      const D3DXVECTOR3 centre = position + D3DXVECTOR3(0.0f, 5.0f * radius_unit * float(u), 0.0f);
      const D3DXVECTOR3 offset(r * std::cos(theta), 0.0f, r * std::sin(theta));
      put_particle(centre - offset, true);
      put_particle(centre + offset, true);
    }
    if (time < kSpiralTime) return true;
    if (!burst) return false;
    // Runs once, since the code below either ends the effect or leaves state 0.
    put_fountain();
    if (waves <= 0) return false;
    state = 1;
    // The waves are timed from zero again, apart from the time the spiral took.
    time = 0.0;
    play_all({u"ef108"});
    return true;
  }
  const D3DXVECTOR3 centre = position + D3DXVECTOR3(0.0f, 2.5f * radius_unit, 0.0f);
  // Several waves may fall due in one long frame; `waves_done` stops them at the requested number,
  // and the last one ends the effect.
  for (int n = waves_emission_.due(time, dt, 0.05, kNoEnd); n > 0 && waves_done < waves; --n) {
    put_wave(centre, radius_unit, rgb, size);
    if (++waves_done >= waves) return false;
  }
  return true;
}

CSimpleHeal::CSimpleHeal(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterNone), position(position_), size(size_)
{
}

// Runs two emitters side by side: a cross each 0.01 s for as long as the effect lasts, and a wave
// each 0.1 s until `waves` is reached.
bool CSimpleHeal::Update(double dt)
{
  if (stopped) return false;
  for (int n = crosses_.due(time, dt, 0.01, kNoEnd); n > 0; --n) {
    const float reach = 3.0f * (0.5f + 0.7f * effect_r());
    // Crosses begin 1.5 to 3.6 units away from a point 4.5 above the position, then sink by 3 to 5
    // units.
    const D3DXVECTOR3 start = position + D3DXVECTOR3(0.0f, 4.5f, 0.0f) + random_direction_azimuth_first() * reach;
    const double lifetime = 2.2 * (0.5 + 0.3 * effect_r());
    CBillboard* b = put_cross(start, lifetime, size, rgb);
    if (b == nullptr) continue;
    set_position_to(*b, ease::square, start + D3DXVECTOR3(0.0f, -3.0f - 2.0f * effect_r(), 0.0f));
    set_twinkle(*b, alpha);
    b->depth_test = 1;
  }
  const D3DXVECTOR3 centre = position + D3DXVECTOR3(0.0f, 2.5f, 0.0f);
  for (int n = waves_emission_.due(time, dt, 0.1, kNoEnd); n > 0 && waves_done < waves; --n) {
    put_wave(centre, 1.0f, rgb, size);
    ++waves_done;
  }
  return time < kDuration;
}

CEffectEnchant::CEffectEnchant(const D3DXVECTOR3& position_, uint32_t argb, float size_)
    : CEffect(kWorldLayer, 1, 1, 0.0, kRegisterNone), position(position_), size(size_), colour(argb)
{
}

bool CEffectEnchant::Update(double dt)
{
  // The one size is both the ring's radius and the spark's scale, so a larger aura gets a wider
  // ring and larger sparks at the same rate.
  for (int n = sparks_.due(time, dt, 0.05, kNoEnd); n > 0; --n) spawn_enchant_spark(position, colour, size, size);
  return true;
}

// The entries leave the alpha byte at 0, so they can be merged into a colour that carries only
// alpha.
const uint32_t enchant_colour_cycle[kEnchantColours] = {0xC83232u, 0xC86432u, 0x969632u, 0x32C832u,
                                                        0x5FBEFFu, 0x3232C8u, 0x643296u};

// Returns a reference, so callers can set the place in the cycle as well as read it. The value
// must stay within 0 to 6, because it indexes the table before it is wrapped.
int& enchant_colour_index()
{
  static int index = 0;
  return index;
}

void spawn_enchant_spark(const D3DXVECTOR3& position, uint32_t argb, float radius, float size)
{
  const float k = 0.5f + 0.3f * effect_r();
  const float phi = kTwoPi * effect_r();
  const float z0 = 0.5f * effect_r() * radius;
  const D3DXVECTOR3 start = position + D3DXVECTOR3(k * radius * std::cos(phi), z0, k * radius * std::sin(phi));
  // Uses the same angle as the start with 1.25 times its distance, so the spark leans outward as
  // it climbs and does not twist around the ring.
  const D3DXVECTOR3 end =
      position + D3DXVECTOR3(1.25f * k * radius * std::cos(phi), (1.0f + 0.5f * effect_r()) * radius,
                             1.25f * k * radius * std::sin(phi));
  // Carries the flight on past `end` by 0.8 of its length: a climb from 0.2 to 1.2 goes on to 2.0.
  const D3DXVECTOR3 target = end + (end - start) * 0.8f;
  if ((argb & 0x00FFFFFFu) == 0) {
    int& index = enchant_colour_index();
    // With RGB 0 the OR keeps the alpha: 0xC8000000 at index 0 becomes 0xC8C83232. The index moves
    // on even if the spark is refused later.
    argb |= enchant_colour_cycle[index];
    index = (index + 1) % kEnchantColours;
  }
  const float w = (0.4f + 0.4f * effect_r()) * size;
  BillboardParam param;
  make_billboard_param(param, start, 0.8f * w, 2.0f * w, argb, uv_rect_t{}, 0.0f);
  // For a positive radius the target is well above the start, so the axis has a length to
  // normalize.
  D3DXVECTOR3 axis = target - start;
  D3DXVec3Normalize(&axis, &axis);
  auto* spark = new CPrimitive(0.4, param, kWorldLayer, axis, true);
  spark->face_camera = true;
  if (emit_billboard(spark, u"ball_02") == nullptr) return;
  set_position_to(*spark, ease::linear, target);
  set_fade(*spark, 0.3f, 0.7f);
}

}  // namespace efEffect
