#pragma once
// The great ice spell: an animated iceberg stands at the target for 6.8 s.
// A column of flickering sparkles and chips rises through it, a magic circle,
// crossed bars and shock rings open at its foot, rings and a gathering light
// mark its top, and at 4.9 s it bursts: sparks and ice shards fly out towards
// the viewer while ice spikes rise from a widening disc. While it lives it
// holds the effect camera track.
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_map_model.h"

namespace efEffect {

class CIceberg : public tobiro::effects::CEffect {
 public:
  // The model "ice04" scaled by `model_scale` at the position; `size` scales
  // the elements.
  CIceberg(const D3DXVECTOR3& position, const D3DXVECTOR3& model_scale, float size);
  // Gives the camera track back and brings the field's brightness back.
  ~CIceberg() override;
  bool Update(double dt) override;

  tobiro::effects::EffectMapModel model;
  D3DXVECTOR3 position;
  float size;
  float radius;
  float height;

 private:
  void put_foot();
  void put_column(int k, double t0);
  void put_top();
  void put_burst();
  void put_spikes(int k, double t0);
};

}  // namespace efEffect
