#pragma once
// Auto and skip modes: switching them, the interruption by the backlog and
// the test whether this frame skips. The advancing itself is the scenario
// update's and the page command's. The pop-ups, the buttons and the backlog
// are reached through the scenario's services (script/script_services.h).

// The SKIP action: on only from off, while no pop-up blocks and the current
// message was read before (or unread ones may be skipped).
void ToggleSkipMode();
// The AUTO action; switching it on closes an open backlog.
void ToggleAutoMode();
// Skip mode ends (switched off and no longer skipping); auto mode ends as
// its button would end it.
void EndSkipMode();
void EndAutoMode();
// Opening the backlog stops both modes (skipping goes on with
// MsgSkipLowCancel) and a running strict wait counts as skipped.
void InterruptModesForBacklog();

// The input that asks for skipping in this frame.
struct SkipInput {
  bool ctrl_down = false;      // the key itself, whatever the frame saw
  bool window_active = false;  // the player's window has the focus
  bool skip_key_held = false;  // the key bound to skipping, or pad button 2
};
SkipInput CurrentSkipInput();
// Whether this frame skips; a Ctrl held when DisableCtrlSkip was set counts
// only after it has been released.
bool IsSkipRequested(const SkipInput& input);
