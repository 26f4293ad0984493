/*
 * Emits one flat quad and gives it growth, a fade and a random spin, drawing the spin only after
 * the quad is known to exist.
 */
#include "effects/catalogue/common/wind_streak.h"

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {

CPrimitive* spawn_wind_streak(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float start_size,
                              float end_size, int kind)
{
  BillboardParam param;
  make_billboard_param(param, position, start_size, start_size, argb, uv_rect_t{},
                       kTwoPi * random_float_range(0.0f, 1.0f));
  auto* mark = static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(lifetime, param, kind, D3DXVECTOR3(0, 1, 0), true), u"wind_00"));
  if (mark == nullptr) return nullptr;
  const float sign = (effect_u32() & 1u) != 0 ? -1.0f : 1.0f;
  // The magnitude runs from 0.5 to 1, so no mark stands nearly still: a draw of 0.4 with the low
  // bit set gives -0.7.
  const float rate = sign * (0.5f + 0.5f * random_float_range(0.0f, 1.0f));
  set_size_to(*mark, ease::sqrt, end_size, end_size);
  set_spin(*mark, rate);
  set_fade(*mark, 0.2f, 0.6f);
  return mark;
}

}  // namespace efEffect
