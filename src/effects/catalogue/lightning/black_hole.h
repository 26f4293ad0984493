#pragma once
// Dark energy gathered on a point: the black hole throws a thunder ball and
// three circles once, 0.01 s in, and lasts its duration; the glow sphere and
// the glow ring lay a shell or a camera-facing ring of glowing dots with
// three flickering circles over the centre.
#include <memory>
#include <vector>

#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CBillboard;
}  // namespace tobiro::effects

namespace efEffect {

class CBlackHole : public tobiro::effects::CEffect {
 public:
  static constexpr double kBurstTime = 0.01;

  // Already in the effect table; a negative start time delays it.
  CBlackHole(const D3DXVECTOR3& position, double start_time, float size, double duration);
  ~CBlackHole() override;
  bool Update(double dt) override;
  // The rectangle billboard's screen rectangle, unchanged.
  void CollectScreenRects(std::vector<tobiro::effects::screen_rect_t>& out) override;

  // Never drawn: it times the effect and gives its screen rectangle.
  std::unique_ptr<tobiro::effects::CBillboard> rectangle;
  double duration;
  D3DXVECTOR3 position;
  float size;
  bool burst_done = false;

 private:
  void burst() const;
};

// Colours by the spawner's type number; the two differ only for type 7 and
// the default.
uint32_t glow_sphere_colour(int type);
uint32_t glow_ring_colour(int type);

void spawn_glow_sphere(const D3DXVECTOR3& position, int type, float scale);
void spawn_glow_ring(const D3DXVECTOR3& position, int type, float scale);

// Full or nothing at random, even odds, drawn anew at every evaluation: the
// flicker of an alpha track.
float ease_random_switch(double t);

}  // namespace efEffect
