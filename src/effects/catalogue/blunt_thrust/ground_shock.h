#pragma once
// Hits that strike the ground: shock rings repeated on the ground, a
// downward smash with its ring, explosion and thrown sparks that, when big,
// sprays debris streaks for a quarter second, the quake that rings the
// ground three times around a smash, and the ground smash burst.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// Ground rings every `ring_interval` seconds: the first at once, and it ends
// with the one that brings the counter to its limit (two rings in all).
class CWaveImpact : public tobiro::effects::CEffect {
 public:
  CWaveImpact(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  double ring_lifetime = 0.4;
  double ring_interval = 0.1;
  D3DXVECTOR3 position;
  float size;
  uint32_t inner_colour = 0x4b6464c8u;
  uint32_t outer_colour = 0x5ac86432u;
  int32_t ring_limit = 3;
  int32_t ring_counter = 1;

 private:
  void put_ring();
  periodic_emission rings_;
};

// Hits of at least this size spray debris; smaller ones end at once.
inline constexpr float kDebrisSize = 2.5f;

class CDownHitEx : public tobiro::effects::CEffect {
 public:
  CDownHitEx(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;

 private:
  void put_debris();
  periodic_emission debris_;
};

// Three rings of eight hits around the point (radii S, 2S, 3S, each 0.15 s
// later than the last), the same hit at the point and a half-size down hit.
// A size of exactly 0 is 6.
void spawn_quake_rings(const D3DXVECTOR3& position, float size);
// Stars, a ball burst, circles, ground streaks, 32 rising sparks and two
// rings at the point.
void spawn_ground_smash(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
