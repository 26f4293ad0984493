#pragma once
// One-shot impacts of thrusts and bolts: spark streaks and smoke, ground
// rings, stone or ice fragments, lightning fans and rising bolts, twinkle
// bombs along a running bolt, light pillars; and the flare billboard that
// flashes with a heavy thrust. Each spawn reads the request's position P,
// direction value a, scale s and its two floats h and d.
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// A white flare of `lifetime` paced like a running bolt, leaning by -0.6
// `angle`. Made outside the effect table: its owner enters or deletes it.
class CFlareBurst : public tobiro::effects::CEffect {
 public:
  CFlareBurst(const D3DXVECTOR3& position, double lifetime, double start_time, float angle, float size);
  ~CFlareBurst() override;
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> flare;
};

using tobiro::effects::EffectSpawnParam;

// Two ground rings, a smoke burst and twelve spark streaks tilted by 25
// degrees per unit of a.
void spawn_impact_sparks(const EffectSpawnParam& block);
// The same without the smoke, tilted by 115 degrees per unit of a.
void spawn_impact_sparks_wide(const EffectSpawnParam& block);
// A shine, a fan of eight arcs and three bolts rising h above the point,
// all d seconds late, then the impact sparks.
void spawn_thunder_impact(const EffectSpawnParam& block);
// Twelve stone fragments thrown up and a smoke burst.
void spawn_stone_burst(const EffectSpawnParam& block);
// Four smoke bursts along x and twelve sideways spark streaks.
void spawn_smoke_trail_sparks(const EffectSpawnParam& block);
// The smoke trail sparks, a shine, four rings, h / 3 twinkle bombs along x
// and the running bolt it hands back (its receiver enters it).
tobiro::effects::CEffect* spawn_smoke_trail_hit(const EffectSpawnParam& block);
// 24 spark streaks in every direction.
void spawn_spark_volley(const EffectSpawnParam& block);
// Twelve ice shards, the spark volley and the thrust it hands back, along
// (a, 0, 0).
tobiro::effects::CEffect* spawn_ice_thrust(const EffectSpawnParam& block);
// Twenty narrow pillars rising and turning, and two glows.
void spawn_light_pillars(const EffectSpawnParam& block);

// The thrust of a request along x, signed by its direction value (the
// view's forward when that is 0).
D3DXVECTOR3 thrust_along_x(float direction_value);

}  // namespace efEffect
