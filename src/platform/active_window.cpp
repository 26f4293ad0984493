/*
 * Keeps one window pointer, without locking, for the setter to overwrite and the getter to return.
 */
#include "platform/active_window.h"

namespace platform::input {
namespace {

SDL_Window* focused_window = nullptr;

}  // namespace

SDL_Window* active_window() { return focused_window; }
void set_active_window(SDL_Window* window) { focused_window = window; }

}  // namespace platform::input
