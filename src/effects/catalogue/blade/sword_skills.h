#pragma once
// Four character skills: a spinning attack of two counter-rotating cones
// with a whirl hit; blade walls rising along a direction with sparks and
// lightning; a pillar of light with glows, bolts and spinning cones; and a
// large field model that drops from the sky, squashes and fades.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_map_model.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CEffectModel;
}  // namespace tobiro::effects

namespace efEffect {

// Streak bursts every 0.1 s until d - 0.3.
class CRotateAttack : public tobiro::effects::CEffect {
 public:
  CRotateAttack(const D3DXVECTOR3& position, float cone_size, float hit_size, uint32_t streak_colour,
                uint32_t cone_colour, uint32_t hit_colour, double duration);
  bool Update(double dt) override;

  double duration;
  D3DXVECTOR3 position;
  float cone_size;
  uint32_t streak_colour;
  periodic_emission streaks;
};

// A turning "effect09" cone of a 12-segment cylinder; null when its mesh
// cannot be built.
tobiro::effects::CEffectModel* spawn_swing_cone(const D3DXVECTOR3& position, uint32_t argb, float radius, float height,
                                                float end_angle, double lifetime);
void spawn_rotate_attack(const D3DXVECTOR3& position, float scale);
void spawn_rotate_attack_double(const D3DXVECTOR3& position, float scale);

// At most three walls at the first 0.1 s boundaries, sparks from 0.1 s,
// lightning at 0.1 s with the flag; ends at 0.6 s.
class CSwordSkill : public tobiro::effects::CEffect {
 public:
  CSwordSkill(const D3DXVECTOR3& position, float reach, float height, float angle, bool lightning);
  bool Update(double dt) override;

  double duration = 1.0;
  D3DXVECTOR3 position;
  float reach;
  float height;
  float angle;
  bool lightning;
  int32_t wall_count = 0;
  periodic_emission walls;
  periodic_emission sparks;
};

// A pillar of light with glows and bolts that start after the delay, and a
// spinning cone every 0.1 s; the ninth cone ends it.
class CYayoiSkill7 : public tobiro::effects::CEffect {
 public:
  CYayoiSkill7(const D3DXVECTOR3& position, float width, bool blue, double delay);
  bool Update(double dt) override;

  double duration = 1.3;
  D3DXVECTOR3 position;
  float width;
  bool blue;
  int32_t cone_count = 0;
  uint8_t child_depth_test = 0;
  periodic_emission cones;
};

// Drops its model from 25 above in 0.5 s, squashes on landing with smoke
// and rings, holds, fades and ends at 1.5 s; without its model it ends at
// its first update.
class CPelkoStrike : public tobiro::effects::CEffect {
 public:
  CPelkoStrike(const D3DXVECTOR3& position, float scale, float angle);
  bool Update(double dt) override;

  tobiro::effects::EffectMapModel holder;
  double fall_time = 0.5;
  double hold_time = 0.5;
  double fade_time = 0.5;
  float model_scale;
  float scale;
  D3DXVECTOR3 position;
  float drop_height = 25.0f;
  float yaw;
};

}  // namespace efEffect
