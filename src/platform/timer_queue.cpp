/*
 * Keeps all timers in one process-wide map behind a mutex. PumpTimerQueue notes the due timers
 * under the lock, sorts them, then looks each one up again and runs its callback with the lock
 * released. That lets callbacks set and kill timers during a pump.
 */
#include "platform/timer_queue.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Timer {
  std::uint32_t period = 0;
  std::uint64_t due = 0;
  // Renewed each time the timer is set, so a pump can tell a replaced timer from the one it noted.
  std::uint64_t serial = 0;
  std::function<void()> callback;
};

using Key = std::pair<const void*, std::uint32_t>;

struct Queue {
  std::mutex lock;
  std::map<Key, Timer> timers;
  std::uint64_t next_serial = 1;
  std::function<std::uint64_t()> clock;
};

Queue& TheQueue()
{
  static Queue queue;
  return queue;
}

// Called with the queue's lock held, so a replacement clock must not call back into this queue:
// the mutex is not recursive.
std::uint64_t Now(Queue& q)
{
  if (q.clock) return q.clock();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

void SetQueuedTimer(const void* owner, std::uint32_t id, std::uint32_t period_ms, std::function<void()> callback)
{
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  Timer& t = q.timers[Key{owner, id}];
  t.period = period_ms;
  t.due = Now(q) + period_ms;
  t.serial = q.next_serial++;
  t.callback = std::move(callback);
}

bool KillQueuedTimer(const void* owner, std::uint32_t id)
{
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  return q.timers.erase(Key{owner, id}) != 0;
}

bool QueuedTimerExists(const void* owner, std::uint32_t id)
{
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  return q.timers.count(Key{owner, id}) != 0;
}

void PumpTimerQueue()
{
  Queue& q = TheQueue();
  struct Due {
    Key key;
    std::uint64_t due;
    std::uint64_t serial;
  };
  std::vector<Due> due;
  std::uint64_t now = 0;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    now = Now(q);
    for (const auto& [key, t] : q.timers) {
      if (t.due <= now) due.push_back({key, t.due, t.serial});
    }
  }
  // Earliest due first; timers due at the same millisecond run in the order they were set.
  std::sort(due.begin(), due.end(),
            [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.serial < b.serial; });
  for (const Due& d : due) {
    std::function<void()> callback;
    {
      std::lock_guard<std::mutex> guard(q.lock);
      auto it = q.timers.find(d.key);
      // An earlier callback in this pump may have killed or replaced the timer.
      if (it == q.timers.end() || it->second.serial != d.serial) continue;
      // Counted from now, not from the old due time: period 10, due at 100 and pumped at 135 gives
      // one tick and a next due time of 145.
      it->second.due = now + it->second.period;
      // A copy, so the callback can kill or replace its own timer while it runs.
      callback = it->second.callback;
    }
    callback();
  }
}

void SetTimerQueueClock(std::function<std::uint64_t()> now_ms)
{
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.clock = std::move(now_ms);
}
