#pragma once
// A slanting rain of dark drops over a disc of radius 22: 350 drops a
// second for two seconds, each sliding down onto its landing point and
// splashing there.
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CCurseRain : public tobiro::effects::CEffect {
 public:
  CCurseRain(const D3DXVECTOR3& center, float size);
  // False in the update that releases the last drop.
  bool Update(double dt) override;

  static constexpr int kDrops = 700;
  static constexpr double kTick = 1.0 / 350.0;
  static constexpr float kRadius = 22.0f;

  D3DXVECTOR3 center;
  float size;
  int32_t drop_count = 0;

 private:
  periodic_emission ticks_;
};

// One drop: a dark streak that slides `fall` units along the fall angle (in
// the x-y plane) onto the landing point in `fall_time`, then splashes there
// with ripples, droplets and rising tubes, the whole after `delay`.
void spawn_curse_raindrop(const D3DXVECTOR3& landing, float fall, float size, float angle, double fall_time,
                          double delay);

}  // namespace efEffect
