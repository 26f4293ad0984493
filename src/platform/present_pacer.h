#pragma once
// How presents keep to the display's refresh. With a presentation interval of
// one (or more) the driver is asked to wait for the refresh: adaptive vsync
// where it offers it, plain vsync otherwise. Where it refuses, or where it
// takes the interval and then does not wait (the offscreen driver, some
// compositors), presents are paced by sleeping until the next refresh
// deadline. An immediate interval runs unpaced.
#include <cstdint>

struct pacing_clock {
  double (*now)();                       // seconds, monotonic
  void (*sleep_until)(double deadline);  // never returns early by much
};
pacing_clock system_pacing_clock();

class PresentPacer {
 public:
  enum class mode { unpaced, driver, sleeping };

  // Applies a presentation interval: immediate, or one refresh for any other
  // value, on a display of `refresh_hz` (60 when 0 or unknown).
  // `set_swap_interval` asks the driver for a swap interval and says whether
  // it took it.
  void configure(uint32_t presentation_interval, int refresh_hz, bool (*set_swap_interval)(int interval));
  // Before a swap: sleeps until the next deadline when pacing by sleep.
  void before_swap(const pacing_clock& clock);
  // In place of a swap that was not needed (the screen already shows the
  // picture): the driver does not wait then, so this waits out the refresh
  // unless the interval is immediate.
  void without_swap(const pacing_clock& clock);
  // After a swap: presents that keep coming much faster than the refresh show
  // that the driver does not wait, and pacing falls back to sleeping.
  void after_swap(const pacing_clock& clock);

  mode current() const { return mode_; }
  double period() const { return period_; }

 private:
  mode mode_ = mode::unpaced;
  double period_ = 0.0;
  double deadline_ = 0.0;   // the earliest time of the next present when sleeping
  double last_swap_ = 0.0;  // when the previous swap returned, 0 before the first
  int fast_in_a_row_ = 0;   // swaps less than half a period apart in a row

  void sleep_to_next_deadline(const pacing_clock& clock);
};
