#pragma once
// The mode animations of the click-wait cursor: "AUTO_BEGIN" then "AUTO"
// while auto mode runs, "SKIP_BEGIN" then "SKIP" while skipping, the END
// animation of the shown mode and then "STANDARD" when both stop.
#include <cstdint>

class ISprite;

struct ModeAnimation {
  bool shows_auto = false;     // the mode shown: auto, else skip
  std::int32_t auto_seen = 0;  // MsgAutoMode when last looked at
  const char* next = nullptr;  // follows the BEGIN or END animation playing
  bool pass_ended = false;     // that animation has played through
};

// Each does nothing without the sprite or while it is hidden.
void StartModeAnimation(ISprite* sprite, bool visible, ModeAnimation& state);
void StopModeAnimation(ISprite* sprite, bool visible, ModeAnimation& state);
// Start while auto mode or skipping runs, else Stop.
void RefreshModeIndicator(ISprite* sprite, bool visible, ModeAnimation& state);
// Once a frame: the follow-on animation once a BEGIN or END has played
// through, and a new start or stop when auto mode changed.
void WatchModeIndicator(ISprite* sprite, bool visible, ModeAnimation& state);
