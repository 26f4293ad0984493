#pragma once
// Fires that burn in place for a moment, pouring out rising smoke, throwing
// bouncing sparks and sending out flame rings (a thrown fire bottle and its
// twin, the plain fire), and a fire that travels from one point to another
// leaving smoke behind.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// What a burning fire is made of. A spark period of 0 throws no sparks; a
// ring size of 0 or less sends out no flame rings.
struct burning_fire {
  D3DXVECTOR3 position;
  float smoke_size = 0.0f;
  float ring_size = 0.0f;
  int rings_made = 0;
  double spark_period = 0.0;
  double spark_lifetime = 0.0;
  float spark_size = 0.0f;
  float spark_speed = 0.0f;
  int sparks_made = 0;
  int spark_count = 0;
  uint32_t smoke_colour = 0;
  uint32_t spark_colour = 0;
  bool kind3_smoke = false;
};

class CMolotov : public tobiro::effects::CEffect {
 public:
  CMolotov(const D3DXVECTOR3& position, float smoke_size, float ring_size, float spark_size, float spark_speed,
           int spark_count, uint32_t smoke_colour, uint32_t spark_colour, double spark_period, double spark_lifetime);
  // Ends at 0.8 s; at most three flame rings 0.18 s apart, drawn over the
  // scene (no depth test).
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  burning_fire fire;

 private:
  periodic_emission smoke_, sparks_, rings_;
};

class CFire : public tobiro::effects::CEffect {
 public:
  CFire(const D3DXVECTOR3& position, float smoke_size, float ring_size, float spark_size, float spark_speed,
        int spark_count, uint32_t smoke_colour, uint32_t spark_colour, bool kind3_smoke, double spark_period,
        double spark_lifetime);
  // Ends at 0.5 s; at most two depth-tested flame rings 0.1 s apart.
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  burning_fire fire;

 private:
  periodic_emission smoke_, sparks_, rings_;
};

// A head with a smoke afterimage trail that starts at 0.01 s and travels
// from A to B over the duration; smoke puffs follow its path, and the
// effect ends in the update whose last puff reaches B.
class CMoveFire : public tobiro::effects::CEffect {
 public:
  CMoveFire(const D3DXVECTOR3& from, const D3DXVECTOR3& to, uint32_t argb, double duration, float size);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  double duration;
  D3DXVECTOR3 from, to;
  float size;
  uint32_t colour;

 private:
  periodic_emission puffs_;
};

// A rising smoke puff that is never depth-tested.
tobiro::effects::CBillboard* spawn_molotov_smoke(const D3DXVECTOR3& position, uint32_t argb, double lifetime,
                                                 float size, double start_time, float spread, int kind);
CMolotov* spawn_molotov(const D3DXVECTOR3& position, float scale);
CMolotov* spawn_molotov_large(const D3DXVECTOR3& position, float scale);
// Two flame discs and a glow before the fire.
CMolotov* spawn_molotov_burst(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
