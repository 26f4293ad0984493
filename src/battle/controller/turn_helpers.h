// Small helpers of the controller: a value that counts only for a moment
// after it was set, direction names for debug output, and how many
// variants a battle text has.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace tobiro::battle {

// A value that is taken at most once and only within 0.3 s of being set;
// otherwise taking it gives a zeroed value.
template <class Value>
struct recent_value_t {
  static constexpr double window_seconds = 0.3;

  double time = 0.0;
  Value value{};

  void set(const Value& v)
  {
    time = GetPreciseTime();
    value = v;
  }

  Value take()
  {
    const Value taken = GetPreciseTime() - time <= window_seconds ? value : Value{};
    value = Value{};
    return taken;
  }
};

// "North", "NE", … "NW" for 0 to 7 clockwise from north, "Unknown" for -1,
// "DIR(n)" for anything else.
std::u16string direction_text(std::int32_t direction);

// The variants of battle text `id` of the message group: an array's
// element count, 1 for a plain text, 0 when the text is missing. Variant i
// is `bt_text_plain(id, i)`.
std::uint32_t bt_text_variant_count(std::uint32_t id);

}  // namespace tobiro::battle
