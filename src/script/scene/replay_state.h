#pragma once
// The state of a saved position being replayed. While it is set, commands
// that take time or make sound take no time or do nothing; the music asked
// for meanwhile is only remembered and played when the replay ends.

#include <cstdint>

struct PendingMusic {
  int32_t track = 0;   // 0: none requested
  int32_t fade = 0;    // handed to the music player as it stands
  int32_t volume = 0;  // percent
};

struct ReplayState {
  uint8_t replaying = 0;
  PendingMusic pending_music;
};

ReplayState& GetReplayState();

inline bool Replaying() { return GetReplayState().replaying != 0; }
