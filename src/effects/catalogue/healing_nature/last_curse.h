#pragma once
// Effects of special skills: a long beam fired along a horizontal
// direction with rings pulsing at its muzzle; a curse that gathers dark
// motes, raises pillars, implodes a ring, bursts and ends in a black
// screen; the paper-spirit summon that jumps up and settles; and one note
// of a four-by-four atlas of musical notes that bobs and pulses.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CLaser : public tobiro::effects::CEffect {
 public:
  // Fired from `position` toward the yaw (radians, from +x toward +z).
  CLaser(const D3DXVECTOR3& position, float yaw, float length, float width, double lifetime);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float length;
  float width;

 private:
  effect_step step_;
};

// Its events run on a clock of twice the table's rate: the whole curse
// lasts 3.25 s of the table's time.
class CLastCurse : public tobiro::effects::CEffect {
 public:
  CLastCurse(const D3DXVECTOR3& position, float scale);
  bool Update(double dt) override;

  static constexpr double kEnd = 6.5;  // on its own clock

  int32_t stage = 0;  // 0 gathering, 1 pillars
  D3DXVECTOR3 position;
  float size;

 private:
  effect_step step_;  // on its own clock
};

void spawn_shikigami_summon(const D3DXVECTOR3& position, float size);
// `note` picks the cell of the 4 x 4 atlas, row by row.
void spawn_music_note(const D3DXVECTOR3& position, float half_size, int note);

// v = min(1, t / 0.6): 3 sqrt(2 v) until v = 0.5, then 3 - 2 (2 (v - 0.5))^2,
// a jump to three times the height that settles at 1.
float ease_jump_settle(double t);

}  // namespace efEffect
