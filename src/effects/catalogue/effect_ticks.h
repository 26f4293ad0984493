#pragma once
// Emission by ticks: how many items an emitter of period `period` owes in the
// update that moved its time from t - dt to t. A long step owes several, a
// zero step none. Counts that are not finite or not positive give 0.
#include <cmath>
#include <limits>

namespace efEffect {

inline int ticks_crossed(double t, double dt, double period)
{
  const double n = std::trunc(t / period) - std::trunc((t - dt) / period);
  if (!(n > 0.0)) return 0;
  return n >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(n);
}

// A one-time action at time `at` happens in the update with t - dt < at <= t.
inline bool crossed(double t, double dt, double at) { return t - dt < at && at <= t; }

}  // namespace efEffect
