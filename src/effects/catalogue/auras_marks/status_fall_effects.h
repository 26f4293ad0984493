#pragma once
// Statuses that fall onto a unit: the dense puff of a failed item, the ten
// tinted clouds of blindness and the rain of glowing streaks of a unit
// brought down, with its spawn functions.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// Falling smoke trios every 0.02 s for 1.2 s; its sounds when its time
// reaches 0.01 s.
class CBatFailItem : public tobiro::effects::CEffect {
 public:
  CBatFailItem(const D3DXVECTOR3& position, float size, float lift, uint32_t smoke_argb);
  bool Update(double dt) override;

  static constexpr double kDuration = 1.2;

  D3DXVECTOR3 position;
  float size;
  float lift;
  uint32_t smoke_colour;

 private:
  periodic_emission emission_;
};

// Ten bubble-less bubble fields (a tinted puff and four late smokes), the
// first in the first update and then at most one per update that passes a
// 0.1 s boundary.
class CBatBlind : public tobiro::effects::CEffect {
 public:
  CBatBlind(const D3DXVECTOR3& position, float scale, uint32_t argb);
  bool Update(double dt) override;

  static constexpr int kClouds = 10;

  D3DXVECTOR3 position;
  float scale;
  uint32_t colour;
  int32_t clouds = 0;
};

// Glowing streaks that fall through the position, one every 0.015 s, until
// the sixtieth.
class CDowner : public tobiro::effects::CEffect {
 public:
  CDowner(const D3DXVECTOR3& position, float drop_height, float radius, uint32_t argb);
  bool Update(double dt) override;
  // Later streaks fall onto the new point; those falling keep their paths.
  void SetPosition(const D3DXVECTOR3& at) override { position = at; }

  static constexpr int kStreaks = 60;

  D3DXVECTOR3 position;
  float drop_height;
  float radius;
  uint32_t colour;
  int32_t streaks = 0;

 private:
  void put_streak();
  periodic_emission emission_;
};

void spawn_downer_red(const D3DXVECTOR3& position, float scale);
void spawn_downer_orange(const D3DXVECTOR3& position, float scale);
// Forty sparkles that appear one under the other, then a blue downer.
void spawn_downer_crosses(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
