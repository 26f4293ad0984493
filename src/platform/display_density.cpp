/*
 * Asks SDL for a display's density and turns it into a scale.
 */
#include "platform/display_density.h"

#include <SDL.h>

display_density GetMonitorDpi(int display_index)
{
  float h = 0, v = 0;
  if (display_index < 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayDPI(display_index, nullptr, &h, &v) != 0 ||
      h <= 0 || v <= 0)
    return {96.0f, 96.0f};
  return {h, v};
}

display_density GetWindowDpiScale(SDL_Window* window)
{
  // A null window becomes index -1, which yields 96 and so scale 1; 144 dpi gives 1.5.
  const display_density d = GetMonitorDpi(window ? SDL_GetWindowDisplayIndex(window) : -1);
  return {d.x / 96.0f, d.y / 96.0f};
}
