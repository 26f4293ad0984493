#pragma once
// The state of a saved position being replayed. While it is set, commands
// that take time or make sound take no time or do nothing; the music asked
// for meanwhile is only remembered and played when the replay ends. The
// choice history is what a replay answers the choices from.

#include <cstdint>
#include <vector>

struct PendingMusic {
  int32_t track = 0;   // 0: none requested
  int32_t fade = 0;    // handed to the music player as it stands
  int32_t volume = 0;  // percent
};

struct ReplayState {
  uint8_t replaying = 0;
  uint8_t stop_reached = 0;  // the replay ends at its next step
  int32_t target_page = 0;
  uint32_t position = 0;   // the next decision of the history to answer
  double effect_time = 0;  // seconds of scene actions queued by one replay step
  PendingMusic pending_music;
};

ReplayState& GetReplayState();

inline bool Replaying() { return GetReplayState().replaying != 0; }

// One decision: the menu row (or link index) and its code; -1 and -1 for a
// cancel.
struct ChoiceRecord {
  int32_t result = 0;
  int32_t code = 0;
};

// Every decision since the last save point, oldest first.
std::vector<ChoiceRecord>& ChoiceHistory();

// While replaying: the recorded decision at the replay position, or null
// beyond the history; the position moves on either way.
const ChoiceRecord* TakeRecordedChoice();

// Seconds that the scene lets pass at once at the end of a replay step.
void AddReplayEffectTime(double seconds);
