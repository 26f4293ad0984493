// The main window procedure's side of the private messages: the work other
// code asked for with main-thread requests, run between frames.
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "platform/message_box.h"
#include "platform/timer_queue.h"
#include "shell/display_change_texts.h"
#include "shell/frame_control.h"
#include "shell/input_devices.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/text_entry.h"
#include "shell/window_proc.h"

#include <SDL.h>
#include <chrono>
#include <thread>

namespace {

// Used twice over: its address names the timer's owner and its value is the timer's id. Setting
// and killing must use the same pair.
constexpr UINT kReacquireTimer = 1044;

// False as well when there is no window yet.
bool window_is_foreground()
{
  SDL_Window* w = main_window::window_sdl();
  return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// Sets both flags before WM_DESTROY goes out, so the stages that see it already find the game
// quitting. The rectangle is saved only for a finished window in windowed mode; a full-screen size
// would overwrite the player's own.
void quit_now()
{
  quitting = true;
  closing = true;
  if (main_window::window_ready && main_window::windowed_state) main_window::SaveWindowRect();
  MainWindowProc(WM_DESTROY, 0, 0);
}

void wait_request(WPARAM milliseconds, LPARAM mode)
{
  if (mode == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  // Rounds up to whole steps of 80 ms: 100 ms gives (100 + 79) / 80 = 2 steps, so 160 ms. The
  // focus is tested before each step, so the wait ends early once it is lost.
  for (WPARAM steps = (milliseconds + 79) / 80; steps > 0 && window_is_foreground(); --steps)
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
}

}  // namespace

void OnActivationChange(bool active)
{
  FrameControl& f = frame_control;
  int32_t safety_pause = 0;
  if (!main_window::windowed_state) {
    // Leaves before anything is changed, so neither the pause nor the registry value is touched.
    if (quitting) return;
    if (!active && main_window::window_sdl()) SDL_MinimizeWindow(main_window::window_sdl());
  }
  if (active) {
    f.active = 1;
    safety_pause = 0;
  } else if (settings::PauseInactive == 0 && main_window::windowed_state && !main_window::minimized_or_hidden()) {
    // A window that keeps running in the background.
    f.active = 1;
    // Recorded as 1 only for a window that goes on running without the focus; the other two
    // outcomes write 0.
    safety_pause = 1;
  } else {
    f.active = 0;
    safety_pause = 0;
  }
  WriteRegistryDword(static_cast<DWORD>(safety_pause), u"main", u"SafetyPause");
  if (!f.active)
    f.paused = 1;
  else
    f.paused = 0;
  shell_sound()->pause(f.paused != 0);
  // Follows the real activation and not f.active: a window running in the background gives up its
  // input devices.
  shell_input()->set_acquire(kAllInputDevices, active);
  if (active) shell_input()->sync_state(f.paused != 0);
}

bool ServeMainThreadRequest(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result)
{
  result = 0;
  switch (message) {
    case WM_QUIT_GAME:
      quit_now();
      return true;
    case WM_WAIT_REQUEST:
      wait_request(wparam, lparam);
      return true;
    case WM_MESSAGE_BOX_REQUEST: {
      // Takes over the request passed as a pointer in lparam and deletes it on leaving, so the
      // sender must not use it after posting.
      std::unique_ptr<message_box_request> request(reinterpret_cast<message_box_request*>(lparam));
      if (!request) return true;
      EnableDialogBox(true);
      const int answer = MessageBoxW(request->text, request->caption, request->type);
      // A quit_answer of 0 means that no answer ends the game.
      if (request->quit_answer != 0 && answer == request->quit_answer) PostMainThreadRequest(WM_QUIT_GAME, 0, 0);
      EnableDialogBox(false);
      return true;
    }
    case WM_DISPLAY_CHANGE_FAILED:
      EnableDialogBox(true);
      if (DisplayChangeDialog(GetProductTitle(), display_change_dialog_texts(lparam == 0 ? 0 : 1)) ==
          DISPLAY_CHANGE_QUIT)
        PostMainThreadRequest(WM_QUIT_GAME, 0, 0);
      EnableDialogBox(false);
      return true;
    case WM_REACQUIRE_INPUT:
      SetQueuedTimer(&kReacquireTimer, kReacquireTimer, 10, [] {
        // While the window is inactive the timer is left running and tries again; it removes
        // itself after the first success.
        if (!frame_control.active) return;
        shell_input()->set_acquire(kAllInputDevices, true);
        shell_input()->sync_state(frame_control.paused != 0);
        KillQueuedTimer(&kReacquireTimer, kReacquireTimer);
      });
      return true;
    case WM_FIT_WINDOW:
      if (wparam == kFitToNewFrame)
        main_window::FitToNewFrame();
      else
        main_window::FitWindow();
      // False although the work is done, so the top process gets the message too.
      return false;
    case WM_CLOSE_IME:
      result = 1;
      return true;
    case WM_TEXT_INPUT: {
      // An empty pointer means there is no request to serve; otherwise the shared pointer keeps
      // the request alive until the entry ends.
      if (const std::shared_ptr<INPUTTEXTINFO> request = TakeTextInputRequest())
        run_text_entry(*request, main_window_text_entry);
      return true;
    }
    default:
      return false;
  }
}
