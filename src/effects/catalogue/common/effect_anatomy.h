#pragma once
// What every catalogue effect class shares: the layers it lives in, the
// textures it holds for its life, the way it emits a billboard, and the time
// idioms its Update is written with (threshold events, periodic emission).
//
// A catalogue class derives from CEffect, is registered by its base part
// (layer, group 1 or 2, draw mask 1, the running effect volume, time 0) and
// copies its arguments; a negative time set afterwards delays it. The
// billboards, primitives and models it makes are not its own: they belong to
// their vertex manager or the effect table and run out on their lifetimes.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "effects/billboard.h"
#include "effects/effect.h"
#include "effects/effect_models.h"
#include "foundation/easing_curves.h"
#include "foundation/function_ref.h"
#include "foundation/pi.h"

namespace efEffect {

// Layers the catalogue uses: controllers that draw nothing themselves, and
// world-space primitives and models drawn with the scene.
inline constexpr int kControllerLayer = 16;
inline constexpr int kWorldLayer = 5;

inline constexpr float kColourUnit = 0.003921569f;  // 1 / 255

// The end of an emission that lasts as long as its effect.
inline constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// The easing curves the catalogue's tracks use, by their number in the
// shared curve table.
enum class ease : std::size_t {
  linear = 1,
  sqrt = 4,
  root4 = 5,
  root8 = 6,
  root16 = 7,
  square = 9,
  cube = 10,
  sine_half = 13
};
EaseFn ease_fn(ease curve);
// (t / 0.3)^(1/4) until 0.3, then 1: a size that collapses early and holds.
float ease_quick_rise(double t);
// |sin 10 pi t|: five pulses (ten flickers) over the life.
float ease_pulse5(double t);

// Loads the named effect image into the list, shared with every other holder
// of its path and with the mip levels of the global mip setting. A name that
// would leave the resource folders is refused with a log line; a texture that
// does not load is simply left out. True when the list gained it.
bool preload_effect_texture(tobiro::effects::EffectResources& resources, const char16_t* name);

// The mip levels preloaded effect images and models load with, for the life
// of the object; the setting before it is put back, whatever it was.
class effect_mip_scope {
 public:
  effect_mip_scope();
  ~effect_mip_scope();
  effect_mip_scope(const effect_mip_scope&) = delete;
  effect_mip_scope& operator=(const effect_mip_scope&) = delete;

 private:
  int saved_;
};

// True in the frame whose step (t - dt, t] reaches the event time.
bool threshold_crossed(double t, double dt, double event_time);
// The multiples of `period` passed from `from` to `to`, trunc(to / period)
// - trunc(from / period), bounded so an absurd step cannot emit forever.
int ticks_crossed(double from, double to, double period);
// Emission at one per period: the emissions due in the frame (t - dt, t]
// are the period boundaries it crosses, none after `end`, so a long frame
// makes as many as short frames over the same time. The boundaries already
// emitted are counted rather than recomputed from t - dt, so rounding in the
// running time cannot emit one twice or skip it. A period of 0 (or one that
// is not a number) emits none.
class periodic_emission {
 public:
  int due(double t, double dt, double period, double end);
  // The time of the i-th of the n emissions the last `due` answered
  // (0 <= i < n).
  double emission_time(int i, int n, double period) const { return (emitted_ - n + 1 + i) * period; }

 private:
  bool started_ = false;
  double emitted_ = 0.0;  // boundaries passed, as floor(time / period)
};

// Calls `emit` with each multiple of `period` in the step (lo, hi] that
// also lies in [from, to), in order: an emitter whose period changes at
// some moment splits its schedule there, and frames of any length then
// emit the same moments.
void each_boundary(double lo, double hi, double period, double from, double to, function_ref<void(double)> emit);
// The step an effect takes: dt, or 0 while the group mask holds its group
// still.
double group_step(const tobiro::effects::CEffect& effect, double dt);

// A direction from two fresh angles, the elevation drawn first (the
// runtime's random_unit_vector, by value): not an even spread over the
// sphere.
D3DXVECTOR3 random_direction();

// The rotation that turns the vertical (0, 1, 0) onto the unit vector `to`
// about their common perpendicular; straight up it is none and straight
// down a half turn about -x.
D3DXMATRIX turn_up_onto(const D3DXVECTOR3& to);

// A float that becomes a count or an index: truncated, clamped to
// [0, limit], NaN 0.
int clamp_count(double value, int limit);

// The colour with its alpha byte replaced, or halved (alpha >> 1).
uint32_t with_alpha(uint32_t argb, uint32_t alpha);
uint32_t half_alpha(uint32_t argb);

// A billboard's placement at the position over the texture rectangle (the
// whole texture unless one is given).
tobiro::effects::BillboardParam billboard_param(const D3DXVECTOR3& position, float width, float height, uint32_t argb,
                                                float roll = 0.0f,
                                                const tobiro::effects::uv_rect_t& uv = tobiro::effects::uv_rect_t{});

// Hands a new billboard or primitive to the manager of its kind and loads
// the named effect image into it. Null when the manager refused it (then
// nothing else may be set on it); a missing image leaves it untextured.
tobiro::effects::CBillboard* emit_billboard(tobiro::effects::CBillboard* billboard, const char16_t* texture_name);
// The same with the image an emitter loaded once by that name and keeps:
// the billboard shares it instead of looking the name up again.
tobiro::effects::CBillboard* emit_billboard(tobiro::effects::CBillboard* billboard, const texture_ref& image,
                                            const char16_t* texture_name);

// A CBillboard of the kind handed to its manager with the named image; null
// when the manager refused it.
tobiro::effects::CBillboard* flash_billboard(const char16_t* texture, double lifetime, int kind,
                                             const D3DXVECTOR3& position, float width, float height, float roll,
                                             uint32_t argb,
                                             const tobiro::effects::uv_rect_t& uv = tobiro::effects::uv_rect_t{});

// Track setters for a billboard that emit_billboard accepted.
void set_fade(tobiro::effects::CBillboard& b, float rise, float fall);
void set_size_to(tobiro::effects::CBillboard& b, ease curve, float width, float height);
void set_size_to(tobiro::effects::CBillboard& b, EaseFn curve, float width, float height);
// Grows linearly to (size, size) by `fraction` of the life and holds it.
void set_size_within(tobiro::effects::CBillboard& b, float size, float fraction);
void set_position_to(tobiro::effects::CBillboard& b, ease curve, const D3DXVECTOR3& target);
// Position = start + v s + a s^2 / 2 with s the eased time in seconds.
void set_motion(tobiro::effects::CBillboard& b, ease curve, const D3DXVECTOR3& velocity,
                const D3DXVECTOR3& acceleration);
// Position = start + e(time) * velocity.
void set_drift(tobiro::effects::CBillboard& b, ease curve, const D3DXVECTOR3& velocity);
void set_anchor_to(tobiro::effects::CBillboard& b, ease curve, float x, float y);
void set_roll_to(tobiro::effects::CBillboard& b, ease curve, float roll);
// Turns by `rate` radians a second from its starting roll.
void set_spin(tobiro::effects::CBillboard& b, float rate);
void set_colour_to(tobiro::effects::CBillboard& b, ease curve, uint32_t argb);
// Plays each sound at volume 100 at once, in order.
void play_all(std::initializer_list<const char16_t*> names);

// A sheet of `columns` x `rows` equal frames, `frame_count` of them from
// `first_frame` played over `duration` along the curve; `mode` 1 loops, 2
// holds the last frame.
tobiro::effects::sprite_animation_t sprite_sheet(int mode, double duration, uint32_t columns, uint32_t rows,
                                                 int frame_count, ease curve, int first_frame = 0);

// A start delay: the billboard waits `seconds` before it starts.
void set_delay(tobiro::effects::CBillboard& b, double seconds);
// Draws the element so that it only darkens what lies under it (source x 0
// + destination x (1 - source colour)). The two blend states are read
// before and put back after, the destination's first; a state whose read
// failed stays as set.
void draw_darkening(tobiro::effects::CBillboard& element);

// The step an Update covers, from the time the last one reached to the
// effect's time now. Kept rather than worked out as t - dt, whose rounding
// can land a hair past an event that the last step stopped a hair short
// of: then the event would never happen, or a boundary would count twice.
class effect_step {
 public:
  void advance(double now)
  {
    from_ = to_;
    to_ = now;
  }
  double from() const { return from_; }
  double to() const { return to_; }
  // True in the step that reaches `at`: from < at <= to.
  bool crosses(double at) const { return from_ < at && at <= to_; }
  // The period boundaries the step crosses, trunc(to / period) -
  // trunc(from / period); none for a period that is not above 0, and
  // bounded so an absurd step cannot emit forever.
  int ticks(double period) const;
  // The same with the step cut off at `end`: none of the boundaries after it.
  int ticks_until(double period, double end) const;

 private:
  double from_ = 0.0;
  double to_ = 0.0;
};

}  // namespace efEffect
