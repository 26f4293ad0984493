/*
 * Divides by 1024 until the value fits its unit, keeping the value before the last division for
 * the fraction.
 */
#include "platform/byte_size.h"

#include <cstdio>

#include "platform/work_buffer.h"

namespace {

const char* format(std::uint64_t value, bool negative)
{
  static const char* const units[] = {"byte", "KB", "MB", "GB", "TB", "PB", "EB"};
  constexpr int last_unit = 6;
  int unit = 0;
  std::uint64_t before = value;
  while (value >= 1024 && unit < last_unit) {
    before = value;
    value /= 1024;
    ++unit;
  }
  const auto work = GetWorkStringBuffer(256);
  const char* sign = negative ? "-" : "";
  if (unit < 2) {
    std::snprintf(work.pointer, work.capacity, "%s%llu%s", sign, static_cast<unsigned long long>(value), units[unit]);
  } else {
    // Remainder * 100 / 1024 in reduced form, cut rather than rounded: 1572864 leaves before =
    // 1536, remainder 512, and prints "1.50MB". The largest remainder, 1023, gives 99.
    const unsigned long long hundredths = ((before & 0x3FF) * 25) >> 8;
    std::snprintf(work.pointer, work.capacity, "%s%llu.%02llu%s", sign, static_cast<unsigned long long>(value),
                  hundredths, units[unit]);
  }
  return work.pointer;
}

}  // namespace

const char* format_byte_size(std::uint64_t value) { return format(value, false); }

const char* format_byte_size(std::int64_t value)
{
  // Negating as unsigned also works for the smallest int64, whose positive value does not fit the
  // signed type.
  if (value < 0) return format(0 - static_cast<std::uint64_t>(value), true);
  return format(static_cast<std::uint64_t>(value), false);
}
