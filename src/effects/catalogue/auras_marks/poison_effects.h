#pragma once
// A unit poisoned: a cloud of smoke that falls onto it and then lets
// bubbles rise, the spawn functions that join it with rising balls, late
// smoke and strike streaks, and the bubble field over a disc.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// The four-frame "bubble_00" sheet played once and held on its last frame.
tobiro::effects::sprite_animation_t bubble_sheet();

// Smoke trios every 0.04 s until 0.6 s, then bubbles until 1.2 s. The lift
// multiplies every height and vertical speed.
class CBatPoison : public tobiro::effects::CEffect {
 public:
  CBatPoison(const D3DXVECTOR3& position, float size, float lift, uint32_t smoke_argb, uint32_t bubble_argb,
             int bubble_kind);
  bool Update(double dt) override;

  static constexpr double kPeriod = 0.04;
  static constexpr double kSmokeUntil = 0.6;
  static constexpr double kDuration = 1.2;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float size;
  float lift;
  uint32_t smoke_colour;
  uint32_t bubble_colour;
  int32_t bubble_kind;

 private:
  void put_smoke();
  void put_bubble();
  periodic_emission emission_;
};

// One smoke trio of a falling status cloud: thrown from a shell around the
// point high over the position, drifting down and inwards.
void spawn_falling_smoke(const D3DXVECTOR3& position, float size, float lift, uint32_t argb);
// A smoke that shows only the last third of its life, `height` over the
// position, growing to `end_size`.
void spawn_late_smoke(const D3DXVECTOR3& position, float height, float end_size, uint32_t argb);

void spawn_poison_cloud(const D3DXVECTOR3& position, float scale);
void spawn_poison_cloud_rising(const D3DXVECTOR3& position, float scale);
void spawn_poison_cloud_large(const D3DXVECTOR3& position, float scale);
void spawn_poison_strike(const D3DXVECTOR3& position, float scale);
// `count` bubbles filling a disc evenly from the centre out, one every
// 0.02 s, then a tinted puff and four late smokes (those even with no
// bubbles).
void spawn_bubble_field(const D3DXVECTOR3& position, uint32_t argb, float scale, int count);
void spawn_poison_bubble_field(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
