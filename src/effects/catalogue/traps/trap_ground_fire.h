#pragma once
// A set trap that stays on its cell until its holder fades it out, the
// flash of a sprung trap, a ground fire that puffs until its holder stops
// it, a fountain of sparks and a rising bubble.
#include <cstdint>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
class CBillboard;
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

// A web and a ring over a darkened patch of floor. Its quads are its own
// and drawn by it; they stay at full size after their life. SetAlpha(0)
// starts a 0.5 s fade-out that later calls neither restart nor cancel; the
// effect ends when the fade is over.
class CSetTrap : public tobiro::effects::CEffect {
 public:
  CSetTrap(const D3DXVECTOR3& position, float scale);
  ~CSetTrap() override;
  void SetAlpha(int value) override;
  bool Update(double dt) override;
  // Draws the quads in order with the identity world; the floor patch
  // (kind 6) multiplies the floor by one minus its colour.
  bool Draw() override;

  static constexpr uint32_t kGroundColour = 0x64FFFFFFu;
  static constexpr uint32_t kWebColour = 0xC86464C8u;

  std::vector<tobiro::effects::CPrimitive*> quads;
  double fade_duration = 0.0;
  double fade_time = 0.0;
};

// The flash of a sprung trap: a web and a ring and six webs snapping out.
void spawn_trap_spring(const D3DXVECTOR3& position, float scale);
// One wind streak per tenth of `value` and twenty sparks thrown up that fall.
void spawn_spark_fountain(const D3DXVECTOR3& position, float scale, double value);

// Flame or smoke puffs rising from a disc every 0.06 s until its holder
// stops it (a colour with alpha 0, or alpha 0); made outside the table.
class CGroundFire : public tobiro::effects::CEffect {
 public:
  CGroundFire(const D3DXVECTOR3& position, uint32_t colour, bool flame, float scale, float spread);
  void SetParam(int argb) override;
  void SetAlpha(int value) override;
  bool Update(double dt) override;
  // Runs `steps` updates of 1/60 s whose puffs start `age_start` seconds
  // old and younger step by step, so the fire is fully grown at once.
  void warm_up(int steps, double age_start);

  D3DXVECTOR3 position;
  float scale;
  float spread;
  uint32_t colour;
  bool flame;
  bool stopped = false;
  double warmup_age = 0.0;  // the age the puffs of an update start at

 private:
  periodic_emission puffs_;
};

// One puff rising from the disc of the scale: a flame (kind 5) or smoke
// (kind 2), `start_age` seconds into its life. Null when refused.
tobiro::effects::CBillboard* spawn_ground_flame_puff(const D3DXVECTOR3& position, uint32_t colour, float scale,
                                                     float spread, double lifetime, double start_age);
tobiro::effects::CBillboard* spawn_ground_smoke_puff(const D3DXVECTOR3& position, uint32_t colour, float scale,
                                                     float spread, double lifetime, double start_age);

// One bubble rising four scales while swaying sideways.
void spawn_bubble(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
