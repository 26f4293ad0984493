// Decimal integers in text as the C library's readers take them (atoi,
// _atoi64, strtoul): leading blanks, an optional sign, then digits up to the
// first other character; no digits read as zero. Independent of the locale.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

struct decimal_text_t {
  bool negative = false;
  std::uint64_t magnitude = 0;  // the largest value once it overflowed
};

decimal_text_t read_decimal_text(std::string_view text);

// Signed types saturate out of range, as atoi and _atoi64 do; unsigned ones
// as strtoul: too large gives the maximum, a minus sign negates modulo 2^n.
template <class T>
T decimal_text_to(std::string_view text)
{
  using limits = std::numeric_limits<T>;
  const decimal_text_t d = read_decimal_text(text);
  if constexpr (limits::is_signed) {
    const std::uint64_t max = static_cast<std::uint64_t>(limits::max());
    if (!d.negative) return d.magnitude > max ? limits::max() : static_cast<T>(d.magnitude);
    if (d.magnitude > max + 1) return limits::min();
    return static_cast<T>(-static_cast<std::int64_t>(d.magnitude - 1) - 1);
  } else {
    if (d.magnitude > limits::max()) return limits::max();
    const T m = static_cast<T>(d.magnitude);
    return d.negative ? static_cast<T>(T{0} - m) : m;
  }
}
