#pragma once
// Easing curves: each maps a normalised time (0 at the start, 1 at the end)
// to a factor. They do not clamp: times outside 0..1 extrapolate, and the
// root curves give NaN for negative times. The numbered table is what data
// files select a curve by.
#include <cmath>
#include <cstddef>

using EaseFn = float (*)(double t);

inline constexpr std::size_t kEasingCurveCount = 23;
// Curves 0 to 22.
extern const EaseFn easing_table[kEasingCurveCount];

float ease_linear(double t);
// Curves effects use directly, outside the table: |sin(pi t)|, |sin(2 pi t)|
// and |sin(4 pi t)|, with the multiples of pi as single-precision values.
float ease_abs_sine(double t);
float ease_abs_sine2(double t);
float ease_abs_sine4(double t);

// The square root of t / knee until the knee, then 1: a rise that ends
// early and holds, one curve for each knee, given in hundredths (a double
// template parameter is not accepted by every compiler the project builds
// with). The division rounds to the nearest double, so 15 gives the very
// knee the literal 0.15 does.
template <int KneeHundredths>
float ease_sqrt_until(double t)
{
  constexpr double knee = KneeHundredths / 100.0;
  return t < knee ? static_cast<float>(std::sqrt(t / knee)) : 1.0f;
}
