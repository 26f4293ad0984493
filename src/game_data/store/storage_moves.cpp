/*
 * Empties the inventory into the storage, as a trial on copies (can_store_all) or for real
 * (store_all). Both use walk, which takes units from the end and sends each to the storage or, if
 * the mode keeps it, to a temporary list. store_all then returns that list to the inventory and
 * puts the worn pieces back on their owners. The trial asks can_transfer before each move, the
 * real run does not, so a caller who wants refusals respected has to ask can_store_all first.
 */
#include "game_data/store/storage_moves.h"

#include <array>
#include <functional>
#include <vector>

#include "game_data/store/game_data_store.h"
#include "game_data/store/item_selection.h"
#include "game_data/records/unit_records.h"

namespace tobiro::data {

using namespace info;

namespace {

constexpr std::uint32_t unlimited = 0xFFFFFFFF;

// A piece that was worn when it was set aside.
struct worn_piece_t {
  std::int32_t id;
  std::int32_t owner;
  std::int32_t level;
  std::array<std::int32_t, 2> appends;
};

bool kept_in_inventory(const item_t& item, std::int32_t mode)
{
  // An item without a record counts as kept, since nothing marks it for storage.
  if (mode == 1) return item.record == nullptr || (item.record->flags74 & 0x04) == 0;
  if (mode == 2) return item.equipped() && !item.cursed();
  return false;
}

// Walks the inventory from its last entry, one unit at a time; `check`
// may refuse a move with a code. Stops at a stack with a negative count.
template <class Check, class Moved>
item_result walk(item_list_t& inventory, item_list_t& storage, item_list_t& aside, std::int32_t mode, Check check,
                 Moved moved)
{
  while (!inventory.items.empty()) {
    const std::size_t last = inventory.items.size() - 1;
    // A copy, because the transfer changes or removes the entry and moved still needs its values.
    const item_t unit = inventory.items[last];
    // owner_or_count is the wearer of an individual item and the count of a stack, so the sign is
    // tested for stacks only.
    if (!unit.individual() && unit.owner_or_count < 0) break;
    item_list_t& destination = kept_in_inventory(unit, mode) ? aside : storage;
    if (const item_result r = check(destination, inventory, last); r != item_allowed) return r;
    item_list_t::transfer(destination, inventory, last, false);
    moved(unit, &destination == &aside);
  }
  // Leftover entries mean the loop broke off at a negative count.
  return inventory.items.empty() ? item_allowed : item_unavailable;
}

// The first unworn entry of the id that matches the piece, from the
// closest match to the loosest.
std::size_t entry_for(const item_list_t& inventory, const worn_piece_t& piece)
{
  // Level and both appends first, then level alone, then the id alone. For a level 5 piece, a
  // level 5 entry wins over a level 3 one even if that stands earlier in the list.
  const std::array<std::function<bool(const item_t&)>, 3> passes = {
      [&](const item_t& e) {
        return e.level_or_rot.level == piece.level && e.appends[0] == piece.appends[0] &&
               e.appends[1] == piece.appends[1];
      },
      [&](const item_t& e) { return e.level_or_rot.level == piece.level; }, [](const item_t&) { return true; }};
  for (const auto& matches : passes)
    for (std::size_t i = 0; i < inventory.items.size(); ++i) {
      const item_t& e = inventory.items[i];
      // Requiring owner 0 passes over copies that someone wears.
      if (e.id == piece.id && e.individual() && e.owner_or_count == 0 && matches(e)) return i;
    }
  // The end index stands for no match.
  return inventory.end();
}

}  // namespace

item_result can_store_all(std::int32_t mode)
{
  game_data_store_t& store = game_data_store();
  // Held by value, as is the storage below, so the trial moves leave the store unchanged.
  item_list_t inventory = item_section_get(store.items);
  if (mode == 0 || inventory.items.empty()) return item_allowed;
  item_list_t storage = item_section_get(store.strage);
  item_list_t aside;
  // Leaves the room in the storage as the only capacity limit the trial can meet.
  aside.capacity = unlimited;
  return walk(inventory, storage, aside, mode, item_list_t::can_transfer, [](const item_t&, bool) {});
}

bool store_all(std::int32_t mode)
{
  if (mode == 0) return true;
  game_data_store_t& store = game_data_store();
  item_list_t& inventory = item_section_for_change(store.items);
  item_list_t& storage = item_section_for_change(store.strage);
  item_list_t aside;
  aside.capacity = unlimited;
  std::vector<worn_piece_t> worn;
  const auto no_check = [](const item_list_t&, const item_list_t&, std::size_t) { return item_allowed; };
  walk(inventory, storage, aside, mode, no_check, [&](const item_t& unit, bool set_aside) {
    // The wearer has to be noted now, as the piece is later looked up among unworn entries. Cursed
    // pieces are not noted and so are not put back on.
    if (set_aside && unit.equipped() && !unit.cursed())
      worn.push_back({unit.id, unit.owner_or_count, unit.level_or_rot.level, {unit.appends[0], unit.appends[1]}});
  });
  // Taken before the kept units return, which would make the inventory non-empty again.
  const bool emptied = inventory.items.empty();
  while (!aside.items.empty()) {
    const std::size_t last = aside.items.size() - 1;
    item_list_t* destination = &inventory;
    if (item_list_t::can_transfer(inventory, aside, last) != item_allowed)
      destination = item_list_t::can_transfer(storage, aside, last) == item_allowed
                        ? &storage
                        : &item_section_for_change(store.delivery);
    item_list_t::transfer(*destination, aside, last, false);
  }
  for (const worn_piece_t& piece : worn) {
    const std::size_t entry = entry_for(inventory, piece);
    // A piece that overflowed into storage or delivery is not found here and stays unworn.
    if (entry != inventory.end()) inventory.equip(inventory.items[entry], piece.owner, false, {});
  }
  item_selection().clear();
  return emptied;
}

}  // namespace tobiro::data
