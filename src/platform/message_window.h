// A hidden window shaped like a Windows message-only window, so that code
// written against that model ports unchanged: a name, a window procedure
// that receives WM_CREATE, WM_DESTROY, sent messages and WM_TIMER ticks of
// its own timers. Messages are sent on the calling thread; timers are served
// by the main loop's timer queue.
#pragma once

#include <set>
#include <string>

#include "platform/window_messages.h"

class MessageWindow {
 public:
  using Proc = LRESULT (*)(MessageWindow* window, UINT message, WPARAM wparam, LPARAM lparam);

  // Sends WM_CREATE; a procedure answering -1 fails the creation (null).
  static MessageWindow* Create(const std::string& name, Proc proc, const void* parent);
  // Sends WM_DESTROY, stops the window's timers and frees it.
  static void Destroy(MessageWindow* window);

  LRESULT Send(UINT message, WPARAM wparam, LPARAM lparam);
  // Starts or replaces timer `id`; each tick sends WM_TIMER with the id.
  void SetTimer(UINT id, UINT period_ms);
  bool KillTimer(UINT id);

  const std::string& name() const { return name_; }
  const void* parent() const { return parent_; }

 private:
  MessageWindow(std::string name, Proc proc, const void* parent);
  std::string name_;
  Proc proc_;
  const void* parent_;
  std::set<UINT> timers_;
};
