#pragma once
// The particle field that scripts lay over a scene: its settings and its
// turning camera, kept here while fields come and go, and the field itself,
// which the effect system above provides through a slot (the scripts' own
// functions are in script_api). Until it installs
// one, the slot's null field answers: no field, nothing made.
#include <cstdint>
#include <string>

#include "foundation/service_slot.h"

struct scene_mgr_settings {
  int32_t kind = 5;  // 0..4 particle kinds, anything else none
  float speed = 0.0f;
  float size = 0.0f;
  double density = 0.0;  // divides the kind's spawn interval; 0 spawns nothing
  std::string texture_name;
  // The box around the camera's look-at point that particles fill.
  float half_x = 0.0f, top = 0.0f, half_z = 0.0f, bottom = 0.0f;
};

struct scene_camera {
  float start[3] = {};  // yaw, pitch, roll in radians
  float target[3] = {};
  double duration = 0.0;
  double elapsed = 0.0;  // the field's updates advance it up to the duration
  float fov = 0.0f;      // radians; 0 stands for 60 degrees
};

scene_mgr_settings& SceneSettings();
scene_camera& SceneCamera();

// The one field: the scripts' view of it.
class scene_field_service {
 public:
  virtual ~scene_field_service() = default;
  // Its switches: advanced each frame, drawn; both false with no field.
  virtual bool active() = 0;
  virtual bool visible() = 0;
  // Change the switches of a field that exists.
  virtual void set_active(bool) = 0;
  virtual void set_visible(bool) = 0;
  // Makes the field when there is none and starts it from the settings,
  // filled at once with `prefill`.
  virtual void exec(bool) = 0;
  // Deletes the field, if any; the settings and the camera stay.
  virtual void release() = 0;
};

// No field: both switches are off and every change does nothing.
class null_scene_field_service : public scene_field_service {
 public:
  bool active() override { return false; }
  bool visible() override { return false; }
  void set_active(bool) override {}
  void set_visible(bool) override {}
  void exec(bool) override {}
  void release() override {}
};

service_slot<scene_field_service>& scene_field();
