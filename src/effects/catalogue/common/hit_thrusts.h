#pragma once
// Piercing blows along a direction: twisting cones bursting out of the
// point, rings of light travelling forwards and thin shafts shooting out
// with a ring facing the blow, in red or blue; and the spawns around it
// (standing rings, a burst of spark streaks, sounds).
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CHitThrust3 : public tobiro::effects::CEffect {
 public:
  CHitThrust3(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, bool blue, float size);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float size;
  uint32_t shafts_made = 0;
  bool blue;

 protected:
  // `sky_tubes`: the ring tubes turn sky blue in either colouring.
  CHitThrust3(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, bool blue, float size, bool sky_tubes);

 private:
  // Each false when its mesh cannot be built.
  bool put_cones();
  bool put_tube(float f);
  bool put_shaft();

  bool sky_tubes_ = false;
  periodic_emission tubes_;
  periodic_emission shafts_;
};

// The same thrust whose ring tubes turn sky blue in either colouring; it
// starts its own sounds.
class CHitThrust2 : public CHitThrust3 {
 public:
  CHitThrust2(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, bool variant, float size);
};

// 24 thin spark streaks shooting out of the point; an RGB of 0 is white.
void spawn_spark_streak_burst(const D3DXVECTOR3& position, uint32_t rgb, float size);
// A red thrust of half the size starting `delay` seconds late, with its sounds.
void spawn_hit_thrust(const D3DXVECTOR3& position, float size, const D3DXVECTOR3& direction, double delay);
// Ten red thrusts 0.1 s apart from random points around the position.
void spawn_hit_thrust_scatter(const D3DXVECTOR3& position, float size, const D3DXVECTOR3& direction);
// A blue thrust with standing rings, a streak burst and its sounds.
void spawn_hit_thrust_blue(const D3DXVECTOR3& position, float size, const D3DXVECTOR3& direction);
// A lightning volt turned by `angle` (its bolt 2 `size` long) with the blue
// thrust along the angle's heading.
void spawn_thunder_thrust(const D3DXVECTOR3& position, float size, float angle);

// The horizontal direction of an angle: (sin a, 0, cos a).
D3DXVECTOR3 heading_of(float angle);
// The direction as given, or the view's forward when it is zero (or not a
// number) and cannot be normalised.
D3DXVECTOR3 thrust_direction(const D3DXVECTOR3& given);

}  // namespace efEffect
