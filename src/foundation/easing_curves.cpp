/*
 * Implements the easing curves as small functions of time and lists them in a table that callers
 * index by curve number. The curves take a double, compute in double and narrow the result to
 * float. Most of the later table entries feed the triangle wave into the same roots and powers the
 * earlier ones apply to the time itself, which turns a rise into a rise and fall.
 */
#include "foundation/easing_curves.h"

#include <algorithm>
#include <cmath>

namespace {

// The constants as single-precision values, widened.
constexpr double kPi = static_cast<double>(3.14159265358979323846f);
constexpr double kHalfPi = static_cast<double>(1.57079632679489661923f);
constexpr double kTwoPi = static_cast<double>(6.28318530717958647692f);
constexpr double kFourPi = static_cast<double>(12.5663706143591729538f);

// Rises from 0 at t = 0 to 1 at t = 0.5 and falls back to 0 at t = 1.
double triangle(double t) { return static_cast<float>(2.0 * std::min(t, 1.0 - t)); }

double root4(double x) { return std::sqrt(std::sqrt(x)); }
double root8(double x) { return std::sqrt(root4(x)); }
double root16(double x) { return std::sqrt(root8(x)); }
double square(double x) { return x * x; }

float ease_constant(double) { return 1.0f; }
float ease_sine_quarter(double t) { return static_cast<float>(std::sin(t * kHalfPi)); }
// Half a cosine wave, slow at both ends: 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1.
float ease_cosine(double t) { return static_cast<float>((std::cos(kPi * (1.0 - t)) + 1.0) * 0.5); }
float ease_sqrt(double t) { return static_cast<float>(std::sqrt(t)); }
float ease_root4(double t) { return static_cast<float>(root4(t)); }
float ease_root8(double t) { return static_cast<float>(root8(t)); }
float ease_root16(double t) { return static_cast<float>(root16(t)); }
// One to any power is 1, so this curve is constant, as is ease_triangle_one_pow; both still hold
// their numbers in the table.
float ease_one_pow(double t) { return static_cast<float>(std::pow(1.0, t)); }
float ease_square(double t) { return static_cast<float>(square(t)); }
float ease_cube(double t) { return static_cast<float>(t * t * t); }
float ease_quartic(double t) { return static_cast<float>(square(square(t))); }
float ease_triangle(double t) { return static_cast<float>(triangle(t)); }
float ease_sine_half(double t) { return static_cast<float>(std::sin(t * kPi)); }
// A full cosine wave, moved so that it starts and ends at 0 and peaks at 1 for t = 0.5.
float ease_cosine_hump(double t) { return static_cast<float>((std::cos((2.0 * t - 1.0) * kPi) + 1.0) * 0.5); }
// The triangle is negative on both sides of 0..1, so this and the other triangle roots give NaN
// after the end as well as before the start. Inside, t = 0.125 gives a triangle of 0.25 and a
// result of 0.5.
float ease_triangle_sqrt(double t) { return static_cast<float>(std::sqrt(triangle(t))); }
float ease_triangle_root4(double t) { return static_cast<float>(root4(triangle(t))); }
float ease_triangle_root8(double t) { return static_cast<float>(root8(triangle(t))); }
float ease_triangle_root16(double t) { return static_cast<float>(root16(triangle(t))); }
float ease_triangle_one_pow(double t) { return static_cast<float>(std::pow(1.0, triangle(t))); }
float ease_triangle_square(double t) { return static_cast<float>(square(triangle(t))); }
float ease_triangle_cube(double t)
{
  const double x = triangle(t);
  return static_cast<float>(x * x * x);
}
float ease_triangle_quartic(double t) { return static_cast<float>(square(square(triangle(t)))); }

}  // namespace

float ease_linear(double t) { return static_cast<float>(t); }
float ease_abs_sine(double t) { return static_cast<float>(std::fabs(std::sin(t * kPi))); }
// Two humps, with peaks at t = 0.25 and 0.75 and a return to about 0 at t = 0.5.
float ease_abs_sine2(double t) { return static_cast<float>(std::fabs(std::sin(t * kTwoPi))); }
float ease_abs_sine4(double t) { return static_cast<float>(std::fabs(std::sin(t * kFourPi))); }

// The position is the curve number, so reordering or inserting entries changes what existing
// numbers select. A list shorter than kEasingCurveCount would still compile and leave null
// pointers at its end.
const EaseFn easing_table[kEasingCurveCount] = {
    ease_constant,
    ease_linear,
    ease_sine_quarter,
    ease_cosine,
    ease_sqrt,
    ease_root4,
    ease_root8,
    ease_root16,
    ease_one_pow,
    ease_square,
    ease_cube,
    ease_quartic,
    ease_triangle,
    ease_sine_half,
    ease_cosine_hump,
    ease_triangle_sqrt,
    ease_triangle_root4,
    ease_triangle_root8,
    ease_triangle_root16,
    ease_triangle_one_pow,
    ease_triangle_square,
    ease_triangle_cube,
    ease_triangle_quartic,
};
