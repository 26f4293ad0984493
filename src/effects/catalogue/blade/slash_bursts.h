#pragma once
// The skill slash hits and the blood bursts: a short emitter of bright slash
// streaks, and the bursts of sparks, circles, streaks and blood around it.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

// Three streaks at the 0.04 s boundaries of its time (several in one frame
// when a frame spans several), each stretching to `length` while it thins;
// it ends with the third.
class CIbukiSkill1 : public tobiro::effects::CEffect {
 public:
  CIbukiSkill1(const D3DXVECTOR3& position, float length, uint32_t colour, float roll);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float length;
  uint32_t colour;
  float roll;
  int32_t emitted = 0;
  periodic_emission streaks;
};

// 24 blood sprites scattered around the point, each 0.28 + 0.02 i s late,
// and one at once in the middle.
void spawn_blood_burst(const D3DXVECTOR3& position, float size);
// One "blood_01" sprite.
void spawn_blood_spot(const D3DXVECTOR3& position, float size);
void spawn_slash_hit(const D3DXVECTOR3& position, float roll);
// Sparks, streaks and circles around a streak emitter; the variant trades
// the circles, streaks, flash and rings for a heavy impact.
void spawn_slash_burst(const D3DXVECTOR3& position, bool variant, float size, float length, float roll);
// A size of exactly 0 means 6.
void spawn_slash_strike(const D3DXVECTOR3& position, bool variant, float size);
// A size of exactly 0 means 12.
void spawn_slash_finisher(const D3DXVECTOR3& position, bool variant, float size);

}  // namespace efEffect
