#pragma once
// What every catalogue class shows until its own class stands: a billboard
// "circle_04" at the effect's position, sized by its scale, for half a
// second.
#include "effects/effect.h"

namespace tobiro::effects {

class stand_in_effect_t : public CEffect {
 public:
  static constexpr double kLifetime = 0.5;
  static constexpr float kHalfSize = 0.5f;  // world units at scale 1

  stand_in_effect_t(const D3DXVECTOR3& position, float scale);
  void SetPosition(const D3DXVECTOR3& p) override { position_ = p; }
  void SetScale(float s) override { scale_ = s; }
  // Puts the billboard up on the first update; ends after kLifetime.
  bool Update(double dt) override;

 private:
  D3DXVECTOR3 position_;
  float scale_;
  bool shown_ = false;
};

}  // namespace tobiro::effects
