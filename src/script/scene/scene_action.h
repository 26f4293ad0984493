#pragma once
// A timed action of a scene object: the record, its constructors and its
// progress. Actions run in the order they were added; an action with the
// wait bit holds the queue until it has finished.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

enum SceneActionType : int32_t {
  ActionOffset = 1,
  ActionMoveTo = 2,
  ActionMoveBy = 3,
  ActionFade = 4,
  ActionScale = 5,
  ActionRotate = 6,
  ActionShake = 8,
  ActionBlend = 9,
  ActionEnd = 10,
  ActionMotion = 11,
  ActionRewind = 12,
  ActionPriority = 13,
  ActionScroll = 14,
  ActionSound = 15,
  ActionColor = 16,
  ActionLabel = 17,
  ActionVoice = 18,
};

struct SceneAction {
  enum : uint32_t { FLAG_ACTIVE = 1, FLAG_WAIT = 2 };

  uint32_t flags = 0;
  int32_t type = 0;
  uint32_t value1 = 0, value2 = 0;  // float or integer bits by type
  double duration = 0;              // seconds; 0 = at once
  int32_t ease = 0;                 // 0 linear, above 0 starts slowly, below 0 ends slowly
  std::u16string text;              // label, rewind target, motion, sound or voice name
  uint32_t start1 = 0, start2 = 0;  // the object's values when the action began
  int32_t started = 0;
  double elapsed = 0;

  float Value1() const { return std::bit_cast<float>(value1); }
  float Value2() const { return std::bit_cast<float>(value2); }
  float Start1() const { return std::bit_cast<float>(start1); }
  float Start2() const { return std::bit_cast<float>(start2); }
  void SetStart(float a, float b) { start1 = std::bit_cast<uint32_t>(a), start2 = std::bit_cast<uint32_t>(b); }
};

using SceneActionQueue = std::vector<SceneAction>;

// A positive duration makes an action that waits; a negative one runs
// alongside the actions after it, for the magnitude of the duration.
SceneAction MakeAction(int32_t type, float value1, float value2, double duration, int32_t ease);
SceneAction MakeIntAction(int32_t type, int32_t value1, double duration);

// Progress 0..1 of an action advanced by the step: 1 at once for no duration
// or while skipping; a negative step restarts it; the first positive step
// only begins it.
float ActionProgress(SceneAction& action, double step);
