#pragma once
// A bad status cured: crosses and sparks spin up around the unit, over a
// ball round it, or spread over a disc of the given radius three times as
// often.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CCureBadStatus : public tobiro::effects::CEffect {
 public:
  CCureBadStatus(const D3DXVECTOR3& position, float size, uint32_t argb, float spread);
  bool Update(double dt) override;

  static constexpr double kStep = 0.4 / 17.0;
  static constexpr double kDuration = 7.0 / 17.0;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float unit;  // a quarter of the size
  float spread;
  uint32_t colour;
  bool coloured;  // RGB not 0: drawn with kind 5, else kind 2

 private:
  void put_burst();
  periodic_emission bursts_;
};

// The white cure sparkles round a unit.
void spawn_cure_sparkles(const D3DXVECTOR3& position, float size);
// Sixty upright streaks that fall onto a disc of radius `size`, one every
// 0.01 s, then cure sparks spread over that disc from 0.6 s.
void spawn_cure_rain(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
