#pragma once
// Flying spears and swords: an animated sprite that comes into view at a
// start point, glides to a launch point, hangs there and shoots along a
// straight line to its target. The smoke variant trails fire smoke from a
// given moment on and ends in a fire and a ring; the plain one ends in a red
// hit. Volleys of them: a fan behind the caster, single throws, a rain
// around a point and a barrage onto the target.
#include <cstdint>
#include <memory>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
class CPRSprite;
}  // namespace tobiro::effects

namespace efEffect {

class CFireSpear : public tobiro::effects::CEffect {
 public:
  // appear, hold and flight are the three phases in seconds; a negative
  // smoke time makes the plain variant.
  CFireSpear(const char16_t* texture, const D3DXVECTOR3& start, const D3DXVECTOR3& launch, const D3DXVECTOR3& target,
             float length, float impact_size, int launch_bursts, double appear, double hold, double flight,
             double smoke_time);
  ~CFireSpear() override;
  // True until the update in which the spear reaches its target.
  bool Update(double dt) override;
  bool Draw() override;
  // Where the spear's head is at the fraction s of its whole time.
  D3DXVECTOR3 head_at(double s) const;

  double total_time;
  double smoke_time;
  float appear_end;
  float launch_start;
  D3DXVECTOR3 start_point;
  D3DXVECTOR3 launch_point;
  D3DXVECTOR3 target_point;
  D3DXVECTOR3 direction;
  float length;
  float impact_size;
  int32_t launch_bursts;
  uint8_t smoking;
  // The time up to which the puffs have been made.
  double smoked_until = -1e300;
  std::unique_ptr<tobiro::effects::CPRSprite> sprite;
};

// A ring across the spear's flight line at its launch point and five wind
// rings stepping along it, all starting `delay` seconds late.
void spawn_spear_wind_rings(const CFireSpear& spear, double delay, uint32_t argb);
// Nine smoking fire spears on a half circle behind the caster.
void spawn_fire_spear_fan(const D3DXVECTOR3& caster, const D3DXVECTOR3& target, float size);
CFireSpear* spawn_spear_throw(const char16_t* texture, const D3DXVECTOR3& caster, const D3DXVECTOR3& target);
// Thirty spears and swords falling around the centre.
void spawn_spear_rain(const D3DXVECTOR3& centre, float size);
// Sixty spears and swords from behind the caster onto the target.
void spawn_spear_barrage(const D3DXVECTOR3& caster, const D3DXVECTOR3& target, float size);
// The single spear of the spawner: hung behind the caster, three wind-ring
// bursts at the launch; the spawner plays its sounds.
CFireSpear* spawn_spear_shot(const D3DXVECTOR3& caster, const D3DXVECTOR3& target);

// One smoke puff already `start_time` seconds old (negative: a delay),
// drifting `spread` tenths of its size.
tobiro::effects::CBillboard* spawn_smoke_particle(const D3DXVECTOR3& position, uint32_t argb, double lifetime,
                                                  float size, uint8_t depth_test, double start_time, float spread,
                                                  int kind);

}  // namespace efEffect
