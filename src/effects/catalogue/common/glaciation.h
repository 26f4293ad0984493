#pragma once
// Big ice planted over time: a glaciation springs 25 crystals out of one
// point along a fixed fan, stands until its duration and shatters them
// together; an ice row advances in six quick steps planting three clusters
// abreast at each.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

inline constexpr uint32_t kGlaciationCrystals = 25;
inline constexpr uint32_t kIceRowSteps = 6;

class CGlaciation : public tobiro::effects::CEffect {
 public:
  // Waits `delay` seconds; the crystals shatter at `duration`.
  CGlaciation(const D3DXVECTOR3& position, float size, double duration, double delay);
  ~CGlaciation() override;
  bool Update(double dt) override;
  // Its rectangle while the crystals stand.
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> rectangle;
  tobiro::effects::EffectResources resources;
  double duration;
  D3DXVECTOR3 position;
  float size;
  uint32_t crystals_made = 0;

 private:
  void spring(uint32_t c);
  periodic_emission streak_steps_;
  periodic_emission crystal_steps_;
};

class CIce : public tobiro::effects::CEffect {
 public:
  // `direction` a unit vector on the ground.
  CIce(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float step_length, float size);
  ~CIce() override;
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  D3DXVECTOR3 side;  // the direction turned a quarter to the right
  float size;
  float step_length;
  uint32_t steps_made = 0;
  uint32_t tilts = 0;

 private:
  void cluster(const D3DXVECTOR3& base);
  periodic_emission steps_;
};

// The request's glaciation: lowered by 1 in z, sized by the scale, 1.3 s.
CGlaciation* spawn_glaciation(const tobiro::effects::EffectSpawnParam& param);
// A glaciation below the centre of the view (the camera's look-at point
// lowered by 8), at the request's depth less 1, sized 0.13 of the scale.
CGlaciation* spawn_glaciation_at_view(const tobiro::effects::EffectSpawnParam& param);
CIce* spawn_ice_row(const D3DXVECTOR3& position, float angle, float size, float step_length);

}  // namespace efEffect
