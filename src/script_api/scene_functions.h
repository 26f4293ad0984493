#pragma once
// The particle scene's globals: the scene's switches, its particle settings
// and its turning camera. The scene itself belongs to the effect system;
// here it is a record of its two switches, and the settings and the camera
// are kept for it while scenes come and go.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "script_api/api_function.h"

struct scene_mgr_settings {
  int32_t kind = 5;  // 0..4 particle kinds, 5 none
  float a = 0.0f, b = 0.0f;
  double density = 0.0;
  std::string picture;
  float area[4] = {};  // half-width, top, half-depth, bottom
};

struct scene_camera {
  float start[3] = {};  // yaw, pitch, roll in radians
  float target[3] = {};
  double duration = 0.0;
  double elapsed = 0.0;
  float fov = 0.0f;  // radians; 0 stands for 60 degrees
};

struct scene_mgr {
  uint8_t active = 0;
  uint8_t visible = 0;
};

scene_mgr_settings& SceneSettings();
scene_camera& SceneCamera();
// The scene, null when none exists.
std::unique_ptr<scene_mgr>& SceneManager();

std::span<const ScriptApiFunction> SceneFunctions();
