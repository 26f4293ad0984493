#pragma once
// The special fire: a 3.2 s fire storm in which flames stream in from one
// side while fire eruptions and explosion sprites break out over a disc, and
// the single incoming flame it launches. Its eruption, explosion sprite and
// debris spray are also used by other big fire effects.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/fire_shots.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// A flame that flies from `distance` away along `angle` to just in front of
// the target over its lifetime, with a smoke trail and puffs.
class CSpFire : public tobiro::effects::CEffect {
 public:
  CSpFire(const D3DXVECTOR3& target, float size, float angle, double lifetime, float distance);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 start_position, end_position;
  float size;
  uint32_t colour = 0xC8C85032u;
  fire_head flight;
};

// Flames for 1.6 s, eruptions that alternate embers and debris from 0.8 to
// 2.0 s, ends at 3.2 s. Its undrawn head gives its screen rectangle.
class CSpecialFire : public tobiro::effects::CEffect {
 public:
  CSpecialFire(D3DXVECTOR3 centre, float flame_angle);
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> head;
  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 centre;
  float flame_angle;
  int eruptions = 0;

 private:
  periodic_emission flames_, eruption_steps_;
};

// The storm under the camera's look-at point (the origin without a camera).
CSpecialFire* spawn_special_fire(const tobiro::effects::EffectSpawnParam& block);
// Two "explo_16" sprite billboards (kinds 2 and 5) played once over the
// lifetime and held on the last of the 16 frames; `start_time` negative
// delays them.
bool spawn_explosion_sprite(const D3DXVECTOR3& position, bool depth_test, double lifetime, float size,
                            double start_time);
// A flame column with a ground ring, and either debris with a ring of
// explosions or eight embers with a second ring.
bool spawn_fire_eruption(const D3DXVECTOR3& position, bool debris, double lifetime, float size, float height,
                         bool depth_test);
// `count` fragments thrown from within `spread` of the point, lifted by
// `lift` and falling back; their alpha a random fraction of the colour's.
void spawn_debris_spray(const char16_t* texture, const D3DXVECTOR3& position, float spread, float lift,
                        float particle_size, uint32_t argb, int kind, int count, bool depth_test, double delay);

}  // namespace efEffect
