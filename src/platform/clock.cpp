/*
 * Reads the replacement source or the steady clock, and holds the result at the largest value
 * returned so far, which both share.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace {
using clock_type = std::chrono::steady_clock;
const clock_type::time_point& base_time()
{
  static const clock_type::time_point base = clock_type::now();
  return base;
}
std::atomic<double> g_last_time{0.0};
std::atomic<double (*)()> g_source{nullptr};
}  // namespace

void SetPreciseTimeSource(double (*source)()) { g_source.store(source, std::memory_order_relaxed); }

double GetPreciseTime()
{
  double now = 0.0;
  if (double (*source)() = g_source.load(std::memory_order_relaxed)) {
    now = source();
  } else {
    // The base is taken before the current time, so the first reading is not negative.
    const clock_type::time_point base = base_time();
    now = std::chrono::duration<double>(clock_type::now() - base).count();
  }
  // After 5.0, a source that says 3.0 yields 5.0 until it passes that.
  const double last = g_last_time.load(std::memory_order_relaxed);
  if (now > last) {
    g_last_time.store(now, std::memory_order_relaxed);
    return now;
  }
  return last;
}
