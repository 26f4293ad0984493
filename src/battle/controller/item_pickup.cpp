// Stepping onto a floor item takes it into the inventory when it fits; an
// item that does not fit stays where it lies.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/controller/main.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/player_passives.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t picked_up_text_group = 9;
// An item kind whose holding changes the player's derived values.
constexpr std::uint8_t changes_player_flag = 0x40;

}  // namespace

// Gives the item's place in the inventory, or -1 when nothing was taken. The floor's own entry is
// left alone: removing it is up to the caller, as pick_up_item does once the position is known to
// be valid.
std::int32_t underfoot_t::take_item(const litem_t& item, const unit_t& player)
{
  const data::item_t& taken = item.item;
  if (taken.equipped()) return -1;
  if (data::item_section_get(data::game_data_store().items).can_add(taken) != data::item_allowed) return -1;
  data::item_list_t& inventory = data::item_section_for_change(data::game_data_store().items);
  const std::size_t position = inventory.add(taken);
  // A position past the end means the add failed; this must be ruled out before the list is
  // indexed below.
  if (position >= inventory.items.size()) return -1;
  if (player.has_passive(info::passive_appraises_taken)) {
    data::item_t& added = inventory.items[position];
    // Works on the inventory's entry through a reference, so the floor item keeps its flags. The
    // other flag bits survive.
    added.flags = (added.flags & ~data::item_flag_unidentified) | data::item_flag_identified;
    data::identify_item_kind(added.id);
  }
  if (taken.record && (taken.record->item_flags & changes_player_flag)) data::invalidate_player_cache();
  return position;
}

std::int32_t underfoot_t::pick_up_item(litem_t& item, unit::unit_t& player, step_context_t& texts)
{
  const std::int32_t position = take_item(item, player);
  if (position < 0) return -1;
  // The name is copied now because erasing the registry entry below may destroy the item that the
  // reference points to; the actor's id is read before that for the same reason.
  const std::u16string name = item.name();
  if (iface) iface->driver()->push(iface->erase_actor(item.id));
  // Compares addresses, so an equal item lying elsewhere stays.
  std::erase_if(system.registry.lowers(), [&](const auto& entry) { return entry.second.get() == &item; });
  if (iface) iface->driver()->push(iface->play_se(u"sb050", 1.0f));
  texts.lines.clear();
  texts.add(picked_up_text_group, name, bt_tag_item);
  return std::int32_t(position);
}

}  // namespace tobiro::battle
