#pragma once
// Controllers that fill space with smoke or flames for a short while: a
// spreading ring of smoke, a ball of smoke clusters and an explosion of
// flames over a disc, a ring or a sphere, with the spawn functions built on
// them.
#include <cfloat>
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"

namespace efEffect {

// Emits "smoke" puffs on a circle that widens from the start radius to
// `size` over 0.6 s, thrown outward and pulled back up as it ages.
class CSmoke : public tobiro::effects::CEffect {
 public:
  CSmoke(const D3DXVECTOR3& position, float size, uint32_t argb, const D3DXVECTOR3* velocity, double period,
         float size_factor, float start_radius);
  bool Update(double dt) override;

  static constexpr double kLifetime = 0.6;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float size_factor;
  double period;
  float start_radius;
  float size;
  uint32_t colour;
  int32_t alpha;
  bool has_velocity;
  D3DXVECTOR3 velocity;
  periodic_emission emission;
};

// A ball of smoke clusters in two alternating greys for 1 / speed factor
// seconds.
class CSmokeBall : public tobiro::effects::CEffect {
 public:
  CSmokeBall(const D3DXVECTOR3& position, double speed_factor);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  uint32_t colour_a = 0xF0F0F0u;
  uint32_t colour_b = 0xB4B4B4u;
  double speed_factor;
  bool alternate = false;
  periodic_emission emission;
};

// How a CExplode burns: flames of the size over `duration`, on a ring
// widening from the start to the end radius, or over a disc of the start
// radius when the end radius is CExplode::kDiscMode; in 3D directions with
// `sphere` (at twice the rate).
struct explode_spec {
  float size = 1.0f;
  float start_radius = 0.0f;
  float end_radius = 1.0f;
  bool sphere = false;
  uint32_t argb = 0x8CC85032u;
  uint32_t draw_group = 1;
  bool depth_test = false;
  double duration = 0.5;
};

// Flames of "explo_00", burning as `explode_spec` says.
class CExplode : public tobiro::effects::CEffect {
 public:
  static constexpr float kDiscMode = FLT_MAX;

  CExplode(const D3DXVECTOR3& position, const explode_spec& spec);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  double duration;
  D3DXVECTOR3 position;
  float size;
  float start_radius;
  float end_radius;
  bool sphere;
  uint32_t colour;
  uint32_t draw_group;
  uint32_t count = 0;
  double period;
  bool depth_test;
  periodic_emission emission;

 private:
  void emit_flame(const D3DXVECTOR3& at);
};

// A smoke column over the position starting at `start_time`.
bool spawn_smoke_column(const D3DXVECTOR3& position, float size, uint32_t argb, const D3DXVECTOR3* velocity,
                        double start_time);
// A short burst of smoke: a smoke that starts 0.2 s into its life.
CSmoke* spawn_smoke_burst(const D3DXVECTOR3& position, float size, uint32_t argb);
// Two ground rings, two smokes and a flat explosion of size S, and the
// explosion's sounds.
void spawn_fire_explosion(const D3DXVECTOR3& position, uint32_t argb, float size);

}  // namespace efEffect
