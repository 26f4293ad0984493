/*
 * Gives every caller the same replay state, built on first use.
 */
#include "script/scene/replay_state.h"

ReplayState& GetReplayState()
{
  static ReplayState state;
  return state;
}
