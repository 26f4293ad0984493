#pragma once
// A glowing trail behind a moving point. Its maker appends the point's
// positions (AddPoint) or moves the newest one (MoveHead) every frame; each
// position thins out (or fades) over the point life while the texture flows
// along the trail, and head billboards glow at the newest point. The beam
// ends one point life after its last point, once its heads have ended.
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/texture_ref.h"
#include "effects/billboard.h"
#include "effects/effect.h"

namespace tobiro::effects {

class CEffectBeam : public CEffect {
 public:
  static constexpr int kMaxPoints = 129;

  // fade_mode 1 fades the points at full width, 0 thins them at full alpha.
  CEffectBeam(uint32_t colour, uint8_t fade_mode, float half_width, double point_life, float v_speed);
  // Appends a position; when the trail is full the oldest is dropped.
  void AddPoint(const D3DXVECTOR3& p);
  // Moves the newest position; nothing before the first AddPoint.
  void MoveHead(const D3DXVECTOR3& p);
  bool Update(double dt) override;
  bool Draw() override;

  uint8_t finished = 0;  // every point has outlived its life
  int32_t last = -1;     // the newest point, -1 for none
  double point_age[kMaxPoints] = {};
  D3DXVECTOR3 points[kMaxPoints];
  uint32_t colour;
  float point_v[kMaxPoints] = {};
  // Billboards drawn at the newest point, owned by the beam (never handed to
  // a vertex manager); entries may be null.
  std::vector<std::unique_ptr<CBillboard>> heads;
  texture_ref texture;
  float u_min = 0.0f, u_max = 1.0f;  // texture u across the trail
  float half_width;
  double point_life;
  float v_speed;  // texture flow along the trail, v per second
  uint8_t fade_mode;
  uint8_t depth_test = 1;

 private:
  // The texture v of the newest point: its neighbour's plus the distance
  // between them, in the texture's own aspect.
  void measure_newest();
  void draw_trail();
  void draw_heads();
  // How much of its life the point has spent, 0..; a life of 0 spends all.
  double spent(int i) const;
};

}  // namespace tobiro::effects
