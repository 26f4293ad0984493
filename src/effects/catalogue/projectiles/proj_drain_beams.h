#pragma once
// Drain beams: glows that set off upwards, home in on a target and leave a
// beam trail and falling sparks behind, three or six at a time, staggered;
// and the rising motes that fill a disc.
#include <cstdint>

#include "effects/effect.h"
#include "effects/effect_spawn_param.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

class CDrain : public tobiro::effects::CEffect {
 public:
  struct colours {
    uint32_t beam, glow, spark;
  };
  static constexpr colours kBlue{0xC82828B4u, 0x78283CFFu, 0xA05050B4u};
  static constexpr colours kPurple{0xC8B428B4u, 0x78FF3CFFu, 0xA0B450B4u};
  static constexpr colours kGreen{0xC828B428u, 0x7828FF3Cu, 0xA050B450u};

  // Waits `delay` seconds; the direction it sets off in is drawn here.
  CDrain(const D3DXVECTOR3& start, const D3DXVECTOR3& target, float size, double speed, const colours& look,
         double delay);
  // False in the update in which the glow reaches the target; the trail and
  // its glow live on for their fade.
  bool Update(double dt) override;

  bool arrived = false;
  double tail_time = 0.3;
  D3DXVECTOR3 head;
  D3DXVECTOR3 target;
  D3DXVECTOR3 direction;
  float size;
  tobiro::effects::effect_handle_t beam;  // the trail, an effect of its own
  double speed;
  uint32_t beam_color;
  uint32_t glow_color;
  uint32_t spark_color;
  // Trail-point and spark periods the scaled time has passed.
  double points_passed = 0.0;
  double sparks_passed = 0.0;
};

void spawn_drain_blue(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale);
void spawn_drain_purple(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale);
void spawn_drain_blue_delayed(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double delay);
void spawn_drain_purple_delayed(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double delay);
void spawn_drain_green_delayed(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double delay);
// Six fast purple glows from beside the request's position (its value times
// its mirror across, its second value up) into the position.
void spawn_drain_gather(const tobiro::effects::EffectSpawnParam& block);

// 120 motes spread over a disc of radius `size`, rising and fading, one
// every 0.01 s.
void spawn_rising_motes(const D3DXVECTOR3& position, uint32_t argb, float size, int kind);
void spawn_rising_motes_default(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
