/*
 * Supplies the shared groundwork of the catalogue effects: preloading images, deciding how many
 * emissions a frame owes, and emitting and animating billboards. A billboard is first accepted by
 * its manager, then textured and reported to the observer, and only then given tracks by the
 * setters, each of which picks a tween callback, a curve and the callback's parameters. The timing
 * helpers treat a frame as a step open at its start and closed at its end, so neighbouring frames
 * do not both claim one moment.
 */
#include "effects/catalogue/common/effect_anatomy.h"

#include "effects/effect_sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_observer.h"
#include "effects/effect_sounds.h"
#include "effects/effect_table.h"
#include "effects/effect_texture_format.h"
#include "effects/effect_view.h"
#include "effects/effect_textures.h"
#include "effects/vertex_mgr.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "shell/settings.h"

using tobiro::effects::effect_group_mask;
using tobiro::effects::effect_observation;
using tobiro::effects::effect_step;
using tobiro::effects::effect_texture_format;
using tobiro::effects::effect_texture_path;
using tobiro::effects::EffectResources;
using tobiro::effects::tween_color;
using tobiro::effects::tween_motion;
using tobiro::effects::vertex_mgr_add;

namespace efEffect {

namespace {

// The mip levels a preloaded effect image gets: 2 to the power of the mip
// setting, at least 1, kept to what a texture can have.
int preload_mip_levels()
{
  // The clamp also keeps the shift below valid for any setting: 3 gives 8, a negative one gives 1.
  const int setting = std::clamp(int(settings::MipMap), 0, 12);
  return std::max(1, 1 << setting);
}

}  // namespace

// The enum value is the table index itself, so a new enumerator must match its curve's place in
// the table.
EaseFn ease_fn(ease curve) { return easing_table[std::size_t(curve)]; }

// At t = 0.01875 the ratio is 1/16 and its fourth root 0.5, so half the change is done in under 2%
// of the life.
float ease_quick_rise(double t) { return t < 0.3 ? float(std::sqrt(std::sqrt(t / 0.3))) : 1.0f; }

// Zero at each multiple of 0.1 and 1 midway between, as at 0.05 and 0.15.
float ease_pulse5(double t) { return float(std::fabs(std::sin(10.0 * 3.141592653589793 * t))); }

// The initialiser saves the global before the body overwrites it. Scopes may nest, provided they
// end in reverse order.
effect_mip_scope::effect_mip_scope() : saved_(texture_mip_levels) { texture_mip_levels = preload_mip_levels(); }

effect_mip_scope::~effect_mip_scope() { texture_mip_levels = saved_; }

bool preload_effect_texture(EffectResources& resources, const char16_t* name)
{
  const std::u16string path = effect_texture_path(name);
  if (path.empty()) {
    debug_log_utf8("preload_effect_texture: refused \"%s\": effect images stay inside the resource folders",
                   name ? u16_to_utf8(name).c_str() : "");
    return false;
  }
  const D3DFORMAT format = effect_texture_format(path.c_str());
  D3DTexture* texture = nullptr;
  {
    // The inner block ends the mip override right after this load, so textures loaded later see
    // the previous setting again.
    const effect_mip_scope mips;
    texture_divisor_guard_t full_size(1);
    D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, format, D3DPOOL_DEFAULT);
  }
  if (texture == nullptr) return false;
  resources.textures.emplace_back(texture);
  return true;
}

// With dt = 0.25 and an event at 0.5, the frame ending at 0.5 reports it and the one ending at
// 0.75 does not.
bool threshold_crossed(double t, double dt, double event_time) { return t - dt < event_time && event_time <= t; }

int periodic_emission::due(double t, double dt, double period, double end)
{
  if (!(period > 0.0)) return 0;
  if (!started_) {
    started_ = true;
    // The first call counts boundaries up to the frame's start as already emitted. Starting at
    // time 0 skips boundary 0, while a delayed start at -0.05 with period 0.1 floors to -1, so
    // boundary 0 is emitted.
    emitted_ = std::floor((t - dt) / period);
  }
  const double reached = std::floor(std::min(t, end) / period);
  // Written as a negation so that a NaN also ends here; time that stands still or runs back emits
  // nothing.
  if (!(reached > emitted_)) return 0;
  // A frame can only cross as many periods as fit in it; the bound also
  // keeps an absurd step from turning into an endless emission.
  const int n = clamp_count(reached - emitted_, 1 << 16);
  // Moves on to the full count even when n was capped, so the surplus is dropped instead of
  // carried into the next frame. For period 0.1 and a first frame from 0 to 0.25, this is 2 and
  // emission_time gives 0.1 and 0.2.
  emitted_ = reached;
  return n;
}

void each_boundary(double lo, double hi, double period, double from, double to, function_ref<void(double)> emit)
{
  if (!(period > 0.0) || !(hi > lo)) return;
  const double start = std::max(lo, from);
  const double end = std::min(hi, to);
  if (!(end >= start)) return;
  // Bounded like periodic emission: an absurd step cannot emit forever.
  double k = std::floor(start / period);
  // k can start on a multiple at or before the step's start; the test below skips it. Each moment
  // is k * period, not a running sum, so rounding does not build up.
  for (int n = 0; n < (1 << 16); ++n, k += 1.0) {
    const double moment = k * period;
    // hi belongs to the range but `to` does not, hence two tests. For period 0.5, step (0.5, 1.5]
    // and to = 1.5, only 1.0 is emitted.
    if (moment > hi || !(moment < to)) return;
    if (moment > lo && moment >= from) emit(moment);
  }
}

double group_step(const CEffect& effect, double dt)
{
  return (uint32_t(effect.group) & effect_group_mask()) != 0 ? dt : 0.0;
}

D3DXVECTOR3 random_direction()
{
  D3DXVECTOR3 d;
  return random_unit_vector(d);
}

D3DXMATRIX turn_up_onto(const D3DXVECTOR3& to)
{
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXVECTOR3 axis;
  D3DXVec3Cross(&axis, &up, &to);
  // For a unit `to` this is the sine of the angle between the two; another length would give a
  // wrong angle.
  const float length = D3DXVec3Length(&axis);
  const bool opposed = D3DXVec3Dot(&up, &to) < 0.0f;
  float angle = 0.0f;
  // Nearly parallel vectors have no usable perpendicular, so a fixed horizontal axis stands in.
  if (length < 1e-6f) {
    axis = D3DXVECTOR3(-1.0f, 0.0f, 0.0f);  // (0, 0, 1) x up
    angle = opposed ? 3.1415927f : 0.0f;
  } else {
    // Rounding can push the length just above 1, where asin would give NaN.
    angle = std::asin(std::min(length, 1.0f));
    // asin stops at a quarter turn, so a downward target takes the supplement: (0.6, -0.8, 0) has
    // sine 0.6, and 36.9 degrees becomes 143.1.
    if (opposed) angle = 3.1415927f - angle;
  }
  D3DXMATRIX turn;
  D3DXMatrixRotationAxis(&turn, &axis, angle);
  return turn;
}

int clamp_count(double value, int limit)
{
  // NaN fails this comparison and gives 0. Both bounds are tested before the cast because
  // converting a double outside int's range is undefined.
  if (!(value > 0.0)) return 0;
  if (value >= double(limit)) return limit;
  return int(value);
}

uint32_t with_alpha(uint32_t argb, uint32_t alpha) { return (argb & 0x00FFFFFFu) | ((alpha & 0xFFu) << 24); }

// 0xFF102030 becomes 0x7F102030: the odd bit is lost and the colour bytes stay.
uint32_t half_alpha(uint32_t argb) { return with_alpha(argb, (argb >> 24) >> 1); }

BillboardParam billboard_param(const D3DXVECTOR3& position, float width, float height, uint32_t argb, float roll,
                               const uv_rect_t& uv)
{
  BillboardParam param;
  make_billboard_param(param, position, width, height, argb, uv, roll);
  return param;
}

CBillboard* emit_billboard(CBillboard* billboard, const char16_t* texture_name)
{
  // The manager decides first; after a refusal the billboard is not touched again, and the
  // observer hears only of accepted ones.
  if (vertex_mgr_add(billboard) == nullptr) return nullptr;
  load_effect_texture(billboard->texture, texture_name);
  effect_observation()->billboard_emitted(*billboard, texture_name);
  return billboard;
}

CBillboard* emit_billboard(CBillboard* billboard, const texture_ref& image, const char16_t* texture_name)
{
  if (vertex_mgr_add(billboard) == nullptr) return nullptr;
  billboard->texture = image;
  effect_observation()->billboard_emitted(*billboard, texture_name);
  return billboard;
}

CBillboard* flash_billboard(const char16_t* texture, double lifetime, int kind, const D3DXVECTOR3& position,
                            float width, float height, float roll, uint32_t argb, const uv_rect_t& uv)
{
  return emit_billboard(new CBillboard(lifetime, billboard_param(position, width, height, argb, roll, uv), kind),
                        texture);
}

// The callback decides what p1 and p2 mean, so it must be set together with them; here they are
// the rise and fall points.
void set_fade(CBillboard& b, float rise, float fall)
{
  b.opacity.callback = tween_fade;
  b.opacity.ease = ease_fn(ease::linear);
  b.opacity.p1[0] = rise;
  b.opacity.p2[0] = fall;
}

void set_size_to(CBillboard& b, ease curve, float width, float height)
{
  set_size_to(b, ease_fn(curve), width, height);
}

// Takes the function itself, for curves outside the enum such as ease_quick_rise and ease_pulse5.
void set_size_to(CBillboard& b, EaseFn curve, float width, float height)
{
  b.size.callback = tween_float2;
  b.size.ease = curve;
  b.size.p1[0] = width;
  b.size.p1[1] = height;
}

void set_size_within(CBillboard& b, float size, float fraction)
{
  b.size.callback = tween_float2_within;
  b.size.ease = ease_fn(ease::linear);
  b.size.p1[0] = size;
  b.size.p1[1] = size;
  b.size.p2[0] = fraction;
}

void set_position_to(CBillboard& b, ease curve, const D3DXVECTOR3& target)
{
  b.position.callback = tween_float3;
  b.position.ease = ease_fn(curve);
  b.position.p1[0] = target.x;
  b.position.p1[1] = target.y;
  b.position.p1[2] = target.z;
}

// With velocity 2 and acceleration -4 the offset is 0.5 at s = 0.5 and back to 0 at s = 1.
void set_motion(CBillboard& b, ease curve, const D3DXVECTOR3& velocity, const D3DXVECTOR3& acceleration)
{
  b.position.callback = tween_motion;
  b.position.ease = ease_fn(curve);
  b.position.p1[0] = velocity.x;
  b.position.p1[1] = velocity.y;
  b.position.p1[2] = velocity.z;
  b.position.p2[0] = acceleration.x;
  b.position.p2[1] = acceleration.y;
  b.position.p2[2] = acceleration.z;
}

// Fills the same slots as set_position_to, but the adding callback reads them as an offset from
// the start, not as a place to reach. Both write the position track, so the later call wins.
void set_drift(CBillboard& b, ease curve, const D3DXVECTOR3& velocity)
{
  b.position.callback = tween_float3_add;
  b.position.ease = ease_fn(curve);
  b.position.p1[0] = velocity.x;
  b.position.p1[1] = velocity.y;
  b.position.p1[2] = velocity.z;
}

void set_anchor_to(CBillboard& b, ease curve, float x, float y)
{
  b.anchor.callback = tween_float2;
  b.anchor.ease = ease_fn(curve);
  b.anchor.p1[0] = x;
  b.anchor.p1[1] = y;
}

void set_roll_to(CBillboard& b, ease curve, float roll)
{
  b.roll.callback = tween_float;
  b.roll.ease = ease_fn(curve);
  b.roll.p1[0] = roll;
}

// Shares the roll track with set_roll_to, so a billboard can have one or the other.
void set_spin(CBillboard& b, float rate)
{
  b.roll.callback = tween_float_add;
  b.roll.ease = ease_fn(ease::linear);
  b.roll.p1[0] = rate;
}

void set_colour_to(CBillboard& b, ease curve, uint32_t argb)
{
  // The track works on separate float channels, stored as r, g, b, a although the packed colour
  // has alpha first.
  const float4_t c = argb_to_colour(argb);
  b.colour.callback = tween_color;
  b.colour.ease = ease_fn(curve);
  b.colour.p1[0] = c.r;
  b.colour.p1[1] = c.g;
  b.colour.p1[2] = c.b;
  b.colour.p1[3] = c.a;
}

sprite_animation_t sprite_sheet(int mode, double duration, uint32_t columns, uint32_t rows, int frame_count, ease curve,
                                int first_frame)
{
  sprite_animation_t sheet;
  sheet.mode = mode;
  sheet.duration = duration;
  // Frame sizes are fractions of the texture: 4 columns give 0.25. Both counts have to be above 0,
  // since they divide.
  sheet.frame_width = 1.0f / float(columns);
  sheet.frame_height = 1.0f / float(rows);
  sheet.columns = columns;
  sheet.rows = rows;
  sheet.frame_count = frame_count;
  sheet.first_frame = first_frame;
  sheet.ease = ease_fn(curve);
  return sheet;
}

void set_delay(CBillboard& b, double seconds)
{
  // The clock starts below zero: 0.08 sets -0.08, which reaches 0 after 0.08 s. This replaces the
  // time, so two delays do not add up, and zero or less changes nothing.
  if (seconds > 0.0) b.time = -seconds;
}

void draw_darkening(CBillboard& element)
{
  state_entry src{.state = D3DRS_SRCBLEND};
  state_entry dest{.state = D3DRS_DESTBLEND};
  src.read();
  dest.read();
  // A source channel of 0.25 over 0.8 leaves 0.8 x 0.75 = 0.6; black changes nothing and white
  // gives black.
  src.write(D3DBLEND_ZERO);
  dest.write(D3DBLEND_INVSRCCOLOR);
  element.Draw();
  dest.restore();
  src.restore();
}

void play_all(std::initializer_list<const char16_t*> names)
{
  for (const char16_t* name : names) play_se(name, 100, 0.0);
}

// trunc maps everything between -period and period to 0, so passing time 0 counts no boundary,
// unlike the floor in periodic_emission. The period must already be known to be above 0, as
// effect_step checks.
int ticks_crossed(double from, double to, double period)
{
  return clamp_count(std::trunc(to / period) - std::trunc(from / period), 1 << 16);
}

int effect_step::ticks(double period) const
{
  if (!(period > 0.0)) return 0;
  return ticks_crossed(from_, to_, period);
}

int effect_step::ticks_until(double period, double end) const
{
  if (!(period > 0.0)) return 0;
  // Both ends are cut, so a step wholly past `end` has zero length and gives 0. A boundary on
  // `end` counts: period 0.25, step 0.5 to 1.25 and end 1.0 give 4 - 2 = 2.
  return ticks_crossed(std::min(from_, end), std::min(to_, end), period);
}

}  // namespace efEffect
