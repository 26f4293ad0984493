#pragma once
// The shear hit (a ring wave, explosion bursts and spark streaks, then three
// slash flashes and a scatter of glowing balls) and the concentrated hit
// (streaks, a shine, gathering light, a trail of explosion sprites, bursts
// and ground rings).
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// Plays the impact sounds when made; its first update opens the flashes and
// scatters the balls, and ends it.
class CShearHit : public tobiro::effects::CEffect {
 public:
  CShearHit(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float size);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float size;
};

// 24 "ball_03" glows of the colour's RGB flying out in random directions
// up to 1.8 `spread`.
void spawn_ball_scatter(const D3DXVECTOR3& position, uint32_t argb, float spread);
void spawn_shear_hit(const D3DXVECTOR3& position, float size);
// The same with green bursts and streaks; the flashes stay crimson.
void spawn_shear_hit_green(const D3DXVECTOR3& position, float size);
// `big` grows the shine, the ring of streaks, the trail sprites and the
// bursts by a fifth and adds a second, orange gathering light.
void spawn_concentrate_hit(const D3DXVECTOR3& position, bool big, float size);

}  // namespace efEffect
