#pragma once
// An effect that shows one procedural model (ring, dome, cone, pillar,
// sphere) with animated position, scale, turn, texture window, colours and
// alpha. Its creator builds the mesh right after construction, loads the
// texture and sets the flags and tracks it needs.
#include <cstdint>

#include "backends/texture_ref.h"
#include "effects/billboard.h"
#include "effects/effect.h"
#include "effects/procedural_model.h"

namespace tobiro::effects {

struct ModelParam {
  D3DXVECTOR3 position;
  D3DXVECTOR3 scale{1, 1, 1};
  float angle = 0.0f;              // radians about the axis
  uint32_t colour = 0xFFFFFFFFu;   // the first ring's
  uint32_t colour2 = 0xFFFFFFFFu;  // the last ring's
  uv_rect_t uv_rect;               // the texture window
};

class CEffectModel : public CEffect {
 public:
  CEffectModel(double lifetime, const ModelParam& param, int layer);
  // At the lifetime: on_end's answer, or the end without one.
  bool Update(double dt) override;
  bool Draw() override;
  // Scale, then the turn, then the position.
  D3DXMATRIX WorldMatrix() const;

  ModelParam start;
  double lifetime;
  C3DModel model;
  texture_ref texture;
  D3DXVECTOR3 position, scale;
  D3DXVECTOR3 axis{0, 1, 0};
  float angle;
  uint32_t colour, colour2;
  uv_rect_t uv_rect;
  EaseFn colour_gradient_ease = ease_linear;
  EaseFn alpha_gradient_ease = ease_linear;
  bool face_camera = false;    // the model's up points at the viewer
  bool align_to_axis = false;  // the model's up stands along the axis
  bool cull = false;           // counter-clockwise faces culled
  uint8_t depth_test = 1;
  bool clip_enable = false;
  float clip_plane[4] = {};
  uint32_t address_mode = D3DTADDRESS_WRAP;
  bool (*on_end)(CEffectModel*) = nullptr;
  uint32_t on_end_arg = 0;  // the callback's own number
  billboard_track_t<3> position_track;
  billboard_track_t<3> scale_track;
  billboard_track_t<1> angle_track;
  billboard_track_t<4> uv_track;
  billboard_track_t<4> colour_track;
  billboard_track_t<4> colour2_track;
  billboard_track_t<1> alpha_track;

 private:
  void update_colours();
  void update_alpha();
};

}  // namespace tobiro::effects
