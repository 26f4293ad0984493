#pragma once
// The effects of two sword skills and the slash bursts that go with them: a
// light pillar with a cone burst every 0.1 s inside rising smoke; two arms
// of smoke spiralling outward; three hit flashes along a slash line; and
// the smoke and thunder bursts of the same skills.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

// The sword size a scale of 0 stands for.
inline constexpr float kDefaultSwordSize = 6.0f;

// Ends in the update that makes its sixth cone. A scale of 0 takes the
// default size (the pillar's texture repeats 20 / scale times).
class CSwordSkill04 : public tobiro::effects::CEffect {
 public:
  CSwordSkill04(const D3DXVECTOR3& position, float scale);
  bool Update(double dt) override;

  double lifetime = 1.0;
  D3DXVECTOR3 position;
  float scale;
  int32_t cone_count = 0;
  periodic_emission cones;
  periodic_emission plumes;
};

// One pair of puffs every 0.005 s of its one-second life.
class CSwordSkill05 : public tobiro::effects::CEffect {
 public:
  CSwordSkill05(const D3DXVECTOR3& position, float scale);
  bool Update(double dt) override;

  double lifetime = 1.0;
  D3DXVECTOR3 position;
  float scale;
  float puff_size;
  float turns = 2.0f;
  int32_t pair_count = 0;
  periodic_emission pairs;
};

// Three hit flashes along a line turned toward the camera; the delay (0.025
// s) its callers give their follow-ups.
double spawn_triple_slash(const D3DXVECTOR3& position, uint32_t colour, float size, float angle,
                          uint32_t second_colour);
void spawn_spiral_slash(const D3DXVECTOR3& position, float size, float angle);
void spawn_sword_hit_smoke(const D3DXVECTOR3& position, float size);
void spawn_sword_vortex(const D3DXVECTOR3& position, float scale);
void spawn_thunder_vortex(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
