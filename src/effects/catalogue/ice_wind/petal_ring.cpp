/*
 * Sets off a one-time burst at a point: flat rings, a spinning blow, a stack of petal emitters and
 * sounds, all started in one call and spaced out by delays.
 */
#include "effects/catalogue/ice_wind/petal_ring.h"

#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/falling_petals.h"
#include "effects/catalogue/blade/rotate_blow.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr uint32_t kPetalPink = 0xF0C86496u;
constexpr int kEmitters = 8;

}  // namespace

void spawn_petal_ring(const D3DXVECTOR3& position)
{
  for (int i = 0; i < 2; ++i)
    if (CPrimitive* ring = spawn_primitive(u"circle_11", position, 0.4, 22.5f, 0x64C86496u, nullptr))
      set_delay(*ring, 0.08 * i);
  spawn_primitive(u"circle_04", position, 0.4, 45.0f, 0x64FFFFFFu, nullptr);
  new CRotateBlow(position, false, 0.9, 2.0f, 6.0f);
  for (int i = 0; i < kEmitters; ++i) {
    // Emitters stand 0 to 6.3 above the position and start 0.07 apart, so the stack builds
    // upwards. The height passed as position.y + rise - 6.0f moves with each emitter, staying 6
    // below it.
    const float rise = 0.9f * float(i);
    new CSakura(u"sakura", position + D3DXVECTOR3(0.0f, rise, 0.0f), kPetalPink, 14.4f, 40, position.y + rise - 6.0f,
                kWorldLayer, false, 1.5, 0.07 * i, 0.3996f);
  }
  play_all({u"ef909", u"ef933", u"ef044", u"ef703", u"ef061", u"ef810"});
  play_se(u"ef810", 100, 0.3);
}

}  // namespace efEffect
