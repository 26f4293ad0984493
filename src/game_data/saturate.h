// Defined conversions of reals to integers: out-of-range values saturate and
// NaN gives the caller's fallback, instead of the undefined behaviour of a
// plain cast.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tobiro::data {

// Truncates toward zero into T; values beyond T's range give its bounds.
template <class T>
constexpr T saturate_trunc(double x, T nan_value)
{
  if (std::isnan(x)) return nan_value;
  // Both bounds are exact doubles for every integer type up to 64 bits.
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double hi_excl = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
  if (x <= lo) return std::numeric_limits<T>::min();
  if (x >= hi_excl) return std::numeric_limits<T>::max();
  return static_cast<T>(x);
}

// a + b, held at the bounds of the 32-bit range instead of wrapping.
constexpr std::int32_t saturating_add(std::int32_t a, std::int32_t b)
{
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

// The nearest float; values beyond the float range become infinities as IEEE
// rounding gives them, without an out-of-range conversion.
inline float narrow_to_float(double d)
{
  constexpr double max = std::numeric_limits<float>::max();
  if (d > max || d < -max) {
    // Within half a unit of the largest float, rounding still gives it.
    const bool to_max = std::fabs(d) < max + std::ldexp(1.0, 103);
    const float v = to_max ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
    return d > 0 ? v : -v;
  }
  return static_cast<float>(d);
}

}  // namespace tobiro::data
