#pragma once
// A ball of fire flying straight from a start point to an end point,
// dropping flame puffs along its path, and the shots that throw it (a muzzle
// flash, a spray of puffs and a row of flames that catch at the target);
// beside them a heart that pops up and two small blue hits.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CFireball : public tobiro::effects::CEffect {
 public:
  // Flies for `lifetime` seconds; with a lifetime of 0 it ends in its first
  // update.
  CFireball(const D3DXVECTOR3& from, const D3DXVECTOR3& to, uint32_t color, double lifetime, float size);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 from;
  D3DXVECTOR3 to;
  float size;
  uint32_t color;

 private:
  periodic_emission puffs_;
};

// The colours of shot variants 1 (orange), 4 (gold), 5 (pink) and 7 (blue);
// any other variant is white.
void spawn_fireball_shot(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, int variant, double travel_time);
void spawn_fireball_orange(const D3DXVECTOR3& from, const D3DXVECTOR3& to, double travel_time);
void spawn_fireball_blue(const D3DXVECTOR3& from, const D3DXVECTOR3& to, double travel_time);
void spawn_heart_pop(const D3DXVECTOR3& position, float size);
void spawn_blue_hit_chime(const D3DXVECTOR3& position, float size);
void spawn_spin_hit_blue(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
