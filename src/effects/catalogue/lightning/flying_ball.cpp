/*
 * Starts a billboard at one point with zero alpha and leaves both its flight and its brightening
 * to tweens set up once at the spawn.
 */
#include "effects/catalogue/lightning/flying_ball.h"

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/tweens.h"

namespace efEffect {

CBillboard* spawn_flying_ball(const D3DXVECTOR3& from, const D3DXVECTOR3& to, uint32_t argb, float size,
                              double lifetime)
{
  CBillboard* b = flash_billboard(u"ball_02", lifetime, kWorldLayer, from, size, size, 0.0f, with_alpha(argb, 0));
  if (b == nullptr) return nullptr;
  set_position_to(*b, ease::sqrt, to);
  b->opacity.callback = tween_float;
  b->opacity.ease = ease_flicker;
  // The start colour had its alpha cleared, so the top byte of argb is read again here as the
  // level to reach.
  b->opacity.p1[0] = float(argb >> 24) * kColourUnit;
  return b;
}

}  // namespace efEffect
