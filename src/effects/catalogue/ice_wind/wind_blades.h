#pragma once
// Wind thrown at a target: a spinning sheet that travels from the caster to
// the target and the hit burst it makes on arrival; a one-shot ring and
// ball burst that can wait for its start; a swelling cloud of grey smoke
// facing the camera; and the red knife flurry.
#include <cstdint>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

// Rings, a ball burst, ground streaks and 32 glowing balls, all made in the
// first update after the start delay; it ends there.
class CReppa : public tobiro::effects::CEffect {
 public:
  CReppa(const D3DXVECTOR3& position, float size, double delay);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
};

// 600 smoke puffs on a disc facing the camera, released from 0.5 s to about
// 1.5 s, and the smoke emitter under them.
void spawn_smoke_cloud(const D3DXVECTOR3& position);
// A "wind_00" sheet turning three times about the vertical while it travels
// from `from` to `to` over its lifetime. Null when its manager refused it.
tobiro::effects::CPrimitive* spawn_wind_sheet(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, uint32_t argb,
                                              double lifetime, double delay);
// A sheet that reaches the target after `travel` seconds and the hit that
// starts there as it arrives: pink or blue, or a thunder slash hit.
void spawn_wind_blade(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, bool blue, bool thunder,
                      double travel);
// The blue blade; a size of exactly 0 means 5.
void spawn_wind_blade_blue(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, bool thunder, double travel);
void spawn_knife_flurry_red(const D3DXVECTOR3& position);

}  // namespace efEffect
