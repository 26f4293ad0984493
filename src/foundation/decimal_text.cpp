/*
 * Reads blanks, a sign and digits into a sign flag and a 64-bit magnitude that saturates instead
 * of wrapping.
 */
#include "foundation/decimal_text.h"

decimal_text_t read_decimal_text(std::string_view s)
{
  decimal_text_t d;
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    const unsigned digit = static_cast<unsigned>(s[i] - '0');
    // Compares before multiplying, so the product cannot wrap; once at the largest value, the
    // magnitude stays there for the remaining digits.
    d.magnitude = d.magnitude > (largest - digit) / 10 ? largest : d.magnitude * 10 + digit;
  }
  return d;
}
