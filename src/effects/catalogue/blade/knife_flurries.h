#pragma once
// Knife hits in series: a blade of wind swung once around the point with a
// burst ahead of it, and cuts repeated at an interval (at random points
// around the target for a flurry).
#include <cstdint>

#include "effects/effect.h"
#include "foundation/easing_curves.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

// The most cuts one request makes: a count beyond it is clamped, so a
// corrupt count cannot flood the effect table.
inline constexpr int kMostCuts = 64;

// The anchor track that swings a quad around its point: the start anchor
// holds the start and end angle, p1 the start and end radius.
bool tween_anchor_polar(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1,
                        const void* p2);

// Rings, a ball burst, streaks and 32 sparks; made 0.15 s after the spin in
// its first update, which ends it.
class CKnifeSkill04 : public tobiro::effects::CEffect {
 public:
  CKnifeSkill04(const D3DXVECTOR3& position, float scale);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float scale;
};

void spawn_knife_spin(const D3DXVECTOR3& position, float size, float angle);
// A count of 0 or less means 2, an interval of 0 or less 0.2 s.
void spawn_knife_cuts(const D3DXVECTOR3& position, float size, int count, double interval);
// Nothing for a count of 0 or less.
void spawn_knife_flurry(const D3DXVECTOR3& position, int count, float size, bool with_streaks, uint32_t colour,
                        double interval);
void spawn_knife_flurry16(const D3DXVECTOR3& position, float size);
// Defaults 6 cuts at 0.06 s for a count or interval of 0 or less.
void spawn_knife_flurry_short(const D3DXVECTOR3& position, float size, int count, double interval);
// Defaults 16 cuts at 0.03 s.
void spawn_knife_flurry_long(const D3DXVECTOR3& position, float size, int count, double interval);

}  // namespace efEffect
