#pragma once
// Healing shows over an area: a disc of rising, flickering crosses that
// bursts into a centre flash and six pairs of cross flashes; sparkles in
// two colours; a rain of drops and twinkles; and the falling leaves that
// two of them strew.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CAreaHealing : public tobiro::effects::CEffect {
 public:
  // The crosses grow with the radius beyond 3 (twice the size at 9); a
  // centre flash size of 0 bursts without the flash.
  CAreaHealing(const D3DXVECTOR3& position, float size_factor, float centre_flash_size, float radius, float height);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetAlpha(int a) override { alpha = a; }
  bool Update(double dt) override;

  static constexpr double kThreshold = 7.0 / 15.0;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float radius;
  float height;
  float cross_size;
  uint32_t rgb = 0x6464C8u;
  int32_t alpha = 200;
  bool sound = true;
  double flash_clock = 0.0;
  int32_t flash_count = 6;
  int32_t flashes_done = 0;
  float centre_flash_size;

 private:
  effect_step step_;
};

// Each takes the spawn position, its scale (the radius) and the height the
// crosses rise to.
void spawn_healing_sparkle(const D3DXVECTOR3& position, float scale, float height);
void spawn_area_healing(const D3DXVECTOR3& position, float scale, float height);
void spawn_healing_sparkle_purple(const D3DXVECTOR3& position, float scale, float height);
void spawn_healing_rain(const D3DXVECTOR3& position, float scale, float height);
void spawn_healing_leaves_large(const D3DXVECTOR3& position, float scale, float height);
// The two leaf emitters that fall from the sparkle's height.
void spawn_healing_leaves(const D3DXVECTOR3& position, float scale, float height);

}  // namespace efEffect
