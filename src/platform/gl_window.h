#pragma once
// The SDL window with its OpenGL 3.3 core context. The shell's main window
// owns one; tests make a hidden one.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct SDL_Window;
union SDL_Event;

class GlWindow {
 public:
  // Null (with `error` filled) when SDL or the context cannot be made.
  static std::unique_ptr<GlWindow> Create(const std::string& title, int width, int height, bool visible,
                                          std::string* error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  void MakeCurrent();
  void Swap();
  // Shows the back buffer's `places` (window pixels counted from the
  // bottom left, right and top edges outside): a swap, or where the window
  // copies places in place, those places alone.
  void SwapPlaces(const std::vector<RECT>& places);
  void DrawableSize(int* width, int* height) const;
  // The refresh rate of the window's display in Hz; 0 when unknown.
  int RefreshRate() const;
  // True once after the window was shown, uncovered or resized: what it
  // showed may be gone, so the next present must draw it again.
  bool TakeExposed() { return exposed_.exchange(false); }
  // How many presents ago the picture the window's back buffer holds was
  // presented: 1 when a swap keeps the pixels (the offscreen driver's
  // surface, a preserving swap), the driver's buffer age where it tells it,
  // 0 when that is unknown. A present then draws only what changed since.
  // A window that copies places in place never swaps: its back buffer
  // always holds the last picture.
  int BackBufferAge() const;
  // Whether a swap under a swap interval waits for the display's refresh,
  // as far as the driver lets that be known: the offscreen driver takes an
  // interval and never waits, nor does a copy in place.
  bool SwapsWait() const;

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  // Mesa's software GLX tells no buffer age, so a swap would put the whole
  // window on the screen and leave the back buffer unknown: where it copies
  // parts of the back buffer to the window instead, presents copy only the
  // places that changed.
  bool copies_in_place_ = false;
  std::atomic<bool> exposed_{true};
  static int watch_events(void* window, SDL_Event* event);
};
