#include "platform/pointer.h"

#include "platform/active_window.h"
#include "platform/mouse_cursor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

SDL_Window* GetActiveWindow() { return platform::input::active_window(); }

namespace {

// Without a desktop (the offscreen and dummy drivers) there is no screen
// pointer: SDL's global calls fail or answer in window units. The pointer
// then lives in the focused window, and screen points are its points
// moved by its position.
SDL_Window* pointer_window()
{
  SDL_Window* window = platform::input::active_window();
  return window ? window : SDL_GetMouseFocus();
}

}  // namespace

bool GetCursorPos(POINT* point)
{
  if (!point) return false;
  int x = 0, y = 0;
  // SDL keeps the desktop's pointer from the input extension's raw events,
  // which not every X server sends (none come for a pointer moved through
  // XTest), and then answers an old place. Over one of our windows the
  // window's own pointer, kept from its motion events, is the one to trust.
  SDL_Window* under = SDL_GetMouseFocus();
  if (desktop_pointer_available() && !under) {
    SDL_GetGlobalMouseState(&x, &y);
  } else {
    SDL_GetMouseState(&x, &y);
    if (SDL_Window* window = under ? under : pointer_window()) {
      int wx = 0, wy = 0;
      SDL_GetWindowPosition(window, &wx, &wy);
      x += wx;
      y += wy;
    }
  }
  *point = {x, y};
  return true;
}

bool ScreenToClient(SDL_Window* window, POINT* point)
{
  if (!window || !point) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  point->x -= x;
  point->y -= y;
  return true;
}

bool ClientToScreen(SDL_Window* window, POINT* point)
{
  if (!window || !point) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  point->x += x;
  point->y += y;
  return true;
}

bool SetCursorPos(int x, int y)
{
  if (desktop_pointer_available()) return SDL_WarpMouseGlobal(x, y) == 0;
  SDL_Window* window = pointer_window();
  if (!window) return false;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  SDL_WarpMouseInWindow(window, x - wx, y - wy);
  return true;
}

letterbox_t ComputeLetterbox(int target_w, int target_h, int buffer_w, int buffer_h)
{
  if (buffer_w <= 0 || buffer_h <= 0) return {0, 0, target_w, target_h};
  const double scale = std::min(double(target_w) / buffer_w, double(target_h) / buffer_h);
  const int shown_w = int(buffer_w * scale), shown_h = int(buffer_h * scale);
  const int left = (target_w - shown_w) / 2, bottom = (target_h - shown_h) / 2;
  return {left, target_h - bottom - shown_h, shown_w, shown_h};
}

namespace {

// The window's client size and its drawable size, which differ on screens
// that count pixels denser than window units.
struct window_sizes {
  int client_w, client_h, drawable_w, drawable_h;
};

window_sizes sizes_of(SDL_Window* window)
{
  window_sizes s{};
  SDL_GetWindowSize(window, &s.client_w, &s.client_h);
  SDL_GL_GetDrawableSize(window, &s.drawable_w, &s.drawable_h);
  if (s.drawable_w <= 0 || s.drawable_h <= 0) {
    s.drawable_w = s.client_w;
    s.drawable_h = s.client_h;
  }
  return s;
}

}  // namespace

POINT ClientToBuffer(SDL_Window* window, int buffer_w, int buffer_h, POINT client)
{
  const window_sizes s = sizes_of(window);
  if (s.client_w <= 0 || s.client_h <= 0) return client;
  const letterbox_t box = ComputeLetterbox(s.drawable_w, s.drawable_h, buffer_w, buffer_h);
  if (box.width <= 0 || box.height <= 0) return client;
  const double dx = double(client.x) * s.drawable_w / s.client_w, dy = double(client.y) * s.drawable_h / s.client_h;
  return {LONG(std::floor((dx - box.left) * buffer_w / box.width)),
          LONG(std::floor((dy - box.top) * buffer_h / box.height))};
}

POINT BufferToClient(SDL_Window* window, int buffer_w, int buffer_h, POINT buffer)
{
  const window_sizes s = sizes_of(window);
  if (s.drawable_w <= 0 || s.drawable_h <= 0 || buffer_w <= 0 || buffer_h <= 0) return buffer;
  const letterbox_t box = ComputeLetterbox(s.drawable_w, s.drawable_h, buffer_w, buffer_h);
  const double dx = box.left + (buffer.x + 0.5) * box.width / buffer_w;
  const double dy = box.top + (buffer.y + 0.5) * box.height / buffer_h;
  return {LONG(std::floor(dx * s.client_w / s.drawable_w)), LONG(std::floor(dy * s.client_h / s.drawable_h))};
}
