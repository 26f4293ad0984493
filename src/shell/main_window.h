#pragma once
// The game's one window: its screen (back-buffer) size, creation, placement
// and the switch between window and full screen.
#include "platform/win_types.h"

#include <cstdint>

class GlWindow;
struct SDL_Window;

namespace main_window {

// The back-buffer size; 1280x720 until start-up chooses another.
inline int32_t screen_width = 1280;
inline int32_t screen_height = 720;
// 1 for a window: the inverse of the `Fullscreen` setting.
inline int32_t windowed_setting = 1;
// 1 while the window currently has window styles.
inline int32_t windowed_state = 1;
// Set once the game area is known; the window rectangle is saved only then.
inline bool window_ready = false;

// The game area: where the 1280x720 virtual screen lies in the back buffer.
struct game_area_t {
  RECT rect{0, 0, 1280, 720};
  double scale = 1.0;
  double aspect = 16.0 / 9.0;
};
inline game_area_t game_area;
void compute_game_area();

// Null when another instance runs or the window cannot be made.
GlWindow* CreateMainWindow();
GlWindow* window();
SDL_Window* window_sdl();
void DestroyMainWindow();

void ApplyWindowMode(int mode);
// Keeps a windowed window in its monitor's work area at the saved position.
void PlaceWindow();
// Sizes a windowed window's client to the screen size, or to the largest
// size of its shape that fits the work area with the frame; returns it.
SIZE FitWindow();
// Fits and places the windowed window again when the window manager's
// frame around it is not the one it was last fitted with: a frame comes
// only after the window is shown, and a title bar may leave too little room.
void FitToNewFrame();
// Full screen on the first adapter: mouse positions are screen positions.
bool IsFullScreenPrimary();
bool ChangeScreen(int mode);
void ToggleScreen();
void SaveWindowRect();

bool minimized_or_hidden();

}  // namespace main_window
