/*
 * Places a burst of glows and gathering rays at one point, with the type choosing their colour,
 * and starts its two sounds at once.
 */
#include "effects/catalogue/healing_nature/charge_glow.h"

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"

namespace efEffect {

uint32_t charge_glow_colour(int type)
{
  static constexpr uint32_t kColours[] = {0x64C85050u, 0x646464C8u, 0x5064FA14u, 0x64969632u, 0x78643296u, 0x64C86432u};
  // Types count from 1 and the table from 0; the range test keeps type 0 or 7 from reading outside
  // it.
  return type >= 1 && type <= 6 ? kColours[type - 1] : 0xC8FFFFFFu;
}

void spawn_charge_glow(const D3DXVECTOR3& position, int type)
{
  const uint32_t colour = charge_glow_colour(type);
  for (int wave = 0; wave < 3; ++wave)
    for (const float size : {26.6f, 13.3f})
      if (CBillboard* glow = spawn_billboard(u"circle_04", position, 0.4, size, colour, kWorldLayer))
        set_delay(*glow, 0.06 * wave);
  // Two white bundles and one in the type's colour, which is white as well for an unknown type.
  for (const uint32_t rays : {0x78FFFFFFu, 0x78FFFFFFu, colour})
    new CConcentrate(position, rays, kWorldLayer, 0.15, 0.005, 63.0f, 0.2f);
  play_se(u"ef906", 88, 0.0);
  play_se(u"ef802", 100, 0.0);
}

}  // namespace efEffect
