/*
 * Lets Lua scripts check, move, erase, equip and count the items of the inventory, storage and
 * delivery lists. Most functions act on one shared selection, either a temporary item or a list
 * with an index, so a script has to select an item before it calls them. The checks push a numeric
 * code, while most acting functions push a boolean and do not call the matching check themselves.
 * Thin wrappers bind the shared helpers to one holder each, and the table at the end gives every
 * function its script name.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <tolua++.h>

#include "game_data/records/unit_records.h"
#include "game_data/store/inventory_erase.h"
#include "game_data/store/item_script_functions.h"
#include "game_data/store/item_script_selection.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/storage_moves.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;
using namespace tobiro::info;

// Codes of the check functions beyond the list operations' own.
constexpr std::int32_t nothing_selected = 2;
// Covers more than temporary items: CanEquip also gives this code for an item selected in storage
// or delivery.
constexpr std::int32_t not_a_list_entry = 3;

// The bit of the latest battle result that keeps the lost items.
constexpr std::uint32_t result_keeps_lost_items = 0x200;

// The selected list entry's list and index; null for a made item or no
// selection.
item_list_t* SelectedList(bool for_change)
{
  const item_selection_t& selection = item_selection();
  if (selection.temporary || selection.list == nullptr) return nullptr;
  // Checks pass false and so only read the list; callers that change it pass true. The index is
  // not tested here, so a caller must compare it with the list's size or hand it to a list method.
  return for_change ? &item_section_for_change(*selection.list) : &item_section_get(*selection.list);
}

int GetLimit(lua_State* L, const char* function, item_section_t& holder)
{
  CheckArguments(L, function, {});
  return PushNumber(L, item_section_get(holder).capacity);
}

int SetLimit(lua_State* L, const char* function, item_section_t& holder)
{
  CheckArguments(L, function, {Number});
  // Only the capacity number changes. Entries already in the list stay, even when there are more
  // of them than the new capacity.
  item_section_for_change(holder).capacity = static_cast<std::uint32_t>(ArgInteger(L, 1));
  return 0;
}

int GetCount(lua_State* L, const char* function, item_section_t& holder)
{
  CheckArguments(L, function, {});
  // Counts entries, not pieces: a stack of five adds 1.
  return PushNumber(L, static_cast<double>(item_section_get(holder).items.size()));
}

int CanAddTo(lua_State* L, const char* function, item_section_t& destination)
{
  CheckArguments(L, function, {});
  const item_selection_t& selection = item_selection();
  const item_t* item = selected_item();
  if (item == nullptr) return PushNumber(L, nothing_selected);
  // A temporary item has no source list, so can_transfer cannot be used and the destination alone
  // is asked. An equipped temporary item is turned down before that.
  if (selection.temporary)
    return PushNumber(L, item->equipped() ? item_invalid : item_section_get(destination).can_add(*item));
  return PushNumber(
      L, item_list_t::can_transfer(item_section_get(destination), item_section_get(*selection.list), selection.index));
}

int AddTo(lua_State* L, const char* function, item_section_t& destination)
{
  CheckArguments(L, function, {});
  item_selection_t& selection = item_selection();
  const item_t* item = selected_item(selection);
  if (item == nullptr) {
    selection.clear();
    return PushBoolean(L, false);
  }
  item_list_t& target = item_section_for_change(destination);
  std::size_t position = 0;
  if (selection.temporary)
    position = target.add(*item);
  else
    position = item_list_t::transfer(target, item_section_for_change(*selection.list), selection.index, false).position;
  // After a transfer the old list and index no longer describe this item, so the selection follows
  // it to its new place and the script can go on working with it. The function pushes false only
  // when nothing was selected.
  select_item(selection, destination, static_cast<std::uint32_t>(position));
  return PushBoolean(L, true);
}

int GetItemCount(lua_State* L)
{
  CheckArguments(L, "_DAT_GetItemCount", {Number});
  const std::int32_t kind = ArgInteger(L, 1);
  const auto counted = [kind](const item_t& item) {
    switch (kind) {
      // Kind 0 matches nothing, so the result is 0 whatever the inventory holds.
      case 0:
        return false;
      case 1:
        return item.record != nullptr && (item.record->flags74 & 0x04) != 0;
      case 2:
        // Leaves out equipped items unless they are cursed: an unequipped item counts, an equipped
        // one does not, and an equipped cursed one does.
        return !(item.equipped() && !item.cursed());
      default:
        // Other values, negative ones included, count every entry.
        return true;
    }
  };
  std::int32_t n = 0;
  for (const item_t& item : item_section_get(inventory_holder()).items) n += counted(item) ? 1 : 0;
  return PushNumber(L, n);
}

int CanEraseItem(lua_State* L)
{
  CheckArguments(L, "DAT_CanEraseItem", {});
  // Tested first because SelectedList gives null both for a temporary item and for no selection,
  // and the two need different codes.
  if (item_selection().temporary) return PushNumber(L, not_a_list_entry);
  const item_list_t* list = SelectedList(false);
  return PushNumber(L, list != nullptr ? list->can_erase(item_selection().index) : nothing_selected);
}

int EraseItem(lua_State* L)
{
  CheckArguments(L, "DAT_EraseItem", {});
  item_selection_t& selection = item_selection();
  item_list_t* list = SelectedList(true);
  // Takes one piece off the entry. The selection survives, with true as the result, only when
  // erase_one reports item_decremented. With any other result, no list selected or an index past
  // the end, the selection is cleared and false is pushed, so a script that gets false has to
  // select again.
  if (list != nullptr && selection.index < list->items.size() &&
      list->erase_one(selection.index, false) == item_decremented)
    return PushBoolean(L, true);
  selection.clear();
  return PushBoolean(L, false);
}

int EraseItem2(lua_State* L)
{
  CheckArguments(L, "DAT_EraseItem2", {Number, Number});
  const bool erased = erase_items_by_id(ArgInteger(L, 1), ArgInteger(L, 2));
  // Erasing by id can shift or remove entries, which would leave a selected index pointing at
  // something else. The selection goes even when nothing was erased.
  item_selection().clear();
  return PushBoolean(L, erased);
}

int EraseItemDungeon(lua_State* L)
{
  CheckArguments(L, "DAT_EraseItemDungeon", {});
  // The ids are gathered first because erase_items_by_id changes the very list this loop walks.
  std::vector<std::int32_t> ids;
  for (const item_t& item : item_section_get(inventory_holder()).items)
    if (item.record != nullptr && (item.record->item_flags & 0x02) != 0) ids.push_back(item.id);
  // The largest count asks for every piece of the id.
  for (const std::int32_t id : ids) erase_items_by_id(id, std::numeric_limits<std::int32_t>::max());
  return 0;
}

int LostItem(lua_State* L)
{
  CheckArguments(L, "DAT_LostItem", {Boolean});
  const bool all = ArgBoolean(L, 1);
  // When the result keeps the items, the list stays untouched but the selection is still cleared
  // below.
  if ((result_section_get().latest_flags & result_keeps_lost_items) == 0) {
    auto& items = item_section_for_change(inventory_holder()).items;
    bool worn_lost = false;
    std::erase_if(items, [&](const item_t& item) {
      // An item without a record is never lost. With all false, an equipped item stays even if its
      // record carries the bit; with all true it goes too.
      const bool lost = item.record != nullptr && (item.record->flags69 & 0x01) != 0 && (all || !item.equipped());
      worn_lost = worn_lost || (lost && item.equipped());
      return lost;
    });
    // Equipped items were removed straight from the vector, so the player cache has to be dropped
    // here. Once after the loop is enough, and losing only unequipped items does not need it.
    if (worn_lost) invalidate_player_cache();
  }
  item_selection().clear();
  return 0;
}

int CanEquip(lua_State* L)
{
  CheckArguments(L, "DAT_CanEquip", {Number});
  const std::int32_t owner = ArgInteger(L, 1);
  const item_selection_t& selection = item_selection();
  if (!selection.temporary && selection.list == nullptr) return PushNumber(L, nothing_selected);
  // The holder is compared by address, so only a selection made in the inventory itself passes.
  // The test for no selection stands before this one, or a null list would give the wrong code.
  if (selection.temporary || selection.list != &inventory_holder()) return PushNumber(L, not_a_list_entry);
  const item_list_t& inventory = item_section_get(inventory_holder());
  if (selection.index >= inventory.items.size()) return PushNumber(L, item_not_in_list);
  return PushNumber(L, inventory.can_equip(inventory.items[selection.index], selection.index, owner));
}

int Equip(lua_State* L)
{
  CheckArguments(L, "DAT_Equip", {Number});
  const std::int32_t owner = ArgInteger(L, 1);
  const item_selection_t& selection = item_selection();
  // A null list also fails the address comparison, so no selection needs no test of its own.
  if (selection.temporary || selection.list != &inventory_holder()) return PushBoolean(L, false);
  item_list_t& inventory = item_section_for_change(inventory_holder());
  if (selection.index >= inventory.items.size()) return PushBoolean(L, false);
  // can_equip is not consulted here; true only says that an inventory entry was selected and
  // handed to equip.
  inventory.equip(inventory.items[selection.index], owner, false, {});
  return PushBoolean(L, true);
}

int CanUnequip(lua_State* L)
{
  CheckArguments(L, "DAT_CanUnequip", {});
  if (item_selection().temporary) return PushNumber(L, not_a_list_entry);
  const item_list_t* list = SelectedList(false);
  return PushNumber(L, list != nullptr ? list->can_unequip(item_selection().index) : nothing_selected);
}

int Unequip(lua_State* L)
{
  CheckArguments(L, "DAT_Unequip", {});
  item_list_t* list = SelectedList(true);
  if (list == nullptr) return PushBoolean(L, false);
  // The result tells whether a list is selected, not whether something was taken off.
  if (item_selection().index < list->items.size()) list->unequip(item_selection().index);
  return PushBoolean(L, true);
}

int CanAllStorage(lua_State* L)
{
  CheckArguments(L, "DAT_CanAllStorage", {Number});
  return PushNumber(L, can_store_all(ArgInteger(L, 1)));
}

int AllStorage(lua_State* L)
{
  CheckArguments(L, "DAT_AllStorage", {Number});
  return PushBoolean(L, store_all(ArgInteger(L, 1)));
}

int GetItemLimit(lua_State* L) { return GetLimit(L, "DAT_GetItemLimit", inventory_holder()); }
int GetStorageLimit(lua_State* L) { return GetLimit(L, "DAT_GetStorageLimit", storage_holder()); }
int SetItemLimit(lua_State* L) { return SetLimit(L, "DAT_SetItemLimit", inventory_holder()); }
int SetStorageLimit(lua_State* L) { return SetLimit(L, "DAT_SetStorageLimit", storage_holder()); }
int GetStorageCount(lua_State* L) { return GetCount(L, "DAT_GetStorageCount", storage_holder()); }
int GetDeliveryCount(lua_State* L) { return GetCount(L, "DAT_GetDeliveryCount", delivery_holder()); }
int CanAddItem(lua_State* L) { return CanAddTo(L, "DAT_CanAddItem", inventory_holder()); }
int AddItem(lua_State* L) { return AddTo(L, "DAT_AddItem", inventory_holder()); }
int CanAddStorage(lua_State* L) { return CanAddTo(L, "DAT_CanAddStorage", storage_holder()); }
int AddStorage(lua_State* L) { return AddTo(L, "DAT_AddStorage", storage_holder()); }
int CanAddDelivery(lua_State* L) { return CanAddTo(L, "DAT_CanAddDelivery", delivery_holder()); }
int AddDelivery(lua_State* L) { return AddTo(L, "DAT_AddDelivery", delivery_holder()); }

// Each name repeats the string that its function passes to CheckArguments, so change both together
// when renaming.
constexpr ScriptApiFunction kFunctions[] = {
    {"DAT_EraseItemDungeon", EraseItemDungeon},
    {"DAT_LostItem", LostItem},
    {"DAT_GetItemLimit", GetItemLimit},
    {"DAT_GetStorageLimit", GetStorageLimit},
    {"DAT_SetItemLimit", SetItemLimit},
    {"DAT_SetStorageLimit", SetStorageLimit},
    {"_DAT_GetItemCount", GetItemCount},
    {"DAT_GetStorageCount", GetStorageCount},
    {"DAT_GetDeliveryCount", GetDeliveryCount},
    {"DAT_CanEraseItem", CanEraseItem},
    {"DAT_EraseItem", EraseItem},
    {"DAT_EraseItem2", EraseItem2},
    {"DAT_CanEquip", CanEquip},
    {"DAT_Equip", Equip},
    {"DAT_CanUnequip", CanUnequip},
    {"DAT_Unequip", Unequip},
    {"DAT_CanAddItem", CanAddItem},
    {"DAT_AddItem", AddItem},
    {"DAT_CanAddStorage", CanAddStorage},
    {"DAT_AddStorage", AddStorage},
    {"DAT_CanAllStorage", CanAllStorage},
    {"DAT_AllStorage", AllStorage},
    {"DAT_CanAddDelivery", CanAddDelivery},
    {"DAT_AddDelivery", AddDelivery},
};

}  // namespace

void ProvideItemListScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
