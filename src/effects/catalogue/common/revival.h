#pragma once
// A unit revived: two hanging pillars of light with crosses falling through
// them, a burst of cross flashes at 1.2 s and a closing swirl of wind.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

// An "effect01" pillar of light that hangs from `top` and always shows its
// face: it widens to 1.2 x s wide and reaches `hang` (negative: downward) along
// the fourth root while its texture scrolls sideways at `uv_speed` per
// second; depth test off. The caller gives its fade. Null when its manager
// refused it.
tobiro::effects::CPrimitive* spawn_light_pillar(const D3DXVECTOR3& top, float s, float hang, uint32_t argb,
                                                double lifetime, float uv_speed);

class CRevival : public tobiro::effects::CEffect {
 public:
  // `light` picks the white pillars over the blue ones.
  CRevival(const D3DXVECTOR3& position, float size, int bursts, float flash_size, bool light);
  bool Update(double dt) override;

  static constexpr double kCrossesUntil = 1.0;
  static constexpr double kBurstTime = 1.2;
  static constexpr int kWindPairs = 10;
  // More bursts than this only pile flashes onto one another.
  static constexpr int kMaxBursts = 16;

  D3DXVECTOR3 position;
  float size;
  int32_t wind_pairs = 0;
  int32_t bursts;
  float flash_size;
  bool light;

 private:
  void put_falling_cross();
  void put_burst();
  void put_wind_pair();
  periodic_emission crosses_;
  periodic_emission wind_;
};

}  // namespace efEffect
