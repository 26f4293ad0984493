/*
 * Holds the replay state and the choice history as function-local statics, each created on first
 * call.
 */
#include "script/replay_state.h"

ReplayState& GetReplayState()
{
  static ReplayState state;
  return state;
}

std::vector<ChoiceRecord>& ChoiceHistory()
{
  static std::vector<ChoiceRecord> history;
  return history;
}

const ChoiceRecord* TakeRecordedChoice()
{
  ReplayState& replay = GetReplayState();
  const std::vector<ChoiceRecord>& history = ChoiceHistory();
  // The pointer returned aims into the vector, so use it before the history changes.
  const uint32_t at = replay.position++;
  return at < history.size() ? &history[at] : nullptr;
}

void AddReplayEffectTime(double seconds) { GetReplayState().effect_time += seconds; }
