#pragma once
// The great spell of light at one point: motes stream in, two glows swell
// and light blades swing up; three rings facing the viewer contract onto the
// point, a burst of bars, discs and rings flashes out and the whole screen
// washes to white. Its timeline runs at twice the frame time (3.25 s in
// all); the elements it makes live in ordinary seconds.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CWorldEnd : public tobiro::effects::CEffect {
 public:
  // Only the colours' RGB is used.
  CWorldEnd(const D3DXVECTOR3& position, uint32_t first_colour, uint32_t second_colour, float scale);
  bool Update(double dt) override;

  int32_t state = 0;  // 1 from 1.0 on the spell's clock
  D3DXVECTOR3 position;
  float scale;
  uint32_t first_colour;
  uint32_t second_colour;

 private:
  void put_mote();
  void put_glows();
  void put_blade(double t, bool even);
  void put_ring();
  void put_burst();
};

}  // namespace efEffect
