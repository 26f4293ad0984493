#pragma once
// Keyframe tracks of scene objects: one process-wide list, one track per
// object, whose keys move the object's placement values from start values
// toward targets along an easing curve and fire one-shot actions. An easing
// curve is a function of the program or a global function of the scripts.
// Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/field/objects/scene_object.h"

namespace ferrow {

enum TweenKeyType : int32_t {
  key_end = 1,         // the track is removed once a step passes its start
  key_time_scale = 2,  // number
  key_updates = 3,     // flag: bit 0 of the object's flags
  key_draws = 4,       // flag: bit 1
  key_expired = 5,     // flag: bit 2
  key_value = 6,       // values[index] := value
  key_position = 7,    // target x, y, z
  key_offset = 8,      // target x, y, z
  key_scale = 9,       // target x, y, z
  key_pivot = 10,      // target x, y, z
  key_angles = 11,     // target x, y, z
  key_color = 12,      // target r, g, b, a
  key_animation = 13,  // animation, loop
  key_save_camera = 14,
  key_restore_camera = 15,  // every step after its start
};

using EaseFunction = float (*)(double progress);

struct TweenKey {
  int32_t type = key_end;
  double start = 0.0;
  double duration = 0.0;
  EaseFunction ease = nullptr;
  // A script global used when `ease` is null; empty means linear.
  std::string easeName;
  double number = 0.0;
  uint8_t flag = 0;
  int32_t index = 0;
  int32_t value = 0;
  // A NaN component leaves that component alone.
  float target[4] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  char animation[16] = {};
  bool loop = false;
};

// The six placement values a track drives.
struct Placement {
  D3DXVECTOR3 position;
  D3DXVECTOR3 offset;
  D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
  D3DXVECTOR3 pivot;
  D3DXVECTOR3 angles;
  float4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct TweenTrack {
  std::weak_ptr<CObject> object;
  double time = 0.0;
  Placement start;
  std::vector<TweenKey> keys;
};

std::vector<TweenTrack>& tween_tracks();

// Advances the object's track by dt and applies it; true when a track with
// keys ran. A track without keys is dropped.
bool RunTracks(const std::shared_ptr<CObject>& object, double dt);
// The object's track (a gone object's track matches only null), or null.
TweenTrack* FindTrack(const std::shared_ptr<CObject>& object);
void RemoveTrack(const std::shared_ptr<CObject>& object);
// The named script function at `progress`; linear without a name, without a
// script engine or when the call fails; 0 when it gives no number.
float EvaluateEasing(const std::string& name, double progress);

}  // namespace ferrow
