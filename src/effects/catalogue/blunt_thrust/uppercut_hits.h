#pragma once
// Hits of upward (or downward) blows: a ring, sparks thrown up and a trail
// of twinkle bombs rising along a curve, with fine spark streaks in the
// first quarter second; and the twinkle bomb itself, two growing flashes
// that throw out bursts of small sparks late in their life.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CTwinkleBom : public tobiro::effects::CEffect {
 public:
  CTwinkleBom(const D3DXVECTOR3& position, uint32_t argb, float spark_radius, double lifetime, float size);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  float spark_radius;
  bool started = false;

 private:
  void put_spark();
  periodic_emission sparks_;
};

// `direction` leans the trail and the sparks sideways (a signed factor);
// `variant` picks the second palette.
class CUpperHitEx : public tobiro::effects::CEffect {
 public:
  CUpperHitEx(const D3DXVECTOR3& position, float direction, float size, bool upward, bool variant);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float direction;
  float size;
  int32_t step_count = 0;
  bool upward;
  bool variant;

 private:
  periodic_emission trail_;
  periodic_emission streaks_;
};

// The stronger hit: a larger ring, smoke, sparks always thrown up and a
// straight rising trail of larger bombs.
class CUpperHitEx2 : public tobiro::effects::CEffect {
 public:
  CUpperHitEx2(const D3DXVECTOR3& position, float size, bool variant);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  int32_t step_count = 0;
  bool variant;

 private:
  periodic_emission trail_;
  periodic_emission streaks_;
};

}  // namespace efEffect
