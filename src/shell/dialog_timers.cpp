/*
 * Keeps one timer per dialog window and limits how often their ticks recycle the work buffers. The
 * map and the next refresh time are shared by all windows under one lock, and the outside calls go
 * through the backend's function pointers.
 */
#include "shell/dialog_timers.h"

#include "foundation/work_refresh.h"
#include "platform/clock.h"
#include "platform/dialog_timer.h"

uintptr_t DialogTimers::Start(void* window, timer_procedure procedure)
{
  // Backend calls run with the lock held; because it is recursive, a call that comes back here on
  // the same thread does not deadlock.
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (const auto it = timers_.find(window); it != timers_.end()) return it->second;
  const uintptr_t id = backend_.set_timer(window, procedure);
  // A failed timer is not recorded, so a later start tries again.
  if (id != 0) timers_.emplace(window, id);
  return id;
}

void DialogTimers::Stop(void* window)
{
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const auto it = timers_.find(window);
  if (it == timers_.end()) return;
  backend_.kill_timer(window, it->second);
  timers_.erase(it);
  if (timers_.empty()) backend_.refresh();
}

void DialogTimers::Tick()
{
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const double now = backend_.now();
  if (now <= next_refresh_) return;
  // After a refresh at 10.00, a tick at 10.05 returns early and one at 10.12 refreshes, whichever
  // windows they came from.
  next_refresh_ = now + 0.1;
  backend_.refresh();
}

std::size_t DialogTimers::size() const
{
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  return timers_.size();
}

DialogTimers::backend DialogTimers::toolkit_backend()
{
  return backend{set_dialog_timer, kill_dialog_timer, GetPreciseTime, RefreshWorkStringBuffer};
}

DialogTimers& dialog_timers()
{
  static DialogTimers timers(DialogTimers::toolkit_backend());
  return timers;
}

void DialogTimerTick() { dialog_timers().Tick(); }
