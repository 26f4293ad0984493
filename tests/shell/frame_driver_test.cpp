#include "shell/frame_driver.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "shell/process.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> calls;
double now = 1.0;
const frame_clock stepping_clock{[] { return now += 1.0 / 60.0; }, [](int) {}};

struct ready_device : null_device_service {
  HRESULT test_cooperative_level() override { return S_OK; }
  HRESULT begin_scene() override { return calls.push_back("begin scene"), S_OK; }
  void reset_2d_state() override { calls.push_back("2d state"); }
  HRESULT end_scene() override { return calls.push_back("end scene"), S_OK; }
  HRESULT present() override { return calls.push_back("present"), S_OK; }
};

struct drawn_script : null_scenario_service {
  bool script_frame_exists() override { return true; }
};

struct watched_frame : null_frame_service {
  void update_before_processes(double) override { calls.push_back("before processes"); }
  void draw_after_processes() override { calls.push_back("after processes"); }
};

struct watched_process : CProcess {
  watched_process() : CProcess("Script") {}
  int32_t Update(double) override { return calls.push_back("update"), 1; }
  void Draw() override { calls.push_back("draw"); }
};

// Runs one frame over a process with the frame service watched, then ends
// the process: 0 when the calls were the expected ones. The main window's
// GL context cannot be torn down without the driver leaving allocations
// behind, so the frame runs in a child that ends without exit handlers.
[[noreturn]] void frame_then_exit(bool with_device, const std::vector<std::string>& expected)
{
  const auto root = std::filesystem::temp_directory_path() / ("frame-driver-test-" + std::to_string(getpid()));
  setenv("GAME_USER_ROOT", root.c_str(), 1);
  if (!main_window::CreateMainWindow()) std::_Exit(2);
  ready_device device;
  null_device_service no_device;
  drawn_script scenario;
  watched_frame frame;
  const scoped_service<device_service> with_device_or_not(with_device ? device : no_device);
  const scoped_service<scenario_service> with_scenario(scenario);
  const scoped_service<frame_service> with_frame(frame);
  watched_process process;
  PresentFrame(true, stepping_clock);
  std::filesystem::remove_all(root);
  for (const std::string& call : calls) std::fprintf(stderr, "%s; ", call.c_str());
  std::fflush(stderr);
  std::_Exit(calls == expected ? 0 : 1);
}

}  // namespace

TEST(FrameDriver, FrameServiceRunsAroundTheProcesses)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(frame_then_exit(true, {"before processes", "begin scene", "update", "draw", "2d state",
                                     "after processes", "end scene", "present"}),
              ::testing::ExitedWithCode(0), "");
}

TEST(FrameDriver, WithoutADeviceNothingUpdatesOrDraws)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(frame_then_exit(false, {}), ::testing::ExitedWithCode(0), "");
}
