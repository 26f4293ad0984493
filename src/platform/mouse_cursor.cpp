/*
 * Keeps the wishes of both pointer owners in file-wide state and has apply work out the visible
 * result after each change. Changes to the flags made before SDL's video starts are only recorded;
 * they take effect at the first apply after that.
 */
#include "platform/mouse_cursor.h"

#include <SDL.h>

namespace {

bool arrow_wanted = false;
bool device_shown = false;
uint32_t show_calls = 0;
SDL_Cursor* device_cursor = nullptr;
SDL_Cursor* arrow_cursor = nullptr;

void apply()
{
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (arrow_wanted) {
    if (!arrow_cursor) arrow_cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrow_cursor) SDL_SetCursor(arrow_cursor);
    SDL_ShowCursor(SDL_ENABLE);
  } else if (device_shown && device_cursor) {
    SDL_SetCursor(device_cursor);
    SDL_ShowCursor(SDL_ENABLE);
  } else {
    SDL_ShowCursor(SDL_DISABLE);
  }
}

}  // namespace

bool desktop_pointer_available()
{
  // SDL gives no driver name until video is initialised, so the answer is false before then too.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

void set_system_arrow(bool arrow)
{
  arrow_wanted = arrow;
  apply();
}

bool system_arrow() { return arrow_wanted; }

bool set_device_cursor_image(const uint32_t* argb, int width, int height, int pitch, int hot_x, int hot_y)
{
  if (!argb || width <= 0 || height <= 0 || !SDL_WasInit(SDL_INIT_VIDEO)) return false;
  // The surface borrows the caller's pixels without copying them, so it is freed before returning.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, pitch,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hot_x, hot_y);
  SDL_FreeSurface(surface);
  if (!cursor) return false;
  // The old cursor goes only once the new one exists, so a failure keeps the previous image.
  if (device_cursor) SDL_FreeCursor(device_cursor);
  device_cursor = cursor;
  apply();
  return true;
}

bool show_device_cursor(bool show)
{
  // Counts calls, including those that change nothing.
  ++show_calls;
  const bool was = device_shown;
  device_shown = show;
  apply();
  return was;
}

bool device_cursor_shown() { return device_shown; }

uint32_t device_cursor_show_calls() { return show_calls; }
