#pragma once
// One rock of the catastrophe: its own copy of a field model that climbs
// with quadratic easing while it spins about the vertical, hidden until its
// first update.
#include "effects/effect.h"
#include "effects/effect_map_model.h"

namespace efEffect {

class CCatasStone : public tobiro::effects::CEffect {
 public:
  // `climb`: the height gained over the whole duration (negative sinks);
  // `spin`: the radians turned over it.
  CCatasStone(double duration, const char16_t* model_name, const D3DXVECTOR3& scale, const D3DXVECTOR3& start,
              float climb, float spin);
  // Ends without a model, or when its time reaches the duration (showing
  // the pose of the update before).
  bool Update(double dt) override;

  tobiro::effects::EffectMapModel holder;
  double duration;
  D3DXVECTOR3 start;
  D3DXVECTOR3 position;
  D3DXVECTOR3 scale;
  float climb;
  float start_angle;
  float angle;
  float spin;
};

}  // namespace efEffect
