#include "effects/catalogue/common/rising_smoke.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "foundation/random.h"

namespace efEffect {

namespace {

float draw_u() { return random_float_range(0.0f, 1.0f); }

}  // namespace

CBillboard* spawn_rising_smoke(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, bool depth_test,
                               double start_time, float spread, int kind)
{
  const float w = (0.2f * draw_u() + 0.4f) * size;
  BillboardParam param;
  make_billboard_param(param, position, w, w, argb, uv_rect_t{}, kTwoPi * draw_u());
  CBillboard* puff = emit_billboard(new CBillboard(lifetime, param, kind), u"smoke_00");
  if (puff == nullptr) return nullptr;
  const float a = kTwoPi * draw_u();
  const float rho = draw_u() * spread;
  const float brake = -1.3f - 0.3f * draw_u();
  const float life = float(lifetime), life2 = life * life;
  const float out_x = rho * std::cos(a) * size, out_z = rho * std::sin(a) * size;
  set_motion(*puff, ease::linear, D3DXVECTOR3(out_x / life, size / life, out_z / life),
             D3DXVECTOR3(brake * out_x / life2, (5.0f + 3.0f * draw_u()) * size / life2, brake * out_z / life2));
  set_size_to(*puff, ease::linear, 2.4f * w, 2.4f * w);
  set_fade(*puff, 0.2f, 0.6f);
  puff->depth_test = depth_test ? 1 : 0;
  puff->time = start_time;
  return puff;
}

}  // namespace efEffect
