/*
 * Wraps the game's frame service so that a scripted play runs alongside the real game, one step
 * call a frame. Each frame update_before_processes advances the stepped clock, passes the call on
 * and decides whether the frame is drawn. after_frame then lets go of due keys and runs the
 * current step: straight after the drawing, or at the next update when nothing was drawn. Steps
 * act through SDL events and the virtual pad, and judge by pixels that read_picture copies from
 * the back buffer at most once a frame. The clock and its frame time are file-wide, so drivers
 * must not overlap.
 */
#include "app/playthrough/play_driver.h"

#include "backends/d3d_app.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "shell/frame_control.h"
#include "shell/main_window.h"
#include "support/bmp_image.h"
#include "support/surface_pixels.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace {

// The stepped time: the real clock's reading when the play began, then
// one frame's time more for every frame run since. The game's loading and
// sound threads read it too.
std::atomic<double> g_time{0.0};
double g_frame_time = 1.0 / 60.0;
double stepped_time() { return g_time.load(std::memory_order_relaxed); }

SDL_Scancode scancode_of(SDL_Keycode key) { return SDL_GetScancodeFromKey(key); }

void push_key(SDL_Keycode key, bool down)
{
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode_of(key);
  if (SDL_Window* window = main_window::window_sdl()) e.key.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

}  // namespace

play_driver::play_driver(frame_service& game) : game_(game)
{
  // The clock is read before stepped_time becomes its source, so the play's time carries on from
  // the real reading. The frame time is set again because it outlives a driver: one that ended
  // while fast-forwarding would leave 1/15 s to the next.
  g_time = GetPreciseTime();
  g_frame_time = 1.0 / 60.0;
  SetPreciseTimeSource(stepped_time);
}

play_driver::~play_driver()
{
  SetPreciseTimeSource(nullptr);
  // The joystick is closed before the virtual device it was opened on is detached.
  if (pad_) SDL_JoystickClose(pad_);
  if (pad_device_ >= 0) SDL_JoystickDetachVirtual(pad_device_);
}

void play_driver::then(std::string name, int frame_budget, step_fn step)
{
  steps_.push_back({std::move(name), frame_budget, std::move(step)});
}

void play_driver::then_unseen(std::string name, int frame_budget, step_fn step)
{
  steps_.push_back({std::move(name), frame_budget, std::move(step), false});
}

bool play_driver::look()
{
  if (frame_drawn_) return true;
  look_asked_ = true;
  return false;
}

bool play_driver::look_every(int frames)
{
  if (frame_drawn_) return true;
  // With `frames` at 10 the step asks on its frames 9, 19 and 29, and the frame after each is the
  // drawn one. `frames` must be above zero.
  if (step_frames_ % frames == frames - 1) look_asked_ = true;
  return false;
}

void play_driver::fast_forward(bool on) { g_frame_time = on ? 1.0 / 15.0 : 1.0 / 60.0; }

void play_driver::tap_key(SDL_Keycode key) { hold_key(key, 2); }

void play_driver::hold_key(SDL_Keycode key, int frames)
{
  push_key(key, true);
  // `frames` must be at least 1, since release_keys sends the key up only when the count comes to
  // exactly 0.
  releases_.push_back({key, frames});
}

void play_driver::type_text(const char* text)
{
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event starts zeroed and its last byte is left alone, so the text stays terminated; a
  // longer text is cut to fit.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  if (SDL_Window* window = main_window::window_sdl()) e.text.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

namespace {

// Where a point of the 1280x720 screen lies in the window, which may be
// smaller than the back buffer on a small desktop.
POINT window_point(SDL_Window* window, int x, int y)
{
  const main_window::game_area_t& area = main_window::game_area;
  // With a scale of 0.5 and the area's top at 40, y 360 lies at 40 + 180 = 220 in the back buffer,
  // which is then turned into window coordinates.
  const POINT buffer{LONG(area.rect.left + x * area.scale), LONG(area.rect.top + y * area.scale)};
  return BufferToClient(window, main_window::screen_width, main_window::screen_height, buffer);
}

}  // namespace

void play_driver::point_at(int x, int y)
{
  draw_next();
  if (SDL_Window* window = main_window::window_sdl()) {
    const POINT p = window_point(window, x, y);
    SDL_WarpMouseInWindow(window, p.x, p.y);
  }
}

void play_driver::click(int x, int y)
{
  point_at(x, y);
  SDL_Window* window = main_window::window_sdl();
  const POINT p = window ? window_point(window, x, y) : POINT{x, y};
  const int wx = p.x, wy = p.y;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.clicks = 1;
  e.button.x = wx;
  e.button.y = wy;
  if (window) e.button.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void play_driver::turn_wheel(int notches)
{
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  if (SDL_Window* window = main_window::window_sdl()) e.wheel.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

void play_driver::plug_in_pad()
{
  if (pad_) return;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The pad gets a button for each of SDL's controller buttons, so tap_button can pass a
  // controller button as the joystick's button index.
  pad_device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
  if (pad_device_ >= 0) pad_ = SDL_JoystickOpen(pad_device_);
  if (!pad_) fail(std::string("no pad could be plugged in: ") + SDL_GetError());
}

void play_driver::tap_button(SDL_GameControllerButton button)
{
  if (!pad_) return fail("a pad button was pressed without a pad");
  SDL_JoystickSetVirtualButton(pad_, button, 1);
  releases_.push_back({SDLK_UNKNOWN, 2, int(button)});
}

void play_driver::release_keys()
{
  for (pending_release& r : releases_) {
    // Steps add releases after this has run for their frame, so a count of 2 falls to 1 on the
    // next frame and lets go on the one after.
    if (--r.frames_left != 0) continue;
    if (r.button >= 0)
      SDL_JoystickSetVirtualButton(pad_, r.button, 0);
    else
      push_key(r.key, false);
  }
  std::erase_if(releases_, [](const pending_release& r) { return r.frames_left <= 0; });
}

void play_driver::read_picture()
{
  if (picture_read_) return;
  // Set before anything can fail, so that a step reading thousands of pixels of an undrawn frame
  // records one failure, not thousands.
  picture_read_ = true;
  if (!frame_drawn_) return fail("looked at a frame that was not drawn");
  IDirect3DDevice9Ex* device = d3d_device();
  IDirect3DSurface9* back = nullptr;
  if (!device || FAILED(device->GetBackBuffer(0, 0, 0, &back))) return;
  D3DSURFACE_DESC desc{};
  back->GetDesc(&desc);
  picture_width_ = int(desc.Width);
  picture_height_ = int(desc.Height);
  picture_ = surface_pixels<uint32_t>(device, back, D3DFMT_X8R8G8B8);
  // GetBackBuffer added a reference to the surface, which has to be given back.
  back->Release();
}

uint32_t play_driver::pixel(int x, int y)
{
  read_picture();
  const main_window::game_area_t& area = main_window::game_area;
  const int px = int(area.rect.left + x * area.scale);
  const int py = int(area.rect.top + y * area.scale);
  // A point outside the picture reads as black, as does every point before a first picture has
  // been read.
  if (px < 0 || py < 0 || px >= picture_width_ || py >= picture_height_) return 0;
  return picture_[size_t(py) * picture_width_ + px] & 0xFFFFFF;
}

namespace {

bool unlike(uint32_t a, uint32_t b, int tolerance)
{
  // Compares blue, green and red in turn. At a tolerance of 24, reds of 0xFF and 0xF0 differ by 15
  // and pass; 0xFF and 0xE0 differ by 31 and do not. A difference equal to the tolerance still
  // passes.
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return true;
  return false;
}

}  // namespace

int play_driver::count_unlike(int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance)
{
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += unlike(pixel(x, y), rgb, tolerance);
  return count;
}

std::vector<uint32_t> play_driver::region(int x0, int y0, int x1, int y1)
{
  std::vector<uint32_t> pixels;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) pixels.push_back(pixel(x, y));
  return pixels;
}

int play_driver::count_unlike(int x0, int y0, int x1, int y1, const std::vector<uint32_t>& earlier, int tolerance)
{
  const std::vector<uint32_t> now = region(x0, y0, x1, y1);
  // Regions of different sizes cannot be paired up, so the whole rectangle counts as changed.
  if (now.size() != earlier.size()) return int(now.size());
  int count = 0;
  for (size_t i = 0; i < now.size(); ++i) count += unlike(now[i], earlier[i], tolerance);
  return count;
}

void play_driver::save_picture(const std::string& path)
{
  read_picture();
  const int w = picture_width_, h = picture_height_;
  const std::vector<uint8_t> bmp =
      bmp24(uint32_t(w), uint32_t(h), [&](uint32_t x, uint32_t y) { return picture_[size_t(h - 1 - y) * w + x]; });
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
}

void play_driver::fail(const std::string& what)
{
  const std::string name = next_ < steps_.size() ? steps_[next_].name : std::string("after the play");
  failures_.push_back(name + ": " + what);
}

void play_driver::push_quit()
{
  if (quit_posted_) return;
  quit_posted_ = true;
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// The player's first act is to give the window the focus: the game reads
// the pointer only in its focused window.
void play_driver::start()
{
  game_.start();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  if (SDL_Window* window = main_window::window_sdl()) e.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

void play_driver::window_message(UINT message, WPARAM wparam, LPARAM lparam)
{
  game_.window_message(message, wparam, lparam);
}

// Every frame that runs moves the clock, drawn or not, so that nothing
// waiting for time can stall the play. A frame left undrawn ends without
// coming back to the driver, so its step runs here, before the next frame.
// The game's frame draws nothing while a step that looks at no picture runs,
// but for a frame it asked to look at.
void play_driver::update_before_processes(double step)
{
  if (std::exchange(undrawn_frame_ran_, false)) after_frame();
  // Only this thread writes the time during a play, so a separate load and store lose no update.
  g_time.store(g_time.load(std::memory_order_relaxed) + g_frame_time, std::memory_order_relaxed);
  game_.update_before_processes(step);
  // The request to look is tested last, so it is used up only by a step that would otherwise go
  // undrawn; one made during a drawn step waits for the next such step.
  if (!quit_posted_ && next_ < steps_.size() && !steps_[next_].drawn && !std::exchange(look_asked_, false)) {
    frame_control.skip_draw = 1;
    undrawn_frame_ran_ = true;
  }
}

void play_driver::draw_after_processes()
{
  game_.draw_after_processes();
  frame_drawn_ = true;
  after_frame();
}

void play_driver::after_frame()
{
  picture_read_ = false;
  // Releases come before the step, so a key the step presses now is not counted down in the same
  // frame.
  release_keys();
  if (!quit_posted_ && next_ < steps_.size()) {
    step& current = steps_[next_];
    // The step is run in place inside steps_, so it must not add steps itself: the vector could
    // move it while it runs. With a budget of 1 it may answer false once; a second false fails it
    // and leaves next_ where it is, so finished() stays false.
    if (current.run(*this)) {
      ++next_;
      step_frames_ = 0;
    } else if (++step_frames_ > current.budget) {
      fail("not done within " + std::to_string(current.budget) + " frames");
      push_quit();
    }
  }
  if (next_ == steps_.size()) push_quit();
  // Cleared only after the step has run, so that the next frame, if undrawn, is not taken for one
  // that may be looked at.
  frame_drawn_ = false;
}
