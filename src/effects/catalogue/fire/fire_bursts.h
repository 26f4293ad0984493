#pragma once
// Fire that reaches the ground: a burning head that falls along an angle and
// breaks into eight burning fragments, and a row of flames that runs along
// the ground step by step, planting a short flame emitter at each step. The
// burst and the row carry undrawn billboards for their flight paths and
// screen rectangles and are made outside the effect table: whoever takes
// them enters and owns them.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/ice_wind/ice_needles.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// A fragment's undrawn head flying `distance` along `angle` from `start`,
// with a smoke trail that runs on its own. The head is the caller's.
std::unique_ptr<tobiro::effects::CBillboard> spawn_burst_fragment(const D3DXVECTOR3& start, uint32_t argb, float angle,
                                                                  float distance, double lifetime, float size);

class CFireBurst : public tobiro::effects::CEffect {
 public:
  CFireBurst(const D3DXVECTOR3& position, float size, uint32_t argb, float angle, double start_time);
  // Falling while the head lives; the frame it lands, a ring wave and eight
  // fragments; ends when the last fragment has finished.
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  float angle;
  std::unique_ptr<tobiro::effects::CBillboard> head;
  std::vector<std::unique_ptr<tobiro::effects::CBillboard>> fragments;

 private:
  void burst();
  void drop_puff(const D3DXVECTOR3& at) const;
  periodic_emission puffs_;
};

class CGroundFlame : public tobiro::effects::CEffect {
 public:
  // |count| steps of `step` x 1.5 x size, reversed for a negative count;
  // with `upper` every step also raises a rising hit.
  CGroundFlame(const D3DXVECTOR3& position, float count, float step, float size, uint32_t argb, bool upper,
               double start_time);
  // One step every 0.1 s; ends 0.8 s after the last step fell due (at once
  // with no steps).
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  tobiro::effects::EffectResources resources;
  double flame_life = 0.8;
  double step_interval = 0.1;
  D3DXVECTOR3 position;
  float step;
  float size;
  uint32_t colour;
  uint32_t steps_made = 0;
  uint32_t step_count;
  bool upper;
  rectangle_list rectangles;

 private:
  void take_step(uint32_t c);
  periodic_emission steps_;
};

// Flame puffs every `interval` seconds for its duration. Entered in the table.
class CFlame : public tobiro::effects::CEffect {
 public:
  CFlame(const D3DXVECTOR3& position, double duration, double puff_lifetime, double interval, float size, float rise,
         uint32_t argb);
  bool Update(double dt) override;

  double duration;
  double puff_lifetime;
  double interval;
  D3DXVECTOR3 position;
  float size;
  float rise;
  uint32_t colour;

 private:
  periodic_emission puffs_;
};

// A "smoke_00" puff thrown out and up; null when its manager refused it.
tobiro::effects::CBillboard* spawn_flame_puff(const D3DXVECTOR3& position, uint32_t argb, float size, float rise,
                                              double lifetime);
// The burst of the request: its angle from the first value, mirrored by the
// direction; in group 2 when the second value is not 0.
CFireBurst* spawn_fire_burst(const tobiro::effects::EffectSpawnParam& block, uint32_t argb);
CGroundFlame* new_ground_flame(const tobiro::effects::EffectSpawnParam& block, uint32_t argb, bool upper);

}  // namespace efEffect
