/*
 * Puts a growing glow, a ring and a spray of eight pieces at one point in a single call, leaving
 * them to run by themselves.
 */
#include "effects/catalogue/screen_model/rock_impact.h"

#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr uint32_t kDustColour = 0xC8C8A064u;
constexpr uint32_t kStoneColour = 0xFFC89664u;
constexpr int kPieces = 8;

}  // namespace

void spawn_rock_impact(const D3DXVECTOR3& position, bool debris, double lifetime, float glow_size, float ring_size,
                       bool depth_test)
{
  // The depth choice goes to all three parts, so they are hidden by the scene, or not, together.
  const uint8_t depth = depth_test ? 1 : 0;
  // The glow starts at size 0 and opens to glow_size; if it is refused, the ring and spray still
  // follow.
  if (CBillboard* glow = flash_billboard(u"ball_05", lifetime, kWorldLayer, position, 0.0f, 0.0f, 0.0f, kDustColour)) {
    set_size_to(*glow, ease::sqrt, glow_size, glow_size);
    set_fade(*glow, 0.0f, 0.7f);
    glow->depth_test = depth;
  }
  if (CPrimitive* ring = spawn_primitive_root4(u"circle_02", position, lifetime, ring_size, kDustColour, kWorldLayer))
    ring->depth_test = depth;
  // Both sprays scale with ring_size, not glow_size. At ring_size 2 the stones get 1, 4 and 0.3,
  // the balls 1, 2 and 0.2.
  if (debris)
    spawn_debris_spray(u"stone_01", position, 0.5f * ring_size, 2.0f * ring_size, 0.15f * ring_size, kStoneColour, 2,
                       kPieces, depth_test, 0.0);
  else
    spawn_debris_spray(u"ball_02", position, 0.5f * ring_size, ring_size, 0.1f * ring_size, kDustColour, kWorldLayer,
                       kPieces, depth_test, 0.0);
}

}  // namespace efEffect
