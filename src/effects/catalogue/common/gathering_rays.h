#pragma once
// A charge-up flash: for a short time thin rays of light shoot out from a
// point in random screen directions, growing and fading.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CConcentrate : public tobiro::effects::CEffect {
 public:
  // Rays of the billboard kind every `period` seconds for `duration`
  // seconds, their length and width scaled by `length` and `width`. A period
  // of 0 emits none.
  CConcentrate(const D3DXVECTOR3& position, uint32_t colour, int kind, double duration, double period, float length,
               float width);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  double duration;
  double period;
  D3DXVECTOR3 position;
  float length;
  float width;
  uint32_t colour;
  int32_t kind;

 private:
  void put_ray();
  periodic_emission rays_;
};

}  // namespace efEffect
