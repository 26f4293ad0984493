#pragma once
// Talisman attacks: a paper strip that flies from a start point to an end
// point and spins, owned and drawn by its effect, with lightning, glows,
// rings, smoke and hearts thrown around it.
#include <memory>

#include "effects/effect.h"
#include "effects/effect_spawn_param.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// Flies for the travel time trailing bolts, bursts on arrival, spins three
// turns over the hold with growing bolts, and strikes the ground below.
class CHakutoGourai : public tobiro::effects::CEffect {
 public:
  CHakutoGourai(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float roll, double travel, double hold, float size);
  ~CHakutoGourai() override;
  bool Update(double dt) override;
  bool Draw() override;
  D3DXVECTOR3 position_at(double fraction) const;

  double duration;
  float split;
  D3DXVECTOR3 start_point, end_point;
  float size;
  float roll;
  std::unique_ptr<tobiro::effects::CBillboard> talisman;
  // The bolts trail one update behind: each update emits for the step of
  // the update before it, from where the last one stopped.
  double bolts_until = 0.0;
};

// Flies straight to the end over its lifetime.
class CHakutoAttack : public tobiro::effects::CEffect {
 public:
  CHakutoAttack(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float roll, double lifetime, float size);
  ~CHakutoAttack() override;
  bool Update(double dt) override;
  bool Draw() override;

  double lifetime;
  D3DXVECTOR3 start_point, end_point;
  float size;
  std::unique_ptr<tobiro::effects::CBillboard> talisman;
};

// Spins three turns on its way, then bursts into glows, rings and smoke
// and holds.
class CHakutoHold : public tobiro::effects::CEffect {
 public:
  CHakutoHold(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float roll, double travel, double hold, float size);
  ~CHakutoHold() override;
  bool Update(double dt) override;
  bool Draw() override;

  double duration, travel, hold;
  D3DXVECTOR3 start_point, end_point;
  float size;
  float roll;
  std::unique_ptr<tobiro::effects::CBillboard> talisman;
};

// A pink talisman spinning three turns on its way.
class CHakutoSexy : public tobiro::effects::CEffect {
 public:
  CHakutoSexy(const D3DXVECTOR3& start, const D3DXVECTOR3& end, double duration);
  ~CHakutoSexy() override;
  bool Update(double dt) override;
  bool Draw() override;

  double duration;
  D3DXVECTOR3 start_point, end_point;
  float size = 1.0f;
  float roll = 0.0f;
  std::unique_ptr<tobiro::effects::CBillboard> talisman;
};

// Three pink talismans thrown aside and hearts spiralling twice around the
// position at radius `scale`.
void spawn_hakuto_sexy(const D3DXVECTOR3& position, float scale);

// The roll that turns a talisman from the position towards the target:
// +-pi/2 along x, 0 or pi along z, the larger difference deciding.
float facing_roll(const D3DXVECTOR3& position, const D3DXVECTOR3& target);

// The spawner's volleys: six holds around the target (445), seven striking
// talismans above it (447) and one thrown straight at it (450).
void spawn_hakuto_holds(const tobiro::effects::EffectSpawnParam& block);
void spawn_hakuto_strikes(const tobiro::effects::EffectSpawnParam& block);
CHakutoAttack* spawn_hakuto_attack(const tobiro::effects::EffectSpawnParam& block);

}  // namespace efEffect
