/*
 * Manages a list whose entries are either individual pieces, where owner_or_count holds the
 * wearer's id or 0, or stacks, where the same field holds the number of units. The can_ functions
 * judge a step without changing the list, and the functions that carry it out check little
 * themselves, so callers ask first. Entries are addressed by position, and erasing one shifts
 * those behind it. Equipping and unequipping also drop the player cache, which depends on what is
 * worn.
 */
#include <algorithm>
#include <set>

#include "game_data/record_queries.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/item_record.h"
#include "game_data/store/player_passives.h"

namespace tobiro::data {

using info::unit_type_accessory;
using info::unit_type_protection;
using info::unit_type_weapon;

namespace {

bool is_stackable_type(std::int32_t type) { return type == 6 || type == 10 || type == 11; }

std::int32_t stack_limit(const item_t& item) { return item.record != nullptr ? item_stack_limit(*item.record) : 1; }

// Identifies an item, clearing the unidentified bit.
void identify(item_t& item) { item.flags = (item.flags & ~item_flag_unidentified) | item_flag_identified; }

}  // namespace

// Validity is settled before space. Below capacity a valid item is accepted; a full list still
// takes an identified stackable item if existing stacks can absorb the whole amount.
item_result item_list_t::can_add(const item_t& item) const
{
  if (item.id == 0 || item.record == nullptr || item.record->id != item.id) return item_invalid;
  const std::int32_t type = item.type();
  if (item.individual() && (type < unit_type_weapon || type > unit_type_accessory)) return item_invalid;
  if (!item.individual() && (!is_stackable_type(type) || item.owner_or_count <= 0)) return item_invalid;
  if (items.size() < capacity) return item_allowed;
  if (item.individual() || !item.is_identified()) return item_full;
  const std::int32_t limit = stack_limit(item);
  std::int32_t need = item.owner_or_count;
  for (const item_t& entry : items) {
    if (!entry.same_stack_kind(item)) continue;
    const std::int32_t room = limit - entry.owner_or_count;
    // With a limit of 9, stacks of 7 and 8 and 3 units to place, need goes 3, 1, 0 and the item
    // fits; 4 units would leave 1 and give item_full. The min keeps need from passing below the 0
    // tested next.
    if (room > 0) need -= std::min(room, need);
    if (need == 0) return item_allowed;
  }
  return item_full;
}

// Capacity is not looked at here, so can_add has to come first. Unidentified stackable items get
// an entry of their own.
std::size_t item_list_t::add(const item_t& item)
{
  item_t rest = item;
  if (!item.individual() && item.id != 0 && item.is_identified()) {
    const std::int32_t limit = stack_limit(item);
    for (std::size_t i = 0; i < items.size(); ++i) {
      item_t& entry = items[i];
      if (!entry.same_stack_kind(item)) continue;
      const std::int32_t room = limit - entry.owner_or_count;
      if (room <= 0) continue;
      const std::int32_t moved = std::min(room, rest.owner_or_count);
      entry.owner_or_count += moved;
      rest.owner_or_count -= moved;
      // The answer is the stack that took the last unit, though earlier ones may have taken some
      // too.
      if (rest.owner_or_count < 1) return i;
    }
  }
  items.push_back(rest);
  return items.size() - 1;
}

item_result item_list_t::can_erase(std::size_t entry) const
{
  if (entry >= items.size()) return item_not_in_list;
  if (items[entry].equipped() && items[entry].cursed()) return item_cursed_equipped;
  return item_allowed;
}

// The entry must exist. A stack of several loses one unit unless whole is set; a last unit or an
// individual piece goes with its entry.
item_result item_list_t::erase_one(std::size_t entry, bool whole)
{
  item_t& item = items[entry];
  if (!whole && !item.individual() && item.owner_or_count > 1) {
    --item.owner_or_count;
    return item_decremented;
  }
  if (item.equipped() && !item.cursed()) {
    item.owner_or_count = 0;
    invalidate_player_cache();
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(entry));
  return item_erased;
}

item_result item_list_t::owner_can_use(const item_t& item, std::int32_t owner) const
{
  if (owner == 0) return item_no_owner;
  if (item.id == 0 || item.record == nullptr || !item.individual()) return item_invalid;
  const std::int32_t type = item.type();
  if (type == unit_type_protection || type == unit_type_accessory) return item_allowed;
  if (type != unit_type_weapon) return item_not_usable;
  const info::unitinf_t* wearer = find_unitinf(owner);
  if (wearer == nullptr) return item_no_owner;
  // Only weapons depend on the owner: one shared bit suffices, so a value_word of 6 admits
  // kind_bits 4 but not 1.
  return (wearer->value_word & item.record->kind_bits) != 0 ? item_allowed : item_not_usable;
}

item_result item_list_t::can_equip(const item_t& item, std::size_t except, std::int32_t owner) const
{
  if (const item_result r = owner_can_use(item, owner); r != item_allowed) return r;
  // A cursed piece that is being worn cannot change hands, nor be put on again by its wearer.
  if (item.cursed() && item.owner_or_count != 0) return item_cursed_equipped;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const item_t& other = items[i];
    // The position in except is that of the item itself, which must not block its own slot.
    if (i == except || other.type() != item.type()) continue;
    if (other.individual() && other.cursed() && other.owner_or_count == owner) return item_cursed_equipped;
  }
  return item_allowed;
}

// The result tells whether a curse took hold: item_done if the item stays cursed, item_invalid
// otherwise. The latter covers an ordinary success as well as an item this owner already wears, so
// it does not mean failure.
item_result item_list_t::equip(item_t& item, std::int32_t owner, bool reveal, const std::function<bool()>& curse_check)
{
  const std::int32_t current = item.individual() ? item.owner_or_count : 0;
  if (current == owner) return item_invalid;
  for (item_t& other : items) {
    // Cursed pieces stay on, so the slot is free afterwards only if can_equip has agreed
    // beforehand.
    if (&other == &item || !other.individual() || other.cursed()) continue;
    if (other.type() == item.type() && other.owner_or_count == owner) {
      other.owner_or_count = 0;
      invalidate_player_cache();
    }
  }
  item.owner_or_count = owner;
  if (!reveal) {
    item.flags &= ~item_flag_cursed;
    invalidate_player_cache();
    return item_invalid;
  }
  identify(item);
  if (item.record != nullptr && (item.record->item_flags & 0x04) != 0) item.flags |= item_flag_cursed;
  invalidate_player_cache();
  if (!item.cursed()) return item_invalid;
  // A callback that answers true lifts the curse; without a callback it stays. The emptiness test
  // comes first because calling an empty std::function throws.
  if (!curse_check || !curse_check()) return item_done;
  item.flags &= ~item_flag_cursed;
  invalidate_player_cache();
  return item_invalid;
}

item_result item_list_t::can_unequip(std::size_t entry) const
{
  if (entry >= items.size()) return item_not_in_list;
  const item_t& item = items[entry];
  if (!item.individual()) return item_not_usable;
  if (item.equipped() && item.cursed()) return item_cursed_equipped;
  return item_allowed;
}

// The curse is not checked here; can_unequip does that.
void item_list_t::unequip(std::size_t entry)
{
  item_t& item = items[entry];
  if (!item.equipped()) return;
  item.owner_or_count = 0;
  invalidate_player_cache();
}

std::size_t item_list_t::find_equipped(std::int32_t owner, std::int32_t slot) const
{
  // Owner 0 marks unworn pieces, so searching for it would find one nobody wears.
  if (owner == 0 || slot < 0 || slot > 2) return end();
  const std::int32_t type = unit_type_weapon + slot;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].individual() && items[i].type() == type && items[i].owner_or_count == owner) return i;
  return end();
}

item_result item_list_t::can_transfer(const item_list_t& destination, const item_list_t& source, std::size_t entry)
{
  if (&destination == &source) return item_same_list;
  if (entry >= source.items.size()) return item_not_in_list;
  const item_t& item = source.items[entry];
  if (item.individual()) {
    const item_result r = source.can_unequip(entry);
    if (r == item_not_in_list || r == item_cursed_equipped) return r;
  }
  if (const item_result r = source.can_erase(entry); r != item_allowed) return r;
  item_t one = item;
  // Room is checked for a single unit, so a large stack passes even if only part of it will fit.
  if (!one.individual()) one.owner_or_count = std::min(one.owner_or_count, 1);
  return destination.can_add(one);
}

item_list_t::transfer_result_t item_list_t::transfer(item_list_t& destination, item_list_t& source, std::size_t entry,
                                                     bool all)
{
  // Copied before the erase, which may remove the entry. The copy stands for one unit, or for a
  // piece that arrives unworn.
  item_t copy = source.items[entry];
  if (copy.individual())
    copy.owner_or_count = 0;
  else
    copy.owner_or_count = 1;
  transfer_result_t result;
  for (;;) {
    // One unit moves per round. With all set, a stack of 3 and room for 2, two rounds run, 1 unit
    // stays behind and entry_exists is true.
    result.entry_exists = source.erase_one(entry, false) == item_decremented;
    result.position = destination.add(copy);
    if (!result.entry_exists || !all || destination.can_add(copy) != item_allowed) break;
  }
  return result;
}

bool item_list_t::transfer_all(item_list_t& destination, item_list_t& source, std::int32_t& moved)
{
  moved = 0;
  std::size_t skipped = 0;
  std::size_t i = 0;
  while (i < source.items.size() && skipped < source.items.size()) {
    if (can_transfer(destination, source, i) != item_allowed) {
      ++skipped;
      ++i;
      continue;
    }
    const std::size_t before = source.items.size();
    const transfer_result_t r = transfer(destination, source, i, true);
    // When the entry is gone, the next one has slid into position i, so i stays. A stack moved
    // only in part counts as skipped, since moved counts emptied entries and not units.
    if (!r.entry_exists || source.items.size() < before) {
      ++moved;
    } else {
      ++skipped;
      ++i;
    }
  }
  return source.items.empty();
}

// Plays the transfer through on copies, so both lists stay as they are and moved still receives
// the count.
bool item_list_t::fits_all(const item_list_t& destination, const item_list_t& source, std::int32_t& moved)
{
  item_list_t destination_copy = destination;
  item_list_t source_copy = source;
  return transfer_all(destination_copy, source_copy, moved);
}

void item_list_t::merge_stacks()
{
  std::set<std::int32_t> done;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const item_t& taker = items[i];
    if (taker.id == 0 || taker.individual() || !taker.is_identified() || taker.cursed() || done.count(taker.id))
      continue;
    const std::int32_t limit = stack_limit(taker);
    bool giver_left = true;
    // A stack stops taking at its limit; the next short stack of the kind
    // then takes its turn.
    while (items[i].owner_or_count < limit) {
      giver_left = false;
      // Units come from the rearmost matching stack, and erasing behind i leaves i valid. With a
      // limit of 10, matching stacks of 6, 3 and 5 become 10, 3, 1 and then 10, 4.
      for (std::size_t j = items.size() - 1; j > i; --j) {
        if (!items[j].same_stack_kind(items[i]) || (items[j].equipped() && items[j].cursed())) continue;
        ++items[i].owner_or_count;
        erase_one(j, false);
        giver_left = true;
        break;
      }
      if (!giver_left) break;
    }
    // No giver was found behind this stack, so later entries of the id need no search.
    if (!giver_left) done.insert(items[i].id);
  }
}

std::size_t item_list_t::pick_entry(std::int32_t id, std::int32_t level, std::int32_t owner) const
{
  if (id == 0) return end();
  const info::unitinf_t* kind = find_unitinf(id);
  if (kind != nullptr && kind->type >= unit_type_weapon && kind->type <= unit_type_accessory)
    return equipment_pick(*this, id, level, owner);
  std::size_t best = end();
  // The owner id of an individual piece must not be read as an amount, so it counts as one unit.
  auto units = [](const item_t& item) { return item.individual() ? 1 : item.owner_or_count; };
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].id != id || !items[i].is_identified()) continue;
    // The smallest stack is used up first, and the strict comparison keeps the earlier on a tie:
    // of 5, 2 and 2, position 1 is taken.
    if (best == end() || units(items[i]) < units(items[best])) best = i;
  }
  return best;
}

}  // namespace tobiro::data
