/*
 * Keeps the timers of all threads in one locked table. A pump first collects the calling thread's
 * due ids under the lock, then looks each one up again and calls it with the lock released.
 */
#include "platform/callback_timer.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/last_error.h"

namespace {

struct timer_entry {
  timer_callback callback;
  void* context;
  std::thread::id owner;
  double due;
};

struct timer_table {
  std::mutex lock;
  std::map<UINT_PTR, timer_entry> entries;
  UINT_PTR next_id = 1;
};

// Allocated once and not destroyed, so timers can still be set or killed while static objects are
// being torn down.
timer_table& table()
{
  static timer_table* t = new timer_table();
  return *t;
}

}  // namespace

UINT_PTR set_callback_timer(timer_callback callback, void* context)
{
  if (!callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  timer_table& t = table();
  std::lock_guard guard(t.lock);
  const UINT_PTR id = t.next_id++;
  t.entries.emplace(
      id, timer_entry{callback, context, std::this_thread::get_id(), GetPreciseTime() + kCallbackTimerPeriod});
  return id;
}

std::size_t kill_callback_timer(UINT_PTR id)
{
  timer_table& t = table();
  std::lock_guard guard(t.lock);
  return t.entries.erase(id);
}

std::size_t pump_callback_timers()
{
  timer_table& t = table();
  const double now = GetPreciseTime();
  std::vector<UINT_PTR> due;
  {
    std::lock_guard guard(t.lock);
    for (auto& [id, e] : t.entries) {
      if (e.owner != std::this_thread::get_id() || e.due > now) continue;
      // The next due time counts from now, so missed periods are not made up: due at 0.010 and
      // pumped at 0.035, a timer runs once and is next due at 0.045.
      e.due = now + kCallbackTimerPeriod;
      due.push_back(id);
    }
  }
  std::size_t ran = 0;
  for (UINT_PTR id : due) {
    timer_callback callback = nullptr;
    void* context = nullptr;
    {
      std::lock_guard guard(t.lock);
      auto it = t.entries.find(id);
      if (it == t.entries.end()) continue;  // killed by an earlier callback
      callback = it->second.callback;
      context = it->second.context;
    }
    callback(id, context);
    ++ran;
  }
  return ran;
}
