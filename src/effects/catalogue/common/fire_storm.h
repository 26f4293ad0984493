#pragma once
// Two column effects: a fire tornado of ground rings, a climbing spiral of
// wind swirls, rising smoke plumes and flame tongues at its foot; and a
// gathering of power along an axis that narrows rings into a tube and then
// bursts into a thrust, spark streaks, coloured motes and widening rings.
// The plume and the flame tongue are used by other effects too.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
struct EffectSpawnParam;
}

namespace efEffect {

class CFireStorm : public tobiro::effects::CEffect {
 public:
  // Nothing shows before the first update. `blue` paints it blue and violet
  // instead of red and orange.
  CFireStorm(const D3DXVECTOR3& position, float scale, bool blue);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float scale;
  float radius;
  float height;
  int32_t swirl_count = 0;
  int32_t swirl_total;
  int32_t flame_count = 0;
  bool blue;
  bool started = false;

 private:
  void put_swirl_step();
  void put_plume();
  void put_flame();

  periodic_emission steps_;
  periodic_emission flames_;
};

class CGodPower : public tobiro::effects::CEffect {
 public:
  // Lines up `ring_count` gathering rings at once, one every 0.15 s, and
  // releases when they are done.
  CGodPower(const D3DXVECTOR3& position, const D3DXVECTOR3& axis, int ring_count, float scale);
  bool Update(double dt) override;

  static constexpr int kMotes = 24;
  static constexpr int kReleaseRings = 3;

  double gather_time;
  D3DXVECTOR3 position;
  D3DXVECTOR3 axis;
  float scale;
  int32_t mote_count = 0;
  int32_t release_ring_count = 0;

 private:
  void put_mote();
  void put_release_ring();

  bool released_ = false;
  periodic_emission motes_;
  periodic_emission rings_;
};

// A storm of a seventh of the request's scale at its position.
void spawn_fire_storm(const tobiro::effects::EffectSpawnParam& block);
// A "smoke_00" plume that rises by `rise` while it grows 2.4 times, its
// height stretched `stretch` times more. Null when its manager refused it.
tobiro::effects::CBillboard* spawn_rising_smoke(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size,
                                                float rise, float stretch);
// A tongue of flame shooting up from its foot while it narrows, with eight
// embers thrown up around it.
void spawn_flame_tongue(double lifetime, const D3DXVECTOR3& position, bool blue, float width, float height);

}  // namespace efEffect
