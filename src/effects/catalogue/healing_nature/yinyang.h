#pragma once
// A slowly turning yin-yang emblem with pulsing rings, rising streaks and
// motes. It runs until its holder lets it go.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CYinyang : public tobiro::effects::CEffect {
 public:
  CYinyang(const D3DXVECTOR3& position, float scale);
  // A holder lets it go with alpha 0: it ends at its next update, unless an
  // alpha above 0 takes it back first. It cannot be moved or faded.
  void SetAlpha(int alpha) override { let_go = alpha == 0; }
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float scale;
  // Each emitter alternates between two looks; 0 picks the first.
  uint8_t ring_toggle = 0;
  uint8_t streak_toggle = 0;
  uint8_t mote_toggle = 0;
  bool let_go = false;

 private:
  void put_emblem(double at);
  void put_ring();
  void put_streak();
  void put_mote();
  effect_step step_;
};

}  // namespace efEffect
