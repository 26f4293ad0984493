// Dots per inch of a display, 96 when unknown.
#pragma once

struct SDL_Window;

struct display_density {
  float x;
  float y;
};

// The density of the display with that index.
display_density GetMonitorDpi(int display_index);
// The density of the window's display divided by 96.
display_density GetWindowDpiScale(SDL_Window* window);
