/*
 * Keeps the shell's one global frame state and turns clock readings into the step that drives the
 * process stack. A frame measures the step against last_time, overrides it for a pause, a repaint
 * or a single step, and then runs the update passes with it. Measuring and adjusting also write
 * the state (last_time, skip_counter, paused), so a second call in the same frame gives another
 * answer.
 */
#include "shell/frame_control.h"

#include "platform/clock.h"
#include "shell/process.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <thread>

FrameControl frame_control;

namespace {

constexpr double kShortestStep = 1.0 / 990.0;
constexpr double kLongestStep = 1.0 / 15.0;
constexpr double kSingleStep = 1.0 / 30.0;

// Moving last_time up to now makes the difference 0, so time spent inactive or paused never
// arrives as one large step. A last_time of 0.0 means that no reading was taken yet.
void restart_measurement_if_stopped(double now)
{
  FrameControl& f = frame_control;
  if (f.last_time == 0.0 || f.active == 0 || f.paused != 0) f.last_time = now;
}

void update_pass(double step)
{
  ++frame_control.update_passes;
  std::vector<CProcess*>& stack = CProcess::Stack();
  if (stack.empty()) return;
  if (CProcess* menu = CProcess::Find("SystemMenu")) {
    // The stack size is read after the menu's update, which may itself have changed the stack.
    if (menu->Update(step) != 0 && stack.size() >= 2) {
      CProcess* beneath = stack[stack.size() - 2];
      if (beneath != menu && beneath->active) beneath->Update(step);
    }
    return;
  }
  CProcess* top = stack.back();
  if (top->active) top->Update(step);
}

}  // namespace

frame_clock system_frame_clock()
{
  return {GetPreciseTime, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

double measure_frame_step(bool normal, const frame_clock& clock)
{
  FrameControl& f = frame_control;
  double now = clock.now();
  if (f.skip_counter > 0) {
    if (normal) --f.skip_counter;
    f.last_time = now;
  } else {
    restart_measurement_if_stopped(now);
  }
  double step = now - f.last_time;
  // A paused frame measures 0 and lands here too: it sleeps 1 ms, restarts again and still returns
  // 0.
  if (step < kShortestStep) {
    clock.sleep_ms(1);
    now = clock.now();
    restart_measurement_if_stopped(now);
    step = now - f.last_time;
  }
  f.last_time = now;
  // A stall of 0.2 s becomes 1/15 s. Zero passes unclamped, so that adjust_frame_step can tell
  // that nothing was measured.
  if (step > 0) step = std::max(std::min(step, kLongestStep), kShortestStep);
  return step;
}

double adjust_frame_step(double step, bool normal)
{
  FrameControl& f = frame_control;
  if (normal && step <= 0) step = std::numeric_limits<double>::min();
  if (f.dialog_box_mode || f.paused || !normal) step = 0.0;
  // Tested after the zeroing above, so a single step moves even a paused shell.
  if (f.single_step) {
    f.paused = 1;
    step = kSingleStep;
  }
  return step;
}

std::string top_process_name()
{
  CProcess* top = CProcess::Top();
  return top ? top->Name() : std::string();
}

void update_processes(double step, std::string before)
{
  // Repeats carry step 0, so the measured time is spent once however often the top changes.
  for (;;) {
    update_pass(step);
    std::string after = top_process_name();
    if (after == before) return;
    before = std::move(after);
    step = 0.0;
  }
}
