/*
 * Owns the single SDL window and keeps its size, position and full-screen state in line with the
 * screen size and the windowed setting. FitWindow chooses the client size and remembers the frame
 * it allowed for; placing comes after it, because centring and clamping need the final size. The
 * window rectangle lives in the registry and only its corner is read back for placement. A switch
 * of mode runs through ChangeScreen, which also takes the device and the input devices through the
 * change.
 */
#include "shell/main_window.h"

#include "foundation/log.h"
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "foundation/user_folder.h"
#include "foundation/utf_text.h"
#include "platform/d3d9_types.h"
#include "platform/gl_window.h"
#include "platform/product_identity.h"
#include "platform/single_instance.h"
#include "shell/display_modes.h"
#include "shell/frame_control.h"
#include "shell/input_devices.h"
#include "shell/main_thread_requests.h"
#include "shell/shell_services.h"
#include "shell/window_fit.h"

#include <SDL.h>
#include <algorithm>
#include <memory>

namespace main_window {
namespace {

std::unique_ptr<GlWindow> the_window;

// The stored window rectangle, when there is one.
bool stored_window_rect(RECT& rect)
{
  DWORD size = 0;
  // A value of any other length is refused, since a shorter one would leave part of the rectangle
  // unset.
  return ReadRegistryValue(u"main", u"WindowRect", &rect, sizeof rect, &size) && size == sizeof rect;
}

// The desktop's work area of a display: its screen less the panels.
RECT work_area(int display)
{
  // The preset 1280x720 stands when neither the asked display nor display 0 gives its bounds.
  SDL_Rect r{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayUsableBounds(0, &r);
  return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

// The window manager's frame around the client; none before the window is
// shown or without a window manager.
window_frame_t frame_of(SDL_Window* w)
{
  window_frame_t f;
  if (SDL_GetWindowBordersSize(w, &f.top, &f.left, &f.bottom, &f.right) != 0) f = {};
  return f;
}

// The frame the windowed window was last fitted with.
window_frame_t fitted_frame;

// The windowed position: centred in the primary screen's work area, or the
// stored rectangle's corner, kept in the work area of the monitor that
// shows the window.
POINT windowed_position(SDL_Window* w, SIZE client, int display)
{
  const window_frame_t frame = frame_of(w);
  const RECT primary = work_area(0);
  // The point is the client's corner, so the frame is added outside it. For a work area of
  // 1920x1040 at 0,0, a frame of 30 on top and 1 elsewhere and a 1280x720 client: x = 1 + 638 / 2
  // = 320, y = 30 + 289 / 2 = 174.
  POINT p{primary.left + frame.left + (primary.right - primary.left - frame.left - frame.right - client.cx) / 2,
          primary.top + frame.top + (primary.bottom - primary.top - frame.top - frame.bottom - client.cy) / 2};
  RECT stored;
  if (stored_window_rect(stored)) p = {stored.left, stored.top};
  return KeepInWorkArea(p, client, work_area(display), frame);
}

// SDL answers with a negative index on failure, which becomes display 0.
int display_of(SDL_Window* w) { return std::max(0, SDL_GetWindowDisplayIndex(w)); }

}  // namespace

void compute_game_area()
{
  // The smaller ratio wins so that the whole area fits, and the rest becomes equal bars. A
  // 1920x1200 screen gives min(1.5, 1.67) = 1.5, hence 1920x1080 with top 60 and bottom 1140.
  const double scale = std::min(screen_width / 1280.0, screen_height / 720.0);
  const int32_t width = static_cast<int32_t>(1280 * scale), height = static_cast<int32_t>(720 * scale);
  const int32_t left = (screen_width - width) / 2, top = (screen_height - height) / 2;
  game_area.rect = {left, top, left + width, top + height};
  game_area.scale = scale;
  game_area.aspect = double(width) / double(height);
}

GlWindow* CreateMainWindow()
{
  // Claimed before any window exists, so a second instance on the same user folder leaves without
  // showing one.
  if (!claim_single_instance(u16_to_utf8(user_folder_root()) + kLockFileName)) return nullptr;
  std::string error;
  the_window = GlWindow::Create(u16_to_utf8(GetProductTitle()), screen_width, screen_height, true, &error);
  if (!the_window) {
    debug_log("CreateMainWindow: %s", error.c_str());
    return nullptr;
  }
  SDL_Window* w = the_window->sdl();
  SDL_SetWindowResizable(w, SDL_TRUE);
  // Before the window is shown there may be no frame to measure; FitToNewFrame corrects size and
  // place once it appears.
  FitWindow();
  PlaceWindow();
  SDL_ShowWindow(w);
  return the_window.get();
}

GlWindow* window() { return the_window.get(); }
SDL_Window* window_sdl() { return the_window ? the_window->sdl() : nullptr; }

void DestroyMainWindow() { the_window.reset(); }

void PlaceWindow()
{
  if (!the_window || !windowed_state) return;
  SDL_Window* w = the_window->sdl();
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  const POINT p = windowed_position(w, SIZE{width, height}, display_of(w));
  SDL_SetWindowPosition(w, p.x, p.y);
}

SIZE FitWindow()
{
  const SIZE screen{screen_width, screen_height};
  if (!the_window || !windowed_state) return screen;
  SDL_Window* w = the_window->sdl();
  // Recorded together with the size computed from it, as FitToNewFrame compares against this
  // frame.
  fitted_frame = frame_of(w);
  const SIZE size = FitClientSize(screen, work_area(display_of(w)), fitted_frame);
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  if (width != size.cx || height != size.cy) SDL_SetWindowSize(w, size.cx, size.cy);
  return size;
}

void FitToNewFrame()
{
  if (!the_window || !windowed_state) return;
  const window_frame_t frame = frame_of(the_window->sdl());
  // Moving, resizing and exposing the window all ask for this check. Without the comparison the
  // sizing below would cause its own next round, and a window dragged by the user would jump back
  // to its stored corner.
  if (frame.top == fitted_frame.top && frame.left == fitted_frame.left && frame.bottom == fitted_frame.bottom &&
      frame.right == fitted_frame.right)
    return;
  FitWindow();
  PlaceWindow();
}

bool IsFullScreenPrimary() { return !windowed_state && present_adapter == 0; }

bool minimized_or_hidden()
{
  if (!the_window) return true;
  const Uint32 flags = SDL_GetWindowFlags(the_window->sdl());
  return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SaveWindowRect()
{
  // Full-screen, minimised or hidden geometry must not replace the last proper windowed rectangle.
  if (!the_window || !window_ready || !windowed_state || minimized_or_hidden()) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(the_window->sdl(), &x, &y);
  SDL_GetWindowSize(the_window->sdl(), &w, &h);
  const RECT rect{x, y, x + w, y + h};
  WriteRegistryValue(u"main", u"WindowRect", REG_BINARY, &rect, sizeof rect);
}

void ApplyWindowMode(int mode)
{
  // Mode 2 gives full screen whatever the setting says; other modes follow the setting. The state
  // is updated even when there is no window.
  windowed_state = mode != 2 && windowed_setting != 0 ? 1 : 0;
  if (!the_window) return;
  SDL_Window* w = the_window->sdl();
  if (windowed_state) {
    SDL_SetWindowFullscreen(w, 0);
    const SIZE size = FitWindow();
    // Display 0 is passed here, so a window coming back from full screen is kept in the primary
    // work area.
    const POINT p = windowed_position(w, size, 0);
    SDL_SetWindowPosition(w, p.x, p.y);
    // Stored at once, so that a later PlaceWindow reads this corner and not the older one.
    const RECT rect{p.x, p.y, p.x + size.cx, p.y + size.cy};
    WriteRegistryValue(u"main", u"WindowRect", REG_BINARY, &rect, sizeof rect);
  } else {
    // Our full screen is the desktop-sized kind; the back buffer keeps the
    // screen size and is letter-boxed onto the display.
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  SDL_ShowWindow(w);
  SDL_RaiseWindow(w);
}

bool ChangeScreen(int mode)
{
  device_service& device = *shell_device();
  // Tested before anything is changed, so a lost device leaves setting, window and input as they
  // were.
  if (device.test_cooperative_level() == D3DERR_DEVICELOST) return false;
  shell_input()->set_acquire(kAllInputDevices, false);
  const int32_t old_setting = windowed_setting;
  // Mode 0 gives setting 1 and a window, mode 1 gives setting 0 and full screen, mode 2 gives
  // setting 1 but full screen.
  windowed_setting = mode == 1 ? 0 : 1;
  ApplyWindowMode(mode);
  device.reset_device();
  // Without a window the setting is put back and the switch is left as a request in the frame
  // control: 1 for full screen, -1 for a window.
  if (!the_window) {
    windowed_setting = old_setting;
    frame_control.mode_switch_request = mode != 0 ? 1 : -1;
    return false;
  }
  PlaceWindow();
  // Dialog-box mode is set afresh for the new mode.
  EnableDialogBox(true);
  // The pair leaves the depth as it was; inside an open dialog both calls are nested and only log.
  EnableDialogBox(false);
  PostMainThreadRequest(WM_REACQUIRE_INPUT, 0, 0);
  return true;
}

void ToggleScreen() { ChangeScreen(windowed_state ? 1 : 0); }

}  // namespace main_window
