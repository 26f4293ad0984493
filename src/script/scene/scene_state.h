#pragma once
// What the scenario scene keeps between frames besides its objects.
#include <cstdint>
#include <string>

#include "script/scene/scene_action.h"

struct ScenarioSceneState {
  uint32_t background_color = 0xFF000000;  // where no process below draws
  double curtain_progress = 0;
  int32_t curtain_closing = 0;
  double realtime_previous = 0;  // clock of the last scene step in real time
  // The live capture: the layer captured again each period.
  double live_capture_period = 0;
  double live_capture_elapsed = 0;
  std::u16string live_capture_layer;
  // What commands address when they are given an empty layer name.
  std::u16string current_layer;
  // Timed actions collected by the effect command until an object takes them.
  SceneActionQueue pending_actions;
  int32_t sprite_counter = 0;  // numbers the sprites made without a name
};

ScenarioSceneState& SceneState();
