/*
 * Makes trap and capture effects out of floor quads and billboards that are set up once and then
 * animate themselves. Continuous effects keep periodic streams: CTrap passes its current settings
 * to emit_trap_aura on every update, and CHokaku emits its own rings until its duration is over.
 * The seal and the capture sparks are instead laid out whole in one call, with delays placing
 * their parts in time. Makers may return null, so tweens are set only on elements that exist.
 */
#include "effects/catalogue/traps/trap_aura.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_table.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

using tobiro::effects::effect_group_mask;
using tobiro::effects::release_effect_resources;

namespace efEffect {
namespace {

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// The quad faces straight up, so it lies on the floor instead of turning to the viewer.
CBillboard* floor_quad(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb,
                       int kind, float roll = 0.0f)
{
  return emit_billboard(new CPrimitive(lifetime, billboard_param(position, size, size, argb, roll), kind, kUp, false),
                        texture);
}

// A point on the floor disc of the radius around the centre.
D3DXVECTOR3 point_in_disc(const D3DXVECTOR3& centre, float radius)
{
  const float a = kTwoPi * effect_r();
  // The distance is drawn without a square root, so points gather near the centre: half of them
  // fall within half the radius, a quarter of the area.
  const float d = effect_r() * radius;
  return centre + D3DXVECTOR3(d * std::cos(a), 0.0f, d * std::sin(a));
}

void spark(const D3DXVECTOR3& position, bool tall, uint32_t argb, int kind, float size)
{
  const D3DXVECTOR3 start = point_in_disc(position, size);
  float w = (0.2f + 0.2f * effect_r()) * size;
  if (tall) w *= 1.5f;
  const float rise = (2.0f + 0.5f * effect_r()) * size;
  // A tall spark starts four times as high as wide and shrinks to a square while it rises; the
  // other kind keeps its 1 by 2 shape. With `size` 1 and a drawn width of 0.3, the tall one goes
  // from 0.45 by 1.8 to 0.45 by 0.45.
  CBillboard* b = emit_billboard(new CBillboard(1.4, billboard_param(start, w, tall ? 4.0f * w : 2.0f * w, argb), kind),
                                 u"ball_02");
  if (b == nullptr) return;
  set_position_to(*b, ease::linear, start + D3DXVECTOR3(0.0f, rise, 0.0f));
  if (tall) {
    set_size_to(*b, ease::sqrt, w, w);
    set_fade(*b, 0.2f, 0.8f);
  } else {
    set_fade(*b, 0.1f, 0.7f);
  }
}

void cross(const D3DXVECTOR3& position, uint32_t a, float size)
{
  const double lifetime = (0.5 + 0.3 * effect_r()) * 2.2;
  const float half = (0.3f + 0.3f * effect_r()) * size;
  const float sigma = kTwoPi * effect_r();
  const D3DXVECTOR3 start = point_in_disc(position, size);
  const float rise = (2.0f + 0.5f * effect_r()) * size;
  // Up to one full turn either way.
  const float turn = 2.0f * kTwoPi * effect_r() - kTwoPi;
  // The remainder is 0 to 126, so the peak is between 128/255 and 254/255 of `a`. An `a` of 255
  // gives 128 to 254.
  const uint32_t peak = a * (128u + xorshift128_next() % 127u) / 255u;
  // The colour is a fixed grey with zero alpha, not the trap's colour; the opacity track below is
  // what makes the cross visible.
  CBillboard* b =
      emit_billboard(new CBillboard(lifetime, billboard_param(start, half, half, 0x00505050u, sigma), 5), u"cross_00");
  if (b == nullptr) return;
  set_position_to(*b, ease::linear, start + D3DXVECTOR3(0.0f, rise, 0.0f));
  set_roll_to(*b, ease::linear, sigma + turn);
  b->opacity.callback = tween_float;
  b->opacity.ease = ease_pulse5;
  b->opacity.p1[0] = float(peak) / 255.0f;
}

}  // namespace

CTrap::CTrap(const D3DXVECTOR3& position_, uint32_t colour_, bool crosses_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterNone),
      position(position_),
      size(size_),
      colour(colour_),
      crosses(crosses_)
{
  preload_effect_texture(resources, u"ball_03");
}

// Gives back the texture the constructor loaded into `resources`.
CTrap::~CTrap() { release_effect_resources(resources); }

bool CTrap::Update(double dt)
{
  // A group that is masked off gets a step of 0, which makes emit_trap_aura return before it
  // creates anything.
  const double step = (uint32_t(group) & effect_group_mask()) != 0 ? dt : 0.0;
  // The streams' boundaries pass while silent, so emission resumes on the
  // next one rather than catching up.
  emit_trap_aura(streams_, position, alpha, kind, crosses, tall_sparks, time, step, colour, size);
  // The aura has no end of its own; it lasts until its holder drops it.
  return true;
}

void emit_trap_aura(trap_aura_streams& streams, const D3DXVECTOR3& position, int alpha, int kind, bool crosses,
                    bool tall, double time, double dt, uint32_t colour, float size)
{
  // All five streams are asked before the early return and even when crosses are off. Otherwise a
  // stream left unasked while silent could release its missed boundaries at once when it is
  // switched back on.
  const int shades = streams.shades.due(time, dt, 0.2, kNoEnd);
  const int rings = streams.rings.due(time, dt, 0.1, kNoEnd);
  const int glows = streams.glows.due(time, dt, 0.6, kNoEnd);
  const int sparks = streams.sparks.due(time, dt, 0.1, kNoEnd);
  const int cross_count = streams.crosses.due(time, dt, 0.25, kNoEnd);
  if (alpha == 0 || dt <= 0.0) return;
  // Clamped while still signed, because a negative alpha turned into unsigned would become huge.
  const uint32_t clamped = uint32_t(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
  // Multiplies the two alphas on a 0 to 255 scale: 128 with a colour alpha of 128 gives 64.
  const uint32_t a = clamped * (colour >> 24) / 255u;
  for (int i = 0; i < shades; ++i) {
    // The shade is a fixed black and does not follow `a`, so it keeps its strength while a faint
    // aura fades, until alpha reaches 0.
    if (CBillboard* q = floor_quad(u"circle_02", position, 0.5, 1.2f * size, 0x78000000u, 2)) set_fade(*q, 0.1f, 0.7f);
  }
  for (int i = 0; i < rings; ++i) {
    // The starting roll is the current time, so a new ring begins about 0.1 radians past the last.
    // With a life of 0.5 s about five overlap and read as one turning ring.
    CBillboard* q =
        floor_quad(u"s_ring0", position, 0.5, 0.9f * size, with_alpha(colour, uint32_t(0.6f * a)), kind, float(time));
    if (q == nullptr) continue;
    set_roll_to(*q, ease::linear, float(time) + 0.2f);
    set_fade(*q, 0.1f, 0.7f);
  }
  for (int i = 0; i < glows; ++i) {
    // Starts at size 0 and spreads. A life of 1.6 s against a period of 0.6 keeps two or three
    // glows overlapping.
    CBillboard* q = floor_quad(u"circle_04", position, 1.6, 0.0f, with_alpha(colour, uint32_t(0.7f * a)), kind);
    if (q == nullptr) continue;
    set_size_to(*q, ease::sqrt, 1.4f * size, 1.4f * size);
    set_fade(*q, 0.1f, 0.7f);
  }
  for (int i = 0; i < sparks; ++i) spark(position, tall, with_alpha(colour, uint32_t(0.6f * a)), kind, size);
  if (crosses)
    for (int i = 0; i < cross_count; ++i) cross(position, a, size);
}

double spawn_talisman_seal(const D3DXVECTOR3& position, int colour_index, float s, bool sealed, double delay)
{
  static constexpr uint32_t kColours[8] = {0xFFFFFFFFu, 0xFFFA5A32u, 0xFF5A5AFFu, 0xFF6EDC6Eu,
                                           0xFFF0F032u, 0xFF7832F0u, 0xFFFAA032u, 0xFF64B4FAu};
  // An index outside 1 to 7 falls back to entry 0, white.
  const uint32_t c = kColours[colour_index >= 1 && colour_index <= 7 ? colour_index : 0];
  const uint32_t half_c = with_alpha(c, 0x80);
  constexpr float kTilt = -0.7853982f;
  auto card = [&](double life, double start, float w, float h, float roll, uint32_t argb) {
    CBillboard* b = emit_billboard(new CBillboard(life, billboard_param(position, w, h, argb, roll), 2), u"fuda");
    if (b == nullptr) return b;
    b->depth_test = 0;
    set_delay(*b, start);
    return b;
  };
  // The card shrinks to a third of its size while its roll goes from 2.75 pi to -0.25 pi, one and
  // a half turns.
  if (CBillboard* falling = card(0.7, delay, 1.5f * s, 3.0f * s, 8.6393795f, c)) {
    set_size_to(*falling, ease::linear, 0.5f * s, s);
    set_roll_to(*falling, ease::linear, kTilt);
    set_fade(*falling, 0.1f, 1.0f);
  }
  // The falling card lives 0.7 s, so the next card takes over at the moment, size and tilt where
  // it ends. Changing that life means changing this too.
  const double follow = delay + 0.7;
  if (sealed) {
    if (CBillboard* stuck = card(0.7, follow, 0.5f * s, s, kTilt, c)) set_fade(*stuck, 0.0f, 0.7f);
    // A half-transparent copy over the stuck card swells to 1.4 times its size as it fades.
    if (CBillboard* glow = card(0.7, follow, 0.5f * s, s, kTilt, half_c)) {
      set_size_to(*glow, ease::sqrt, 0.7f * s, 1.4f * s);
      set_fade(*glow, 0.0f, 0.7f);
    }
    for (int j = 0; j < 2; ++j) {
      // The second cross follows the first by 0.08 s.
      if (CBillboard* x = spawn_billboard(u"cross_01", position, 0.4, 3.0f * s, half_c, 5))
        set_delay(*x, follow + 0.08 * j);
    }
  } else if (CBillboard* drop = card(0.8, follow, 0.5f * s, s, kTilt, c)) {
    set_position_to(*drop, ease::square, position - D3DXVECTOR3(0.0f, 1.5f * s, 0.0f));
    // The card tips from an eighth of a turn to a quarter turn as it drops.
    set_roll_to(*drop, ease::linear, -1.5707964f);
    set_fade(*drop, 0.0f, 0.7f);
  }
  // Returned even if cards were refused, so callers can time their next step by it.
  return follow;
}

CHokaku::CHokaku(const D3DXVECTOR3& position_, uint32_t colour_, float spin_rate_, double duration_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      duration(duration_),
      position(position_),
      size(size_),
      colour(colour_),
      spin_rate(spin_rate_)
{
}

bool CHokaku::Update(double dt)
{
  for (int n = rings_.due(time, dt, 0.1, kNoEnd); n > 0; --n) {
    // The ring starts at the angle the emitter has reached and turns on by 0.2 times the rate
    // during its life. At a rate of 5, one made at 2.0 s goes from 10 to 11 radians.
    const float roll = float(time) * spin_rate;
    CBillboard* q = floor_quad(u"s_ring0", position + D3DXVECTOR3(0.0f, 0.3f, 0.0f), 0.5, size, colour, 5, roll);
    if (q == nullptr) continue;
    set_roll_to(*q, ease::linear, roll + 0.2f * spin_rate);
    set_fade(*q, 0.1f, 0.7f);
  }
  // Tested after emission, so the last update can still make rings.
  return duration > time;
}

void spawn_capture_sparks(const D3DXVECTOR3& position, uint32_t colour, float s, double delay)
{
  // Sparks and streaks start at 60% of the colour's alpha: 255 becomes 153.
  const uint32_t faint = with_alpha(colour, uint32_t(0.6f * float(colour >> 24)));
  for (int c = 0; c < 60; ++c) {
    // The last pair starts 0.59 s after `delay` and lives 0.7 s, so the whole shower takes about
    // 1.3 s.
    const double start = delay + 0.01 * c;
    const D3DXVECTOR3 ground = point_in_disc(position, s);
    const float w = (0.2f + 0.2f * effect_r()) * s;
    // The spark falls from 8 to 10 times `s` above its ground point.
    const float drop = (2.0f + 0.5f * effect_r()) * s * 4.0f;
    if (CBillboard* b = emit_billboard(
            new CBillboard(0.7, billboard_param(ground + D3DXVECTOR3(0.0f, drop, 0.0f), w, 2.0f * w, faint), 5),
            u"ball_02")) {
      set_position_to(*b, ease::sqrt, ground);
      set_size_to(*b, ease::linear, 3.0f * w, 6.0f * w);
      // The spark gains its full alpha as it comes down and triples in size.
      set_colour_to(*b, ease::linear, colour);
      set_fade(*b, 0.1f, 0.9f);
      set_delay(*b, start);
    }
    const float q = (0.2f + 0.2f * effect_r()) * s;
    const float beta = kTwoPi * effect_r();
    const float d0 = (0.9f + 0.100000024f * effect_r()) * s;
    const float cb = std::cos(beta), sb = std::sin(beta);
    const D3DXVECTOR3 p1(position.x + d0 * cb, position.y, position.z + d0 * sb);
    const D3DXVECTOR3 p2(position.x + 1.25f * d0 * cb, position.y, position.z + 1.25f * d0 * sb);
    const float h = position.y + (1.8f + 0.9000001f * effect_r()) * s;
    // Carries the line from p1 through the raised p2 three more lengths outwards. With `s` and d0
    // at 1 and a height draw giving 2, p1 is 1 from the centre, p2 is 1.25, and the streak starts
    // 2 out and 8 up.
    const D3DXVECTOR3 e(p2.x + 3.0f * (p2.x - p1.x), h + 3.0f * (h - position.y), p2.z + 3.0f * (p2.z - p1.z));
    // The streak lies along its own path from e down to p1, so it moves lengthwise. The two points
    // must differ for the normalised axis to have a direction, which a nonzero `s` ensures.
    D3DXVECTOR3 axis = e - p1;
    D3DXVec3Normalize(&axis, &axis);
    auto* streak = new CPrimitive(0.7, billboard_param(e, 0.1f * q, 2.0f * q, faint), 5, axis, true);
    streak->face_camera = true;
    // Only this streak is skipped; the spark of the same pair has already been made.
    if (emit_billboard(streak, u"ball_03") == nullptr) continue;
    set_position_to(*streak, ease::sqrt, p1);
    set_fade(*streak, 0.2f, 0.8f);
    set_delay(*streak, start);
  }
}

}  // namespace efEffect
