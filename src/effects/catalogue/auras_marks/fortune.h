#pragma once
// Good fortune granted: two coloured pillars of light with sparkles falling
// through them in blends of their two colours, three at a time; and the
// cross burst, a ring flash and a spray of small crosses flying out towards
// the viewer.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// Its pillars in its first update, then sparkles every 0.02 s until 0.4 s.
class CFortune : public tobiro::effects::CEffect {
 public:
  CFortune(const D3DXVECTOR3& position, float size, uint32_t colour_a, uint32_t colour_b, double pillar_lifetime);
  bool Update(double dt) override;

  static constexpr double kSparklesUntil = 0.4;

  double pillar_lifetime;
  D3DXVECTOR3 position;
  float size;
  uint32_t colour_a, colour_b;
  // Each colour's RGB lightened by 0.3 and its alpha, in 0..1.
  float tint_a[4], tint_b[4];
  bool started = false;

 private:
  void put_pillars();
  void put_sparkle();
  periodic_emission sparkles_;
};

// Three fortunes 0.3 s apart, their colours in turn.
void spawn_fortune(const D3DXVECTOR3& position, float scale);
// A ring, a cross flash and 32 crosses with afterimages flying into the
// half-sphere that faces the camera.
void spawn_cross_burst(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
