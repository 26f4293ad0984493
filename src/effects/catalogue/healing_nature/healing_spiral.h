#pragma once
// The healing spiral: two ends of a spiral of flickering crosses climb the
// target while closing in on it, burst into a fountain at the top and then
// throw pairs of cross flashes for a number of waves. The point cure: a
// short swirl of wind marks that ends in a spray of sparks and a star.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CHealing : public tobiro::effects::CEffect {
 public:
  // The crosses grow with the radius beyond 3 (twice the size at 9). The
  // burst flashes a ring of `ring_size` when that is above 0; with no waves
  // the burst is the last thing it does.
  CHealing(const D3DXVECTOR3& position, float radius, float height, float size, uint32_t argb, int waves,
           float ring_size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  // 0 ends it at its next update; any other alpha dims what it makes after.
  void SetAlpha(int a) override { alpha = a; }
  bool Update(double dt) override;

  // When the spiral reaches the top and bursts.
  static constexpr double kTop = 7.0 / 15.0;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float radius;
  float height;
  float cross_size;
  uint32_t rgb;
  int32_t alpha;
  bool sound = true;
  double after_clock = 0.0;
  int32_t waves;
  int32_t waves_done = 0;
  float ring_size;

 private:
  effect_step step_;
};

// The healing cross both heals throw: a "cross_00" of random size and roll
// in the RGB that flickers ten times up to a random brightness of `alpha`
// and ages one and a half times as fast as its effect. Null when refused.
tobiro::effects::CBillboard* put_healing_cross(const D3DXVECTOR3& at, uint32_t rgb, int alpha, float size_factor);
// The position tracks a healing cross sinks or rises with: to `target` along
// the square, turning from its roll by most of a turn either way.
void set_healing_drift(tobiro::effects::CBillboard& cross, const D3DXVECTOR3& target);

void spawn_healing_spiral(const D3DXVECTOR3& position, float scale);

class CPointCure : public tobiro::effects::CEffect {
 public:
  // With `ring` the burst is an eight-pointed star over a ring.
  CPointCure(const D3DXVECTOR3& position, float size, uint32_t argb, bool ring, float cross_scale);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetAlpha(int a) override { colour = with_alpha(colour, uint32_t(a)); }
  bool Update(double dt) override;

  static constexpr double kSwirls = 0.3;
  static constexpr double kBurst = 0.4;

  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  bool ring;
  float cross_scale;

 private:
  effect_step step_;
};

}  // namespace efEffect
