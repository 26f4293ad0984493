#pragma once
// The developer overlay (Shift+I): the frame rate, the display mode and the
// mouse position in the game area's top-left corner.
#include <string>

struct frame_overlay_facts {
  double frames_per_second;
  // Scroll Lock is on: a recording is running.
  bool recording;
  int width, height;
  bool full_screen;
  int refresh_rate;
  std::string mode_format, present_format;
  long mouse_x, mouse_y;
};

std::u16string FrameOverlayText(const frame_overlay_facts& facts);
// The overlay font's height on a back buffer `screen_width` wide.
int FrameOverlayFontHeight(int screen_width);
// Draws the overlay when it is switched on.
void DrawFrameOverlay();
