#pragma once
// Skills that drive force up an axis or into the ground: the 0.35 s thrust
// (cones, rings, streaks and sparks racing out to 0.9 of its length while
// they shrink), the arrangements of thrusts, and the stamp burst of rising
// cylinder walls, rings and smoke.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
class CBillboard;
class CEffectModel;
}  // namespace tobiro::effects

namespace efEffect {

class CSkillHit10 : public tobiro::effects::CEffect {
 public:
  CSkillHit10(float scale, const D3DXVECTOR3& origin, const D3DXVECTOR3& axis, bool sounds);
  bool Update(double dt) override;

  D3DXVECTOR3 origin;
  D3DXVECTOR3 axis;
  float length;  // 12 x scale
  float scale;
  bool sounds;

 private:
  // False when the front's cone mesh cannot be built.
  bool put_front(float f);
  void put_streak(float f);
  void put_base_flash();

  periodic_emission fronts_;
  periodic_emission streaks_;
  periodic_emission flashes_;
  periodic_emission sparks_;
};

// How far along a thrust the emission made `offset` seconds after the
// frame's start time `frame_start` is: capped at 1 once the thrust is over.
float thrust_fraction(double frame_start, double offset);

// Two rings and an upward thrust of 0.1 x scale, all `delay` seconds late.
void spawn_skill_hit10(const D3DXVECTOR3& position, float scale, double delay);
// Six thrusts around a central one, 0.3 s later, and the rings of a stamp.
void spawn_skill_hit10_ring(const D3DXVECTOR3& position, float scale);
// A central thrust and rows of smaller ones along x on both sides.
void spawn_skill_hit10_rows(const D3DXVECTOR3& position, float scale);
// Rising cylinder walls, rings, ground ring waves and smoke at the point.
void spawn_stamp_burst(const D3DXVECTOR3& position, float scale);
// An open "effect01" wall of `lifetime` in the layer, fading to nothing at
// its top: its radius grows to `radius` while it rises to `height` at half
// its life and sinks back. Null when its mesh cannot be built.
tobiro::effects::CEffectModel* spawn_cylinder_wall(const D3DXVECTOR3& position, uint32_t argb, float radius,
                                                   float height, float top_radius, int layer, double lifetime,
                                                   double delay);
// Four blue and white walls, a spray of glows and six wind marks, `delay`
// seconds late.
void spawn_pillar_burst(const D3DXVECTOR3& position, float scale, double delay);

// One spark of random alpha flying (0.8..1.2) x distance in a random
// direction; null when its manager refused it.
tobiro::effects::CBillboard* spawn_hit_spark(const D3DXVECTOR3& position, uint32_t rgb, double lifetime,
                                             float half_size, float distance, bool depth_test);

}  // namespace efEffect
