#include "platform/gl_window.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <cstdlib>
#include <cstring>

namespace {

int egl_back_buffer_age(bool single_buffered)
{
  if (eglGetCurrentContext() == EGL_NO_CONTEXT) return 0;
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return 0;
  if (single_buffered) return 1;
  EGLint value = 0;
  if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &value) && value == EGL_BUFFER_PRESERVED) return 1;
  if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age") &&
      eglQuerySurface(display, surface, EGL_BUFFER_AGE_EXT, &value))
    return value;
  return 0;
}

int glx_back_buffer_age()
{
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable || !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_EXT_buffer_age"))
    return 0;
  unsigned int age = 0;
  glXQueryDrawable(display, drawable, GLX_BACK_BUFFER_AGE_EXT, &age);
  return int(age);
}

// Under the GLX of the current context: no buffer age, but copies of parts
// of the back buffer to the window.
bool glx_copies_in_place()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0 || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
    return false;
  Display* display = glXGetCurrentDisplay();
  if (!display || !glXGetCurrentDrawable()) return false;
  const int screen = DefaultScreen(display);
  return !epoxy_has_glx_extension(display, screen, "GLX_EXT_buffer_age") &&
         epoxy_has_glx_extension(display, screen, "GLX_MESA_copy_sub_buffer");
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const std::string& title, int width, int height, bool visible,
                                           std::string* error)
{
  // Without a GPU driver, GL draws on Mesa's software rasteriser, which
  // splits each frame's pixels across a thread per core. Our frames redraw
  // only the few places that changed, so most of that work went into
  // handing small pieces between the threads: two threads keep the busiest
  // frame at full rate for a fraction of the CPU. The rasteriser reads the
  // count when GL is loaded, which the window below does; a count the user
  // set is kept.
  ::setenv("LP_NUM_THREADS", "2", 0);
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  std::unique_ptr<GlWindow> w(new GlWindow);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  w->copies_in_place_ = glx_copies_in_place();
  SDL_AddEventWatch(watch_events, w.get());
  return w;
}

int GlWindow::watch_events(void* window, SDL_Event* event)
{
  auto* self = static_cast<GlWindow*>(window);
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(self->window_)) return 1;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      self->exposed_ = true;
      break;
    default:
      break;
  }
  return 1;
}

GlWindow::~GlWindow()
{
  if (context_) SDL_DelEventWatch(watch_events, this);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void GlWindow::Swap()
{
  int width = 0, height = 0;
  DrawableSize(&width, &height);
  SwapPlaces({RECT{0, 0, width, height}});
}

void GlWindow::SwapPlaces(const std::vector<RECT>& places)
{
  if (!copies_in_place_) return SDL_GL_SwapWindow(window_);
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  for (const RECT& r : places)
    if (r.right > r.left && r.bottom > r.top)
      glXCopySubBufferMESA(display, drawable, int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
}

int GlWindow::BackBufferAge() const
{
  if (copies_in_place_) return 1;
  // SDL's X11 windows draw through GLX unless told to use EGL; its other
  // drivers draw through EGL, the offscreen one into a pbuffer, which a
  // swap leaves as it is.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return 0;
  if (std::strcmp(driver, "x11") == 0 && !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
    return glx_back_buffer_age();
  return egl_back_buffer_age(std::strcmp(driver, "offscreen") == 0);
}

bool GlWindow::SwapsWait() const
{
  const char* driver = SDL_GetCurrentVideoDriver();
  return !copies_in_place_ && (!driver || std::strcmp(driver, "offscreen") != 0);
}

void GlWindow::DrawableSize(int* width, int* height) const { SDL_GL_GetDrawableSize(window_, width, height); }

int GlWindow::RefreshRate() const
{
  SDL_DisplayMode mode{};
  return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}
