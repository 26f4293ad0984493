/*
 * Sets up one textured quad's whole motion at birth by handing the orbit, spin, growth and fade
 * over as tweens, so nothing here runs per frame.
 */
#include "effects/catalogue/common/fire_swirl.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {

CPrimitive* spawn_orbit_swirl(const D3DXVECTOR3& position, uint32_t argb, float start_size, float end_size,
                              float orbit_radius, float start_azimuth, int kind, double lifetime)
{
  // Swapping the left and right texture edges on a coin toss keeps neighbouring swirls from
  // looking alike.
  const bool mirrored = (effect_u32() & 1u) != 0;
  BillboardParam param;
  const uv_rect_t uv = mirrored ? uv_rect_t{1.0f, 0.0f, 0.0f, 1.0f} : uv_rect_t{};
  const float roll = kTwoPi * effect_r();
  make_billboard_param(param, position, start_size, start_size, argb, uv, roll);
  auto* swirl = static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(lifetime, param, kind, D3DXVECTOR3(0, 1, 0), false), u"wind_00"));
  if (swirl == nullptr) return nullptr;
  swirl->position.callback = tween_orbit;
  swirl->position.ease = ease_fn(ease::linear);
  // A lifetime of 2 gives a turn of 2 pi, one full circle, while the roll set below makes two.
  const float turn = kPi * float(lifetime);
  const float from[3] = {start_azimuth, 0.0f, orbit_radius};
  const float to[3] = {start_azimuth + turn, 0.0f, orbit_radius};
  std::copy(std::begin(from), std::end(from), swirl->position.p1);
  std::copy(std::begin(to), std::end(to), swirl->position.p2);
  set_roll_to(*swirl, ease::linear, roll + kTwoPi * float(lifetime));
  set_size_to(*swirl, ease::square, end_size, end_size);
  set_fade(*swirl, 0.2f, 0.8f);
  // The starting alpha is cleared so that the quad does not show at full strength before its fade.
  swirl->current.colour = with_alpha(argb, 0);
  return swirl;
}

}  // namespace efEffect
