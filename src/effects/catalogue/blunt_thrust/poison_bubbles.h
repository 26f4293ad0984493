#pragma once
// A one-second spray of animated poison bubbles in a cone around a
// direction: ten bubbles every tenth of a second.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CBubblePoison : public tobiro::effects::CEffect {
 public:
  CBubblePoison(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, uint32_t argb, float spread);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float spread;
  uint32_t colour;
  D3DXMATRIX turn;  // turns +Y onto the direction

 private:
  void put_bubble();
  periodic_emission rounds_;
};

}  // namespace efEffect
