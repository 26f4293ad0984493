#pragma once
// The effect camera: one keyframe track whose keys hold the look-at target
// (key floats 0..2), the up vector (6..8), yaw (9), pitch (10) and distance
// (12). Effects that drive the camera hold it for their lifetime; while
// anyone holds it and it has keys, every effect update places the camera.
#include "effects/keyframe_track.h"
#include "foundation/easing_curves.h"

namespace tobiro::effects {

struct effect_camera_track_t {
  KeyframeTrack track;
  keyframe_key_t current{};
  double duration = 0.0;
  double elapsed = 0.0;
  EaseFn ease = nullptr;
  int users = 0;

  void hold() { ++users; }
  // The last release empties the keys.
  void release();
};

effect_camera_track_t& effect_camera_track();
void advance_effect_camera(double dt);
void reset_effect_camera();

}  // namespace tobiro::effects
