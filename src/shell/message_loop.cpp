#include "shell/message_loop.h"

#include "platform/callback_timer.h"
#include "platform/input/input_events.h"
#include "platform/posted_messages.h"
#include "platform/timer_queue.h"
#include "foundation/work_refresh.h"
#include "shell/frame_control.h"
#include "shell/frame_driver.h"
#include "shell/main_window.h"
#include "shell/window_proc.h"

#include <SDL.h>
#include <vector>

namespace {

bool is_device_input(Uint32 type)
{
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN ||
         type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEWHEEL;
}

// The window messages of one SDL event, the shell's own ones included.
void translate(const SDL_Event& e, std::vector<platform::window_message>& out)
{
  platform::window_message posted;
  if (posted_message_of(e, posted)) {
    out.push_back(posted);
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      out.push_back({WM_CLOSE, 0, 0});
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.push_back({WM_CLOSE, 0, 0}); return;
        case SDL_WINDOWEVENT_MINIMIZED: out.push_back({WM_SIZE, SIZE_MINIMIZED, 0}); return;
        case SDL_WINDOWEVENT_RESTORED: out.push_back({WM_SIZE, SIZE_RESTORED, 0}); return;
        case SDL_WINDOWEVENT_EXPOSED: out.push_back({WM_PAINT, 0, 0}); return;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      // Accelerators come first, as the loop translates them before dispatch.
      const auto mods = SDL_GetModState();
      std::vector<platform::window_message> keys;
      platform::input::translate_event(e, keys);
      for (const auto& m : keys) {
        if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
          const UINT id = accelerator_command(static_cast<int>(m.wparam), (mods & KMOD_ALT) != 0,
                                              (mods & KMOD_CTRL) != 0, (mods & KMOD_SHIFT) != 0);
          if (id != 0) {
            out.push_back({WM_COMMAND, id, 0});
            continue;
          }
        }
        out.push_back(m);
      }
      return;
    }
    default:
      break;
  }
  platform::input::translate_event(e, out);
}

}  // namespace

bool DispatchWaitingMessages()
{
  bool input = false;
  SDL_Event e;
  std::vector<platform::window_message> messages;
  while (!quit_posted() && SDL_PollEvent(&e)) {
    input |= is_device_input(e.type);
    messages.clear();
    translate(e, messages);
    for (const auto& m : messages) MainWindowProc(m.message, m.wparam, m.lparam);
  }
  PumpTimerQueue();
  pump_callback_timers();
  return input;
}

void RunMessageLoop()
{
  while (!quit_posted()) {
    // While paused the loop waits for messages; only input runs a frame.
    if (frame_control.paused) SDL_WaitEventTimeout(nullptr, 10);
    const bool input = DispatchWaitingMessages();
    if (quit_posted()) break;
    if (frame_control.paused && !input) continue;
    RefreshWorkStringBuffer();
    RunFrame(true);
  }
  RefreshWorkStringBuffer();
}
