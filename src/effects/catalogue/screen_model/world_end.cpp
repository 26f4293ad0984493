/*
 * Runs one spell as a timeline in which Update works out the stretch of clock the frame covered
 * and fires the marks inside it. Up to 3.0 it streams motes and blades, with `state` opening the
 * blades at 1.0; after that it makes rings, a burst and a screen fade at fixed marks. The put
 * methods build independent elements and keep no pointer to them, so those play on after the
 * controller ends. A billboard can be refused, so its pointer is tested before tweens are set.
 */
#include "effects/catalogue/screen_model/world_end.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"

namespace efEffect {
namespace {

constexpr int kKind = 2;
constexpr double kRingMarks[] = {3.8, 4.0, 4.2};

// The interval is open at its start and closed at its end, so consecutive frames hit a mark once.
// A frame from 0.48 to 0.52 hits 0.5, and the next one, starting at 0.52, does not.
bool at(double t0, double t, double mark) { return t0 < mark && mark <= t; }

// A depth-off billboard of the spell's kind, or null when refused.
CBillboard* put(const char16_t* texture, const D3DXVECTOR3& position, float width, float height, uint32_t colour,
                double lifetime)
{
  CBillboard* b = flash_billboard(texture, lifetime, kKind, position, width, height, 0.0f, colour);
  if (b != nullptr) b->depth_test = 0;
  return b;
}

}  // namespace

CWorldEnd::CWorldEnd(const D3DXVECTOR3& position_, uint32_t first_colour_, uint32_t second_colour_, float scale_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      scale(scale_),
      first_colour(first_colour_),
      second_colour(second_colour_)
{
  play_all({u"ef075", u"ef104"});
}

bool CWorldEnd::Update(double dt)
{
  // The spell's clock runs at twice the frame time.
  time += dt;
  const double t = time;
  // The window must span two steps to match the doubled clock; with only one `dt`, marks in the
  // first half of each frame's stretch would be missed.
  const double t0 = t - 2.0 * dt;
  if (t0 < 3.0) {
    for (int n = ticks_crossed(t0, t, 0.03); n > 0; --n) put_mote();
    if (state == 0) {
      if (at(t0, t, 0.5)) put_glows();
      if (at(t0, t, 1.0)) state = 1;
    }
    // Tested afresh rather than as an else, so the frame that reaches 1.0 can already make blades.
    if (state == 1) {
      const int pairs = ticks_crossed(t0, t, 0.3);
      for (int k = 0; k < 2 * pairs; ++k) put_blade(t, k % 2 == 0);
    }
    if (at(t0, t, 1.0) || at(t0, t, 2.0)) play_se(u"ef104", 100, 0.0);
    return true;
  }
  // A frame makes at most one ring and then returns, so the later marks are tested only on frames
  // without one.
  for (const double mark : kRingMarks) {
    if (!at(t0, t, mark)) continue;
    put_ring();
    return true;
  }
  if (at(t0, t, 4.5)) {
    put_burst();
    return true;
  }
  if (at(t0, t, 5.5)) {
    // The fade lasts 1.5 ordinary seconds, while the clock needs only 0.5 of them to go from 5.5
    // to 6.5, so it goes on after the controller has ended.
    new_screen_fade(second_colour | 0xFF000000u, 1.5, 0.333f, 0.666f);
    return true;
  }
  return t < 6.5;
}

void CWorldEnd::put_mote()
{
  const double life = 0.8 + 0.2 * effect_frand();
  const float size = (1.8f + 1.8f * effect_r()) * scale;
  // Motes start on a shell 10 to 15 times `scale` away, in a random direction, and are drawn in to
  // the centre.
  const float distance = (10.0f + 5.0f * effect_r()) * scale;
  D3DXVECTOR3 d;
  random_unit_vector(d);
  CBillboard* mote = put(u"ball_02", position + d * distance, size, size, with_alpha(first_colour, 0xC8), life);
  if (mote == nullptr) return;
  set_position_to(*mote, ease::square, position);
  set_fade(*mote, 0.2f, 0.9f);
}

void CWorldEnd::put_glows()
{
  // Both glows grow from nothing. Their 4.2 s are ordinary seconds, so they outlast the
  // controller's own run.
  for (const float grown : {5.0f * scale, 10.0f * scale}) {
    CBillboard* glow = put(u"ball_03", position, 0.0f, 0.0f, first_colour | 0xFF000000u, 4.2);
    if (glow == nullptr) continue;
    set_size_to(*glow, ease::sqrt, grown, grown);
    set_fade(*glow, 0.4f, 0.9f);
  }
}

void CWorldEnd::put_blade(double t, bool even)
{
  // Later blades are larger: at a scale of 1 the base width goes from 2.5 at clock 1.0 to about
  // 3.33 at 3.0. The time term is not multiplied by `scale`, so small spells grow more in
  // proportion.
  const float w = (float(t - 1.0) / 6.0f + scale) * 2.5f;
  const double life = 1.0 + 0.3 * effect_frand();
  const float a = (0.9f + 0.2f * effect_r()) * w;
  CBillboard* blade = put(u"ball_02", {position.x, position.y - 2.0f * scale, position.z}, a / 2.0f, 0.0f,
                          with_alpha(first_colour, 0xC8), life);
  if (blade == nullptr) return;
  // The anchor is written to both states so that they agree from the first frame. Being off
  // centre, it makes the blade grow and roll about a point away from its middle.
  blade->initial.anchor_y = blade->current.anchor_y = -1.0f;
  set_size_to(*blade, ease::linear, 1.25f * a, 5.0f * a);
  // The two blades of a pair make half a turn in opposite directions.
  set_roll_to(*blade, ease::sqrt, even ? -kPi : kPi);
  set_fade(*blade, 0.4f, 0.9f);
}

void CWorldEnd::put_ring()
{
  ModelParam param;
  param.position = position;
  // The zero height flattens the cylinder into a ring, which face_camera then turns to the viewer.
  param.scale = {40.0f * scale, 0.0f, 40.0f * scale};
  param.colour = first_colour | 0xFF000000u;
  // Same RGB with zero alpha, so the gradient fades out without changing hue.
  param.colour2 = first_colour & 0x00FFFFFFu;
  param.uv_rect = {0.0f, 0.0f, 8.0f, 1.0f};
  auto* ring = new CEffectModel(0.5, param, 2);
  if (ring->model.BuildCylinder(32, 0.3f, 1.0f)) {
    load_effect_texture(ring->texture, u"effect06");
    ring->scale_track.callback = tween_float3;
    ring->scale_track.ease = ease_fn(ease::square);
    model_fade(*ring, 0.3f, 1.0f);
    ring->model.SetColorGradient(argb_to_colour(param.colour), argb_to_colour(param.colour2), ease_fn(ease::linear));
    ring->face_camera = true;
    ring->depth_test = 0;
  } else {
    // A ring whose mesh could not be built is deleted here; the sound below plays either way.
    delete ring;
  }
  play_se(u"ef082", 100, 0.0);
}

void CWorldEnd::put_burst()
{
  const float s = scale;
  const uint32_t solid = first_colour | 0xFF000000u;
  for (const float height : {s, 4.0f * s}) {
    CBillboard* bar = put(u"ball_02", position, 120.0f * s, height, solid, 1.0);
    if (bar == nullptr) continue;
    set_size_to(*bar, ease::linear, 120.0f * s, 0.0f);
    // Delays are in ordinary seconds, so 1.0 here is 2.0 on the spell's clock: bars made at 4.5
    // begin near 6.5, as the controller ends.
    set_delay(*bar, 1.0);
  }
  if (CBillboard* disc = put(u"ball_03", position, 15.0f * s, 15.0f * s, solid, 1.0)) {
    set_fade(*disc, 0.0f, 0.2f);
    set_delay(*disc, 1.0);
  }
  if (CBillboard* disc = put(u"ball_03", position, 30.0f * s, 30.0f * s, solid, 1.0)) {
    set_size_to(*disc, ease::linear, 36.0f * s, 0.0f);
    set_delay(*disc, 1.0);
  }
  // The flash starts at 0.1 s and reaches 30 times `scale` at 1.1 s, just after the disc above has
  // appeared at that same size and begun to collapse.
  if (CBillboard* flash = put(u"ball_03", position, 0.0f, 0.0f, solid, 1.0)) {
    set_size_to(*flash, ease::linear, 30.0f * s, 30.0f * s);
    set_delay(*flash, 0.1);
  }
  spawn_billboard_root4(u"circle_17", position, 0.6, 60.0f * s, with_alpha(first_colour, 0xC8), kKind);
  spawn_billboard_root4(u"ring00", position, 2.0, 50.0f * s, with_alpha(second_colour, 0x64), kKind);
  play_se(u"ef933", 100, 0.1);
}

}  // namespace efEffect
