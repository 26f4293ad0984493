#pragma once
// Tween callbacks: each writes one animated value (a float, a pair, a
// point, a colour) from its start value, the elapsed time, the duration, an
// easing curve and one or two parameters. Every callback answers true but
// tween_bezier_arc, which answers whether its point is still above the
// ground; callers read the answer only after an animation's lifetime.
#include "foundation/easing_curves.h"

namespace tobiro::effects {

using TweenFn = bool (*)(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                         const void* p2);

// Writes nothing: the callback of every property nobody animates.
bool tween_none(void*, const void*, double, double, EaseFn, const void*, const void*);
// start + (p1 - start) * e(time / duration), over 1, 2, 3 and 4 floats.
bool tween_float(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                 const void* p2);
bool tween_float2(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                  const void* p2);
bool tween_float3(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                  const void* p2);
// x and z as tween_float3; y rises to p1's at half the duration and sinks
// back: start + (p1 - start) |sin pi e(time / duration)|.
bool tween_float3_arch(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                       const void* p2);
bool tween_color(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                 const void* p2);
bool tween_float4(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                  const void* p2);
// Rates: start + e(time in seconds) * p1.
bool tween_float_add(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                     const void* p2);
bool tween_float3_add(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                      const void* p2);
bool tween_float4_add(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                      const void* p2);
// start + p1 * s + p2 * s^2 / 2 with s = e(time): a velocity and an
// acceleration.
bool tween_motion(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                  const void* p2);
// start scaled by a window that rises until the fraction p1 of the
// duration, holds, and falls from the fraction p2.
bool tween_fade(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                const void* p2);
bool tween_orbit(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                 const void* p2);
bool tween_parabola(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                    const void* p2);
bool tween_hop(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void* p2);
bool tween_double_hop(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                      const void* p2);
bool tween_pop_size(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                    const void* p2);
// From start to p1 over an arc peaking at their midpoint plus p2; false once
// the point is at or below y = 0.
bool tween_bezier_arc(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                      const void* p2);
// Along the quadratic Bezier curve from start through the pull of the
// control point p1 to the end point p2; always true.
bool tween_bezier_quadratic(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                            const void* p2);
// Smoke columns; the easing slot carries an integer that shifts the wobble.
bool tween_smoke_rise(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                      const void* p2);
bool tween_smoke_rise_slow(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                           const void* p2);
bool tween_smoke_pulse(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                       const void* p2);
bool tween_smoke_pulse_slow(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                            const void* p2);

// The lerp of tween_float and tween_float2 done by the fraction p2 (its
// first value) of the life and held after it.
bool tween_float_within(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                        const void* p2);
bool tween_float2_within(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                         const void* p2);

// A one-float track of an effect's own number.
struct TweenTrack {
  TweenFn callback = tween_none;
  EaseFn ease = nullptr;
  float p1 = 0.0f, p2 = 0.0f;
};
bool tween_track_apply(const TweenTrack& track, void* dst, const void* start, double time, double duration);

}  // namespace tobiro::effects
