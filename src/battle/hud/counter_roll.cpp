#include "battle/hud/counter_roll.h"

#include <algorithm>

namespace tobiro::Interface {

bool counter_roll_t::set(int value, bool immediate)
{
  target = value;
  if (std::isnan(shown)) {
    // Nothing was shown yet, so any value is a change; converting NaN to an
    // integer to compare it would be undefined.
    shown = value;
    rolling = false;
    return true;
  }
  if (immediate) {
    shown = value;
    rolling = true;
    return true;
  }
  rolling = double(value) != shown;
  return false;
}

bool counter_roll_t::step(double dt)
{
  if (!rolling) return false;
  const double d = double(target) - shown;
  if (std::fabs(d) < 1.0) {
    shown = target;
    rolling = false;
    return true;
  }
  const double before = std::trunc(shown);
  const double move = std::min(std::fabs(d), 15.0 * std::pow(std::fabs(d), 0.75) * dt);
  shown += d < 0.0 ? -move : move;
  return std::trunc(shown) != before;
}

}  // namespace tobiro::Interface
