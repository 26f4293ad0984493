/*
 * Passes messages straight to a window procedure and ties queued timers to the window's lifetime.
 * Timer callbacks hold a raw pointer to the window, so both ways of freeing it stop the timers
 * first.
 */
#include "platform/message_window.h"

#include "platform/timer_queue.h"

MessageWindow::MessageWindow(std::string name, Proc proc, const void* parent)
    : name_(std::move(name)), proc_(proc), parent_(parent)
{
}

MessageWindow* MessageWindow::Create(const std::string& name, Proc proc, const void* parent)
{
  if (proc == nullptr) return nullptr;
  auto* window = new MessageWindow(name, proc, parent);
  if (window->Send(WM_CREATE, 0, 0) == -1) {
    // The procedure may have started timers during WM_CREATE. No WM_DESTROY is sent on this path.
    for (UINT id : window->timers_) KillQueuedTimer(window, id);
    delete window;
    return nullptr;
  }
  return window;
}

void MessageWindow::Destroy(MessageWindow* window)
{
  if (window == nullptr) return;
  window->Send(WM_DESTROY, 0, 0);
  // Doesn't use KillTimer, which would erase from the set being walked.
  for (UINT id : window->timers_) KillQueuedTimer(window, id);
  delete window;
}

LRESULT MessageWindow::Send(UINT message, WPARAM wparam, LPARAM lparam) { return proc_(this, message, wparam, lparam); }

void MessageWindow::SetTimer(UINT id, UINT period_ms)
{
  timers_.insert(id);
  SetQueuedTimer(this, id, period_ms, [this, id] { Send(WM_TIMER, id, 0); });
}

bool MessageWindow::KillTimer(UINT id)
{
  timers_.erase(id);
  return KillQueuedTimer(this, id);
}
