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
  return ReadRegistryValue(u"main", u"WindowRect", &rect, sizeof rect, &size) && size == sizeof rect;
}

SDL_Rect display_bounds(int display)
{
  SDL_Rect r{0, 0, 1280, 720};
  if (SDL_GetDisplayBounds(display, &r) != 0) SDL_GetDisplayBounds(0, &r);
  return r;
}

// The windowed position: centred on the primary screen, or the stored
// rectangle's corner, kept on the monitor that shows the window (the
// top-left corner wins when the window is larger).
SDL_Point windowed_position(int width, int height, int display)
{
  const SDL_Rect primary = display_bounds(0);
  SDL_Point p{primary.x + (primary.w - width) / 2, primary.y + (primary.h - height) / 2};
  RECT stored;
  if (stored_window_rect(stored)) p = {stored.left, stored.top};
  const SDL_Rect monitor = display_bounds(display);
  p.x = std::max(monitor.x, std::min(p.x, monitor.x + monitor.w - width));
  p.y = std::max(monitor.y, std::min(p.y, monitor.y + monitor.h - height));
  return p;
}

}  // namespace

void compute_game_area()
{
  const double scale = std::min(screen_width / 1280.0, screen_height / 720.0);
  const int32_t width = static_cast<int32_t>(1280 * scale), height = static_cast<int32_t>(720 * scale);
  const int32_t left = (screen_width - width) / 2, top = (screen_height - height) / 2;
  game_area.rect = {left, top, left + width, top + height};
  game_area.scale = scale;
  game_area.aspect = double(width) / double(height);
}

GlWindow* CreateMainWindow()
{
  if (!claim_single_instance(u16_to_utf8(user_folder_root()) + kLockFileName)) return nullptr;
  std::string error;
  the_window = GlWindow::Create(u16_to_utf8(GetProductTitle()), screen_width, screen_height, true, &error);
  if (!the_window) {
    debug_log("CreateMainWindow: %s", error.c_str());
    return nullptr;
  }
  SDL_Window* w = the_window->sdl();
  SDL_SetWindowResizable(w, SDL_TRUE);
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
  const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
  const SDL_Point p = windowed_position(width, height, display);
  SDL_SetWindowPosition(w, p.x, p.y);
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
  if (!the_window || !window_ready || !windowed_state || minimized_or_hidden()) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(the_window->sdl(), &x, &y);
  SDL_GetWindowSize(the_window->sdl(), &w, &h);
  const RECT rect{x, y, x + w, y + h};
  WriteRegistryValue(u"main", u"WindowRect", REG_BINARY, &rect, sizeof rect);
}

void ApplyWindowMode(int mode)
{
  windowed_state = mode != 2 && windowed_setting != 0 ? 1 : 0;
  if (!the_window) return;
  SDL_Window* w = the_window->sdl();
  if (windowed_state) {
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowSize(w, screen_width, screen_height);
    const SDL_Point p = windowed_position(screen_width, screen_height, 0);
    SDL_SetWindowPosition(w, p.x, p.y);
    const RECT rect{p.x, p.y, p.x + screen_width, p.y + screen_height};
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
  device_service& device = services().device();
  if (device.test_cooperative_level() == D3DERR_DEVICELOST) return false;
  services().input().set_acquire(kAllInputDevices, false);
  const int32_t old_setting = windowed_setting;
  windowed_setting = mode == 1 ? 0 : 1;
  ApplyWindowMode(mode);
  device.reset_device();
  if (!the_window) {
    windowed_setting = old_setting;
    frame_control.mode_switch_request = mode != 0 ? 1 : -1;
    return false;
  }
  PlaceWindow();
  // Dialog-box mode is set afresh for the new mode.
  EnableDialogBox(true);
  EnableDialogBox(false);
  PostMainThreadRequest(WM_REACQUIRE_INPUT, 0, 0);
  return true;
}

void ToggleScreen() { ChangeScreen(windowed_state ? 1 : 0); }

}  // namespace main_window
