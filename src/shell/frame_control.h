#pragma once
// The frame state of the shell and the two pure steps of a frame: measuring
// the time step and updating the processes.
#include <cstdint>
#include <string>

struct FrameControl {
  int32_t paused = 0;
  int32_t single_step = 0;
  int32_t skip_counter = 0;
  int32_t repeat_frame = 0;
  int32_t skip_draw = 0;
  int32_t mode_switch_request = 0;
  int32_t dialog_box_mode = 0;
  int32_t active = 1;
  double last_time = 0.0;
  uint32_t update_passes = 0;
  uint32_t draw_passes = 0;
  double rate_base_time = 0.0;
  int32_t frames_this_second = 0;
  int32_t frames_last_second = 0;
  double rate_interval = 0.0;
};

extern FrameControl frame_control;

// Where a frame reads the time and how it waits; tests drive their own.
struct frame_clock {
  double (*now)();
  void (*sleep_ms)(int milliseconds);
};
frame_clock system_frame_clock();

// The step of this frame in seconds: the time since the last frame, with a
// 1 ms sleep below 1/990 s, clamped to [1/990 s, 1/15 s]. The skip counter,
// an inactive window or a pause restart the measurement.
double measure_frame_step(bool normal, const frame_clock& clock);

// The step after the frame's own rules: the smallest positive step for a
// normal frame that measured none, 0 while paused, in dialog-box mode or on
// a repaint, and exactly 1/30 s for a single step (which pauses again).
double adjust_frame_step(double step, bool normal);

// The top process's name; empty when the stack is empty. A frame takes it
// first of all, before anything it runs can change the top.
std::string top_process_name();

// The update pass and its repetitions: the top process (or the system menu
// and, when it allows, the process beneath) advances by the step. When the
// top is no longer the one named `name_before` (the name taken at frame
// start), the new top gets an immediate update with step 0, as often as the
// top changes.
void update_processes(double step, std::string name_before);
