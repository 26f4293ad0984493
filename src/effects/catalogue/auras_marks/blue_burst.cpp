/*
 * Puts a flash and a spray of twelve sparks at one point, in the same light blue and with the same
 * delay, so that they start together.
 */
#include "effects/catalogue/auras_marks/blue_burst.h"

#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/common/runtime_names.h"

namespace efEffect {
namespace {

constexpr uint32_t kLightBlue = 0xC86496FFu;
constexpr int kSparks = 12;

}  // namespace

void spawn_blue_burst(const D3DXVECTOR3& position, float size, double delay)
{
  // The flash grows from nothing; if it is refused, the spray below is still made.
  if (CBillboard* flash = flash_billboard(u"ball_03", 0.3, kWorldLayer, position, 0.0f, 0.0f, 0.0f, kLightBlue)) {
    set_size_to(*flash, ease::sqrt, 1.5f * size, 1.5f * size);
    set_fade(*flash, 0.0f, 0.5f);
    flash->depth_test = 0;
    set_delay(*flash, delay);
  }
  spawn_debris_spray(u"ball_03", position, size, 2.0f * size, 0.3f * size, kLightBlue, kWorldLayer, kSparks, false,
                     delay);
}

}  // namespace efEffect
