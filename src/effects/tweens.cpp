/*
 * Computes animated values from a start value, an age and two parameter blocks, one callback per
 * shape of movement. tween_track_apply is the entry: it calls the track's callback, which reads
 * the untyped pointers as runs of floats through in and writes its result through out. The
 * callbacks keep no state between calls, so a value depends only on the arguments. Most divide the
 * age by the duration, which must not be 0 for them; the adding ones and tween_motion work on
 * plain seconds and ignore it.
 */
#include "effects/tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tobiro::effects {

namespace {

constexpr double kPi = 3.1415927410125732;  // the float pi

template <int N>
struct vec {
  float v[N];
};

// There is no check behind the cast: the pointer must lead to at least N floats, so a callback has
// to match the value its track drives.
template <int N>
const vec<N>& in(const void* p)
{
  return *static_cast<const vec<N>*>(p);
}

template <int N>
vec<N>& out(void* p)
{
  return *static_cast<vec<N>*>(p);
}

// From 2 to 10 with an eased 0.25 gives 4. The eased value is not clamped, so an easing that
// leaves 0 to 1 carries the result past the ends.
template <int N>
bool lerp(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1)
{
  const float s = ease(time / duration);
  const vec<N>& a = in<N>(start);
  const vec<N>& b = in<N>(p1);
  vec<N>& d = out<N>(dst);
  for (int i = 0; i < N; ++i) d.v[i] = a.v[i] + (b.v[i] - a.v[i]) * s;
  return true;
}

// The easing receives seconds here. If it returns them unchanged, a rate of 3 adds 6 after two
// seconds, with no end value to stop at.
template <int N>
bool add_rate(void* dst, const void* start, double time, EaseFn ease, const void* p1)
{
  const float s = ease(time);
  const vec<N>& a = in<N>(start);
  const vec<N>& r = in<N>(p1);
  vec<N>& d = out<N>(dst);
  for (int i = 0; i < N; ++i) d.v[i] = a.v[i] + s * r.v[i];
  return true;
}

// A quadratic curve from a to b, pulled towards c without touching it in general: at t = 0.5 the
// weights are 0.25, 0.5 and 0.25.
vec<3> bezier(const vec<3>& a, const vec<3>& c, const vec<3>& b, float t)
{
  vec<3> r{};
  const float u = 1.0f - t;
  for (int i = 0; i < 3; ++i) r.v[i] = u * u * a.v[i] + 2.0f * u * t * c.v[i] + t * t * b.v[i];
  return r;
}

// The wobble shift the smoke callbacks carry in their easing slot.
double smoke_shift(EaseFn ease) { return double(int32_t(reinterpret_cast<intptr_t>(ease))) / 100.0; }

void smoke_phase(vec<3>& d, const vec<3>& from, const vec<3>& to, double f)
{
  for (int i = 0; i < 3; ++i) d.v[i] = float(from.v[i] + (to.v[i] - from.v[i]) * f);
}

// A smoke column's timing as fractions of its life: it rises to its middle
// point by `knee`, on to its top over the next `span`, and, when it `holds`,
// stands at the top from `top` on.
struct smoke_stages {
  float knee;
  float span;
  bool holds;
  float top;
};
// knee + span equals top, so the second rise reaches its end just as the hold begins and the
// column does not jump.
constexpr smoke_stages kSmokeStages{0.15f, 0.45f, true, 0.6f};
// Here the second rise fills the rest of the life; top is not read because holds is false.
constexpr smoke_stages kSlowSmokeStages{0.25f, 0.75f, false, 1.0f};

// Goes through start, p1 and p2. The first leg follows a square root, quick and then slowing; the
// second a power of 1.5, slow and then quickening. With a duration of 10 and the normal stages,
// time 0.375 is halfway to p1, and time 3.75 is about 0.35 of the way from p1 to p2.
bool smoke_rise(const smoke_stages& s, void* dst, const void* start, double time, double duration, EaseFn ease,
                const void* p1, const void* p2)
{
  const double u = time / duration;
  const vec<3>& a = in<3>(start);
  const vec<3>& b = in<3>(p1);
  const vec<3>& c = in<3>(p2);
  vec<3>& d = out<3>(dst);
  double wobble = time;
  if (u < s.knee) {
    smoke_phase(d, a, b, std::sqrt(u / s.knee));
    // Holding the wobble at its knee value keeps the sideways offset constant during the first
    // leg. The sway then begins from that same value, so x has no jump.
    wobble = s.knee * duration;
  } else if (!s.holds || u < s.top) {
    smoke_phase(d, b, c, std::pow((u - s.knee) / s.span, 1.5));
  } else {
    d = c;
    // Freezes the sway at the moment the hold began, again without a jump.
    wobble = s.top * duration;
  }
  // The easing slot is read as a number and never called: 50 shifts the sway by 0.5 s, so columns
  // with different numbers sway out of step. Only x moves, by up to 0.3.
  d.v[0] = float(d.v[0] + std::sin((smoke_shift(ease) + wobble) * 4.0) * 0.3f);
  return true;
}

// The column's width pulse: |sin| of an angle that turns from the knee on.
bool smoke_pulse(const smoke_stages& s, void* dst, const void* start, double time, double duration, const void* p1,
                 const void* p2)
{
  const double u = time / duration;
  const vec<2>& a = in<2>(start);
  vec<2>& d = out<2>(dst);
  // While the column holds, the size is the start size, whatever the angle was.
  if (s.holds && u >= s.top) {
    d = a;
    return true;
  }
  const vec<2>& angles = in<2>(p2);
  // p2 holds the first angle and the turn made over the span. With (0, pi) the size goes from
  // start to p1 at the middle of the span and back again.
  const float angle = u < s.knee ? angles.v[0] : float(angles.v[0] + angles.v[1] * (u - s.knee) / s.span);
  const float k = std::fabs(std::sin(angle));
  const vec<2>& b = in<2>(p1);
  for (int i = 0; i < 2; ++i) d.v[i] = a.v[i] + (b.v[i] - a.v[i]) * k;
  return true;
}

}  // namespace

// Leaves dst as it was and still reports success.
bool tween_none(void*, const void*, double, double, EaseFn, const void*, const void*) { return true; }

bool tween_float(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void*)
{
  return lerp<1>(dst, start, time, duration, ease, p1);
}

bool tween_float2(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void*)
{
  return lerp<2>(dst, start, time, duration, ease, p1);
}

namespace {

// Finishes early: p2 is the fraction of the life the change takes, so 0.25 of a 2 s life ends it
// at 0.5 s. The fraction must not be 0.
template <int N>
bool lerp_within(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                 const void* p2)
{
  const double part = double(in<1>(p2).v[0]) * duration;
  // The clamp is applied after the easing. It holds the end value once the part is over, and also
  // cuts off an easing that overshoots 1.
  const float s = std::min(1.0f, ease(time / part));
  const vec<N>& a = in<N>(start);
  const vec<N>& b = in<N>(p1);
  vec<N>& d = out<N>(dst);
  for (int i = 0; i < N; ++i) d.v[i] = a.v[i] + (b.v[i] - a.v[i]) * s;
  return true;
}

}  // namespace

bool tween_float_within(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                        const void* p2)
{
  return lerp_within<1>(dst, start, time, duration, ease, p1, p2);
}

bool tween_float2_within(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                         const void* p2)
{
  return lerp_within<2>(dst, start, time, duration, ease, p1, p2);
}

bool tween_float3(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void*)
{
  return lerp<3>(dst, start, time, duration, ease, p1);
}

// Height passes through a second easing on top of the eased value, so y is not in step with x and
// z.
bool tween_float3_arch(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                       const void*)
{
  const float e = ease(time / duration);
  const vec<3>& a = in<3>(start);
  const vec<3>& b = in<3>(p1);
  vec<3>& d = out<3>(dst);
  d.v[0] = a.v[0] + (b.v[0] - a.v[0]) * e;
  d.v[1] = a.v[1] + (b.v[1] - a.v[1]) * ease_abs_sine(e);
  d.v[2] = a.v[2] + (b.v[2] - a.v[2]) * e;
  return true;
}

// Works on four separate floats, not on a packed 32-bit colour.
bool tween_color(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void*)
{
  return lerp<4>(dst, start, time, duration, ease, p1);
}

bool tween_float4(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void*)
{
  return lerp<4>(dst, start, time, duration, ease, p1);
}

bool tween_float_add(void* dst, const void* start, double time, double, EaseFn ease, const void* p1, const void*)
{
  return add_rate<1>(dst, start, time, ease, p1);
}

bool tween_float3_add(void* dst, const void* start, double time, double, EaseFn ease, const void* p1, const void*)
{
  return add_rate<3>(dst, start, time, ease, p1);
}

bool tween_float4_add(void* dst, const void* start, double time, double, EaseFn ease, const void* p1, const void*)
{
  return add_rate<4>(dst, start, time, ease, p1);
}

// Start plus v * s plus half of acc * s * s: v = 2 and acc = 4 after 3 seconds move it by 6 + 18 =
// 24.
bool tween_motion(void* dst, const void* start, double time, double, EaseFn ease, const void* p1, const void* p2)
{
  const float s = ease(time);
  const vec<3>& a = in<3>(start);
  const vec<3>& v = in<3>(p1);
  const vec<3>& acc = in<3>(p2);
  vec<3>& d = out<3>(dst);
  for (int i = 0; i < 3; ++i) d.v[i] = a.v[i] + v.v[i] * s + acc.v[i] * 0.5f * s * s;
  return true;
}

// Scales the start value by a ramp up, a level part and a ramp down. With limits 0.3 and 0.7 the
// ramp is 0.5 at u = 0.15, 1 at 0.5 and 0.5 again at 0.85. A rise of 0 skips the first ramp, so it
// is never divided by.
bool tween_fade(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void* p2)
{
  const double u = time / duration;
  const float rise = in<1>(p1).v[0];
  const float fall = in<1>(p2).v[0];
  double x = 1.0;
  if (u < rise)
    x = u / rise;
  else if (u >= fall)
    x = (1.0 - u) / (1.0 - fall);
  out<1>(dst).v[0] = ease(x) * in<1>(start).v[0];
  return true;
}

// The start value is the centre of the orbit, not a point on it. p1 and p2 each hold yaw, pitch
// and distance; yaw 0, pitch 0 and distance 2 lie 2 along x from the centre.
bool tween_orbit(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                 const void* p2)
{
  const float s = ease(time / duration);
  const vec<3>& from = in<3>(p1);
  const vec<3>& to = in<3>(p2);
  const float yaw = from.v[0] + (to.v[0] - from.v[0]) * s;
  const float pitch = from.v[1] + (to.v[1] - from.v[1]) * s;
  const float r = from.v[2] + (to.v[2] - from.v[2]) * s;
  const vec<3>& a = in<3>(start);
  vec<3>& d = out<3>(dst);
  d.v[0] = a.v[0] + std::cos(yaw) * std::cos(pitch) * r;
  d.v[1] = a.v[1] + std::sin(pitch) * r;
  d.v[2] = a.v[2] + std::sin(yaw) * std::cos(pitch) * r;
  return true;
}

// The bulge is weighted by s - s * s, which is 0 at both ends and 0.25 halfway: a bulge of 4 in y
// lifts the middle by 1 and leaves the end points exact.
bool tween_parabola(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                    const void* p2)
{
  const float s = ease(time / duration);
  const vec<3>& a = in<3>(start);
  const vec<3>& b = in<3>(p1);
  const vec<3>& bulge = in<3>(p2);
  vec<3>& d = out<3>(dst);
  for (int i = 0; i < 3; ++i) d.v[i] = a.v[i] + (b.v[i] - a.v[i] + bulge.v[i]) * s - bulge.v[i] * s * s;
  return true;
}

// Ignores the track's easing: x and z move evenly, and y takes ease_abs_sine towards p1's height.
bool tween_hop(void* dst, const void* start, double time, double duration, EaseFn, const void* p1, const void*)
{
  const double u = time / duration;
  const vec<3>& a = in<3>(start);
  const vec<3>& b = in<3>(p1);
  vec<3>& d = out<3>(dst);
  d.v[0] = float(a.v[0] + (b.v[0] - a.v[0]) * u);
  d.v[2] = float(a.v[2] + (b.v[2] - a.v[2]) * u);
  d.v[1] = a.v[1] + ease_abs_sine(u) * (b.v[1] - a.v[1]);
  return true;
}

// p1 is an offset from the start, not a target point. The first half of the eased time covers 70
// percent of it and the second the remaining 30, with a hop of half the height. At s = 0.25 it is
// 35 percent along at full height, at s = 0.75 it is 85 percent along at half height.
bool tween_double_hop(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                      const void*)
{
  const float s = ease(time / duration);
  const vec<3>& a = in<3>(start);
  const vec<3>& b = in<3>(p1);
  vec<3>& d = out<3>(dst);
  const bool first = s < 0.5f;
  const float h = first ? s : s - 0.5f;
  const float k = first ? 2.0f * h * 0.7f : 2.0f * h * 0.3f + 0.7f;
  for (int i = 0; i < 3; ++i) d.v[i] = a.v[i] + b.v[i] * k;
  const double height = first ? b.v[1] : b.v[1] * 0.5f;
  // Replaces the y the loop wrote, so the height returns to the start's at the end of either hop.
  d.v[1] = float(a.v[1] + std::sin(2.0 * h * kPi) * height);
  return true;
}

// Does not read the start value. Both sides grow evenly to p1 over the first 30 percent of the
// life, so u = 0.15 gives half.
bool tween_pop_size(void* dst, const void*, double time, double duration, EaseFn, const void* p1, const void*)
{
  const double u = time / duration;
  const double g = std::min(1.0, u * 3.3333333333333335);
  const vec<2>& size = in<2>(p1);
  vec<2>& d = out<2>(dst);
  d.v[0] = float(g * size.v[0]);
  d.v[1] = float(g * size.v[1]);
  const double h = std::min(1.0, u * 1.6666666666666667);
  // Only the width gets this extra factor; its input stops changing at 60 percent of the life.
  d.v[0] = (1.0f - ease_abs_sine4(h)) * d.v[0];
  return true;
}

// Joins two curves at a middle point raised by p2. From (0, 0, 0) to (4, 0, 0) with a peak of (0,
// 2, 0) the middle is (2, 2, 0) and the control points are (1, 2, 0) and (3, 2, 0). They lie on
// one line through the middle, so the path has no kink there.
bool tween_bezier_arc(void* dst, const void* start, double time, double duration, EaseFn, const void* p1,
                      const void* p2)
{
  const double u = time / duration;
  const vec<3>& a = in<3>(start);
  const vec<3>& b = in<3>(p1);
  const vec<3>& peak = in<3>(p2);
  vec<3> mid{}, before{}, after{};
  for (int i = 0; i < 3; ++i) {
    mid.v[i] = (a.v[i] + b.v[i]) * 0.5f + peak.v[i];
    const float q = (b.v[i] - a.v[i]) * 0.25f;
    before.v[i] = mid.v[i] - q;
    after.v[i] = mid.v[i] + q;
  }
  vec<3>& d = out<3>(dst);
  d = u < 0.5 ? bezier(a, before, mid, float(2.0 * u)) : bezier(mid, after, b, float(2.0 * u - 1.0));
  // Unlike the other callbacks, this one can report false: when the computed height is 0 or less.
  return d.v[1] > 0.0f;
}

// Here p1 is the control point and p2 the end, while in the plain interpolating callbacks p1 is
// the end. This is the same curve as bezier, multiplied out.
bool tween_bezier_quadratic(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                            const void* p2)
{
  const float s = ease(time / duration);
  const vec<3>& a = in<3>(start);
  const vec<3>& c = in<3>(p1);
  const vec<3>& e = in<3>(p2);
  vec<3>& d = out<3>(dst);
  for (int i = 0; i < 3; ++i)
    d.v[i] = a.v[i] + 2.0f * s * (c.v[i] - a.v[i]) + s * s * (e.v[i] - 2.0f * c.v[i] + a.v[i]);
  return true;
}

bool tween_smoke_rise(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                      const void* p2)
{
  return smoke_rise(kSmokeStages, dst, start, time, duration, ease, p1, p2);
}

bool tween_smoke_rise_slow(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                           const void* p2)
{
  return smoke_rise(kSlowSmokeStages, dst, start, time, duration, ease, p1, p2);
}

bool tween_smoke_pulse(void* dst, const void* start, double time, double duration, EaseFn, const void* p1,
                       const void* p2)
{
  return smoke_pulse(kSmokeStages, dst, start, time, duration, p1, p2);
}

bool tween_smoke_pulse_slow(void* dst, const void* start, double time, double duration, EaseFn, const void* p1,
                            const void* p2)
{
  return smoke_pulse(kSlowSmokeStages, dst, start, time, duration, p1, p2);
}

// The track needs a callback. Its result is passed on unchanged, so a false from tween_bezier_arc
// reaches the caller.
bool tween_track_apply(const TweenTrack& track, void* dst, const void* start, double time, double duration)
{
  return track.callback(dst, start, time, duration, track.ease, &track.p1, &track.p2);
}

}  // namespace tobiro::effects
