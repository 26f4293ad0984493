#pragma once
// Background voices: ambient lines of a character played one after the
// other from a shuffled playlist, falling silent while the same character
// speaks in the foreground.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "foundation/random.h"

class DSSound;

struct BackVoiceItem {
  std::u16string name;
  int32_t volume = 0;  // percent
};

struct FadingBackVoice {
  DSSound* channel = nullptr;  // one reference
  double remaining = 1.0;
};

class BackVoicePlayer {
 public:
  BackVoicePlayer();
  ~BackVoicePlayer();
  BackVoicePlayer(const BackVoicePlayer&) = delete;
  BackVoicePlayer& operator=(const BackVoicePlayer&) = delete;

  std::vector<BackVoiceItem> playlist;
  std::vector<std::size_t> bag;  // playlist indexes still to play
  xorshift128_state_t random;
  DSSound* current = nullptr;  // one reference
  std::u16string current_name;
  std::deque<FadingBackVoice> fading;
  uint8_t running = 0;
  double wait = 0.0;  // seconds until the next check
};

// The players by id, stepped in id order by the scenario update.
std::map<int32_t, BackVoicePlayer>& BackVoicePlayers();

// Appends a playlist item; nothing for an empty name.
void AddBackVoice(BackVoicePlayer& player, const std::u16string& name, int32_t volume);
// Fades the current voice out, empties the playlist and the bag, stops
// running.
void StopBackVoice(BackVoicePlayer& player);
// Stops the current and the fading voices at once and empties everything.
void ResetBackVoice(BackVoicePlayer& player);
void UpdateBackVoice(BackVoicePlayer& player, double step);
void UpdateBackVoicePlayers(double step);
// Makes every player check at its next step (the wait becomes the negated
// smallest normal double).
void WakeBackVoicePlayers();
