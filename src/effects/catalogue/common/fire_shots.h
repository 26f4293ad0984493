#pragma once
// The flying fire: a shot that flies straight or on an arc, a ball that falls
// along a direction to the ground, a ball that spirals out, a ball fired at
// an angle, and streams of smoke puffs along a line. The first four carry an
// undrawn head billboard on the flight path; a smoke afterimage trail follows
// the same path and the effect drops puffs where the head is. They are made
// outside the effect table: whoever takes them enters and owns them.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

// The billboard's screen rectangle with each side moved in by a fifth of
// its extent.
void collect_inset_rect(const tobiro::effects::CBillboard& billboard, std::vector<tobiro::effects::screen_rect_t>& out);
// The smoke afterimage trail that follows `head` along its position track,
// in the given colour, shrinking to nothing.
void spawn_head_trail(const tobiro::effects::CBillboard& head, uint32_t argb, uint8_t depth_test);

// A "smoke" puff of kind 5 that flies out, slows and rises; `extra_velocity`
// adds to its throw. Null when its manager refused it.
tobiro::effects::CBillboard* spawn_fire_smoke(const D3DXVECTOR3& position, uint32_t argb, float size,
                                              const D3DXVECTOR3* extra_velocity, double lifetime);
// The same puff of the given kind, thrown more gently.
tobiro::effects::CBillboard* spawn_breath_smoke(int kind, double lifetime, const D3DXVECTOR3& position, uint32_t argb,
                                                float size);

// What the head-carrying fire effects share: the head, its flight time and
// the puffs it drops.
class fire_head {
 public:
  // Advances the head by the group's step; false when there is no head or
  // it has finished. Then drops a puff every 0.025 s of `time` at the head.
  bool advance(const tobiro::effects::CEffect& effect, double dt, uint32_t argb, float size, uint8_t depth_test);
  void collect(std::vector<tobiro::effects::screen_rect_t>& out) const;

  std::unique_ptr<tobiro::effects::CBillboard> head;  // never drawn

 private:
  periodic_emission puffs_;
};

class CFireShoot : public tobiro::effects::CEffect {
 public:
  // A speed of 0 is 20, a duration of 0 is 1 s; `facing` +1 flies toward +x,
  // -1 toward -x; a positive arc height lands the shot at height 0.
  CFireShoot(const D3DXVECTOR3& start, uint32_t argb, float speed, double duration, float arc_height, double start_time,
             float facing, float size);
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  double duration;
  D3DXVECTOR3 start_position, end_position;
  float size;
  uint32_t colour;
  fire_head flight;
};

// A ball falling along (dx, dy) at 20 units a second, cut where it reaches
// height 0. A path that never comes down to the ground (a level or rising
// direction, or none) lands the ball where it starts at once.
class CFireBall : public tobiro::effects::CEffect {
 public:
  CFireBall(const D3DXVECTOR3& position, float dx, float dy, uint32_t argb, float size, double start_time);
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  double duration = 1.0;
  D3DXVECTOR3 start_position, end_position;
  float size;
  uint32_t colour;
  fire_head flight;
};

// A ball that turns once in the vertical plane from the phase `turns` while
// its radius grows to 5 x size, over 3 s.
class CRotateFireBall : public tobiro::effects::CEffect {
 public:
  CRotateFireBall(const D3DXVECTOR3& position, float size, float turns, double start_time);
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  double duration = 3.0;
  D3DXVECTOR3 start_position, end_position;
  float size;
  uint32_t colour = 0xC8C85032u;
  fire_head flight;
};

// A ball fired at the angle -pi x `angle` (mirrored for a negative side),
// falling like a CFireBall.
class CFireBreath2 : public tobiro::effects::CEffect {
 public:
  CFireBreath2(const D3DXVECTOR3& position, float side, float angle, uint32_t argb, float size, double start_time);
  bool Update(double dt) override;
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  double duration = 1.0;
  D3DXVECTOR3 start_position, end_position;
  float size;
  uint32_t colour;
  fire_head flight;
};

// Puffs every 0.01 s along the line from `from` to `to`, growing toward the
// end, over its duration. Entered in the table.
class CFireBreath : public tobiro::effects::CEffect {
 public:
  // A negative start time delays it.
  CFireBreath(const D3DXVECTOR3& from, const D3DXVECTOR3& to, double duration, float size, uint32_t argb,
              bool kind3_smoke, double start_time);
  bool Update(double dt) override;

  double duration;
  D3DXVECTOR3 from, to;
  float size;
  uint32_t colour;
  bool kind3_smoke;

 private:
  periodic_emission puffs_;
};

// Eight puffs fanned forward and a CFireShoot from the request: speed from
// its first value, duration (and, in arc mode, duration / 10 and arc height)
// from its second.
CFireShoot* spawn_fire_shot(const tobiro::effects::EffectSpawnParam& block, uint32_t argb, bool arc);
// A shine, then spawn_fire_shot in the plain fire colour on a straight path.
CFireShoot* spawn_fire_shot_plain(const tobiro::effects::EffectSpawnParam& block);
// n = max(duration / 0.2, 1) emitters, 0.2 s apart, down each of five
// directions fanned a tenth of a half turn apart about the line to `end`;
// the type (1..6) picks the colour.
void spawn_fire_breath(const D3DXVECTOR3& origin, const D3DXVECTOR3& end, int type, double duration, float size);
// One unfanned stream of such emitters from the request's position to its
// target; the caller plays its sounds.
void spawn_fire_stream(const tobiro::effects::EffectSpawnParam& block, uint32_t argb, double duration);

}  // namespace efEffect
