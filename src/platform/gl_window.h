#pragma once
// The SDL window with its OpenGL 3.3 core context. The shell's main window
// owns one; tests make a hidden one.
#include <memory>
#include <string>

struct SDL_Window;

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
  void DrawableSize(int* width, int* height) const;
  // The refresh rate of the window's display in Hz; 0 when unknown.
  int RefreshRate() const;

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};
