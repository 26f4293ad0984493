/*
 * Spawns, moves and drops one effect as its puppet's alpha changes. place drives all of it:
 * record.id is nonzero while a spawn is due and 0 once one was tried, and saved_id keeps the id
 * for the next appearance.
 */
#include "puppet/effect_holder.h"
#include "foundation/slot_listing.h"

namespace tobiro::puppet {

namespace {

constexpr uint32_t kVisibleAlpha = 16;  // at or below it the effect goes away

null_effect_port_t& null_port()
{
  static null_effect_port_t port;
  return port;
}

}  // namespace

service_slot<effect_port_t>& effect_port()
{
  static service_slot<effect_port_t> slot(null_port());
  return slot;
}
const slot_listing listed_effect_port{effect_port};

effect_t::effect_t(int32_t id, bool own_group_, int32_t extra_int, float extra_a, float extra_b)
    : saved_id(id), own_group(own_group_)
{
  record.id = id;
  record.extra_int = extra_int;
  record.extra_a = extra_a;
  record.extra_b = extra_b;
}

effect_t::~effect_t() = default;

void effect_t::place(const render::view_state_t&, const D3DXVECTOR3& position, const D3DXVECTOR2& scale, float, float,
                     float, uint32_t colour)
{
  // Alpha 16 hides and 17 shows. Restoring the id here is what lets the effect spawn again later.
  if ((colour >> 24) <= kVisibleAlpha) {
    effect.reset();
    record.id = saved_id;
    return;
  }
  if (effect) {
    if (position.x != record.position.x || position.y != record.position.y || position.z != record.position.z) {
      record.position = position;
      effect->set_position(position);
    }
    if (scale.y != record.scale) {
      record.scale = scale.y;
      effect->set_scale(scale.y);
    }
    return;
  }
  if (record.id == 0) return;
  saved_id = record.id;
  record.position = position;
  record.scale = scale.y;
  // The facing is taken only at the spawn; later placements update just position and height.
  record.angle = facing;
  effect = effect_port()->spawn(record, !own_group);
  // Cleared even when the spawn returned null, so a failed spawn is not retried until the puppet
  // has been hidden once.
  record.id = 0;
  if (effect) {
    effect->set_position(position);
    effect->set_scale(scale.y);
  }
}

}  // namespace tobiro::puppet
