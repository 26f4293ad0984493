// Small helpers of the controller: a value that counts only for a moment
// after it was set, and direction names for debug output.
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

}  // namespace tobiro::battle
