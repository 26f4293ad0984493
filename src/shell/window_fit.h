#pragma once
// Where a windowed game window goes on the desktop: the window with its
// frame must lie inside the desktop's work area (the screen less its
// panels), so the player can reach the whole game and its title bar.
#include "platform/win_types.h"

// The thickness of the window manager's frame on each side of the client.
struct window_frame_t {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The client size to open at: `wanted`, or, when the work area cannot hold
// it with the frame, the largest size of the same shape that it can.
SIZE FitClientSize(SIZE wanted, const RECT& work, const window_frame_t& frame);

// The client's top-left corner: `start`, moved so that the framed window
// lies in the work area; the area's top-left wins when it is larger.
POINT KeepInWorkArea(POINT start, SIZE client, const RECT& work, const window_frame_t& frame);
