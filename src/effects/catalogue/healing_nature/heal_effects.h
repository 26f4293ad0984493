#pragma once
// Healing and enchantment: the climbing double spiral of a heal (with a
// fountain and waves of cross flashes in its burst form), the short shower
// of a simple heal, and the enchant aura whose sparks rise while its owner
// keeps it.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CHeal : public tobiro::effects::CEffect {
 public:
  CHeal(const D3DXVECTOR3& position, uint32_t argb, int waves, bool burst, float radius_unit, float size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetAlpha(int v) override { stopped = v == 0; }
  bool Update(double dt) override;

  static constexpr double kSpiralTime = 0.7;

  tobiro::effects::EffectResources resources;
  int32_t state = 0;  // 0 spiral, 1 waves
  D3DXVECTOR3 position;
  float radius_unit;
  float size;
  uint32_t colour;
  uint32_t rgb;
  int32_t alpha;
  int32_t waves;
  int32_t waves_done = 0;
  bool burst;
  bool stopped = false;

 private:
  void put_particle(const D3DXVECTOR3& at, bool sinking);
  void put_fountain();
  periodic_emission spiral_;
  periodic_emission waves_emission_;
};

// Built outside the effect table: its receiver enters it.
class CSimpleHeal : public tobiro::effects::CEffect {
 public:
  CSimpleHeal(const D3DXVECTOR3& position, float size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetAlpha(int v) override { stopped = v == 0; }
  bool Update(double dt) override;

  static constexpr double kDuration = 0.4;

  D3DXVECTOR3 position;
  float size;
  uint32_t rgb = 0x5050F0u;
  int32_t alpha = 200;
  int32_t waves = 2;
  int32_t waves_done = 0;
  bool stopped = false;

 private:
  periodic_emission crosses_;
  periodic_emission waves_emission_;
};

// Held by its owner, who registers, updates and deletes it; it never ends
// by itself.
class CEffectEnchant : public tobiro::effects::CEffect {
 public:
  CEffectEnchant(const D3DXVECTOR3& position, uint32_t argb, float size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  uint32_t colour;

 private:
  periodic_emission sparks_;
};

// The seven colours a spark of RGB 0 takes in turn, one index for every
// spark of every aura.
inline constexpr int kEnchantColours = 7;
extern const uint32_t enchant_colour_cycle[kEnchantColours];
int& enchant_colour_index();

// One spark rising from a ring of `radius` around the position as a streak
// along its flight; a colour whose RGB is 0 takes the next cycle colour
// with its own alpha.
void spawn_enchant_spark(const D3DXVECTOR3& position, uint32_t argb, float radius, float size);

}  // namespace efEffect
