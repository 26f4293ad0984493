#pragma once
// The view every 3D pass and the game logic between frames see, refreshed
// from the device record (viewport, matrices and the camera) by each 3D
// update as it applies the camera and by each 3D draw.
#include <cstdint>

#include "platform/d3d9_types.h"
#include "platform/d3dx9_math.h"

namespace tobiro::render {

// What every render pass sees of the view, refreshed by each 3D update and draw.
struct view_state_t {
  int32_t stamp = 0;  // grows when the viewport or view × projection changed; never 0 after that
  D3DVIEWPORT9 cached_viewport{};
  D3DXMATRIX cached_view_projection;
  D3DVIEWPORT9 viewport{};
  D3DXMATRIX view;
  D3DXMATRIX projection;
  D3DXMATRIX identity;
  D3DXMATRIX view_projection;
  float perspective[4] = {};  // fov, aspect, near, far
  D3DXVECTOR3 look_at;
  float yaw = 0.0f, pitch = 0.0f, distance = 0.0f;
  D3DXVECTOR3 eye;
  D3DXVECTOR3 up;
  D3DXVECTOR3 forward;             // unit, look-at minus eye
  D3DXVECTOR3 forward_horizontal;  // the same with y = 0 before normalising
};
extern view_state_t view_state;
// Copies the device's view, projection, viewport and camera; the stamp
// grows only when the viewport or view × projection changed.
void refresh_view_state(float yaw, float pitch, float distance);

}  // namespace tobiro::render
