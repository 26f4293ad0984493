/*
 * Makes one textured quad, adds a size tween and a fade, and returns it ready to use, or null.
 */
#include "effects/catalogue/common/wind_disc.h"

#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/world_quad.h"

namespace efEffect {

CPrimitive* spawn_wind_disc(const D3DXVECTOR3& position, float start_size, float end_size, float roll, uint32_t argb,
                            const D3DXVECTOR3* axis, double lifetime)
{
  // A null axis falls back to the vertical and also clears the closing flag, so that flag tells
  // the two cases apart.
  CPrimitive* disc = flat_primitive(u"wind_00", lifetime, position, start_size, start_size, roll, argb,
                                    axis != nullptr ? *axis : D3DXVECTOR3(0, 1, 0), axis != nullptr);
  if (disc == nullptr) return nullptr;
  set_size_to(*disc, ease::square, end_size, end_size);
  set_fade(*disc, 0.3f, 0.7f);
  return disc;
}

}  // namespace efEffect
