#pragma once
// The particle field's own camera: at the origin, turned by the scripts'
// scene camera from its start to its target angles. The field updates and
// draws under it and gives the frame's camera back afterwards.
#include "effects/effect_view.h"
#include "platform/d3dx9_math.h"

struct scene_camera;

namespace tobiro::effects {

// The camera's look direction and up vector at its current turn
// (elapsed / duration of the way, all of it with duration 0).
void scene_camera_basis(const scene_camera& camera, D3DXVECTOR3& forward, D3DXVECTOR3& up);

// For its lifetime the device record (eye, look-at point, up, view and
// projection), the device's transforms and the effect view are the field
// camera's; the destructor restores all of them.
class scene_camera_scope {
 public:
  scene_camera_scope();
  ~scene_camera_scope();
  scene_camera_scope(const scene_camera_scope&) = delete;
  scene_camera_scope& operator=(const scene_camera_scope&) = delete;

  // Where the field camera looks: the centre of the particles' box.
  const D3DXVECTOR3& look_at() const { return look_at_; }

 private:
  D3DXVECTOR3 look_at_;
  CEffectView saved_view_;
  bool saved_record_ = false;
  D3DXVECTOR3 eye_, at_, up_;
  D3DXMATRIX world_, view_, projection_;
  float perspective_[4] = {};
};

}  // namespace tobiro::effects
