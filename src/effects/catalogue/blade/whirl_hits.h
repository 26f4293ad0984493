#pragma once
// The whirl hit: two counter-rotating bands widening on the ground while
// wind blades are thrown around the target; and the cone blasts: fire
// cones shooting out along a direction, and the marching directional blast.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

// Throws one wind blade per 0.025 s boundary while its time is below the
// duration. A band whose mesh cannot be built is deleted.
class CRotateHit : public tobiro::effects::CEffect {
 public:
  CRotateHit(const D3DXVECTOR3& position, float size, uint32_t colour, double duration);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  double duration;
  periodic_emission blades;
};

// A cone at once, four rings 0.07 s apart and eight shrinking cones 0.04 s
// apart stepping out along the direction; it ends with the eighth cone or
// at the first mesh that cannot be built.
class CDirImpact : public tobiro::effects::CEffect {
 public:
  CDirImpact(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float length);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float length;
  int32_t cones_made = 0;
  int32_t rings_made = 0;
  periodic_emission rings;
  periodic_emission cones;
};

void spawn_rotate_hit(const D3DXVECTOR3& position);
// Sixteen flare pillars on a ring of eight points around a whirl hit.
void spawn_rotate_hit_pillars(const D3DXVECTOR3& position, bool variant);
void spawn_cone_flash(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, double delay);
// Four cones along the heading (sin a, 0, cos a) and a whirl hit.
void spawn_cone_thrust(const D3DXVECTOR3& position, float heading);
// A diamond of rock-crush flashes under a whirl hit.
void spawn_crush_spin_hit(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
