#pragma once
// A row of ice needles: every 0.05 s a pair of crystal needles shoots up a
// step farther along a horizontal heading, each pair with glows, wind
// streaks and a flat ring.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CIceNeedle2 : public tobiro::effects::CEffect {
 public:
  CIceNeedle2(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, int pair_total, float size);
  bool Update(double dt) override;

  double needle_life = 0.5;
  double interval = 0.05;
  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float size;
  uint32_t pairs_made = 0;
  uint32_t pair_total;

 private:
  void put_pair(int step);
  periodic_emission pairs_;
};

// The most pairs a row is given: its length and size grow with the count.
inline constexpr int kMostNeedlePairs = 20;

// The row a spawn of the given scale and angle makes: max(1, scale / 5)
// pairs (at most kMostNeedlePairs) of size 3 + pairs / 2, heading along
// (sin angle, 0, cos angle).
CIceNeedle2* spawn_ice_needle_row(const D3DXVECTOR3& position, float scale, float angle);

}  // namespace efEffect
