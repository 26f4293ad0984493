// The game window on a 1280x720 desktop whose window manager puts a title
// bar and a border around it: the framed window lies on the screen with the
// game's shape, and a pointer the desktop moves over it, as a mouse or
// another program moves it, is where the game reads it.
#include "platform/gtk_display.h"
#include "platform/pointer.h"
#include "shell/main_window.h"
#include "shell/message_loop.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last: Xlib's macros (None, Bool, Status...) would change the names of the
// headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

// Whether a window manager has announced itself on the root window.
bool window_manager_running()
{
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &data) == Success &&
                     count == 1;
  if (data) XFree(data);
  XCloseDisplay(display);
  return found;
}

// Runs `step` until it answers true, the window's messages handled as the
// game's loop handles them, for at most thirty seconds (a loaded machine
// can take seconds to bring a window manager up); whether it did.
template <class Step>
bool pump_until(Step step)
{
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < give_up) {
    DispatchWaitingMessages();
    if (step()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A window manager of the case's own, ended with it: the child that runs
// the case must not leave it holding the pipe its parent reads to the end.
class window_manager_t {
 public:
  window_manager_t()
  {
    const char* argv[] = {"openbox", nullptr};
    if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
  }
  ~window_manager_t()
  {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  window_manager_t(const window_manager_t&) = delete;
  window_manager_t& operator=(const window_manager_t&) = delete;
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};

// The game's window, shown once the window manager has come up.
bool show_the_game_window(const window_manager_t& manager)
{
  if (!manager.started() || !pump_until(window_manager_running)) {
    std::fprintf(stderr, "no window manager came up\n");
    return false;
  }
  if (!gtk_display_available() || !main_window::CreateMainWindow()) {
    std::fprintf(stderr, "the game window was not made\n");
    return false;
  }
  return true;
}

// The frame the window manager drew around the client, once it has.
bool frame_known(SDL_Window* window)
{
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top > 0;
}

// Where the window stands once the manager has framed it, moved and sized it
// as it was asked to: 0 when the framed window lies on the 1280x720 screen
// with the game's shape.
int place_of_the_window()
{
  const window_manager_t manager;
  if (!show_the_game_window(manager)) return 2;
  SDL_Window* window = main_window::window_sdl();
  const bool fits = pump_until([window] {
    int top = 0, left = 0, bottom = 0, right = 0, x = 0, y = 0, w = 0, h = 0;
    if (!frame_known(window)) return false;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    const bool on_screen = x - left >= 0 && y - top >= 0 && x + w + right <= 1280 && y + h + bottom <= 720;
    return on_screen && std::abs(w * 720 - h * 1280) <= 1280;
  });
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  std::fprintf(stderr, "the client is %dx%d at %d,%d\n", w, h, x, y);
  return fits ? 0 : 1;
}

// The pointer moved by another program (xdotool, through the X server's test
// extension) to points of the window: 0 when each is read where it went.
int pointer_moved_by_the_desktop()
{
  const window_manager_t manager;
  if (!show_the_game_window(manager)) return 2;
  SDL_Window* window = main_window::window_sdl();
  pump_until([window] { return frame_known(window); });
  int failures = 0;
  for (const POINT target : {POINT{300, 200}, POINT{640, 380}, POINT{900, 500}}) {
    POINT screen = target;
    ClientToScreen(window, &screen);
    if (run_program("xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y)).status != 0)
      return 3;
    // The window hears of the move through its own events.
    pump_until([window, target] {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      return SDL_GetMouseFocus() == window && x == target.x && y == target.y;
    });
    POINT read{};
    GetCursorPos(&read);
    ScreenToClient(window, &read);
    std::fprintf(stderr, "moved to %ld,%ld, read at %ld,%ld\n", long(target.x), long(target.y), long(read.x),
                 long(read.y));
    failures += read.x != target.x || read.y != target.y;
  }
  return failures == 0 ? 0 : 1;
}

// Each case runs in a child that ends without exit handlers: the window's
// GL context cannot be torn down without the driver leaving allocations.
class GameWindowOnADesktop : public ::testing::Test {
 protected:
  void SetUp() override
  {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
  }

 private:
  temp_folder folder_;
};

TEST_F(GameWindowOnADesktop, TheFramedWindowFitsTheScreenWithTheGamesShape)
{
  EXPECT_EXIT(std::_Exit(place_of_the_window()), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameWindowOnADesktop, APointerTheDesktopMovesIsReadWhereItIs)
{
  EXPECT_EXIT(std::_Exit(pointer_moved_by_the_desktop()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
