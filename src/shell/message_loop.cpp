#include "shell/message_loop.h"

#include "platform/callback_timer.h"
#include "platform/gtk_display.h"
#include "platform/input/input_events.h"
#include "platform/posted_messages.h"
#include "platform/timer_queue.h"
#include "foundation/work_refresh.h"
#include "shell/accelerators.h"
#include "shell/frame_control.h"
#include "shell/frame_driver.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/window_menu.h"
#include "shell/window_proc.h"

#include <SDL.h>
#include <vector>

namespace {

// Set while Alt is held without any other key or button since it went down.
bool alt_alone = false;

bool is_alt(SDL_Keycode key) { return key == SDLK_LALT || key == SDLK_RALT; }

// The window has no menu bar, so its menu opens as a pop-up: with the Menu
// key, or when Alt is pressed and released alone, as a menu bar is entered.
// F10, which would also enter a menu bar, is one of the game's accelerators.
bool opens_window_menu(const SDL_Event& e)
{
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) return false;
      alt_alone = is_alt(e.key.keysym.sym) && (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI)) == 0;
      return e.key.keysym.sym == SDLK_APPLICATION || e.key.keysym.sym == SDLK_MENU;
    case SDL_KEYUP:
      if (!is_alt(e.key.keysym.sym) || !alt_alone) return false;
      alt_alone = false;
      // A release that comes with the focus leaving (Alt+Tab) is not a menu
      // request.
      return main_window::window_sdl() && (SDL_GetWindowFlags(main_window::window_sdl()) & SDL_WINDOW_INPUT_FOCUS);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      alt_alone = false;
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) alt_alone = false;
      return false;
    default:
      return false;
  }
}

bool is_device_input(Uint32 type)
{
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN ||
         type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEWHEEL;
}

// Set when a key down became a command: the text that key types is not
// delivered, as an accelerator's key makes no character.
bool drop_accelerator_text = false;

// A window close arrived and SDL's quit event for it has not.
bool window_close_seen = false;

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
      // SDL follows the close of the last window with a quit event: that
      // close already asks. A quit of its own (the session ending, a
      // termination signal) quits unasked.
      if (window_close_seen)
        window_close_seen = false;
      else
        out.push_back({WM_QUIT_GAME, 0, 0});
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          window_close_seen = true;
          out.push_back({WM_CLOSE, 0, 0});
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.push_back({WM_SIZE, SIZE_MINIMIZED, 0});
          return;
        case SDL_WINDOWEVENT_RESTORED:
          out.push_back({WM_SIZE, SIZE_RESTORED, 0});
          return;
        case SDL_WINDOWEVENT_EXPOSED:
          out.push_back({WM_PAINT, 0, 0});
          out.push_back({WM_FIT_WINDOW, kFitToNewFrame, 0});
          return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window manager frames a window as it maps it.
          out.push_back({WM_FIT_WINDOW, kFitToNewFrame, 0});
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      // Accelerators come first, as the loop translates them before dispatch.
      const auto mods = SDL_GetModState();
      drop_accelerator_text = false;
      std::vector<platform::window_message> keys;
      platform::input::translate_event(e, keys);
      for (const auto& m : keys) {
        if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
          const UINT id = accelerator_command(static_cast<int>(m.wparam), (mods & KMOD_ALT) != 0,
                                              (mods & KMOD_CTRL) != 0, (mods & KMOD_SHIFT) != 0);
          if (id != 0) {
            drop_accelerator_text = true;
            out.push_back({WM_COMMAND, id, 0});
            continue;
          }
        }
        out.push_back(m);
      }
      return;
    }
    case SDL_TEXTINPUT:
      if (drop_accelerator_text) {
        drop_accelerator_text = false;
        return;
      }
      break;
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
    const bool open_menu = opens_window_menu(e);
    messages.clear();
    translate(e, messages);
    for (const auto& m : messages) MainWindowProc(m.message, m.wparam, m.lparam);
    if (open_menu && !quit_posted()) OpenWindowMenu();
  }
  PumpTimerQueue();
  pump_callback_timers();
  pump_toolkit_events();
  return input;
}

void RunMessageLoop()
{
  while (!quit_posted()) {
    // While paused the loop waits for messages; only input runs a frame.
    // While the window is minimised or hidden it waits too: such a frame
    // draws nothing, so running them back to back would only burn the CPU.
    // The wait ends within a tick of the 10 ms timers, which keep running.
    if (frame_control.paused || main_window::minimized_or_hidden())
      SDL_WaitEventTimeout(nullptr, int(kCallbackTimerPeriod * 1000));
    const bool input = DispatchWaitingMessages();
    if (quit_posted()) break;
    if (frame_control.paused && !input) continue;
    RefreshWorkStringBuffer();
    RunFrame(true);
  }
  RefreshWorkStringBuffer();
}
