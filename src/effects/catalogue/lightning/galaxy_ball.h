#pragma once
// Ball-shaped spells: the galaxy ball gathers a hundred motes into layered
// galaxy discs twelve units above the point, throws lightning out of them
// and strikes sixteen points around it; the energy sphere and the magma pool
// are held on a character by whoever asked for them and never end on their
// own.
#include <cstdint>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
struct EffectSpawnParam;
}

namespace efEffect {

class CGalaxyBall : public tobiro::effects::CEffect {
 public:
  static constexpr double kLayersAt = 0.01;

  CGalaxyBall(double lifetime, const D3DXVECTOR3& centre, float size, bool blue);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 centre;
  float size;
  float grow_fraction = 0.6f;
  float fade_start = 0.98f;
  bool blue;
};

// Made outside the effect table for its holder, which moves and removes it.
class CEnergyBall : public tobiro::effects::CEffect {
 public:
  CEnergyBall(const D3DXVECTOR3& position, float size, int variant);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  int variant;
};

class CMagma : public tobiro::effects::CEffect {
 public:
  CMagma(const D3DXVECTOR3& position, float size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
};

// The motes, ground glow, ball, ring waves, gathering rays and strikes of
// one galaxy ball lasting `duration`; `blue` picks the blue colours and the
// default lightning look.
void spawn_galaxy_ball(const D3DXVECTOR3& position, bool blue, float scale, double duration);

uint32_t energy_mote_colour(int variant);

}  // namespace efEffect
