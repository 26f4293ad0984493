#pragma once
// Three hit effects: a whirling blow that throws wind swirls up from the
// point and fans spark streaks in its first half; a one-shot skill impact of
// two camera-facing cones, a flash, glows and a star of rays; and one
// gunshot tracer whose screen rectangle its owner reads.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
struct EffectSpawnParam;
struct EffectSpawnParam;
}  // namespace tobiro::effects

namespace efEffect {

// Ends at duration - 0.3.
class CRotateBlow : public tobiro::effects::CEffect {
 public:
  CRotateBlow(const D3DXVECTOR3& position, bool blue, double duration, float first_size, float second_size);
  bool Update(double dt) override;

  double duration;
  D3DXVECTOR3 position;
  float first_size;   // shock rings, smoke and spark streaks
  float second_size;  // rotating rings and wind swirls
  uint32_t color;
  bool blue;
  periodic_emission swirl_emission;
  periodic_emission spark_emission;
};

void spawn_rotate_blow(const D3DXVECTOR3& position, float size);

// Everything in its first update, which ends it.
class CSkillHit1 : public tobiro::effects::CEffect {
 public:
  CSkillHit1(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  uint32_t color = 0xC8C83232u;
  uint32_t glow_color = 0x00C86432u;
};

// Made outside the effect table: whoever takes it enters and owns it. Its
// tracer quad is never drawn; only its screen rectangle is reported.
class CMachineGun : public tobiro::effects::CEffect {
 public:
  CMachineGun(const D3DXVECTOR3& position, float length, double duration, double start_time, float direction,
              float width);
  bool Update(double dt) override;
  // The tracer's rectangle narrowed by a fifth of its height at top and
  // bottom, the half nearer the shot's origin (the right half for a
  // negative direction).
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  double duration;
  float direction;
  std::unique_ptr<tobiro::effects::CBillboard> tracer;
};

// The muzzle flash and the tracer effect, handed back to the caller.
CMachineGun* spawn_machine_gun_shot(const tobiro::effects::EffectSpawnParam& param);

}  // namespace efEffect
