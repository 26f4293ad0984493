#pragma once
// The rail gun: a long beam that pulses on along x, with rings and open
// cones tilting towards it every 0.05 s, and the sparks thrown out along
// it when it fires. It is timed by a billboard it keeps and never draws,
// which also gives its screen rectangle.
#include <memory>
#include <vector>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
struct EffectSpawnParam;
}  // namespace tobiro::effects

namespace efEffect {

class CRailgun : public tobiro::effects::CEffect {
 public:
  // `direction`'s sign says whether the beam runs towards +x or -x.
  CRailgun(const D3DXVECTOR3& position, float direction, float length, float width, bool blue, double lifetime);
  ~CRailgun() override;
  bool Update(double dt) override;
  // Its rectangle widened by half its height above and below.
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> clock;
  double lifetime;
  D3DXVECTOR3 position;
  float direction;
  float length;
  float width;
  bool blue;

 private:
  void make_ring_and_cone() const;
};

// Fires from the block's position: orange unless value2 is set, lasting
// the block's value, aimed by the sign of its mirror.
CRailgun* spawn_railgun(const tobiro::effects::EffectSpawnParam& param);

// Up in the first 5 %, full, down over the last 10 %.
float ease_beam_pulse(double t);

}  // namespace efEffect
