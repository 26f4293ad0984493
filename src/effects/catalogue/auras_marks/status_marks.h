#pragma once
// A status taking hold on a unit: a coloured cloud falls onto it and then
// lets bubbles rise, optionally over a smoke column and among rising balls.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// Falling smoke clusters every 0.04 s until 0.7 s, then rising bubbles
// until 1.2 s.
class CBatStatus : public tobiro::effects::CEffect {
 public:
  CBatStatus(const D3DXVECTOR3& position, uint32_t smoke_argb, uint32_t bubble_argb, int bubble_kind);
  bool Update(double dt) override;

  static constexpr double kCloudTime = 0.7;
  static constexpr double kDuration = 1.2;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  uint32_t smoke_colour;
  uint32_t bubble_colour;
  int32_t bubble_kind;

 private:
  void put_cloud();
  void put_bubble();
  periodic_emission emission_;
};

// With a lift above 0, a smoke column that high over the unit first; then
// the status cloud.
void spawn_status_mark(const D3DXVECTOR3& position, uint32_t smoke_argb, float lift, float size, uint32_t bubble_argb,
                       int bubble_kind);
// Three waves of rising balls in the bubble colour, then the mark.
void spawn_status_mark_balls(const D3DXVECTOR3& position, uint32_t smoke_argb, float lift, float size,
                             uint32_t bubble_argb, int bubble_kind);
void spawn_status_mark_dark(const D3DXVECTOR3& position, float size);
void spawn_status_mark_olive(const D3DXVECTOR3& position, float size);
// Dark and white balls, five marks in five colours and a dark column.
void spawn_status_mark_rainbow(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
