#pragma once
// Effects under a unit while it casts or uses a skill, kept alive or let go
// by the holder that shows them (SetAlpha: nonzero keeps, 0 lets go) and
// moved with it (SetPosition).
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// A turning magic circle on the ground, renewed every 0.1 s: each circle
// lives 0.5 s and turns on from the angle it was born at.
class CMagicSquare : public tobiro::effects::CEffect {
 public:
  CMagicSquare(const D3DXVECTOR3& position, uint32_t colour, float spin, double duration, float size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  // Nonzero: runs until its holder deletes it; 0: ends once its time has
  // reached the duration.
  void SetAlpha(int alpha) override { ends_at_duration = alpha == 0; }
  bool Update(double dt) override;

  bool ends_at_duration = true;
  double duration;
  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  float spin;  // radians per second

 private:
  void put_circle();
  periodic_emission circles_;
};

// An aura of light streaks rising from a ring around the unit, with four
// pulsing ground rings and collapsing cylinders; all its times are divided
// by the speed. It ends with its fourth ring.
class CSkill : public tobiro::effects::CEffect {
 public:
  CSkill(const D3DXVECTOR3& position, uint32_t colour, float size, float height, double speed);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  // 0 stops it at its next update.
  void SetAlpha(int alpha) override { stopped = alpha == 0; }
  bool Update(double dt) override;

  static constexpr uint32_t kRings = 4;

  bool stopped = false;
  D3DXVECTOR3 position;
  float size;
  float height;  // where the cylinders start
  uint32_t rings = 0;
  uint32_t colour;  // only its RGB is used
  double speed;

 private:
  void put_streak();
  void put_ring();
  periodic_emission streaks_;
  periodic_emission rings_;
};

}  // namespace efEffect
