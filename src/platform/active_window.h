#pragma once
// The window that has the keyboard focus, as the focus events reported it:
// null when none of ours has it.
struct SDL_Window;

namespace platform::input {

SDL_Window* active_window();
void set_active_window(SDL_Window* window);

}  // namespace platform::input
