// What each animation event does when the player's clock passes it.
#include "backends/sound_effects.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "puppet/accessory.h"
#include "puppet/anime_events.h"
#include "puppet/implement.h"
#include "puppet/locater.h"
#include "puppet/player.h"
#include "puppet/smoke_port.h"

namespace tobiro::puppet {

service_slot<smoke_port_t>& smoke_port() { return null_object_slot<smoke_port_t, null_smoke_port_t>(); }
const slot_listing listed_smoke_port{smoke_port};

void sound_t::fire(puppet_t*, implement_t&) const
{
  // Written as a negated comparison so that a NaN volume is rejected along with zero and negative
  // ones.
  if (id.empty() || !(volume > 0.0f)) return;
  sound::play(id.c_str(), volume, 0.0f, nullptr);
}

void callback_t::fire(puppet_t* owner, implement_t& implement) const
{
  // The callback receives the public handle, so an event fired without an owner is dropped rather
  // than reported with null.
  if (implement.event_callback && owner != nullptr) implement.event_callback(owner, id, value);
}

void smoke_t::fire(puppet_t*, implement_t& implement) const
{
  const std::unique_ptr<locater_t> locater = implement.point_locater(point);
  if (!locater) return;
  // The three factors multiply: a scale of 2, a horizontal scale of 1.5 and a size of 0.5 give
  // 1.5.
  const float effective = implement.scale * implement.horizontal_scale * size;
  const D3DXVECTOR3 at = *locater->position();
  if (large)
    smoke_port()->smoke_cloud(at, effective);
  else
    smoke_port()->smoke_puff(at, effective);
}

void show_accessory_t::fire(puppet_t*, implement_t& implement) const
{
  // Only slots the definition can hold an accessory in take a token, so a
  // stray slot number cannot grow the token list without bound.
  const auto* slots = implement.definition->accessory_points.get();
  if (slot < 0 || !implement.player || slots == nullptr || static_cast<std::size_t>(slot) >= slots->size()) return;
  implement_t::event_context_t* context = implement.event_context();
  auto& tokens = context->shown_accessories;
  // Grows the list just far enough: slot 2 on an empty list makes three entries, with 0 and 1 left
  // null.
  if (tokens.size() <= static_cast<std::size_t>(slot)) tokens.resize(static_cast<std::size_t>(slot) + 1);
  // A held token means the slot is already shown, so a repeated show event neither replaces the
  // token nor calls show again.
  if (tokens[slot]) return;
  auto token = std::make_shared<int>(0);
  // Stored before the accessory is looked up, so a slot that is empty now still counts as shown
  // until a hide event clears it.
  tokens[slot] = token;
  const auto* accessories = implement.accessories.get();
  if (accessories == nullptr || static_cast<std::size_t>(slot) >= accessories->size() || !(*accessories)[slot]) return;
  (*accessories)[slot]->show(D3DXVECTOR3(offset[0], offset[1], offset[2]),
                             D3DXVECTOR3(rotation[0], rotation[1], rotation[2]),
                             D3DXVECTOR3(scale[0], scale[1], scale[2]), token);
}

void hide_accessory_t::fire(puppet_t*, implement_t& implement) const
{
  // Tokens live in the player's event context; without one there is nothing to hide.
  if (slot < 0 || !implement.player || !implement.player->event_context) return;
  auto& tokens = implement.player->event_context->shown_accessories;
  // Drops the context's share of the token and leaves the entry null, which lets a later show
  // event take the slot again.
  if (static_cast<std::size_t>(slot) < tokens.size()) tokens[slot].reset();
}

void anime_accessory_t::fire(puppet_t*, implement_t& implement) const
{
  if (slot < 0 || !implement.player || !implement.player->event_context) return;
  // The cast cannot wrap, because negative slots have returned above.
  implement.anime_accessory(static_cast<std::uint32_t>(slot), name, next);
}

// Every firing passes on the same read-only parameter block; it is not copied per trail.
void begin_locus_t::fire(puppet_t*, implement_t& implement) const { implement.locus_begin(slot, param); }

}  // namespace tobiro::puppet
