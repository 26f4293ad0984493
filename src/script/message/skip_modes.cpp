/*
 * Switches auto and skip mode through system flags and decides whether a frame skips. MsgSkipMode
 * is the mode as switched on, while MsgSkipFlag also depends on input and skipping being allowed.
 * Each function that changes a mode ends in AfterModeChange, so the buttons and the indicator
 * follow the flags. CurrentSkipInput samples the keys, and IsSkipRequested judges that sample
 * against the flags and settings.
 */
#include "script/message/skip_modes.h"

#include "platform/input/input_events.h"
#include "platform/input/virtual_keys.h"
#include "script/message/read_marks.h"
#include "script/scenario_input.h"
#include "script/scenario_keys.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/settings.h"

namespace {

constexpr int kSkipKeyAssignment = 6;
constexpr int kSkipPadButton = 2;

bool Flag(SystemFlag flag) { return GetSystemFlag(flag); }

bool NoPopupBlocks() { return !scenario_backlog()->popup_blocks(); }

void AfterModeChange()
{
  scenario_backlog()->update_buttons();
  scenario_message_window()->refresh_mode_indicator();
}

}  // namespace

void ToggleSkipMode()
{
  // Worked out before the stores below, because it reads the old MsgSkipMode. A refused switch
  // still turns auto mode off.
  const bool on = !Flag(MsgSkipMode) && NoPopupBlocks() && (settings::MsgSkipUnseen || !ReadMarks().current_unread);
  StoreSystemFlagValue(MsgSkipMode, on);
  StoreSystemFlagValue(MsgAutoMode, 0);
  StoreSystemFlagValue(MsgSkipFlag, on && !Flag(DisableInput) && !Flag(DisableSkip));
  AfterModeChange();
}

void ToggleAutoMode()
{
  ScenarioInputState& in = ScenarioInput();
  const bool was = Flag(MsgAutoMode);
  const bool now = !was && NoPopupBlocks();
  StoreSystemFlagValue(MsgAutoMode, now);
  if (was) {
    in.page_wait = in.saved_page_wait;
    if (in.auto_wait != 0) in.wait_remaining = 0;
  }
  StoreSystemFlagValue(MsgSkipMode, 0);
  backlog_service& backlog = *scenario_backlog();
  if (now && backlog.view_open()) backlog.close_view();
  AfterModeChange();
}

void EndSkipMode()
{
  if (!Flag(MsgSkipMode) && !Flag(MsgSkipFlag)) return;
  StoreSystemFlagValue(MsgSkipMode, 0);
  StoreSystemFlagValue(MsgSkipFlag, 0);
  AfterModeChange();
}

void EndAutoMode()
{
  // The test is needed because toggling from off would switch auto mode on.
  if (Flag(MsgAutoMode)) ToggleAutoMode();
}

void InterruptModesForBacklog()
{
  if (!Flag(MsgAutoMode) && !Flag(MsgSkipMode)) return;
  ScenarioInputState& in = ScenarioInput();
  in.wait_remaining = 0;
  in.voice_end_time = 0;
  StoreSystemFlagValue(MsgAutoMode, 0);
  if (in.strict_wait != 0) in.strict_wait = -1;
  if (!Flag(MsgSkipLowCancel)) {
    StoreSystemFlagValue(MsgSkipFlag, 0);
    StoreSystemFlagValue(MsgSkipMode, 0);
  }
  AfterModeChange();
}

SkipInput CurrentSkipInput()
{
  SkipInput input;
  input.ctrl_down = (platform::input::async_key_state(vk::CONTROL) & 0x8000) != 0;
  input.window_active = MainWindowActive();
  input.skip_key_held = KeyAssignment(kSkipKeyAssignment) || PadDown(kSkipPadButton);
  return input;
}

bool IsSkipRequested(const SkipInput& input)
{
  bool ctrl = input.ctrl_down;
  // With Ctrl held when the flag is set, calls ignore the key until one finds it up and clears the
  // flag; the next press counts. This stands before the returns below, so the release is noticed
  // even while skipping is disabled.
  if (Flag(DisableCtrlSkip)) {
    ctrl = false;
    if (!input.ctrl_down) StoreSystemFlagValue(DisableCtrlSkip, 0);
  }
  if ((!input.window_active && settings::PauseInactive) || Flag(DisableInput) || Flag(DisableSkip)) return false;
  if (Flag(MsgSkipMode)) return true;
  if (ctrl && !Flag(CancelLoadSkip) && input.window_active) return true;
  return input.skip_key_held;
}
