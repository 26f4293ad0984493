/*
 * Carries out the camp's item actions on item lists: taking, removing, levelling, transferring,
 * using and equipping. Most actions come as a pair, a can_ function that checks and a function
 * that acts; several of the acting ones repeat few or none of the checks, so callers ask first
 * with the same arguments. The rules for stacks, curses and slots are left to item_list_t, and
 * this code adds index checks, the level cap and the choice of usable goods.
 */
#include "game_data/store/camp_item_operations.h"

#include <algorithm>

#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/player_passives.h"

namespace tobiro::data {

namespace {

using namespace info;

// The use kinds of stackable goods.
constexpr std::int32_t use_plain = 2;
constexpr std::int32_t use_skill = 3;
constexpr std::int32_t use_skill_or_other = 4;

bool inside(const item_list_t& list, std::int32_t index)
{
  // The sign is tested before the cast, since -1 as size_t would be a huge index.
  return index >= 0 && static_cast<std::size_t>(index) < list.items.size();
}

item_list_t& inventory_for_change() { return item_section_for_change(game_data_store().items); }

// The cap works in both directions: with the fallback of 99, levels run from -99 to 99.
std::int32_t equipment_level_cap() { return bt_config_int_or(config_equipment_level_cap, 99); }

// The skill kind of an item's skill record, or 0 without one.
std::int32_t item_skill_kind(const item_t& item)
{
  const skillinf_t* skill = find_skillinf(item.id);
  return skill != nullptr ? skill->effect_kind : 0;
}

// A stackable good with a record inside the inventory, or null.
const item_t* usable_good(const item_list_t& inventory, std::int32_t index)
{
  if (!inside(inventory, index)) return nullptr;
  const item_t& item = inventory.items[static_cast<std::size_t>(index)];
  return item.record != nullptr && !item.individual() ? &item : nullptr;
}

bool equip_allowed(std::int32_t owner, std::int32_t index, bool accept_cursed)
{
  const item_list_t& inventory = item_section_get(game_data_store().items);
  if (!inside(inventory, index)) return false;
  const auto entry = static_cast<std::size_t>(index);
  const item_result r = inventory.can_equip(inventory.items[entry], entry, owner);
  // A curse on the equipment already worn is a refusal unless the caller says it accepts that;
  // other refusals stand either way.
  return r == item_allowed || (accept_cursed && r == item_cursed_equipped);
}

}  // namespace

bool can_take_item(const item_t& item)
{
  if (item.equipped()) return false;
  return item_section_get(game_data_store().items).can_add(item) == item_allowed;
}

// Does not test for room and reports item_done whatever add does, so can_take_item has to come
// first.
item_result take_item(const item_t& item)
{
  inventory_for_change().add(item);
  return item_done;
}

bool can_remove_at(item_section_t& list, std::int32_t index)
{
  const item_list_t& items = item_section_get(list);
  if (!inside(items, index)) return false;
  const item_t& item = items.items[static_cast<std::size_t>(index)];
  // A cursed item is stuck only while worn; in the bag it can be removed.
  return !(item.equipped() && item.cursed());
}

counted_result_t remove_at(item_section_t& list, std::int32_t index, std::int32_t n)
{
  item_list_t& items = item_section_for_change(list);
  counted_result_t result{item_done, 0};
  // Stops once the entry itself is gone, because the index would then mean another item or none.
  // If the third erase_one reports item_erased, a request for 5 returns a count of 3. An n of 0 or
  // less removes nothing.
  while (result.count < n) {
    ++result.count;
    if (items.erase_one(static_cast<std::size_t>(index), false) == item_erased) break;
  }
  return result;
}

bool can_change_item_level(item_section_t& list, std::int32_t index, std::int32_t delta)
{
  const item_list_t& items = item_section_get(list);
  if (!inside(items, index)) return false;
  const item_t& item = items.items[static_cast<std::size_t>(index)];
  const std::int32_t type = item.type();
  // The three worn types are consecutive, 7 to 9, so a range test covers them.
  if (item.record == nullptr || type < unit_type_weapon || type > unit_type_accessory) return false;
  const std::int32_t cap = equipment_level_cap();
  const std::int32_t level = item.individual() ? item.level_or_rot.level : 0;
  return delta < 0 ? level > -cap : level < cap;
}

counted_result_t change_item_level(item_section_t& list, std::int32_t index, std::int32_t delta)
{
  if (delta == 0) return {item_unavailable, 0};
  item_list_t& items = item_section_for_change(list);
  if (!inside(items, index)) return {item_done, 0};
  item_t& item = items.items[static_cast<std::size_t>(index)];
  const std::int32_t cap = equipment_level_cap();
  const std::int32_t level = item.individual() ? item.level_or_rot.level : 0;
  // A level already at or past the cap stays as it is: without this return, raising a level of 105
  // under a cap of 99 would lower it to 99.
  if (delta < 0 ? level <= -cap : level >= cap) return {item_done, 0};
  // Added in 64 bits so that a large delta cannot overflow before the clamp. Level 97 with delta 5
  // and cap 99 gives 102, is clamped to 99, and the reported change is 2.
  const std::int64_t wanted = std::int64_t{level} + delta;
  const auto changed = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, -cap, cap));
  item.level_or_rot.level = changed;
  return {item_done, changed - level};
}

bool can_transfer_item(item_section_t& destination, item_section_t& source, std::int32_t index)
{
  // Only the negative index is caught here, before the cast; the upper bound is left to
  // can_transfer.
  if (index < 0) return false;
  return item_list_t::can_transfer(item_section_get(destination), item_section_get(source),
                                   static_cast<std::size_t>(index)) == item_allowed;
}

item_result transfer_item(item_section_t& destination, item_section_t& source, std::int32_t index, bool all)
{
  item_list_t::transfer(item_section_for_change(destination), item_section_for_change(source),
                        static_cast<std::size_t>(index), all);
  // The outcome of the transfer is not passed on: this value is returned in every case.
  return item_decremented;
}

bool can_use_item(std::int32_t index)
{
  const item_t* item = usable_good(inventory_for_change(), index);
  if (item == nullptr) return false;
  switch (item->record->effect_code) {
    case use_plain:
      return true;
    case use_skill:
      // Skill kind 15 serves both skill uses, while 14 is accepted only under use_skill_or_other.
      return item_skill_kind(*item) == 15;
    case use_skill_or_other:
      return item_skill_kind(*item) == 14 || item_skill_kind(*item) == 15;
    default:
      return false;
  }
}

// Takes one piece from the stack and returns what erase_one reports; the targets are only tested
// for 0, and no skill is applied here. Goods of use_plain give item_unavailable, although
// can_use_item accepts them.
item_result use_item(std::int32_t index, std::int32_t target_a, std::int32_t target_b)
{
  const item_list_t& inventory = item_section_get(game_data_store().items);
  const item_t* item = usable_good(inventory, index);
  if (item == nullptr || target_a == 0 || target_b == 0) return item_unavailable;
  const std::int32_t use = item->record->effect_code;
  const std::int32_t kind = item_skill_kind(*item);
  if ((use != use_skill && use != use_skill_or_other) || !(kind == 15 || (kind == 14 && use == use_skill_or_other)))
    return item_unavailable;
  return inventory_for_change().erase_one(static_cast<std::size_t>(index), false);
}

std::pair<bool, bool> equip_checks(std::int32_t index, bool accept_cursed)
{
  // First is the answer for first_player_unit, second for second_player_unit.
  return {equip_allowed(first_player_unit, index, accept_cursed),
          equip_allowed(second_player_unit, index, accept_cursed)};
}

bool can_equip(const equip_ref_t& ref, bool accept_cursed)
{
  return equip_allowed(ref.owner, ref.index, accept_cursed);
}

bool can_unequip(const equip_ref_t& ref, bool accept_cursed)
{
  if (ref.index < 0) return false;
  const item_result r = item_section_get(game_data_store().items).can_unequip(static_cast<std::size_t>(ref.index));
  return r == item_allowed || (accept_cursed && r == item_cursed_equipped);
}

item_result equip(const equip_ref_t& ref, bool reveal, const std::function<bool()>& curse_check)
{
  item_list_t& inventory = inventory_for_change();
  // The index is used unchecked, so can_equip must have accepted this ref, with the inventory
  // unchanged since.
  return inventory.equip(inventory.items[static_cast<std::size_t>(ref.index)], ref.owner, reveal, curse_check);
}

item_result unequip(const equip_ref_t& ref)
{
  item_list_t& inventory = inventory_for_change();
  // An index outside the inventory is ignored, and the result is item_done even then.
  if (inside(inventory, ref.index)) inventory.unequip(static_cast<std::size_t>(ref.index));
  return item_done;
}

}  // namespace tobiro::data
