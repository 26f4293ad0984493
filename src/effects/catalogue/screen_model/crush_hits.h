#pragma once
// The two heavy hits: a block of rubble pushed up out of the ground that
// throws glowing debris in two bursts inside a ground ring and three shock
// walls and then fades; and a critical strike of two quick slashes after a
// gathering light.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_models.h"

namespace efEffect {

class CCrush : public tobiro::effects::CEffect {
 public:
  // The ring and the walls go up at once. `size` is (sx, sy, sz); the rubble
  // rests 0.6 sy below the position and rises from 2 sy below that.
  CCrush(const D3DXVECTOR3& position, const D3DXVECTOR3& size);
  // Emits the debris bursts and ends the crush once the rubble has faded
  // (or at once without rubble), whether or not it is drawn.
  bool Update(double dt) override;
  // Places, poses and draws the rubble.
  bool Draw() override;

  tobiro::effects::EffectResources resources;
  double model_time = 0.0;  // since the second burst
  double rise_time = 0.15;
  D3DXVECTOR3 position;
  D3DXVECTOR3 size;
  float yaw;
  float rise_depth;
  bool first_burst_done = false;
  bool second_burst_done = false;
  int32_t sound_flag = 1;
  tobiro::effects::model_ref rubble;

 private:
  void put_debris(int count, float vertical_base);
};

// The rubble's alpha (0..255) at effect time t: opaque until 1.95 s, then
// fading to nothing at 2.45 s.
int crush_rubble_alpha(double t);

// Gives the crush the shared "crush_break" model: the one already loaded
// gains a reference, else it is loaded (a failure is logged and leaves the
// crush without rubble, so it ends at its first update).
void load_crush_model(CCrush& crush);

class CCriticalHit : public tobiro::effects::CEffect {
 public:
  CCriticalHit(const D3DXVECTOR3& position, float scale, uint32_t slash_colour, uint32_t flash_colour);
  // A strike at 0.01 s and another at 0.15 s; ends with the second.
  bool Update(double dt) override;
  void SpawnFlash();

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float scale;
  uint32_t slash_colour;
  uint32_t flash_colour;
  int32_t strike_count = 0;

 private:
  void strike();
};

// 24 sparks flying out from the position in all directions.
void spawn_spark_sphere(const D3DXVECTOR3& position, uint32_t rgb, float size);

}  // namespace efEffect
