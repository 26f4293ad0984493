/*
 * Builds its effects up front and spreads them over time by giving them start delays, so nothing
 * here runs per frame except the size tween. The fire spiral is a timetable: two arms of flames
 * close in, and the streaks, rings and gathering lights are set to begin just after the last
 * flame. Speed divides these start times but leaves the lifetimes of the effects as they are. The
 * slashes share one routine that lays out sweep, glow and flash, and takes the function that makes
 * the billboard as a parameter.
 */
#include "effects/catalogue/fire/fire_spiral.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"
#include "foundation/log.h"

namespace efEffect {

namespace {

// The spiral has one more position than steps, since both ends are included.
constexpr int kSpiralSteps = 50;
// 14.4 degrees in radians; 50 steps make two full turns.
constexpr float kSpiralTurn = 0.25132742f;
constexpr uint32_t kFlameFrom = 0xA0C85032u;
constexpr uint32_t kFlameTo = 0xC8F0321Fu;
// The slash sweeps from -72 to -234 degrees, a turn of 162 degrees.
constexpr float kSlashRoll = -1.2566371f;
constexpr float kSlashEndRoll = -4.0840702f;
constexpr double kSlashLife = 0.6;

// Overwrites the clock, so call it right after creating the effect; on one that is already running
// it would start the wait afresh.
void delay_effect(CEffect* effect, double delay) { effect->time = -delay; }

void put_spiral(const D3DXVECTOR3& p, float s, double speed)
{
  for (int i = 0; i <= kSpiralSteps; ++i) {
    const float theta = kSpiralTurn * float(i) + kPi / 2.0f;
    // The square root keeps the arms wide at first and closes them quickly at the end: the radius
    // is 23 s at step 0, about 16.3 s at step 25 and 0 at step 50.
    const float rho = 23.0f * s * std::sqrt(1.0f - float(i) / float(kSpiralSteps));
    // The last step falls at 2.0 s for speed 1 and at 1.0 s for speed 2. The delays of the
    // streaks, rings and lights are chosen against this figure, so change them together.
    const double delay = 0.04 * i / speed;
    const D3DXVECTOR3 out(rho * std::cos(theta), 0.0f, rho * std::sin(theta));
    // Mirrored points give two arms half a turn apart; at the last step the offset is zero and
    // both land on the centre.
    for (const D3DXVECTOR3& at : {p + out, p - out}) {
      if (i < kSpiralSteps)
        delay_effect(new efEffect::CFire(at, 1.2f * s, 1.5f * s, 0.0f, 0.0f, 0, kFlameFrom, kFlameTo, false, 0.04, 0.7),
                     delay);
      else
        delay_effect(
            new efEffect::CFire(at, 5.0f * s, 5.0f * s, 0.6f, 13.5f, 36, kFlameFrom, kFlameTo, false, 0.04, 1.6),
            delay);
    }
    // Outside the loop over the two arms, so the closing sounds are queued once, together with the
    // large flames.
    if (i == kSpiralSteps)
      for (const char16_t* name : {u"ef063", u"ef064", u"ef704", u"ef703", u"ef077b", u"ef078b", u"ef929b", u"ef082"})
        play_se(name, 100, delay);
  }
}

void put_wind_streaks(const D3DXVECTOR3& p, float s, double speed)
{
  for (int i = 0; i < 20; ++i) {
    const float w = (9.0f + 3.0f * effect_r()) * s;
    const float h = (0.5f + 2.5f * effect_r()) * s;
    const float roll = kTwoPi * effect_r();
    BillboardParam param;
    make_billboard_param(param, p + D3DXVECTOR3(0.0f, h, 0.0f), w, w, 0x64C85032u, uv_rect_t{}, roll);
    CBillboard* streak = emit_billboard(new CPrimitive(0.7, param, 5, D3DXVECTOR3(0, 1, 0), false), u"wind_00");
    if (streak == nullptr) continue;
    set_size_to(*streak, ease::sqrt, 3.0f * w, 3.0f * w);
    const float spin = 0.5f + 0.5f * effect_r();
    // The low random bit picks the direction of the turn, so the streaks do not all rotate the
    // same way.
    set_spin(*streak, (effect_u32() & 1u) != 0 ? -spin : spin);
    set_fade(*streak, 0.2f, 0.6f);
    // Starts from 2.0 s at speed 1, when the centre flames open.
    set_delay(*streak, (2.0 + 0.2 * effect_frand()) / speed);
  }
}

// One slash with its after-glow and (when `flash` > 0) its flash, made by
// `make` as billboards or world quads.
template <class Make>
void put_slash(const D3DXVECTOR3& p, uint32_t argb, float b, float flash, double delay, Make make)
{
  // Size and roll both finish in the first 0.2 of the life. For a life of 0.6 s that is 0.12 s,
  // the extra delay given to the glow and the flash below, so they appear at the end angle just as
  // the sweep reaches it. A change to kSlashLife or to the 0.2 must be carried into that 0.12.
  if (CBillboard* slash = make(p, b, kSlashRoll, argb)) {
    slash->size.callback = tween_size_two_phase;
    slash->size.ease = ease_fn(ease::linear);
    slash->size.p1[0] = slash->size.p1[1] = 2.0f * b;
    slash->size.p2[0] = 0.2f;
    // The same size as the first target, so the slash holds it for the rest of its life.
    slash->size.p2[1] = 2.0f * b;
    slash->roll.callback = tween_float_within;
    slash->roll.ease = ease_fn(ease::linear);
    slash->roll.p1[0] = kSlashEndRoll;
    slash->roll.p2[0] = 0.2f;
    set_fade(*slash, 0.1f, 0.7f);
    set_delay(*slash, delay);
  }
  // The glow gets 40 percent of the slash's alpha: 0xC8 (200) becomes 80.
  const uint32_t glow_alpha = uint32_t(float(argb >> 24) * 0.4f);
  if (CBillboard* glow = make(p, b, kSlashEndRoll, with_alpha(argb, glow_alpha))) {
    set_size_to(*glow, ease::linear, 3.2f * b, 3.2f * b);
    set_fade(*glow, 0.0f, 0.5f);
    set_delay(*glow, delay + 0.12);
  }
  // Written as a negated comparison so that NaN leaves out the flash too.
  if (!(flash > 0.0f)) return;
  if (CBillboard* white = make(p, b, kSlashEndRoll, 0x50FFFFFFu)) {
    set_size_to(*white, ease::sqrt, 2.0f * b * flash, 2.0f * b * flash);
    set_fade(*white, 0.0f, 0.5f);
    set_delay(*white, delay + 0.12);
  }
}

// Has the same signature as slash_quad, which lets put_slash take either one as its maker.
CBillboard* slash_billboard(const D3DXVECTOR3& p, float b, float roll, uint32_t argb)
{
  CBillboard* made = flash_billboard(u"wind_00", kSlashLife, 5, p, b, b, roll, argb);
  if (made != nullptr) made->depth_test = 0;
  return made;
}

CBillboard* slash_quad(const D3DXVECTOR3& p, float b, float roll, uint32_t argb)
{
  BillboardParam param;
  make_billboard_param(param, p, b, b, argb, uv_rect_t{}, roll);
  CBillboard* made = emit_billboard(new CPrimitive(kSlashLife, param, 5, D3DXVECTOR3(0, 1, 0), false), u"wind_00");
  if (made != nullptr) made->depth_test = 0;
  return made;
}

}  // namespace

void spawn_fire_spiral(const D3DXVECTOR3& position, float size, double speed)
{
  // Speed divides the delays, so this has to come before anything is created. The negated test
  // also catches NaN, and isfinite rejects infinity, which would collapse the delays to zero.
  if (!(speed > 0.0) || !std::isfinite(speed)) {
    debug_log("spawn_fire_spiral: speed %g is not a positive number; played at speed 1", speed);
    speed = 1.0;
  }
  const float s = size;
  put_spiral(position, s, speed);
  put_wind_streaks(position, s, speed);
  const D3DXVECTOR3 above = position + D3DXVECTOR3(0.0f, 3.0f * s, 0.0f);
  for (int j = 0; j < 3; ++j)
    if (CEffectModel* ring = spawn_ring_wave(above, 0xC8C85032u, 32.0f * s, 0xC8C86432u, 0.3f, 0.5))
      delay_effect(ring, (2.2 + 0.05 * j) / speed);
  for (const uint32_t argb : {0x78FFFFFFu, 0x78C85032u})
    delay_effect(new efEffect::CConcentrate(above, argb, 5, 0.15000000596046448, 0.004999999888241291, 24.0f * s, 0.2f),
                 2.2 / speed);
  for (const double delay : {0.0, 0.8 / speed})
    for (const char16_t* name : {u"ef077", u"ef147", u"ef148"}) play_se(name, 100, delay);
}

void spawn_fire_spiral_rings(const D3DXVECTOR3& position, float size)
{
  const float s = size;
  // At speed 2 the spiral closes after 1.0 s. The fixed times below follow from that: the sounds
  // at 1.0 s, then the rings at 1.35, 1.5 and 1.65 s.
  spawn_fire_spiral(position, s, 2.0);
  for (int k = 1; k <= 3; ++k) {
    const float r = 6.0f * s * float(k);
    for (int j = 0; j < 8; ++j) {
      // The middle ring is turned by 22.5 degrees, half the gap between its flames, so they stand
      // between those of its neighbours.
      const float alpha = float(j) * kPi / 4.0f + (k == 2 ? kPi / 8.0f : 0.0f);
      const D3DXVECTOR3 at = position + D3DXVECTOR3(r * std::cos(alpha), 0.0f, r * std::sin(alpha));
      delay_effect(new efEffect::CFire(at, 2.4f * s, 3.0f * s, 0.0f, 0.0f, 24, kFlameFrom, kFlameTo, false, 0.04,
                                       0.800000011920929),
                   1.2 + 0.15 * k);
    }
  }
  for (const char16_t* name : {u"ef078b", u"ef079"}) play_se(name, 100, 1.0);
}

void spawn_wind_slash(const D3DXVECTOR3& position, uint32_t argb, float size, int count, float flash)
{
  for (int i = 0; i < count; ++i) put_slash(position, argb, size, flash, 0.05 * i, slash_billboard);
}

void spawn_wind_slash_quads(const D3DXVECTOR3& position, float size, float flash)
{
  for (int i = 0; i < 3; ++i) put_slash(position, 0xC8C85032u, size, flash, 0.05 * i, slash_quad);
}

// p1 holds the two middle sizes, p2 the share of the life for the first phase and then one end
// size for both axes. With a share of 0.2, a life of 0.6 s and linear ease, a size going from 4 to
// 8 is 6 at 0.06 s and reaches 8 at 0.12 s.
bool tween_size_two_phase(void* dst, const void* start, double time, double duration, float (*ease)(double),
                          const void* p1, const void* p2)
{
  const float* from = static_cast<const float*>(start);
  const float* mid = static_cast<const float*>(p1);
  const float* rest = static_cast<const float*>(p2);
  float* out = static_cast<float*>(dst);
  const float split = rest[0] * float(duration);
  // With a share of 0 the split is 0, and from time 0 on the second branch runs, so nothing is
  // divided by zero.
  if (time < split) {
    const float e = ease(time / split);
    for (int i = 0; i < 2; ++i) out[i] = from[i] + (mid[i] - from[i]) * e;
  } else {
    const double span = duration - split;
    // A share of 1 leaves no second phase; the size then goes straight to the end value.
    const float e = span > 0.0 ? ease((time - split) / span) : 1.0f;
    for (int i = 0; i < 2; ++i) out[i] = mid[i] + (rest[1] - mid[i]) * e;
  }
  return true;
}

}  // namespace efEffect
