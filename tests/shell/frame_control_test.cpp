#include "shell/frame_control.h"
#include "shell/process.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// A clock the test moves; a sleep advances it by the time slept.
double fake_now = 0.0;
int sleeps = 0;
frame_clock fake_clock()
{
  return {[] { return fake_now; },
          [](int ms) {
            ++sleeps;
            fake_now += ms / 1000.0;
          }};
}

class FrameStep : public ::testing::Test {
 protected:
  void SetUp() override
  {
    frame_control = FrameControl{};
    fake_now = 100.0;
    sleeps = 0;
  }
};

}  // namespace

TEST_F(FrameStep, StepIsClampedAndShortFramesSleep)
{
  measure_frame_step(true, fake_clock());  // the first frame starts the measurement
  struct row {
    double elapsed;
    double step;
    int sleeps;
  };
  const row rows[] = {
      {1.0, 1.0 / 15.0, 0},  // a long stall advances at most 1/15 s
      {0.010, 0.010, 0},     // an ordinary frame
      {0.0005, 0.0015, 1},   // too short: sleep 1 ms and measure again
  };
  for (const row& r : rows) {
    // Measured from a fresh base each time, so that rounding does not add up.
    frame_control.last_time = fake_now = 100.0;
    sleeps = 0;
    fake_now += r.elapsed;
    EXPECT_NEAR(measure_frame_step(true, fake_clock()), r.step, 1e-9) << r.elapsed;
    EXPECT_EQ(sleeps, r.sleeps);
  }
}

TEST_F(FrameStep, PauseSingleStepAndRepaint)
{
  EXPECT_EQ(adjust_frame_step(0.0, true), std::numeric_limits<double>::min());
  EXPECT_EQ(adjust_frame_step(0.02, false), 0.0) << "a repaint has no step";
  frame_control.paused = 1;
  EXPECT_EQ(adjust_frame_step(0.02, true), 0.0) << "paused frames still run, with step 0";
  frame_control.single_step = 1;
  EXPECT_DOUBLE_EQ(adjust_frame_step(0.02, true), 1.0 / 30.0);
  EXPECT_EQ(frame_control.paused, 1);
  frame_control.paused = 0;
  frame_control.dialog_box_mode = 1;
  frame_control.single_step = 0;
  EXPECT_EQ(adjust_frame_step(0.02, true), 0.0);
}

namespace {

std::vector<std::string> updates;

struct recording : CProcess {
  recording(const char* name, int32_t result) : CProcess(name), result(result) {}
  int32_t Update(double step) override
  {
    updates.push_back(Name() + ":" + std::to_string(step));
    if (on_update) on_update();
    return result;
  }
  int32_t result;
  std::function<void()> on_update;
};

}  // namespace

TEST(ProcessUpdate, SystemMenuDecidesWhetherTheSceneBeneathRuns)
{
  updates.clear();
  recording scene("Script", 1);
  {
    recording menu("SystemMenu", 0);
    update_processes(0.5, top_process_name());
    EXPECT_EQ(updates, std::vector<std::string>{"SystemMenu:0.500000"});
    updates.clear();
    menu.result = 1;
    update_processes(0.5, top_process_name());
    EXPECT_EQ(updates, (std::vector<std::string>{"SystemMenu:0.500000", "Script:0.500000"}));
  }
  updates.clear();
  scene.active = 0;
  update_processes(0.5, top_process_name());
  EXPECT_TRUE(updates.empty()) << "an inactive top process is not updated";
}

TEST(ProcessUpdate, ANewTopProcessGetsAZeroStepUpdateAtOnce)
{
  updates.clear();
  recording scene("Script", 1);
  std::unique_ptr<recording> title;
  scene.on_update = [&] {
    scene.on_update = nullptr;
    title = std::make_unique<recording>("Title", 1);
  };
  update_processes(0.25, top_process_name());
  EXPECT_EQ(updates, (std::vector<std::string>{"Script:0.250000", "Title:0.000000"}));
}

TEST(ProcessUpdate, ATopChangedBeforeTheUpdatePassAlsoGetsItsZeroStepUpdate)
{
  // The name is taken at frame start; the sprite, plane, menu and widget
  // updates that run before the pass may already have replaced the top.
  updates.clear();
  recording title("Title", 1);
  update_processes(0.25, "Script");
  EXPECT_EQ(updates, (std::vector<std::string>{"Title:0.250000", "Title:0.000000"}));
}
