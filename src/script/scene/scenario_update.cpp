/*
 * Runs one frame of the scenario: timers and effects, then input, waits and at most one script
 * step, then the scene. Input and script run only while the main window is active; the scene
 * advances regardless. Input handlers share a consumed flag, so their order decides who gets a
 * key, and they talk to the waits through the shared input state. The script steps only in a frame
 * where no wait is left. Mode changes and a requested restart are handled last.
 */
#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/direct_sound.h"
#include "backends/input/di_application.h"
#include "platform/clock.h"
#include "platform/input/virtual_keys.h"
#include "platform/pointer.h"
#include "script/message/back_voices.h"
#include "script/message/voices.h"
#include "script/scene/links.h"
#include "script/scene/model_interactions.h"
#include "script/scenario_input.h"
#include "script/scenario_keys.h"
#include "script/scenario_process.h"
#include "script/scene/scenario_sounds.h"
#include "script/scene/scene_actions.h"
#include "script/scene/stand_touches.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_host.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "script/value_viewer.h"
#include "shell/frame_control.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

namespace {

// The pointer lies on the picture of the main window.
bool CursorInside()
{
  SDL_Window* window = main_window::window_sdl();
  POINT point{};
  // Any failed query counts as outside, so clicks that need the pointer inside are ignored.
  if (!window || !GetCursorPos(&point) || !ScreenToClient(window, &point)) return false;
  const int32_t w = main_window::screen_width, h = main_window::screen_height;
  const POINT buffer = ClientToBuffer(window, w, h, point);
  return buffer.x >= 0 && buffer.y >= 0 && buffer.x < w && buffer.y < h;
}

bool Flag(SystemFlag flag) { return GetSystemFlag(flag); }

bool BacklogOpen() { return scenario_backlog()->view_open(); }

void EndPage(bool hide_layers)
{
  ScenarioInputState& in = ScenarioInput();
  in.page_wait = 0;
  scenario_message_window()->end_page(hide_layers);
}

// The cast is unchecked and relies on the name "Script" belonging to CScriptProcess alone; callers
// test for null.
CScriptProcess* TopScriptProcess() { return static_cast<CScriptProcess*>(CProcess::Find("Script")); }

// Decides when input_lock may end. Directions count while held down, the other keys by Pressed,
// and the stick once either axis reaches the threshold in either direction.
bool WatchedInputHeld()
{
  const int32_t threshold = StickThreshold();
  for (int key : {vk::LEFT, vk::UP, vk::RIGHT, vk::DOWN, vk::NUMPAD2, vk::NUMPAD4, vk::NUMPAD6, vk::NUMPAD8})
    if (Down(key)) return true;
  for (int key : {vk::RETURN, vk::NUMPAD_RETURN, vk::ESCAPE, vk::BACK})
    if (Pressed(key)) return true;
  for (int button : {0, 3, 1, 2})
    if (PadPressed(button)) return true;
  return KeyAssignment(4) || KeyAssignment(5) || std::abs(StickX()) >= threshold || std::abs(StickY()) >= threshold;
}

void CancelAtPageEnd(bool inside, bool& consumed)
{
  ScenarioInputState& in = ScenarioInput();
  CScriptProcess* top = TopScriptProcess();
  // Applies only at a page wait of a script that has set a cancel label.
  if (Flag(DisableInput) || !in.page_wait || !top || top->cancelLabel.empty()) return;
  const bool cancel = (MousePressed(1) && inside) || Pressed(vk::ESCAPE) || Pressed(vk::BACK) || Pressed(vk::SPACE) ||
                      KeyAssignment(5) || PadPressed(1) || PadPressed(2);
  if (!cancel) return;
  top->cancelInput = 1;
  PlayScenarioSound(u"se002");
  // Keeps Advance and HideInput, which test some of the same keys, from acting on this press too.
  consumed = true;
  in.page_wait = 0;
  ResetWheel();
  if (g_input) DIApplication::SyncState(false);
}

// The caller passes the same variable as `consumed` and `consumed_out`; the first is a copy, so
// writing the second does not disturb the tests here.
void Advance(bool consumed, bool menu_open, bool stick_edge, bool& inside, bool& consumed_out)
{
  ScenarioInputState& in = ScenarioInput();
  message_window_service& window = *scenario_message_window();
  if (Flag(DisableInput) || consumed || menu_open || BacklogOpen()) return;
  const bool shown = window.window_shown();
  const int32_t wheel_step = g_input ? g_input->wheel_step : 0;
  // The comparison is strict: with a wheel_step of 2, a sum of -2 does nothing and -3 advances.
  const bool wheel_advance = wheel_step > 0 && in.wheel < -wheel_step && in.wheel_block_time <= 0;
  // While the windows are hidden the cancel keys advance as well, which brings the windows back
  // below.
  const bool advance = wheel_advance || stick_edge || in.pending_advance || (MousePressed(0) && inside) ||
                       (!shown && (Pressed(vk::ESCAPE) || Pressed(vk::BACK) || KeyAssignment(5))) ||
                       Pressed(vk::RETURN) || Pressed(vk::NUMPAD_RETURN) || KeyAssignment(4) || Pressed(vk::DOWN) ||
                       Pressed(vk::NUMPAD2) || KeyAssignment(1) || PadPressed(0) || PadPressed(3);
  if (!advance) {
    // An upward turn past the step is dropped, so a later downward turn need not work it off
    // first.
    if (wheel_step > 0 && in.wheel > wheel_step && in.wheel_block_time <= 0) ResetWheel();
    return;
  }
  scenario_backlog()->jump_cursor_off_buttons(inside);
  in.pending_advance = 0;
  // One advance does one thing: it completes text still appearing, else ends the page, else shows
  // the hidden windows again.
  if (in.page_wait) {
    if (shown && window.text_appearing()) {
      window.complete_text();
      if (wheel_advance) {
        // A wheel turn that completes the text leaves a second advance behind, which ends the page
        // in a later frame without more input.
        in.pending_advance = 1;
      } else if (in.text_remaining_time > 0) {
        // The rest of the text's time becomes a wait in milliseconds, so 1.5 gives 1500; WaitsOver
        // counts it down and then ends the page. In auto mode the setting can drop it.
        in.wait_remaining =
            settings::MsgAutoNoVoiceToSkip && Flag(MsgAutoMode) ? 0 : uint32_t(in.text_remaining_time * 1000.0);
        in.text_remaining_time = 0;
      }
    } else if (shown) {
      EndPage(true);
      in.wait_remaining = 0;
      in.voice_end_time = 0;
      if (in.strict_wait == 1) in.strict_wait = -1;
      if (settings::VoiceSkip) StopAllVoices();
    } else {
      window.show_window();
    }
  }
  // With MsgSkipLowCancel set, an advance while links are shown leaves skipping on.
  if (!(settings::MsgSkipLowCancel && GetLinkState().shown)) StopSkipping();
  consumed_out = true;
  ResetWheel();
  // Ending the page above has already zeroed this, so it covers the other cases. A voice wait
  // broken off here stores -1 in strict_wait, while one that runs out in WaitsOver stores 0.
  if (in.voice_end_time != 0) {
    in.strict_wait = -1;
    in.voice_end_time = 0;
  }
}

// The hide input: it ends auto and skip, closes the backlog, or hides the
// windows (shows them again) while the page waits.
void HideInput(bool consumed, bool menu_open, bool inside)
{
  ScenarioInputState& in = ScenarioInput();
  if (Flag(DisableInput) || consumed || menu_open) return;
  if (!scenario_message_window()->page_shown() && !BacklogOpen()) return;
  if (!(MousePressed(1) && inside) && !Pressed(vk::SPACE) && !Pressed(vk::ESCAPE) && !KeyAssignment(5)) return;
  // Modes come before the backlog and the windows, so the first press only ends them and another
  // is needed to close or hide something.
  if (Flag(MsgSkipMode) || Flag(MsgAutoMode)) {
    StopSkipping();
    if (Flag(MsgAutoMode)) scenario_reading_modes()->end_auto_mode();
  } else if (BacklogOpen()) {
    scenario_backlog()->close_view();
    PlayScenarioSound(u"se002");
  } else if (in.page_wait) {
    scenario_message_window()->toggle_windows_hidden();
    StopSkipping();
  }
}

// The waits of this frame; false while one still runs.
bool WaitsOver(double step, uint32_t milliseconds, bool menu_open)
{
  ScenarioInputState& in = ScenarioInput();
  in.wait_time = Flag(MsgSkipFlag) ? 0 : std::max(0.0, in.wait_time - step);
  in.elapsed_ms += milliseconds;
  // Comes before the flag tests below, so a disabled skip cannot carry this frame past a page.
  if (Flag(DisableInput) || Flag(DisableSkip)) StopSkipping();
  // These hold even while skipping, and the countdowns below stand still behind them.
  if (in.wait_time != 0 || in.link_wait_count != 0 || scenario_scene()->choice_blocking() || menu_open || BacklogOpen())
    return false;
  const bool auto_mode = Flag(MsgAutoMode);
  if (auto_mode && in.wait_remaining != 0 && !PlayingVoices().empty()) {
    // In auto mode one voice still playing holds the countdown; it goes on once all have ended.
    for (DSSound* voice : PlayingVoices())
      if (voice && (voice->GetStatus() & DSBSTATUS_PLAYING)) return false;
    StopAllVoices();
  }
  if (Flag(MsgSkipFlag)) {
    in.wait_remaining = 0;
    in.voice_end_time = 0;
    if (in.strict_wait == 1) in.strict_wait = -1;
  } else {
    // A wait no longer than the frame ends now, so the unsigned subtraction cannot wrap: 100 ms at
    // 16 ms a frame falls to 4 after six frames and ends in the seventh.
    if (in.wait_remaining > milliseconds) {
      in.wait_remaining -= milliseconds;
      return false;
    }
    if (in.wait_remaining != 0) {
      EndPage(false);
      in.wait_remaining = 0;
    }
    if (in.voice_end_time != 0) {
      // An absolute clock time, unlike the countdown above.
      if (GetPreciseTime() < in.voice_end_time) return false;
      in.voice_end_time = 0;
      in.strict_wait = 0;
    }
  }
  if (in.page_wait) {
    if (auto_mode) {
      in.page_wait = 0;
      // Auto mode turns the page wait into a timed one that later frames count down. The clamp
      // keeps a negative interval from becoming a huge unsigned wait.
      in.wait_remaining = uint32_t(std::max(0, settings::MsgAutoInterval));
      in.auto_wait = settings::MsgAutoInterval;
      scenario_message_window()->advance_auto_indicator();
      return false;
    }
    // Without auto or skip the page stays until the player advances or cancels.
    if (!Flag(MsgSkipFlag)) return false;
    if (BacklogOpen()) {
      scenario_backlog()->close_view();
      return false;
    }
    EndPage(true);
    if (settings::VoiceSkip) StopAllVoices();
  }
  in.saved_page_wait = 0;
  in.auto_wait = 0;
  return true;
}

// Steps 6 to 21 of a frame: everything that needs the player's window.
// `step` becomes the frame time the rest of the frame runs on.
void InputAndScript(double& step, uint32_t milliseconds, bool consumed, bool menu_open)
{
  ScenarioInputState& in = ScenarioInput();
  OpenValueViewerOnWord();
  UpdateProcessBelow(step);
  UpdateModelInteractions(step);
  RestoreTransforms();
  UpdateStandTouches(step);
  if (!Links().empty()) PadToLinkKeys(step);

  // Advance also reads pad button 3; consuming it here keeps the same press from ending the skip
  // mode it has just toggled.
  if (!consumed && !menu_open && PadPressed(3)) {
    scenario_reading_modes()->toggle_skip_mode();
    consumed = true;
  }
  if (scenario_reading_modes()->apply_skip_request()) consumed = true;
  scenario_message_window()->advance_fade(step, Flag(MsgSkipFlag));

  bool inside = CursorInside();
  // Set when a mode process covers the scenario, the lock lasts until every watched input is
  // released, so a key held across the change does nothing here.
  if (in.input_lock && !WatchedInputHeld()) in.input_lock = 0;
  // The returned step replaces the caller's too, so the scene step after this function uses it.
  // `milliseconds` was taken from the original step.
  step = scenario_backlog()->input(step, in.input_lock != 0, consumed, inside);
  if (!in.input_lock) CancelAtPageEnd(inside, consumed);

  bool stick_edge = false;
  // Reports the crossing once: with a threshold of 500, readings of 0, 600, 700 give an edge at
  // 600 only, and the stick must fall below 500 to arm again. A crossing under the lock is used
  // up.
  if (StickY() < StickThreshold()) {
    in.stick_down_armed = 1;
  } else if (in.stick_down_armed) {
    stick_edge = true;
    in.stick_down_armed = 0;
  }
  if (!in.input_lock) Advance(consumed, menu_open, stick_edge, inside, consumed);

  in.reveal_clock += step;
  scenario_message_window()->reveal_text(in.reveal_clock);
  HideInput(consumed, menu_open, inside);

  if (!WaitsOver(step, milliseconds, menu_open)) return;
  scenario_reading_modes()->save_read_marks();
  scenario_scene()->refresh_variable_viewer();
  if (CurrentScriptEngine()) RunScript();
}

}  // namespace

void UpdateProcessBelow(double step)
{
  // Works on a copy of the stack, so an Update that pushes or removes processes does not break the
  // loop.
  const std::vector<CProcess*> stack = CProcess::Stack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    CProcess* process = *it;
    // An inactive process ends the search: nothing beneath it is updated. Otherwise the topmost
    // process that is neither script nor system menu gets the step, and only that one.
    if (!process->active) return;
    if (process->Name() == "Script" || process->Name() == "SystemMenu") continue;
    process->Update(step);
    return;
  }
}

void RestoreTransforms()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  device->SetTransform(D3DTS_PROJECTION, &g_d3d_app->projection);
  device->SetTransform(D3DTS_VIEW, &g_d3d_app->view);
  device->SetTransform(D3DTS_WORLD, &g_d3d_app->world);
}

ScenarioInputState& ScenarioInput()
{
  static ScenarioInputState state;
  return state;
}

bool MainWindowActive()
{
  if (!frame_control.active) return false;
  SDL_Window* active = GetActiveWindow();
  // No active window reported counts as active; another window of the program being active stops
  // the input.
  return active == nullptr || active == main_window::window_sdl();
}

// Ends the mode and also clears the flag, which the rest of the frame tests directly. Auto mode is
// left alone.
void StopSkipping()
{
  scenario_reading_modes()->end_skip_mode();
  StoreSystemFlagValue(MsgSkipFlag, 0);
}

void ResetWheel() { ScenarioInput().wheel = g_input ? g_input->wheel_restart : 0; }

void UpdateScenario(double step)
{
  ScenarioInputState& in = ScenarioInput();
  bool consumed = false;
  // Input counts as consumed through the whole grace time, including the frame that uses up its
  // last part.
  if (in.input_grace_time > 0) {
    in.input_grace_time -= step;
    consumed = true;
  }
  if (in.wheel_block_time > 0) in.wheel_block_time -= step;
  const bool menu_open = shell_system_menu()->page_open();
  // Turns made while input is not accepted are thrown away, so they cannot advance the text once a
  // menu closes.
  if (settings::WheelEnable && g_input && g_input->wheel_step > 0) {
    if (Flag(DisableInput) || consumed || menu_open)
      ResetWheel();
    else
      in.wheel += g_input->mouse.wheel;
  }
  scenario_effects()->update(step);
  // A positive step counts as at least 1 ms, so very short frames still run down the waits: 0.0004
  // gives 1, 0.0166 gives 16.
  const uint32_t milliseconds = step > 0 ? std::max<uint32_t>(1, uint32_t(step * 1000.0)) : 0;

  if (MainWindowActive()) InputAndScript(step, milliseconds, consumed, menu_open);

  UpdateSceneObjects(step);
  if (d3d_device()) D3D_SetRenderTarget(nullptr);
  scenario_scene()->update_snapshot();
  UpdateBackVoicePlayers(step);

  // A different process on top means a mode covers the scenario: its scene is cleared, fully
  // unless it is "Camp".
  if (const CProcess* top = CProcess::Top(); top && top->Name() != "Script" && top->Name() != "SystemMenu") {
    scenario_scene()->reset_for_mode_change(top->Name() != "Camp");
    in.input_lock = 1;
  }
  // Last, so nothing in this frame still works on the scene after the restart.
  if (in.restart_request) RestartScript();
}
