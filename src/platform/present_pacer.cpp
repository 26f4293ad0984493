#include "platform/present_pacer.h"

#include "platform/clock.h"
#include "platform/d3d9_types.h"

#include <chrono>
#include <thread>

namespace {

// A driver that waits for the refresh may still let a few swaps through at
// once while its queue fills; this many in a row, each under half a period,
// only come from one that does not wait.
constexpr int kFastSwapsOfANonWaitingDriver = 8;

}  // namespace

pacing_clock system_pacing_clock()
{
  return {GetPreciseTime, [](double deadline) {
            const double wait = deadline - GetPreciseTime();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
          }};
}

void PresentPacer::configure(uint32_t presentation_interval, int refresh_hz, bool (*set_swap_interval)(int))
{
  deadline_ = last_swap_ = 0.0;
  fast_in_a_row_ = 0;
  period_ = 1.0 / (refresh_hz > 0 ? refresh_hz : 60);
  if (presentation_interval == D3DPRESENT_INTERVAL_IMMEDIATE) {
    set_swap_interval(0);
    mode_ = mode::unpaced;
    return;
  }
  // Adaptive vsync (-1) lets a late frame through at once instead of waiting
  // a whole refresh more.
  mode_ = set_swap_interval(-1) || set_swap_interval(1) ? mode::driver : mode::sleeping;
}

void PresentPacer::before_swap(const pacing_clock& clock)
{
  if (mode_ == mode::sleeping) sleep_to_next_deadline(clock);
}

void PresentPacer::without_swap(const pacing_clock& clock)
{
  if (mode_ == mode::unpaced) return;
  // With the driver pacing, the deadlines follow its last real swap.
  if (mode_ == mode::driver && deadline_ < last_swap_ + period_) deadline_ = last_swap_ + period_;
  sleep_to_next_deadline(clock);
}

void PresentPacer::sleep_to_next_deadline(const pacing_clock& clock)
{
  double now = clock.now();
  if (deadline_ > now) {
    clock.sleep_until(deadline_);
    now = deadline_;
  }
  // Late by less than a period keeps the cadence; later starts it anew.
  deadline_ = deadline_ + period_ > now ? deadline_ + period_ : now + period_;
}

void PresentPacer::after_swap(const pacing_clock& clock)
{
  if (mode_ != mode::driver) return;
  const double now = clock.now();
  if (last_swap_ != 0.0 && now - last_swap_ < period_ / 2) {
    if (++fast_in_a_row_ >= kFastSwapsOfANonWaitingDriver) mode_ = mode::sleeping;
  } else {
    fast_in_a_row_ = 0;
  }
  last_swap_ = now;
}
