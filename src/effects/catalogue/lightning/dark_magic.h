#pragma once
// Violet hits: darkness gathering on a point that bursts into black holes,
// a one-shot burst of rings and sparks, and the fatal hit that slashes
// three crosses over a glow.
#include <cstdint>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

class CDarkMagic : public tobiro::effects::CEffect {
 public:
  // Glows and sixty converging particles at once; the burst comes at the
  // lifetime, with `burst_count` small black holes.
  CDarkMagic(const D3DXVECTOR3& position, bool loud, int burst_count, double lifetime, float size);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 position;
  float size;
  bool loud;
  int burst_count;

 private:
  void burst() const;
};

class CFatalHit : public tobiro::effects::CEffect {
 public:
  static constexpr int kCrosses = 3;

  CFatalHit(const D3DXVECTOR3& position, float size, uint32_t argb);
  // A cross of two slashes at every 0.04 s boundary; false at the third.
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  uint32_t argb;
  float base_roll = -0.1f;
  float thickness = 1.0f;
  int count = 0;
};

void spawn_violet_shock(const D3DXVECTOR3& position, float scale);
void spawn_fatal_hit(const D3DXVECTOR3& position, uint32_t argb, float size, uint32_t streak_argb);

}  // namespace efEffect
