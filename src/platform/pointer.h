#pragma once
// The mouse pointer as the game's menus see it: the window procedures' screen
// and client coordinates, and the letter-box with which the back buffer is
// shown in a window of another shape.
#include "platform/win_types.h"

struct SDL_Window;

// The window with the keyboard focus, null when none of ours has it.
SDL_Window* GetActiveWindow();
// The pointer in desktop coordinates.
bool GetCursorPos(POINT* point);
bool ScreenToClient(SDL_Window* window, POINT* point);
bool ClientToScreen(SDL_Window* window, POINT* point);
// Moves the pointer to a point in desktop coordinates.
bool SetCursorPos(int x, int y);

// Where a buffer of buffer_w x buffer_h pixels lands in a target of
// target_w x target_h pixels: scaled to fit, centred, bars beside.
struct letterbox_t {
  int left, top, width, height;
};
letterbox_t ComputeLetterbox(int target_w, int target_h, int buffer_w, int buffer_h);

// A client point of `window` in buffer pixels: a point on a bar lies outside
// the buffer.
POINT ClientToBuffer(SDL_Window* window, int buffer_w, int buffer_h, POINT client);
// A buffer pixel in client coordinates of `window`.
POINT BufferToClient(SDL_Window* window, int buffer_w, int buffer_h, POINT buffer);
