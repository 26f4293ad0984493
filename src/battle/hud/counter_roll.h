// A shown number that rolls towards its target instead of jumping: the
// gauges' HP, MP, TP and DP numbers and the actors' footers.
#pragma once

#include <cmath>

namespace tobiro::Interface {

struct counter_roll_t {
  // The value to show; with `immediate` it is shown at once and the next
  // step still reports a change. The first set shows its value at once and
  // reports whether the (not yet shown) number changed.
  bool set(int value, bool immediate);
  // Moves the shown value by min(|d|, 15 |d|^0.75 dt); true when its
  // integer part changed or the roll ended.
  bool step(double dt);

  int target = 0;
  double shown = NAN;
  bool rolling = false;
};

}  // namespace tobiro::Interface

namespace tobiro::Interface {

// The integer part, saturated to the int range; NaN gives 0.
inline int to_int_saturated(double v)
{
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}

}  // namespace tobiro::Interface
