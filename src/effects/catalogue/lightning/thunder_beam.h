#pragma once
// Two glowing trails spiralling out of a centre in point symmetry with
// lightning crackling along them; a short burst of arcs on a sphere with
// bolts and glow sparks shooting off; and the planet spark that plays four
// such beams and then two bursts with explosions over 3.2 s.
#include <memory>
#include <vector>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
class CEffectBeam;
struct EffectSpawnParam;
}  // namespace tobiro::effects

namespace efEffect {

class CThunderBeam : public tobiro::effects::CEffect {
 public:
  static constexpr double kPointPeriod = 0.03;
  static constexpr double kArcPeriod = 0.06;

  CThunderBeam(const D3DXVECTOR3& centre, float size, float radius, float angle_offset, bool beam_blue, bool arc_blue,
               double lifetime);
  ~CThunderBeam() override;
  bool Update(double dt) override;
  bool Draw() override;

  // The trail point of side +1 or -1 at progress u (0..1): one and a half
  // turns clockwise seen from above while the distance grows to the radius.
  D3DXVECTOR3 spiral_point(float side, double progress) const;

  std::unique_ptr<tobiro::effects::CEffectBeam> trails[2];
  double lifetime;
  D3DXVECTOR3 centre;
  float size;
  float radius;
  float angle_offset;
  bool beam_blue;
  bool arc_blue;
  bool done = false;

 private:
  void add_points(double t, double dt);
  void crackle(double at);
  bool glow(double at);
};

class CThunderBomb : public tobiro::effects::CEffect {
 public:
  static constexpr double kDuration = 0.7;

  CThunderBomb(const D3DXVECTOR3& centre, float size);
  bool Update(double dt) override;

  D3DXVECTOR3 centre;
  float size;

 private:
  void sphere_arc(double at) const;
  void bolt() const;
  void spark(int index) const;
};

class CPlanetThunderSpark : public tobiro::effects::CEffect {
 public:
  static constexpr double kBombTime = 1.4;
  static constexpr double kEndTime = 3.2;

  // Starts with its first beam already playing; a negative start time
  // delays it.
  CPlanetThunderSpark(const D3DXVECTOR3& position, double start_time);
  ~CPlanetThunderSpark() override;
  bool Update(double dt) override;
  // The clock's screen rectangle, unchanged.
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> clock;
  D3DXVECTOR3 position;
  int beams = 1;
};

// The planet spark over the camera's look-at point (at the block's depth
// less one), starting at the block's start time.
CPlanetThunderSpark* spawn_planet_thunder_spark(const tobiro::effects::EffectSpawnParam& param);

}  // namespace efEffect
