/*
 * Builds timed scene actions and turns their elapsed time into an eased progress from 0 to 1. An
 * action carries its own clock, which the progress call advances, so it should be called once per
 * action and frame.
 */
#include "script/scene/scene_action.h"

#include "script/replay_state.h"

#include <algorithm>
#include <cmath>

#include "script/system_flags.h"

SceneAction MakeAction(int32_t type, float value1, float value2, double duration, int32_t ease)
{
  SceneAction action;
  action.flags = SceneAction::FLAG_ACTIVE;
  // The sign of the duration chooses waiting: 2 runs for 2 and waits, -2 runs for 2 without it,
  // and 0 is finished at once.
  if (duration > 0)
    action.flags |= SceneAction::FLAG_WAIT;
  else
    duration = std::fabs(duration);
  action.type = type;
  // Stores the float's bits, not its rounded value; the reader must cast them back.
  action.value1 = std::bit_cast<uint32_t>(value1);
  action.value2 = std::bit_cast<uint32_t>(value2);
  action.duration = duration;
  action.ease = ease;
  AddReplayEffectTime(duration);
  // The negative step only rewinds the action's clock; the result is not needed.
  ActionProgress(action, -1);
  return action;
}

SceneAction MakeIntAction(int32_t type, int32_t value1, double duration)
{
  SceneAction action = MakeAction(type, 0.0f, 0.0f, duration, 0);
  // Holds the integer itself, not float bits, so the action's type must tell the reader which it
  // is.
  action.value1 = uint32_t(value1);
  return action;
}

float ActionProgress(SceneAction& action, double step)
{
  if (action.duration == 0 || GetSystemFlag(MsgSkipFlag)) return 1.0f;
  if (step < 0) {
    action.started = 0;
    action.elapsed = 0;
    return 0.0f;
  }
  action.elapsed += step;
  // The first step shows the start state though its time counts: a duration of 1 in steps of 0.25
  // gives 0, 0.5, 0.75, 1.
  if (!action.started) {
    action.started = 1;
    return 0.0f;
  }
  if (action.elapsed >= action.duration) return 1.0f;
  const double t = std::min(1.0, action.elapsed / action.duration);
  const int32_t k = action.ease;
  // Handled apart because s would be 1 and the formula divides by s - 1.
  if (k == 0) return float(t);
  // Positive values start slowly, negative ones quickly: at t = 0.5 an ease of 1 makes s 0.5 and
  // gives about 0.33, while -1 makes s 2 and gives about 0.67.
  const double s = k < 0 ? 1.0 - k : 1.0 / (k + 1.0);
  return float(1.0 - ((s / ((s - 1.0) * t + 1.0)) - 1.0) / (s - 1.0));
}
