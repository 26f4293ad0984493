#pragma once
// Ice that grows out of the ground and shatters: a row of crystal clusters
// planted one step at a time, each five low crystals that grow, hold and
// burst into flying triangles, glints and shards; and a column of eighteen
// such needles stacked from the top down. Both carry undrawn rectangles
// for the screen area they cover.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"

namespace tobiro::effects {
class CBillboard;
class CEffectModel;
}  // namespace tobiro::effects

namespace efEffect {

// Undrawn billboards kept for their screen rectangles; each runs out on its
// lifetime.
class rectangle_list {
 public:
  void add(std::unique_ptr<tobiro::effects::CBillboard> rectangle);
  void update(double dt);
  void collect(std::vector<tobiro::effects::screen_rect_t>& out) const;
  bool empty() const { return rectangles_.empty(); }

 private:
  std::vector<std::unique_ptr<tobiro::effects::CBillboard>> rectangles_;
};

class CIceNeedle : public tobiro::effects::CEffect {
 public:
  // A count below 1 plants one cluster; `step` (-1, 0 or +1) is the
  // direction the row grows and its crystals lean.
  CIceNeedle(const D3DXVECTOR3& position, int count, bool register_it, double start_time, float step, float size);
  ~CIceNeedle() override;
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  double crystal_life = 0.8;
  double step_interval = 0.18;
  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float step;
  D3DXVECTOR3 direction;
  float size;
  uint32_t steps_made = 0;
  uint32_t step_count;
  rectangle_list rectangles;

 private:
  void plant(uint32_t c);
  periodic_emission steps_;
};

class CIceSpecial : public tobiro::effects::CEffect {
 public:
  CIceSpecial(const D3DXVECTOR3& rectangle_position, float column_height, float width_unit, double start_time);
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  double duration = 1.2;
  D3DXVECTOR3 rectangle_position;
  float column_height;
  float width_unit;
  rectangle_list rectangles;
};

// The needle row a request asks for, not entered in the table.
CIceNeedle* new_ice_needle(const tobiro::effects::EffectSpawnParam& param);
// Eighteen needles in six rows and the column's holder, not entered.
CIceSpecial* spawn_ice_special(const tobiro::effects::EffectSpawnParam& param);
// A crystal's end: its mesh bursts into triangles and, for a shard size of
// at least 1, glints and shards fly. Always false.
bool shatter_ice_needle(tobiro::effects::CEffectModel* crystal);

}  // namespace efEffect
