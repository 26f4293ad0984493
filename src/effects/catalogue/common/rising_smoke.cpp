/*
 * Makes one smoke puff whose whole path is set at birth as a starting velocity and a constant
 * acceleration.
 */
#include "effects/catalogue/common/rising_smoke.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"

namespace efEffect {

CBillboard* spawn_rising_smoke(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, bool depth_test,
                               double start_time, float spread, int kind)
{
  const float w = (0.2f * effect_r() + 0.4f) * size;
  CBillboard* puff = flash_billboard(u"smoke_00", lifetime, kind, position, w, w, kTwoPi * effect_r(), argb);
  if (puff == nullptr) return nullptr;
  const float a = kTwoPi * effect_r();
  const float rho = effect_r() * spread;
  const float brake = -1.3f - 0.3f * effect_r();
  const float life = float(lifetime), life2 = life * life;
  const float out_x = rho * std::cos(a) * size, out_z = rho * std::sin(a) * size;
  // Dividing by life and life squared makes the distances independent of the lifetime, which must
  // not be zero. The climb is 1 + 5/2 = 3.5 sizes at least; a brake of -1.3 leaves 1 - 0.65 = 0.35
  // of the outward drift, after turning back at about 0.77 of the life.
  set_motion(*puff, ease::linear, D3DXVECTOR3(out_x / life, size / life, out_z / life),
             D3DXVECTOR3(brake * out_x / life2, (5.0f + 3.0f * effect_r()) * size / life2, brake * out_z / life2));
  set_size_to(*puff, ease::linear, 2.4f * w, 2.4f * w);
  set_fade(*puff, 0.2f, 0.6f);
  puff->depth_test = depth_test ? 1 : 0;
  puff->time = start_time;
  return puff;
}

}  // namespace efEffect
