#pragma once
// The thunder family: a field of strikes falling on a 6 x 6 grid, a single
// bolt that waits its delay behind a charging glow, and a bolt running
// along the ground. They draw nothing themselves: they make lightning
// strips, thunder balls and billboards and pace them. A volt and a running
// bolt are timed by a billboard they keep and never draw, which also gives
// their screen rectangle.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
struct EffectSpawnParam;
}  // namespace tobiro::effects

namespace efEffect {

class CThunder : public tobiro::effects::CEffect {
 public:
  static constexpr int kCells = 6;

  // The centre cell counts as struck from the start.
  CThunder(const D3DXVECTOR3& position, float bolt_width, float ring_size, float height);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float bolt_width;
  float ring_size;
  int cells[kCells][kCells] = {};
  int struck = 1;
  bool blue = true;
  float height;

 private:
  void strike();
};

class CThunderVolt : public tobiro::effects::CEffect {
 public:
  CThunderVolt(const D3DXVECTOR3& position, float size, bool blue, double delay, double start_time);
  ~CThunderVolt() override;
  bool Update(double dt) override;
  // Once the bolt has struck: its rectangle widened by half its width on
  // each side.
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> clock;
  D3DXVECTOR3 position;
  float size;
  bool blue;
  double delay;
};

// A bolt running from the position along the ground at `angle` for
// `length` units, 0.02 s per unit. Left outside the effect table unless
// `registered`: then whoever receives it updates and deletes it.
class CLightningVolt : public tobiro::effects::CEffect {
 public:
  CLightningVolt(const D3DXVECTOR3& position, float angle, float length, float width, bool registered,
                 double start_time);
  ~CLightningVolt() override;
  bool Update(double dt) override;
  // Its rectangle widened by half its height above and below.
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  std::unique_ptr<tobiro::effects::CBillboard> clock;
  bool registered_in_table;
};

// The clock's screen rectangle widened by half its height above and below
// (vertical) or by half its width on each side.
void push_widened_rect(const tobiro::effects::CBillboard& clock, bool vertical,
                       std::vector<tobiro::effects::screen_rect_t>& out);

// A "circle_11" ring growing to `size` and fading from 0.7 of its life.
bool spawn_thunder_ring(const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb);
void spawn_thunder_ball(const D3DXVECTOR3& position, float size);
// A shine, eight short arcs thrown backwards and the running bolt (length =
// the block's value, angle its mirror).
CLightningVolt* spawn_lightning_volt(const tobiro::effects::EffectSpawnParam& param, bool registered);
// Sixteen orange volts on a disc around the position, each starting up to
// 1.2 s late. The points are the same on every call, and every generator
// is left as it was.
void spawn_thunder_disc(const tobiro::effects::EffectSpawnParam& param);

// 2t until half time, 1, then down to 0 over the last 0.15.
float ease_volt_pulse(double t);

}  // namespace efEffect
