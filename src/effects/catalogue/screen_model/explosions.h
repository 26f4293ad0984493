#pragma once
// Explosions: a large blast of six textured sphere shells, a flat flash
// ring and three spinning ground bands with wind marks; the ground flash
// under it; the impact blasts; and two building blocks of blasts, a ring of
// smoke and a spray of balls.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
struct EffectSpawnParam;
}

namespace efEffect {

// The five colours of a blast, chosen by its colour scheme.
struct explosion_colours {
  uint32_t a;  // dark wind
  uint32_t b;  // flash
  uint32_t c;  // bands and bright wind
  uint32_t d;
  uint32_t e;
};
// Schemes 1, 4, 5 and 7 have their own rows; every other value the default.
const explosion_colours& explosion_scheme(int scheme);

// How a CExplosion blasts: `flash` 0..1 adds a flash billboard and a ring
// wave of that strength; with `sound` the first update plays the blast
// sounds; `scheme` picks the colours (explosion_scheme).
struct explosion_spec {
  float size = 1.0f;
  bool sound = false;
  float flash = 0.0f;
  int scheme = 0;
};

class CExplosion : public tobiro::effects::CEffect {
 public:
  CExplosion(const D3DXVECTOR3& position, const explosion_spec& spec);
  // Builds the blast in its first update, then a pair of wind marks every
  // 0.1 s; ends at 0.75 s.
  bool Update(double dt) override;

  static constexpr double kLifetime = 0.75;

  D3DXVECTOR3 position;
  float size;
  uint8_t sound;
  float flash;
  int32_t scheme;
  uint8_t started = 0;

 private:
  void build(const explosion_colours& colours);

  periodic_emission wind_;
};

// Twenty smoke puffs at the position, all starting at `start` - 0.4 s.
void spawn_smoke_ring(const D3DXVECTOR3& position, float size, double lifetime, double start);
// Twenty balls flung out from the position, the last ten half the size.
void spawn_ball_spray(const D3DXVECTOR3& position, float scale);
// A blast at the request's position and scale over a ground flash.
void spawn_explosion(const tobiro::effects::EffectSpawnParam& block);
// A flash, streaks, rings, a ball spray and a short ball of flames.
void spawn_impact_blast(const D3DXVECTOR3& position, float scale);
// The same with a ring of hit streaks.
void spawn_impact_blast_streaks(const D3DXVECTOR3& position, float scale);

}  // namespace efEffect
