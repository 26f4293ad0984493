#pragma once
// Arrows: a thrown arrow (a model, optionally with a light trail) that flies
// a smooth curve from its start through a middle point to its end and
// bursts there, or an energy arrow (a glowing trail with sparks and, higher
// up, wakes and crosses shed behind it). Also the straight thrust of glowing
// balls and wind rings, and the sprays the arrows' impacts share.
#include <cstdint>
#include <memory>

#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/projectiles/proj_flight.h"
#include "effects/effect.h"
#include "effects/effect_models.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CEffectBeam;
class CEffectModel;
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

class CArrow : public tobiro::effects::CEffect {
 public:
  // level 0 is a thrown arrow, 1..3 an energy arrow; impact kind 0..3 the
  // size of the thrown arrow's arrival burst. A trail width of 0 makes no
  // trail, a spark size of 0 no sparks.
  CArrow(const D3DXVECTOR3& start, const D3DXVECTOR3& middle, const D3DXVECTOR3& end, float size, float trail_width,
         float spark_size, int level, int impact_kind, bool blue, double duration);
  ~CArrow() override;
  bool Update(double dt) override;
  bool Draw() override;
  // The trail has no point left alive and no head glow.
  bool trail_spent() const;

  tobiro::effects::model_ref model;
  double duration;
  flight_path path;
  float size;
  float trail_width;
  float spark_size;
  uint8_t blue;
  int32_t level;
  int32_t impact_kind;
  std::unique_ptr<tobiro::effects::CEffectBeam> trail;
  std::unique_ptr<tobiro::effects::CBillboard> head_glow;
  D3DXMATRIX world;
  uint8_t arrived = 0;
  uint8_t heavy_impact = 0;
  uint8_t maple = 0;
  periodic_emission trail_points;

 private:
  void arrive();
};

CArrow* spawn_thrown_arrow_1(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float arc_height, float size,
                             double duration);
CArrow* spawn_thrown_arrow_2(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float arc_height, float size,
                             double duration);
CArrow* spawn_thrown_arrow_3(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float arc_height, float size, bool heavy,
                             double duration);
// The arrow straight from start to end with its launch flashes and rings.
CArrow* spawn_energy_arrow_1(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float size, bool blue, double duration);
CArrow* spawn_energy_arrow_2(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float size, bool blue, double duration);
CArrow* spawn_energy_arrow_3(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float size, bool blue, double duration);

// A streak shed from a ring around the flight line, falling back along it.
tobiro::effects::CPrimitive* spawn_arrow_streak(const D3DXVECTOR3& position, const D3DXVECTOR3& direction,
                                                const float (&rgba)[4], float spread, float size);
// A short cylinder widening backwards along the flight line.
tobiro::effects::CEffectModel* spawn_arrow_wake(const D3DXVECTOR3& position, const D3DXVECTOR3& direction,
                                                const float (&rgba)[4], float size);
// 24 "ball_03" sparks thrown up and out from the point.
void spawn_spark_burst_24(const D3DXVECTOR3& position, uint32_t argb, float size);
// The 24 sparks and a light of the colour.
void spawn_spark_spray(const D3DXVECTOR3& position, uint32_t argb, float size);
// What a flying glow sheds each 0.02 s: a shrinking glow and two crosses
// thrown forward and falling.
void spawn_flight_sparks(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float size);

// A burst of glowing balls and wind rings shot along a direction.
class CShingaryusen : public tobiro::effects::CEffect {
 public:
  CShingaryusen(const D3DXVECTOR3& position, const D3DXVECTOR3& direction);
  bool Update(double dt) override;

  double duration = 0.15;
  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float ball_size = 6.0f;
  int32_t balls = 0;
  periodic_emission ball_clock;
  periodic_emission ring_clock;
};

// The thrust along the horizontal angle: an energy arrow, the balls and
// rings, a spark burst, a hit thrust and its sounds.
void spawn_shingaryusen(const D3DXVECTOR3& position, float angle);

}  // namespace efEffect
