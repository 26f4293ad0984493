/*
 * Runs one frame from the time step to the present, holding the device, the input and the process
 * stack to a fixed order. The step is measured and adjusted first, then a failed device or a
 * requested mode switch is dealt with, and only then does the scene begin. Processes update inside
 * the scene, drawing may be left out, and the paths that began a scene also end it. The pause,
 * single-step, skip and rate fields of frame_control are shared with the code that raises them.
 */
#include "shell/frame_driver.h"

#include "foundation/log.h"
#include "platform/d3d9_types.h"
#include "platform/hresult.h"
#include "platform/window_messages.h"
#include "shell/ambient_pace.h"
#include "shell/cursor_shape.h"
#include "shell/draw_hooks.h"
#include "shell/frame_control.h"
#include "shell/frame_overlay.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/screen_disguise.h"
#include "shell/shell_services.h"
#include "shell/window_flags.h"

#include <string>

namespace {

// A count and not a flag: if a frame starts inside another, the outer one still counts as in
// progress after the inner one ends.
int frames_in_progress = 0;

struct frame_scope {
  frame_scope() { ++frames_in_progress; }
  ~frame_scope() { --frames_in_progress; }
  frame_scope(const frame_scope&) = delete;
  frame_scope& operator=(const frame_scope&) = delete;
};

void count_frame_rate(double now)
{
  FrameControl& f = frame_control;
  if (f.rate_base_time == 0.0) f.rate_base_time = now;
  if (now - f.rate_base_time > 1.0) {
    f.frames_last_second = f.frames_this_second;
    // The frame that closes an interval is the first of the next, hence 1. With readings at 0.0,
    // 0.5 and 1.1 s the third closes an interval of 1.1 s with 2 frames.
    f.frames_this_second = 1;
    f.rate_interval = now - f.rate_base_time;
    f.rate_base_time = now;
  } else {
    ++f.frames_this_second;
  }
}

}  // namespace

bool FrameInProgress() { return frames_in_progress > 0; }

void PresentFrame(bool normal, const frame_clock& clock)
{
  const frame_scope scope;
  FrameControl& f = frame_control;
  std::string name_before = top_process_name();
  if (f.paused == 0 && screen_disguise_active) f.paused = 1;
  device_service& device = *shell_device();
  frame_service& frame = *shell_frame();
  double step = measure_frame_step(normal, clock);
  // Leaving after the measurement keeps last_time current, so a restored window does not see the
  // hidden time as one step.
  if (main_window::minimized_or_hidden()) return;
  step = adjust_frame_step(step, normal);
  begin_ambient_frame(step);

  const HRESULT level = device.test_cooperative_level();
  if (FAILED(level) || f.mode_switch_request != 0) {
    // A lost device ends the frame before a scene begins, and a pending mode switch stays set for
    // a later frame.
    if (level == D3DERR_DEVICELOST) return;
    const int32_t request = f.mode_switch_request;
    // A negative request gives 1 and a positive one 0. With no request only the device failed, and
    // the present mode is set again.
    const int full = request < 0 ? 1 : request > 0 ? 0 : (main_window::windowed_state ? 0 : 1);
    main_window::ChangeScreen(full);
    SetCursorShape(4);
    if (request != 0) {
      f.mode_switch_request = 0;
      PostMainThreadRequest(WM_DISPLAY_CHANGE_FAILED, 0, full);
    }
  }

  input_service& input = *shell_input();
  input.add_time(step);
  if (normal) input.poll_pad_shortcut();
  frame.update_before_processes(step);
  device.begin_scene();

  update_processes(step, std::move(name_before));

  if (f.skip_draw) {
    // The flag covers one frame. The scene begun above must still be ended, though nothing is
    // presented.
    f.skip_draw = 0;
    if (const HRESULT hr = device.end_scene(); FAILED(hr)) debug_log("D3D_EndScene %s", HresultName(hr));
    return;
  }

  // A frame that stepped nothing while the screen only waits on the player
  // would draw the picture the screen shows: it draws nothing, and its
  // present keeps the pace as for any unchanged frame. What changed besides
  // shows on the next frame, which steps.
  const bool draws = active_disguise != nullptr || !ambient_frame_still() || frame.picture_wanted();
  if (draws) {
    ++f.draw_passes;
    if (!shell_scenario()->script_frame_exists()) {
      device.clear_to_black();
    } else if (CProcess* top = CProcess::Top(); top && top->visible) {
      top->Draw();
    }
    device.reset_2d_state();
    frame.draw_after_processes();
    RunTopLevelDrawHooks(false);
  }
  f.single_step = 0;
  // The frame's own time: the reading its step was measured with.
  if (f.rate_base_time == 0.0) f.rate_base_time = f.last_time;
  if (draws) DrawFrameOverlay();
  count_frame_rate(f.last_time);
  UpdateCursor(step);
  if (draws) DrawSoftwareCursor();

  // A disguise decides whether the frame is shown, over its black screen.
  const bool presenting = !active_disguise || active_disguise->Draw();
  if (const HRESULT hr = device.end_scene(); FAILED(hr)) debug_log("D3D_EndScene %s", HresultName(hr));
  if (!presenting) return;
  const HRESULT hr = device.present();
  if (FAILED(hr)) {
    log_hresult("D3DApplication::Present", hr);
    // Only this error resets the device at once; after others the next frame's cooperative-level
    // test decides.
    if (hr == D3DERR_DRIVERINTERNALERROR) {
      device.reset_device();
    } else {
      debug_log("D3D_Present %s", HresultName(hr));
    }
  }
}

void RunFrame(bool normal)
{
  PresentFrame(normal);
  if (frame_control.repeat_frame) {
    // Cleared before the second frame, so a repeat asked for during that frame waits for the next
    // call instead of looping here.
    frame_control.repeat_frame = 0;
    PresentFrame(normal);
  }
}
