#pragma once
// Snow and frost: a blizzard blows snow streaks and flakes across a point
// for a while, optionally marked by a growing ring; pairs and storms put two
// or four together; the frost vortex pulls rings, smoke and sparkles into a
// point.
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

class CBlizzard : public tobiro::effects::CEffect {
 public:
  // Registered: a controller in the table that snows for `duration`.
  // Unregistered: a world effect handed to its caller, living as long as
  // its undrawn rectangle, whose screen rectangle it reports.
  CBlizzard(const D3DXVECTOR3& position, bool register_it, bool no_ring, double duration, double start_time,
            float ring_size, float storm_size);
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> rectangle;
  double duration;
  D3DXVECTOR3 position;
  float ring_size;
  float storm_size;

 private:
  void blow_streaks(int count);
  void blow_flake();
  periodic_emission streak_steps_;
  periodic_emission flake_steps_;
};

void spawn_blizzard_pair(const D3DXVECTOR3& position, float scale);
void spawn_blizzard_storm(const D3DXVECTOR3& position, float scale);
// The storm without rings or sounds.
void spawn_blizzard_storm_quiet(const D3DXVECTOR3& position, float scale);
void spawn_frost_vortex(const D3DXVECTOR3& position, float scale);

// p1 = (start angle, start radius, rise): two turns inward while rising,
// slowly at first.
bool tween_vortex(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                  const void* p2);

}  // namespace efEffect
