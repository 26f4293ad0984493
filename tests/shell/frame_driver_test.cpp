/*
 * Runs single frames through PresentFrame over fake services and a fake process, which append a
 * word per call to one shared list, and compares that list with the expected order. Each test body
 * runs inside a gtest exit-test child that has a real main window, so its verdict comes back only
 * as the exit status and its details only through stderr. Other checks read the window's geometry
 * or what the frame left in frame_control. Fakes have to be installed before the frame runs, and
 * the list cleared between frames that are judged separately.
 */
#include "shell/frame_driver.h"
#include "shell/ambient_pace.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "shell/process.h"
#include "shell/screen_disguise.h"
#include "shell/settings.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Shared by all the fakes below. It starts empty in each test because the threadsafe death test
// style runs the child as a fresh process.
std::vector<std::string> calls;
double now = 1.0;
// Each reading moves the time on by 1/60 s, so two readings never agree and a step between them
// stays under the 1/15 s limit. Sleeping does nothing, so no test really waits.
const frame_clock stepping_clock{[] { return now += 1.0 / 60.0; }, [](int) {}};

// A device that is ready to draw. The comma expressions record the call first and then give S_OK
// as the result.
struct ready_device : null_device_service {
  HRESULT test_cooperative_level() override { return S_OK; }
  HRESULT begin_scene() override { return calls.push_back("begin scene"), S_OK; }
  void clear_to_black() override { calls.push_back("clear"); }
  void reset_2d_state() override { calls.push_back("2d state"); }
  HRESULT end_scene() override { return calls.push_back("end scene"), S_OK; }
  HRESULT present() override { return calls.push_back("present"), S_OK; }
};

struct drawn_script : null_scenario_service {
  bool script_frame_exists() override { return true; }
};

// Records the two hooks on either side of the process pass. A test sets `wanted` to make
// picture_wanted ask for drawing.
struct watched_frame : null_frame_service {
  void update_before_processes(double) override { calls.push_back("before processes"); }
  void draw_after_processes() override { calls.push_back("after processes"); }
  bool picture_wanted() override { return wanted; }
  bool wanted = false;
};

struct watched_process : CProcess {
  watched_process() : CProcess("Script") {}
  int32_t Update(double) override { return calls.push_back("update"), 1; }
  void Draw() override { calls.push_back("draw"); }
};

// A screen that only waits on the player, as a battle's command phase does.
struct waiting_process : watched_process {
  int32_t Update(double) override
  {
    // Asked for again in every update, and the update itself is still recorded, so a frame left
    // undrawn can be told from one that never ran.
    request_ambient_pace();
    return calls.push_back("update"), 1;
  }
};

// Runs `body` with the main window made, then ends: 0 when it returned
// true. The main window's GL context cannot be torn down without the driver
// leaving allocations behind, so this runs in a child that ends without exit
// handlers.
[[noreturn]] void with_window_then_exit(const std::function<bool()>& body)
{
  // The process id keeps children that run at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("frame-driver-test-" + std::to_string(getpid()));
  setenv("GAME_USER_ROOT", root.c_str(), 1);
  // Status 2 tells a window that could not be made from a body that returned false, which ends
  // with 1.
  if (!main_window::CreateMainWindow()) std::_Exit(2);
  const bool ok = body();
  // Removed by hand before the end, since _Exit runs no destructors or exit handlers.
  std::filesystem::remove_all(root);
  std::_Exit(ok ? 0 : 1);
}

// Runs one frame over a process with the frame service watched: true when
// the calls were the expected ones.
bool frame_calls_are(bool with_device, const std::vector<std::string>& expected)
{
  // The order of declaration matters: locals end in reverse, so the process goes first, then the
  // installs, and last the fakes that the installs refer to.
  ready_device device;
  null_device_service no_device;
  drawn_script scenario;
  watched_frame frame;
  const scoped_install<device_service> with_device_or_not(shell_device(), with_device ? device : no_device);
  const scoped_install<scenario_service> with_scenario(shell_scenario(), scenario);
  const scoped_install<frame_service> with_frame(shell_frame(), frame);
  watched_process process;
  PresentFrame(true, stepping_clock);
  // gtest shows the child's stderr when an exit expectation fails, so the calls actually made can
  // be read there.
  for (const std::string& call : calls) std::fprintf(stderr, "%s; ", call.c_str());
  std::fflush(stderr);
  return calls == expected;
}

}  // namespace

TEST(FrameDriver, FrameServiceRunsAroundTheProcesses)
{
  // The child re-runs the test program instead of continuing from a fork. gtest restores its flags
  // after each test, so every test here sets this again.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(with_window_then_exit([] {
                // The lists must be equal, so an extra call fails too: a plain frame may not
                // contain the "clear" that a disguise adds.
                return frame_calls_are(true, {"before processes", "begin scene", "update", "draw", "2d state",
                                              "after processes", "end scene", "present"});
              }),
              ::testing::ExitedWithCode(0), "");
}

TEST(FrameDriver, TheWindowOpensInsideTheDesktopsWorkAreaInTheGamesShape)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(with_window_then_exit([] {
                SDL_Window* window = main_window::window_sdl();
                SDL_Rect work{};
                // The index is negative when SDL cannot tell the display, and the first display is
                // then used.
                SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &work);
                int x = 0, y = 0, w = 0, h = 0;
                SDL_GetWindowPosition(window, &x, &y);
                SDL_GetWindowSize(window, &w, &h);
                std::fprintf(stderr, "work %dx%d, window %d,%d %dx%d\n", work.w, work.h, x, y, w, h);
                // The last term allows for whole-pixel rounding of a 16:9 shape: 1000x562 gives
                // 9000 - 8992 = 8 and passes, while 1000x561 gives 24 and fails.
                return x >= work.x && y >= work.y && x + w <= work.x + work.w && y + h <= work.y + work.h &&
                       std::abs(w * 9 - h * 16) < 16;
              }),
              ::testing::ExitedWithCode(0), "");
}

TEST(FrameDriver, WithoutADeviceNothingUpdatesOrDraws)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The frame service is installed here as well, so the empty list shows that even its "before
  // processes" hook is not reached.
  EXPECT_EXIT(with_window_then_exit([] { return frame_calls_are(false, {}); }), ::testing::ExitedWithCode(0), "");
}

TEST(FrameDriver, AHiddenOrMinimisedWindowDrawsNothing)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(with_window_then_exit([] {
                ready_device device;
                const scoped_install<device_service> with_device(shell_device(), device);
                SDL_ShowWindow(main_window::window_sdl());
                PresentFrame(true, stepping_clock);
                // Proves that this set-up does draw while shown; otherwise the empty list after
                // hiding would prove nothing.
                const bool shown_drew = !calls.empty() && calls.back() == "present";
                calls.clear();
                SDL_HideWindow(main_window::window_sdl());
                PresentFrame(true, stepping_clock);
                // The pass count must still be 1, from the shown frame alone.
                return shown_drew && calls.empty() && frame_control.draw_passes == 1;
              }),
              ::testing::ExitedWithCode(0), "");
}

TEST(FrameDriver, TheFrameRateCountsEachFrameAtItsOwnTime)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(with_window_then_exit([] {
                ready_device device;
                const scoped_install<device_service> with_device(shell_device(), device);
                SDL_ShowWindow(main_window::window_sdl());
                // A clock that moves 0.3 s at every reading, so that a frame
                // that read it twice would see two different times. The first
                // frame measures twice (its step is 0 and it sleeps), so frames
                // fall at 0.6, 0.9, 1.2, 1.5 and 1.8; the fifth closes the
                // count of the four before it, over 1.2 s.
                now = 0.0;
                const frame_clock coarse{[] { return now += 0.3; }, [](int) {}};
                frame_control = FrameControl{};
                for (int i = 0; i < 5; ++i) PresentFrame(true, coarse);
                std::fprintf(stderr, "%d frames over %f s", frame_control.frames_last_second,
                             frame_control.rate_interval);
                // At the fourth frame only 0.9 s have passed since the first, at the fifth 1.8 -
                // 0.6 = 1.2 s. The tolerance covers the rounding of the repeated 0.3.
                return frame_control.frames_last_second == 4 && std::abs(frame_control.rate_interval - 1.2) < 1e-9;
              }),
              ::testing::ExitedWithCode(0), "");
}

TEST(FrameDriver, ADisguisePausesAndPresentsItsBlackScreen)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(with_window_then_exit([] {
                // Starts from an unpaused state, so the pause found below comes from the disguise.
                frame_control = FrameControl{};
                settings::WindowDisguiseType = 1;
                if (!StartDisguise()) return false;
                // The process is still updated and drawn; the clear comes after all drawing and
                // before the scene ends, so the presented picture is black.
                const bool frame =
                    frame_calls_are(true, {"before processes", "begin scene", "update", "draw", "2d state",
                                           "after processes", "clear", "end scene", "present"});
                // The pause is read while the disguise is still active, and ending it must succeed
                // as well.
                return frame && frame_control.paused == 1 && active_disguise->End();
              }),
              ::testing::ExitedWithCode(0), "");
}

TEST(FrameDriver, AFrameThatSteppedNothingWhileTheScreenOnlyWaitsIsPresentedUndrawn)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      with_window_then_exit([] {
        ready_device device;
        drawn_script scenario;
        watched_frame frame;
        const scoped_install<device_service> with_device(shell_device(), device);
        const scoped_install<scenario_service> with_scenario(shell_scenario(), scenario);
        const scoped_install<frame_service> with_frame(shell_frame(), frame);
        SDL_ShowWindow(main_window::window_sdl());
        waiting_process process;
        // Each frame as d (drawn and presented) or - (only presented).
        const auto frames = [](int count) {
          std::string seen;
          for (int i = 0; i < count; ++i) {
            calls.clear();
            PresentFrame(true, stepping_clock);
            const bool drew = std::find(calls.begin(), calls.end(), "draw") != calls.end();
            // The scene is still begun, ended and presented, but the draw, the 2D reset and the
            // "after processes" hook are left out.
            const std::vector<std::string> undrawn{"before processes", "begin scene", "update", "end scene", "present"};
            // A question mark stands for a frame that fits neither pattern; it makes the
            // comparison fail and shows in the printed string which frame it was.
            seen += drew ? 'd' : calls == undrawn ? '-' : '?';
          }
          return seen;
        };
        const std::string waiting = frames(8);
        frame.wanted = true;
        // Going on as before, these four would read "d---"; a wanted picture makes each of them
        // draw.
        const std::string kept = frames(4);
        std::fprintf(stderr, "waiting %s, picture wanted %s\n", waiting.c_str(), kept.c_str());
        return waiting == "d---d---" && kept == "dddd";
      }),
      ::testing::ExitedWithCode(0), "");
}
