#pragma once
// The wind family: a standing tornado column of orbiting streaks and
// shrinking rings, a tornado that travels sideways carried by an undrawn
// mover billboard, and a sonic wind burst whose rings close in on a point
// before it bursts in three waves.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
class CBillboard;
class CPrimitive;
}  // namespace tobiro::effects

namespace efEffect {

class CTornado : public tobiro::effects::CEffect {
 public:
  CTornado(const D3DXVECTOR3& position, float radius, float height);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  double speed = 1.5;  // every interval and lifetime is divided by it
  D3DXVECTOR3 base;
  D3DXVECTOR3 centre;
  float radius;
  float height;
  uint32_t streaks_made = 0;
  uint32_t streak_total;

 private:
  periodic_emission streak_steps_;
  periodic_emission ring_steps_;
};

class CMoveTornado : public tobiro::effects::CEffect {
 public:
  // A negative start time delays the tornado.
  CMoveTornado(const D3DXVECTOR3& position, float drift, float size, double speed, double start_time);
  bool Update(double dt) override;
  // The mover's rectangle, each side moved in by a fifth of its extent.
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  float size;
  uint32_t colour = 0xA06464C8u;
  std::unique_ptr<tobiro::effects::CBillboard> mover;  // never drawn: it carries the rectangle
};

class CWindSonic : public tobiro::effects::CEffect {
 public:
  // `alpha` in 0..1; the effect waits `delay` seconds.
  CWindSonic(const D3DXVECTOR3& position, float size, bool swirl, float alpha, double delay);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  double duration = 0.3;
  D3DXVECTOR3 position;
  float size;
  int burst_count = 1;
  uint32_t rings_made = 0;
  uint32_t stage = 0;
  uint32_t alpha;
  bool swirl;
  bool extra_sound;

 private:
  void burst();
  periodic_emission ring_steps_;
  periodic_emission wave_steps_;
  periodic_emission swirl_steps_;
};

// Each returns the particle it made, null when its manager refused it.
tobiro::effects::CPrimitive* spawn_tornado_streak(const D3DXVECTOR3& centre, uint32_t argb, float start_size,
                                                  float end_size, float orbit_radius, float start_angle, int kind,
                                                  double lifetime);
tobiro::effects::CPrimitive* spawn_tornado_wisp(const D3DXVECTOR3& centre, float start_size, float end_size,
                                                float orbit_radius, float start_angle, float drift, double lifetime);
tobiro::effects::CBillboard* spawn_wind_ring(const D3DXVECTOR3& centre, float start_size, float end_size, uint32_t argb,
                                             int kind, double lifetime);
CWindSonic* spawn_wind_sonic(const D3DXVECTOR3& position, float scale);
CWindSonic* spawn_wind_sonic_swirl(const D3DXVECTOR3& position, float scale);

// p1 = (angle, drift, radius) at the start, p2 at the end: the point circles
// its start on the ground plane while it drifts along x.
bool tween_orbit_drift(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                       const void* p2);

}  // namespace efEffect
