#pragma once
// A thrust along a horizontal direction: a cone that stretches ahead of the
// thrust while it narrows, ten pairs of cone rings stepping along it, and
// streaks that run along it from a circle about its axis; with ring flashes
// and a line of motes (and smoke) laid down by its spawn call.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CAzusaSkill7 : public tobiro::effects::CEffect {
 public:
  // `direction` is a unit vector; the thrust reaches `length` along it.
  CAzusaSkill7(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float length);
  // False after the tenth ring step (0.2 s), or when a ring's mesh cannot
  // be built.
  bool Update(double dt) override;

  static constexpr int kRingSteps = 10;

  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float length;
  int32_t ring_step = 0;
  D3DXMATRIX frame;  // turns (0, 1, 0) onto the direction

 private:
  effect_step step_;
};

// The thrust toward the yaw `angle` (radians, from +z toward +x); a scale
// of 0 is taken as 6.
void spawn_azusa_skill7(const D3DXVECTOR3& position, float angle, float scale, bool smoke);

}  // namespace efEffect
