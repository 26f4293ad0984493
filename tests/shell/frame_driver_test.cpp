#include "shell/frame_driver.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// A clock that moves 0.3 s at every reading, so that a frame that read it
// twice would see two different times.
double stepped_now = 0.0;
frame_clock stepped_clock()
{
  return {[] { return stepped_now += 0.3; }, [](int) {}};
}

int clears = 0;
int presents = 0;

class FrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    root_ = std::filesystem::temp_directory_path() / ("frame-driver-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    setenv("GAME_USER_ROOT", root_.c_str(), 1);
    ASSERT_NE(main_window::CreateMainWindow(), nullptr);
    // The GL driver stays loaded after the window goes: unloading it would
    // turn its own lasting allocations into leaks of an unknown module.
    static const bool gl_library_kept = SDL_GL_LoadLibrary(nullptr) == 0;
    ASSERT_TRUE(gl_library_kept);
    frame_control = FrameControl{};
    stepped_now = 10.0;
    clears = presents = 0;
    saved_ = services();
    shell_services& s = services();
    s.test_cooperative_level = [] { return S_OK; };
    s.clear_to_black = [] { ++clears; };
    s.present = [] {
      ++presents;
      return S_OK;
    };
  }
  void TearDown() override
  {
    services() = saved_;
    main_window::DestroyMainWindow();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  shell_services saved_;
};

}  // namespace

TEST_F(FrameDriverTest, AHiddenOrMinimisedWindowDrawsNothing)
{
  SDL_Window* w = main_window::window_sdl();
  SDL_ShowWindow(w);
  PresentFrame(true, stepped_clock());
  EXPECT_EQ(presents, 1);
  SDL_HideWindow(w);
  PresentFrame(true, stepped_clock());
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(presents, 1);
  EXPECT_EQ(frame_control.draw_passes, 1u);
}

TEST_F(FrameDriverTest, TheFrameRateCountsEachFrameAtItsOwnTime)
{
  SDL_ShowWindow(main_window::window_sdl());
  // The first frame measures twice (its step is 0 and it sleeps), so frames
  // fall at 10.6, 10.9, 11.2, 11.5 and 11.8; the fifth closes the count of
  // the four before it, over 1.2 s.
  for (int i = 0; i < 5; ++i) PresentFrame(true, stepped_clock());
  EXPECT_EQ(frame_control.frames_last_second, 4);
  EXPECT_NEAR(frame_control.rate_interval, 1.2, 1e-9);
  EXPECT_EQ(frame_control.frames_this_second, 1);
}
