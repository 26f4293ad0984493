#pragma once
// The characters' reactions to the player: eyes that follow the cursor,
// touch areas that answer a click with a voice and a motion, and idle
// timers that do the same when the player leaves them alone.
#include <cstdint>
#include <string>
#include <vector>

struct ModelInteraction {
  enum Kind : int32_t { Gaze = 1, Touch = 2, Idle = 3 };
  std::u16string model;  // the figure's scene name
  int32_t kind = Gaze;
  double timer = 0;      // gaze: since the last input; idle: time left
  std::string hit_area;  // touch
  double period = 0;     // idle: the timer's start
  std::string idle_group, touch_group;
  std::u16string idle_voices, touch_voices;  // names separated by ' ', ',' or '/'
};

// In registration order; emptied with the scene.
std::vector<ModelInteraction>& ModelInteractions();

// An empty model name is the current layer. Texts are cut to their fields:
// groups and hit areas to 31 bytes, touch voices to 63 characters, idle
// voices to 71.
void AddModelGaze(const std::u16string& model);
void AddModelTouchArea(const std::string& hit_area, const std::string& group, const std::string& voices,
                       const std::u16string& model);
void AddModelIdle(const std::u16string& model, double period, const std::string& group, const std::string& voices);

// One frame's input as the reactions read it.
struct ModelInteractionInput {
  int32_t cursor_x = 0, cursor_y = 0;  // back-buffer pixels
  bool click = false;
  bool activity = false;  // any key, pad or mouse input
};
using ModelVoicePlayer = void (*)(const std::u16string& voice);

// The per-frame update: nothing while a choice, a balloon, a system-menu
// page or the backlog is open. Records whose figure is gone leave.
void UpdateModelInteractions(double step);
void RunModelInteractions(double step, const ModelInteractionInput& input, ModelVoicePlayer play);
