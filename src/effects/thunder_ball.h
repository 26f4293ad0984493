#pragma once
// A ball of lightning: every 0.015 s it throws a short volt out of its
// position, reaching further as it ages, with two sparks, until it has thrown
// 35 volts per second of its lifetime. It draws nothing itself.
#include <cstdint>

#include "effects/effect.h"

namespace tobiro::effects {

class CThunderBall : public CEffect {
 public:
  // `blue` picks the blue volts and sparks over the orange ones.
  CThunderBall(const D3DXVECTOR3& position, float size, float scale, uint8_t blue, double lifetime);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 position;
  float size;
  float scale;  // the volts' width factor
  float unit;   // size / 18
  uint32_t bolt_count = 0;
  uint32_t sparks = 1;  // 0: volts only
  uint8_t blue;

 private:
  void throw_volt(double age);
  void throw_spark();
};

CThunderBall* new_thunder_ball(const D3DXVECTOR3& position, float size, float scale, uint8_t blue, double lifetime);

}  // namespace tobiro::effects
