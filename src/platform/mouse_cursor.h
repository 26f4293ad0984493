#pragma once
// The pointer over the game window. Two owners share it: the system cursor
// (the arrow, or none) and the device's colour cursor with its own image and
// hot spot. The arrow wins; without it the device cursor shows while it is
// shown and has an image; otherwise no pointer is drawn by the desktop.
#include <cstdint>

// False headless (the offscreen or dummy video driver): there is no desktop
// pointer to give an image.
bool desktop_pointer_available();

void set_system_arrow(bool arrow);
bool system_arrow();

// The device cursor's image from ARGB pixels, rows `pitch` bytes apart.
bool set_device_cursor_image(const uint32_t* argb, int width, int height, int pitch, int hot_x, int hot_y);
// Shows or hides the device cursor; returns whether it was shown before.
bool show_device_cursor(bool show);
bool device_cursor_shown();
// How often the device cursor was shown or hidden since the start.
uint32_t device_cursor_show_calls();
