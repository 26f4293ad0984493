/*
 * Takes one unit of a used item from wherever the use found it and notes its id on the order. The
 * use's inventory_index picks the branch: INT_MIN means the floor object, anything else the
 * inventory. The id is noted only once there is an item to take, so a use whose item is gone
 * leaves the order untouched.
 */
#include "battle/logic/engine/used_item.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t effect_kind_throw = 1;

// Goes round the list once: with index 5 of 8 entries it tries 5, 6, 7, then 0 to 4. A negative
// index starts at 0.
std::size_t inventory_entry(const data::item_list_t& items, std::int32_t id, std::int32_t index)
{
  const auto fits = [&](std::size_t i) { return items.items[i].id == id && !items.items[i].equipped(); };
  const std::size_t start = static_cast<std::size_t>(std::max(index, 0));
  for (std::size_t i = start; i < items.items.size(); ++i)
    if (fits(i)) return i;
  for (std::size_t i = 0; i < std::min(start, items.items.size()); ++i)
    if (fits(i)) return i;
  return items.end();
}

void note_used_up(act::action_t& order, std::int32_t id)
{
  if (!order.consumed_items) order.consumed_items = std::make_shared<std::vector<std::int32_t>>();
  order.consumed_items->push_back(id);
}

}  // namespace

void use_up_item(act::action_t& order, const skill_use_t& use, system_t& system)
{
  if (use.item_id == 0) return;
  if (use.inventory_index != INT_MIN) {
    data::item_list_t& items = data::item_section_for_change(data::game_data_store().items);
    const std::size_t at = inventory_entry(items, use.item_id, use.inventory_index);
    if (at >= items.end()) return;
    note_used_up(order, use.item_id);
    // One unit of a stack: the rest of it stays in the inventory.
    items.erase_one(at, false);
    return;
  }
  const auto floor_item = std::dynamic_pointer_cast<litem_t>(use.floor_item.lock());
  // A floor object that no longer exists locks to null and ends here, as does a throw, with
  // nothing noted or removed.
  if (!floor_item || (use.record && use.record->effect_kind == effect_kind_throw)) return;
  note_used_up(order, use.item_id);
  data::item_t& item = floor_item->item;
  // A stack of 2 drops to 1 and the object stays; a single or individual item goes as a whole.
  if (!item.individual() && item.owner_or_count >= 2) {
    --item.owner_or_count;
    return;
  }
  // floor_item still shares ownership after the registry lets go, so the object lives on for the
  // suborder.
  std::erase_if(system.registry.lowers(), [&](const auto& entry) { return entry.second == floor_item; });
  auto discard = std::make_unique<act::discard_object_so>();
  discard->object = floor_item;
  order.push_suborder(std::move(discard));
}

}  // namespace tobiro::battle::logic
