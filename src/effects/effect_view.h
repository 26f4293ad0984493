#pragma once
// The snapshot of camera, viewport and fog that every effect pass draws
// with, taken from the device record at the start of the pass.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {

struct effect_fog_t {
  bool enabled = false;
  int32_t mode_state = 0;  // the render state the mode was read from
  int32_t mode = 0;        // 0 none, 1 exponential, 2 squared exponential, 3 linear
  float density_or_start = 0.0f;
  float end = 0.0f;
};

struct CEffectView {
  bool active = false;
  // Set with `active`; the scenario's update clears both.
  bool pending = false;
  effect_fog_t fog;
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  D3DXVECTOR3 direction;  // normalised eye-to-look-at
  D3DXVECTOR3 right;      // up x direction
  float distance = 0.0f;
  D3DXMATRIX view_projection;
  float scale = 0.0f;  // pixels per world unit at depth 1
  float half_width = 0.0f, half_height = 0.0f;
  float offset_x = 0.0f, offset_y = 0.0f;

  // Captures fog, viewport, camera and matrices and sets the active flags.
  static bool Begin();
  // Clears the active flags.
  static void End();
  // The camera basis from the device record's eye, look-at, up and matrices.
  void capture_camera();
};

extern CEffectView effect_view;

// The colour with its alpha byte replaced by the fog factor at `depth`
// (clamped to 0..1); fog mode 0 or an unknown mode gives the colour back.
uint32_t fog_vertex_factor(const effect_fog_t& fog, float depth, uint32_t colour);

struct float4_t {
  float r, g, b, a;
};
uint32_t colour_to_argb(const float4_t& rgba);
float4_t argb_to_colour(uint32_t argb);
// Red, green and blue times alpha / 255; alpha kept.
uint32_t premultiply_argb(uint32_t argb);

}  // namespace tobiro::effects
