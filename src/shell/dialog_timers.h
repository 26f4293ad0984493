#pragma once
// While a dialog runs its own message loop the frame loop does not run, so
// the per-thread text work buffers would never be recycled: each dialog
// window gets one 100 ms timer that recycles them at most every 0.1 s, and
// closing the last dialog recycles them once more.
#include <cstdint>
#include <mutex>
#include <unordered_map>

class DialogTimers {
 public:
  using timer_procedure = void (*)();
  // How timers are made and what a tick reads and recycles; tests drive
  // their own.
  struct backend {
    // A 100 ms timer on the window; 0 when none could be made.
    uintptr_t (*set_timer)(void* window, timer_procedure procedure);
    void (*kill_timer)(void* window, uintptr_t id);
    double (*now)();
    void (*refresh)();
  };
  static backend toolkit_backend();

  explicit DialogTimers(const backend& b) : backend_(b) {}

  // Nonzero when the window has a timer afterwards; a window never gets a
  // second one.
  uintptr_t Start(void* window, timer_procedure procedure);
  void Stop(void* window);
  // The timer procedure: recycles the work buffers when 0.1 s have passed
  // since the last recycling.
  void Tick();
  std::size_t size() const;

 private:
  backend backend_;
  mutable std::recursive_mutex lock_;
  std::unordered_map<void*, uintptr_t> timers_;
  double next_refresh_ = 0.0;
};

// The table of the program's dialogs, on the toolkit's timers.
DialogTimers& dialog_timers();
// The procedure dialogs register: ticks `dialog_timers()`.
void DialogTimerTick();
