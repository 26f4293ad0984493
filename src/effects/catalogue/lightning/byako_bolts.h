#pragma once
// A frying pan that drops onto a point and hits twice; the byako bolt, a
// glowing trail with a bright head that flies from a start to a target
// dropping falling sparks, with the two ways it is thrown (a rain of short
// bolts around a point, a pair from a caster to a target); and twelve
// orange hits on a cross-and-diagonal grid in three waves.
#include <cstdint>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CEffectBeam;
}  // namespace tobiro::effects

namespace efEffect {

class CMorningShot : public tobiro::effects::CEffect {
 public:
  CMorningShot(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  double drop_time = 0.5;
  D3DXVECTOR3 position;
  float size;

 private:
  void impact(bool first) const;
};

// The colours of a bolt's set: sets 1, 4, 5 and 7 have their own, every
// other value the green one.
struct byako_colours {
  uint32_t trail, head, spark;
};
byako_colours byako_colour_set(int set);

class CByako : public tobiro::effects::CEffect {
 public:
  // Already in the effect table; its maker sets a negative time to delay it.
  CByako(const D3DXVECTOR3& start, const D3DXVECTOR3& target, float size, int color_set, double travel_time,
         double trail_life = 0.3);
  // False in the update that reaches the target. A bolt whose trail cannot
  // be made ends at its travel time.
  bool Update(double dt) override;

  bool arrived = false;
  double trail_life;
  double travel_time;
  D3DXVECTOR3 current;
  D3DXVECTOR3 start;
  D3DXVECTOR3 target;
  float size;
  int color_set;
  // The trail lives in the effect table and outlives the bolt.
  tobiro::effects::effect_handle_t beam;
  bool beam_tried = false;

 protected:
  // The trail entered in the effect table, or null when it cannot be made.
  virtual tobiro::effects::CEffectBeam* make_trail(uint32_t colour, float half_width);

 private:
  tobiro::effects::CEffectBeam* start_trail();
  void drop_spark() const;
};

// Thirty pairs of short bolts falling on random points within 20 units of
// the position, each point glowing first and exploding when they land.
void spawn_byako_strikes(const D3DXVECTOR3& position, float size);
// Two bolts from `from` to `to` in colour set `set` with a muzzle flash,
// ending in a ring explosion at the target when they arrive.
void spawn_byako_bolt(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float size, int set, double travel_time);
void spawn_orange_hit_grid(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
