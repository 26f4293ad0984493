/*
 * Builds skill effects from short-lived billboards, primitives and cylinder models whose motion is
 * set once, at spawn, through their tweening tracks. The beam and the curse are controllers:
 * Update first advances an effect_step to the current clock, then asks it which ticks and moments
 * fell inside the step, so spawning follows the clock and not the frame rate. Update returns true
 * until the controller's end time. The summon and the note are single calls that leave all timing
 * to delays and tracks. A billboard or cylinder can be refused with null, so its tracks are set
 * only after a check.
 */
#include "effects/catalogue/healing_nature/last_curse.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/auras_marks/chant_auras.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/lightning/rail_gun.h"
#include "effects/catalogue/common/rising_balls.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/world_quad.h"
#include "foundation/easing_curves.h"

namespace efEffect {
namespace {

// The alpha byte is zero so that callers can OR in their own: 0xC8000000u | kCurseDark gives
// 0xC8141450. Used bare, it is the fully transparent end of the ring's gradient.
constexpr uint32_t kCurseDark = 0x141450u;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

CBillboard* dark_billboard(const char16_t* texture, const D3DXVECTOR3& at, double lifetime, float width, float height,
                           uint32_t argb)
{
  // The result can be null and is passed on as such, so callers must test it before touching a
  // track. With the depth test off, the quad is not hidden by geometry in front of it.
  CBillboard* b = flash_billboard(texture, lifetime, 2, at, width, height, 0.0f, argb);
  if (b != nullptr) b->depth_test = 0;
  return b;
}

// Called by CLaser::Update for each tick. The ring starts at zero size and swells, while the tube
// starts 0.7 w wide and 4 w long, then widens to w as its length shrinks to nothing. A refused
// ring does not stop the tube from being tried.
void put_muzzle_pulse(const D3DXVECTOR3& at, const D3DXVECTOR3& direction, float w)
{
  BillboardParam param;
  make_billboard_param(param, at, 0.0f, 0.0f, 0x78C86432u, uv_rect_t{}, 0.0f);
  auto* ring = new CPrimitive(0.3, param, kWorldLayer, direction, true);
  ring->face_camera = true;
  if (emit_billboard(ring, u"circle_02") != nullptr) {
    set_size_to(*ring, ease::root4, 1.1f * w, 1.1f * w);
    set_fade(*ring, 0.0f, 0.7f);
  }
  ModelParam look;
  look.position = at;
  look.scale = {0.7f * w, 4.0f * w, 0.7f * w};
  look.angle = kTwoPi * effect_r();
  // The two colours share their RGB and differ only in alpha, 0x00 against 0x64, so the tube
  // blends out towards one end instead of stopping at a hard edge.
  look.colour = 0x00C86432u;
  look.colour2 = 0x64C86432u;
  look.uv_rect = {0.0f, 0.0f, 3.0f, 1.0f};
  auto* tube = textured_cylinder(0.3, look, kWorldLayer, 12, 1.5f, 1.0f, u"effect09");
  if (tube == nullptr) return;
  tube->axis = direction;
  tube->align_to_axis = true;
  tube->cull = false;
  scale_to(*tube, ease::linear, D3DXVECTOR3(w, 0.0f, w));
  tube->angle_track.callback = tween_float;
  tube->angle_track.ease = ease_fn(ease::linear);
  // The target is built from the random start angle, so each tube turns by the same 9 degrees
  // wherever it began.
  tube->angle_track.p1[0] = look.angle + kPi / 20.0f;
  tube->alpha_track.callback = tween_fade;
  tube->alpha_track.ease = ease_fn(ease::square);
  tube->alpha_track.p1[0] = 0.2f;
  tube->alpha_track.p2[0] = 0.6f;
}

}  // namespace

float ease_jump_settle(double t)
{
  // Time past 0.6 is clamped, so the value rests at 1 from there on. The branches meet at 3: t =
  // 0.15 gives v = 0.25 and about 2.12, t = 0.3 gives 3, t = 0.6 gives 1. t must not be negative
  // because of the square root.
  const double v = std::min(1.0, t / 0.6);
  if (v < 0.5) return float(3.0 * std::sqrt(2.0 * v));
  const double k = 2.0 * (v - 0.5);
  return float(3.0 - 2.0 * k * k);
}

CLaser::CLaser(const D3DXVECTOR3& position_, float yaw, float length_, float width_, double lifetime_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      direction(std::cos(yaw), 0.0f, std::sin(yaw)),
      length(length_),
      width(width_)
{
  BillboardParam param;
  // The texture's lower edge grows with length / width, which keeps its pattern in proportion on
  // beams of different shape: length 200 and width 8 give 6.25. The width must therefore not be
  // zero.
  make_billboard_param(param, position, 0.0f, length, 0xFFFFFFFFu, {0.75f, 0.0f, 1.0f, 0.25f * length / width}, 0.0f);
  param.anchor_y = 1.0f;
  auto* beam = new CPrimitive(lifetime, param, kWorldLayer, direction, true);
  beam->face_camera = true;
  // Leaving here skips only the beam's tracks; the controller still lives and Update still emits
  // the muzzle pulses.
  if (emit_billboard(beam, u"beam_02") == nullptr) return;
  set_size_to(*beam, ease_beam_pulse, width / 2.0f, length);
  // The texture flows along the beam.
  beam->uv.callback = tween_float4_add;
  beam->uv.ease = ease_fn(ease::linear);
  // The top and bottom edges move by the same amount, so the pattern scrolls without stretching.
  // The shift is spread over the whole lifetime, so a longer-lived beam flows more slowly.
  beam->uv.p1[1] = -5.0f;
  beam->uv.p1[3] = -5.0f;
}

bool CLaser::Update(double)
{
  // This class reads the clock without adding dt to it. The step must be advanced before from()
  // and ticks() are asked.
  step_.advance(time);
  const double p = step_.from();
  const double last = 0.9 * lifetime;
  if (p < last) {
    const int n = step_.ticks(0.05);
    // A long step can owe several pulses, and the second condition drops those past 90% of the
    // lifetime. With lifetime 2 the limit is 1.8: a step from 1.72 owing three pulses tests 1.72,
    // 1.77 and 1.82 and emits two.
    for (int i = 0; i < n && p + i * 0.05 <= last; ++i) put_muzzle_pulse(position, direction, 0.8f * width);
  }
  return lifetime > time;
}

// A scale of 10 gives a size of 1, the unit in which Update's distances are written.
CLastCurse::CLastCurse(const D3DXVECTOR3& position_, float scale)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(scale / 10.0f)
{
}

bool CLastCurse::Update(double dt)
{
  // This comes on top of the clock's ordinary advance, which CLaser relies on alone, and so
  // doubles the rate. Without it each event below would come at twice its present delay.
  time += dt;
  step_.advance(time);
  const double t = time;
  const double p = step_.from();
  const float s = size;
  const auto crossed = [&](double at) { return step_.crosses(at); };
  // The branch is chosen by where the step began, and its return skips the later events. The first
  // of those lies at 3.8, which leaves 0.8 of the clock for a step that straddles 3.0.
  if (p < 3.0) {
    for (int n = step_.ticks(0.03); n > 0; --n) {
      const double lifetime = 0.8 + 0.2 * effect_frand();
      const float half = (1.8f + 1.8f * effect_r()) * s;
      const float distance = (10.0f + 5.0f * effect_r()) * s;
      D3DXVECTOR3 d;
      random_unit_vector(d);
      CBillboard* mote =
          dark_billboard(u"ball_02", position + d * distance, lifetime, half, half, 0xC8000000u | kCurseDark);
      if (mote == nullptr) continue;
      // Each mote starts 10 to 15 sizes away in a random direction and is drawn to the centre; the
      // square ease makes it leave slowly and arrive fast.
      set_position_to(*mote, ease::square, position);
      set_fade(*mote, 0.2f, 0.9f);
    }
    if (stage == 0 && crossed(0.5)) {
      for (const float grown : {5.0f * s, 10.0f * s}) {
        CBillboard* ball = dark_billboard(u"ball_03", position, 4.2, 0.0f, 0.0f, 0xFF000000u | kCurseDark);
        if (ball == nullptr) continue;
        set_size_to(*ball, ease::sqrt, grown, grown);
        set_fade(*ball, 0.4f, 0.9f);
      }
    }
    // The change of stage comes before the pillar test, so pillars can already start in the step
    // that crosses 1.0.
    if (stage == 0 && crossed(1.0)) stage = 1;
    if (stage == 1) {
      // Pillars come in pairs, and the parity of i below rolls the two of a pair in opposite
      // directions.
      const int pillars = 2 * step_.ticks(0.3);
      for (int i = 0; i < pillars; ++i) {
        // The time term is not multiplied by the size, so pillars gain the same amount at any
        // scale. With s = 1, k goes from 2.5 at t = 1 to about 3.33 at t = 3.
        const float k = (float(t - 1.0) / 6.0f + s) * 2.5f;
        const float w = (0.9f + 0.2f * effect_r()) * k;
        const double lifetime = 1.0 + 0.3 * effect_frand();
        BillboardParam param;
        make_billboard_param(param, position - D3DXVECTOR3(0.0f, 2.0f * s, 0.0f), w / 2.0f, 0.0f,
                             0xC8000000u | kCurseDark, uv_rect_t{}, 0.0f);
        param.anchor_y = -1.0f;
        CBillboard* pillar = emit_billboard(new CBillboard(lifetime, param, 2), u"ball_02");
        if (pillar == nullptr) continue;
        set_size_to(*pillar, ease::linear, 1.25f * w, 5.0f * w);
        set_roll_to(*pillar, ease::sqrt, i % 2 == 1 ? kPi : -kPi);
        set_fade(*pillar, 0.4f, 0.9f);
        pillar->depth_test = 0;
      }
    }
    if (crossed(1.0) || crossed(2.0)) play_all({u"ef104"});
    return true;
  }
  // Each moment is tested on its own, so a long step that crosses two of them spawns both rings.
  for (const double implosion : {3.8, 3.9, 4.0}) {
    if (!crossed(implosion)) continue;
    ModelParam look;
    look.position = position;
    look.scale = {40.0f * s, 0.0f, 40.0f * s};
    look.colour = 0xFF000000u | kCurseDark;
    look.colour2 = kCurseDark;
    look.uv_rect = {0.0f, 0.0f, 8.0f, 1.0f};
    if (CEffectModel* ring = textured_cylinder(0.5, look, 2, 32, 0.3f, 1.0f, u"effect06")) {
      ring->face_camera = true;
      ring->depth_test = 0;
      // No target is written here: the ring starts 40 sizes wide and relies on the track's default
      // end value to close in.
      ring->scale_track.callback = tween_float3;
      ring->scale_track.ease = ease_fn(ease::square);
      model_fade(*ring, 0.3f, 1.0f);
      ring->model.SetColorGradient(argb_to_colour(0xFF000000u | kCurseDark), argb_to_colour(kCurseDark),
                                   ease_fn(ease::linear));
    }
    play_all({u"ef082"});
  }
  if (crossed(4.5)) {
    // Both bands keep their full width while their height runs down to zero, so they thin out into
    // a line.
    for (const float tall : {s, 4.0f * s})
      if (CBillboard* band = dark_billboard(u"ball_02", position, 2.0, 120.0f * s, tall, 0xFF000000u | kCurseDark))
        set_size_to(*band, ease::linear, 120.0f * s, 0.0f);
    if (CBillboard* glow = dark_billboard(u"ball_03", position, 2.0, 15.0f * s, 15.0f * s, 0xFF000000u | kCurseDark))
      set_fade(*glow, 0.0f, 0.2f);
    if (CBillboard* glow = dark_billboard(u"ball_03", position, 2.0, 30.0f * s, 30.0f * s, 0xFF000000u | kCurseDark))
      set_size_to(*glow, ease::linear, 1.2f * 30.0f * s, 0.0f);
    spawn_billboard_root4(u"circle_17", position, 0.6, 60.0f * s, 0xC8000000u | kCurseDark, 2);
    spawn_billboard_root4(u"ring00", position, 2.0, 50.0f * s, 0x64000000u, 2);
    new CExplode(position + D3DXVECTOR3(0.0f, 5.0f * s, 0.0f), {.size = 10.0f * s,
                                                                .end_radius = 40.0f * s,
                                                                .argb = 0xFF000000u | kCurseDark,
                                                                .depth_test = true,
                                                                .duration = 3.0});
    play_all({u"ef929", u"ef078", u"ef079"});
  }
  // The fade is a separate effect that the curse keeps no pointer to, so its 1.5 s are not tied to
  // kEnd.
  if (crossed(5.5)) new CScreenFade(0xFF000000u, 1.5, 0.333f, 0.666f);
  return t < kEnd;
}

void spawn_shikigami_summon(const D3DXVECTOR3& position, float size)
{
  BillboardParam param;
  make_billboard_param(param, position, 0.0f, 0.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  auto* spirit = new CPrimitive(1.0, param, 2, kUp, true);
  spirit->face_camera = true;
  if (emit_billboard(spirit, u"shikigami") != nullptr) {
    set_position_to(*spirit, ease::linear, position + D3DXVECTOR3(0.0f, size, 0.0f));
    // This must follow set_position_to, which sets an ease of its own. The target lies one size
    // up, so the curve's peak of 3 lifts the spirit three sizes at 0.3 s before it rests at one
    // size from 0.6 s.
    spirit->position.ease = ease_jump_settle;
    spirit->size.callback = tween_pop_size;
    spirit->size.ease = ease_fn(ease::linear);
    spirit->size.p1[0] = size / 2.0f;
    spirit->size.p1[1] = size / 2.0f;
    set_fade(*spirit, 0.0f, 0.9f);
  }
  const struct {
    uint32_t colour1, colour2;
    bool sound;
    int kind;
  } combos[] = {{0x643232C8u, 0x783232C8u, false, kWorldLayer}, {0x32FFFFFFu, 0x3CFFFFFFu, true, 2}};
  for (const auto& c : combos) {
    auto* combo = new CCombo(position, c.colour1, c.colour2, c.sound, c.kind, size);
    // A negative clock holds the combo back for 0.7 s, in step with the balls and sounds below, so
    // they come in just after the spirit has settled. Only one of the two combos carries the
    // sound.
    combo->time = -0.7;
  }
  spawn_rising_balls(position, 0xC83232C8u, size, kWorldLayer, 0.7);
  play_se(u"ef082", 100, 0.7);
  play_se(u"ef109", 100, 0.7);
}

void spawn_music_note(const D3DXVECTOR3& position, float half_size, int note)
{
  // The remainder picks the column and the quotient the row: note 6 gives left 0.5 and top 0.25.
  // The note must lie in 0 to 15 to stay inside the atlas.
  const float left = float(note % 4) / 4.0f;
  const float top = float(note / 4) / 4.0f;
  const float size = (0.8f + 0.2f * effect_r()) * half_size;
  const float roll = 0.2f * kPi * effect_r() - 0.1f * kPi;
  CBillboard* mark = flash_billboard(u"musical01", 0.8, 2, position, size, size, roll, 0xFFFFFFFFu,
                                     {left, top, left + 0.25f, top + 0.25f});
  if (mark == nullptr) return;
  set_position_to(*mark, ease::linear, position + D3DXVECTOR3(0.0f, (2.0f * effect_r() - 1.0f) * half_size, 0.0f));
  // Replaces the linear ease just set, as the size track does below, so both must stay after their
  // set calls.
  mark->position.ease = ease_abs_sine2;
  const float grown = (1.1f + 0.4f * effect_r()) * size;
  set_size_to(*mark, ease::linear, grown, grown);
  mark->size.ease = ease_abs_sine4;
  set_fade(*mark, 0.1f, 0.9f);
}

}  // namespace efEffect
